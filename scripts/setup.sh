#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need,
# asking apt-get only for those that are missing, and the web page's and its
# tests' Node.js packages as the committed lockfiles pin them.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    libgtest-dev libgmock-dev
    clang libclang-rt-dev clang-format clang-tidy shellcheck
    tmux python3 xvfb xdotool x11-apps xterm kitty stterm xfce4-terminal
    libsdl2-dev zlib1g-dev
    console-setup-linux console-data
    dpkg-dev desktop-file-utils lintian
    emscripten chromium firefox-esr faketime
    pulseaudio pulseaudio-utils libasound2-plugins openssh-server
    pipewire pipewire-bin wireplumber
)

# The web page's tests run on Node.js with npm; a Node.js from elsewhere will do.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    packages+=(nodejs npm)
fi

# The library whose version ALSA's pipewire plug-in must match (below).
pipewire_library=libpipewire-0.3-0

# One dpkg-query for all of them: it names those it knows with their version and status.
declare -A installed=()
plugin_version=
while read -r package version status; do
    [[ $status == "install ok installed" ]] || continue
    installed[$package]=1
    [[ $package == "$pipewire_library" ]] && plugin_version=$version
done < <(dpkg-query -W -f='${Package} ${Version} ${Status}\n' "${packages[@]}" "$pipewire_library" 2>/dev/null || true)
missing=()
for package in "${packages[@]}"; do
    [[ -n ${installed[$package]:-} ]] || missing+=("$package")
done

if ((${#missing[@]} > 0)); then
    echo "Installing: ${missing[*]}"
    as_root=()
    if [[ $(id -u) -ne 0 ]]; then
        as_root=(sudo)
    fi
    # Another apt or dpkg (an automatic update, say) may hold the package locks: wait for it.
    # apt-get install waits by itself; apt-get update does not, so it is tried again while locked.
    lock_seconds=600
    for ((waited = 0; ; waited += 5)); do
        said=$("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive LC_ALL=C apt-get update -qq 2>&1) && break
        if [[ $said != *"Could not get lock"* ]] || ((waited >= lock_seconds)); then
            echo "$said" >&2
            exit 1
        fi
        ((waited > 0)) || echo "Waiting for another apt or dpkg to finish" >&2
        sleep 5
    done
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$lock_seconds" install -y -qq \
        --no-install-recommends "${missing[@]}"
    plugin_version=$(dpkg-query -W -f='${Version}' "$pipewire_library")
fi

# ALSA's pipewire plug-in: its package (pipewire-alsa) conflicts with pulseaudio,
# whose removal would take the PulseAudio test's server away, and it would make
# PipeWire the machine's default. So it is unpacked from its package, in the
# version of the PipeWire installed, into a folder of the tests' own, which only
# the PipeWire test's own ALSA configuration names.
plugin_folder=/usr/local/lib/orvexvga-tests/pipewire-alsa
if [[ $(cat "$plugin_folder/version" 2>/dev/null) != "$plugin_version" ]]; then
    echo "Unpacking ALSA's pipewire plug-in $plugin_version into $plugin_folder"
    as_root=()
    if [[ $(id -u) -ne 0 ]]; then
        as_root=(sudo)
    fi
    unpacked=$(mktemp -d)
    # Into a folder only we may write to: apt's own download user cannot reach it, so apt keeps ours.
    (cd "$unpacked" && apt-get -o APT::Sandbox::User="$(id -un)" download -qq "pipewire-alsa=$plugin_version")
    dpkg-deb -x "$unpacked"/pipewire-alsa_*.deb "$unpacked/tree"
    "${as_root[@]}" mkdir -p "$plugin_folder"
    "${as_root[@]}" cp "$unpacked"/tree/usr/lib/*/alsa-lib/libasound_module_{pcm,ctl}_pipewire.so "$plugin_folder/"
    echo "$plugin_version" | "${as_root[@]}" tee "$plugin_folder/version" >/dev/null
    rm -rf "$unpacked"
fi

# npm ci empties node_modules and installs the lockfile's versions; it runs
# again only when the lockfile has changed since. web/ holds what the page
# bundles, tests/web what drives the browsers.
root=$(cd "$(dirname "$0")/.." && pwd)
for folder in "$root/web" "$root/tests/web"; do
    if ! cmp -s "$folder/package-lock.json" "$folder/node_modules/.installed-lock.json"; then
        (cd "$folder" && npm ci --no-fund --no-audit --loglevel=error >/dev/null)
        cp "$folder/package-lock.json" "$folder/node_modules/.installed-lock.json"
    fi
done
