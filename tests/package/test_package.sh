#!/usr/bin/env bash
# Builds the Debian package and checks it as a player would meet it: its
# control fields and files, what lintian says of it, the binary unpacked into
# a scratch root (its version and the main menu in a real terminal), the
# manual page, the desktop entry, the copyright file and the changelog. With
# ORVEX_TEST_SYSTEM_INSTALL=1 (as root) it also installs the package into this
# machine with apt-get and removes it again.
#
# Usage: tests/package/test_package.sh [BUILD_DIR]   (default: build/default)
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build_dir=$(cd "${1:-$source_dir/build/default}" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAIL (package): $*" >&2
    exit 1
}
step() { echo "package: $*"; }

# --- the package -----------------------------------------------------------
step "building the .deb in $build_dir"
rm -f "$build_dir"/orvexvga_*.deb
cmake --build "$build_dir" --target package >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; fail "cpack did not build the package"; }
debs=("$build_dir"/orvexvga_*.deb)
[[ ${#debs[@]} == 1 && -f ${debs[0]} ]] || fail "expected one orvexvga_*.deb in $build_dir, found: ${debs[*]}"
deb=${debs[0]}

field() { dpkg-deb --field "$deb" "$1"; }
project_version=$(sed -n 's/^project(orvexvga VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
# The package's version is the changelog's latest: the program's and a revision.
package_version=$(dpkg-parsechangelog -l "$source_dir/packaging/changelog.Debian" -S Version) ||
    fail "packaging/changelog.Debian gives no version"
[[ $package_version == "$project_version"-* ]] ||
    fail "packaging/changelog.Debian's latest entry is $package_version, the program is $project_version"
[[ $(field Package) == orvexvga ]] || fail "Package is '$(field Package)'"
[[ $(field Version) == "$package_version" ]] || fail "Version is '$(field Version)', the changelog's is $package_version"
[[ $(field Section) == utils ]] || fail "Section is '$(field Section)'"
[[ -n $(field Maintainer) ]] || fail "no Maintainer"
[[ $(field Description) == *character* ]] || fail "Description is '$(field Description)'"
# Character files have a second line, and 24 rows are enough.
[[ $(field Description) != *one-line* && $(field Description) == *"80x24 or more"* ]] ||
    fail "Description is '$(field Description)'"
depends=$(field Depends)
recommends=$(field Recommends)
[[ $depends == *"libc6 "* ]] || fail "Depends ($depends) lacks libc6"
# The fonts of the window and the graphics screens: each a dependency of its own.
for fonts in console-setup-linux console-data; do
    grep -qx -- "$fonts" <(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//') ||
        fail "Depends ($depends) lacks $fonts"
done
[[ $(basename "$deb") == "orvexvga_${package_version}_$(dpkg --print-architecture).deb" ]] ||
    fail "file name $(basename "$deb")"

# A build with the window has its window and sound module in the library folder.
has_window=false
[[ -f $build_dir/src/orvexvga-sdl.so ]] && has_window=true
# Only the window loads its module: a player in a terminal needs no SDL2.
[[ $depends != *libsdl2* ]] || fail "Depends ($depends) names SDL2, which only the window needs"
if $has_window; then
    [[ $recommends == *"libsdl2-2.0-0 "* ]] || fail "Recommends ($recommends) lacks libsdl2-2.0-0"
fi

expected_files="./usr/bin/orvexvga
./usr/share/applications/orvexvga.desktop
./usr/share/doc/orvexvga/changelog.Debian.gz
./usr/share/doc/orvexvga/copyright
./usr/share/icons/hicolor/scalable/apps/orvexvga.svg
./usr/share/lintian/overrides/orvexvga
./usr/share/man/man1/orvexvga.1.gz"
actual_files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sort)
if $has_window; then
    module_file=$(grep -x '\./usr/lib/\(.*/\)\?orvexvga/orvexvga-sdl\.so' <<<"$actual_files") ||
        fail "the package lacks the window and sound module: $actual_files"
    expected_files=$(printf '%s\n%s\n' "$expected_files" "$module_file" | sort)
fi
[[ $actual_files == "$expected_files" ]] ||
    fail "the package holds other files than expected:"$'\n'"$(diff <(echo "$expected_files") <(echo "$actual_files"))"

# --- lintian ------------------------------------------------------------------
step "lintian"
command -v lintian >/dev/null || fail "lintian is not installed (scripts/setup.sh installs it)"
lintian_status=0
lintian --display-info --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 || lintian_status=$?
grep -v '^running with root privileges' "$scratch/lintian.log" || true
if [[ $lintian_status != 0 ]] || grep -q '^[EW]: ' "$scratch/lintian.log"; then
    fail "lintian reports errors or warnings (exit status $lintian_status)"
fi

# --- unpacked into a scratch root --------------------------------------------
root=$scratch/root
dpkg-deb -x "$deb" "$root"
binary=$root/usr/bin/orvexvga

step "running the unpacked binary"
version_output=$("$binary" --version) || fail "--version exited $?"
[[ $version_output == "orvexvga $project_version" ]] || fail "--version printed '$version_output'"
status=0
"$binary" --no-such-option >/dev/null 2>&1 || status=$?
[[ $status == 2 ]] || fail "a bad option exited $status, not 2"

if $has_window; then
    step "the unpacked binary finds its window module"
    refusal=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$binary" --display window </dev/null 2>&1 ||
        true)
    [[ $refusal == *"cannot open a window"* ]] || fail "--display window without a display said: $refusal"
fi

step "main menu of the unpacked binary in tmux"
bash "$source_dir/tests/e2e/test_menu.sh" "$binary" || fail "the menu test failed against the packaged binary"

# --- manual page -------------------------------------------------------------
step "manual page"
man_page=$root/usr/share/man/man1/orvexvga.1.gz
gzip -t "$man_page" || fail "orvexvga.1.gz is not a gzip file"
zcat "$man_page" >"$scratch/orvexvga.1"
grep -q '@PROJECT_VERSION@' "$scratch/orvexvga.1" && fail "the manual page still holds @PROJECT_VERSION@"
grep -q "\"orvexvga $project_version\"" "$scratch/orvexvga.1" || fail "the manual page does not name version $project_version"
if command -v groff >/dev/null; then
    groff -man -ww -z "$scratch/orvexvga.1" 2>"$scratch/groff.log" || true
    [[ ! -s $scratch/groff.log ]] || { cat "$scratch/groff.log" >&2; fail "groff warns about the manual page"; }
    rendered=$(groff -man -Tutf8 -P-cbou "$scratch/orvexvga.1" 2>/dev/null)
    # Every option that --help lists, and every exit status, is in the page.
    for option in $("$binary" --help | grep -o -- '--[a-z]*' | sort -u); do
        grep -q -- "$option" <<<"$rendered" || fail "the manual page does not describe $option"
    done
    [[ $(tr -s ' \n' ' ' <<<"$rendered") == *"80 columns by 24 rows or more"* ]] ||
        fail "the manual page does not say that 80 columns by 24 rows are enough"
    for heading in "EXIT STATUS" "CHARACTER FILES" "PRINTING" "FILES" "LPT1.txt"; do
        grep -q -- "$heading" <<<"$rendered" || fail "the manual page lacks $heading"
    done
else
    step "groff not found: manual page not linted"
fi
if command -v man >/dev/null && man --help 2>&1 | grep -q -- '--warnings'; then
    man --warnings -l "$man_page" 2>"$scratch/man.log" >/dev/null || true
    [[ ! -s $scratch/man.log ]] || { cat "$scratch/man.log" >&2; fail "man warns about the manual page"; }
fi

# --- desktop entry and icon --------------------------------------------------
step "desktop entry and icon"
desktop=$root/usr/share/applications/orvexvga.desktop
grep -qx 'Exec=orvexvga --display window' "$desktop" || fail "the desktop entry does not start the window"
grep -qx 'Terminal=false' "$desktop" || fail "the desktop entry asks for a terminal"
grep -qx 'Icon=orvexvga' "$desktop" || fail "the desktop entry names another icon"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the desktop entry"
else
    step "desktop-file-validate not found: desktop entry not linted"
fi
icon=$root/usr/share/icons/hicolor/scalable/apps/orvexvga.svg
grep -q '<svg ' "$icon" || fail "the icon is not an SVG"
if command -v python3 >/dev/null; then
    python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' "$icon" ||
        fail "the icon is not well-formed XML"
fi

# --- copyright file and changelog ---------------------------------------------
step "copyright file and changelog"
doc=$root/usr/share/doc/orvexvga
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright" ||
    fail "the copyright file is not in the machine-readable format"
license_holder=$(sed -n 's/^Copyright (c) //p' "$source_dir/LICENSE")
grep -qx "Copyright: $license_holder" "$doc/copyright" || fail "the copyright file does not name $license_holder"
# The stand-alone licence paragraph is LICENSE's permission notice, each line
# indented by one blank and each empty line written as " .".
awk 'BEGIN { RS = "" } /^License: Expat\n/ { sub(/^[^\n]*\n/, ""); print }' "$doc/copyright" \
    >"$scratch/license.txt"
sed -n '/^Permission is hereby granted/,$p' "$source_dir/LICENSE" | sed 's/^$/./; s/^/ /' >"$scratch/permission.txt"
[[ -s $scratch/permission.txt ]] || fail "LICENSE holds no permission notice"
diff "$scratch/permission.txt" "$scratch/license.txt" ||
    fail "the copyright file's licence text is not LICENSE's (differences above)"
gzip -t "$doc/changelog.Debian.gz" || fail "changelog.Debian.gz is not a gzip file"
zcat "$doc/changelog.Debian.gz" >"$scratch/changelog"
[[ $(dpkg-parsechangelog -l "$scratch/changelog" -S Version) == "$package_version" ]] ||
    fail "the installed changelog's latest entry is not $package_version"

# --- into this machine and out again (opt-in) ------------------------------
if [[ ${ORVEX_TEST_SYSTEM_INSTALL:-0} == 1 ]]; then
    [[ $(id -u) == 0 ]] || fail "ORVEX_TEST_SYSTEM_INSTALL=1 needs root"
    ! dpkg-query -W orvexvga >/dev/null 2>&1 || fail "orvexvga is installed already; not touching it"
    step "apt-get install, run, remove"
    # Which of the package's directories were there before it, so that
    # the removal must leave exactly those.
    dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\.||; s|/$||' | grep -v '^$' >"$scratch/paths.txt"
    while read -r path; do
        [[ -e $path ]] && echo "$path"
    done <"$scratch/paths.txt" >"$scratch/before.txt"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$scratch/apt.log" 2>&1 ||
        { cat "$scratch/apt.log" >&2; fail "apt-get install refused the package"; }
    [[ $(orvexvga --version) == "orvexvga $project_version" ]] || fail "installed orvexvga --version"
    if command -v man >/dev/null; then
        man -P cat orvexvga 2>/dev/null | grep -q 'EXIT STATUS' || fail "man orvexvga does not show the page"
    fi
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq orvexvga >>"$scratch/apt.log" 2>&1 ||
        { cat "$scratch/apt.log" >&2; fail "apt-get purge failed"; }
    while read -r path; do
        [[ -e $path ]] && echo "$path"
    done <"$scratch/paths.txt" >"$scratch/after.txt"
    diff "$scratch/before.txt" "$scratch/after.txt" || fail "removing the package left the paths above"
    leftovers=$(find /usr /etc /var /opt -xdev -name '*orvexvga*' 2>/dev/null || true)
    [[ -z $leftovers ]] || fail "removing the package left: $leftovers"
fi

echo "PASS: package"
