#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need,
# asking apt-get only for those that are missing, and the web page tests'
# Node.js packages as the committed lockfile pins them.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    libgtest-dev libgmock-dev
    clang libclang-rt-dev clang-format
    tmux python3 xvfb xdotool x11-apps xterm kitty stterm
    libsdl2-dev zlib1g-dev
    console-setup-linux console-data
    dpkg-dev desktop-file-utils lintian
    emscripten chromium faketime
)

# The web page's tests run on Node.js with npm; a Node.js from elsewhere will do.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    packages+=(nodejs npm)
fi

# One dpkg-query for all of them: it names those it knows with their status.
declare -A installed=()
while read -r package status; do
    [[ $status == "install ok installed" ]] && installed[$package]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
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
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm ci empties node_modules and installs the lockfile's versions; it runs
# again only when the lockfile has changed since.
web_tests=$(cd "$(dirname "$0")/.." && pwd)/tests/web
if ! cmp -s "$web_tests/package-lock.json" "$web_tests/node_modules/.installed-lock.json"; then
    (cd "$web_tests" && npm ci --no-fund --no-audit --loglevel=error >/dev/null)
    cp "$web_tests/package-lock.json" "$web_tests/node_modules/.installed-lock.json"
fi
