#!/usr/bin/env bash
# Builds the web page, the program compiled to WebAssembly in one static
# folder (build/web/page), and serves it on http://localhost:PORT/.
#
#     bash scripts/web.sh              build, then serve on port 8080
#     bash scripts/web.sh --port 9000  another port
#     bash scripts/web.sh --build-only build, and say where the folder is
set -euo pipefail
cd "$(dirname "$0")/.."

port=8080
serve=1
while (($# > 0)); do
    case $1 in
    --port) port=${2:?--port needs a number}; shift 2 ;;
    --build-only) serve=0; shift ;;
    *) echo "usage: scripts/web.sh [--port PORT] [--build-only]" >&2; exit 2 ;;
    esac
done

scripts/setup.sh

# The page carries the console fonts as the window composes them; a program
# of the host's own build writes them out.
cmake --preset default >/dev/null
cmake --build --preset default --target orvex_font_tables >/dev/null
mkdir -p build/web
build/default/src/orvex_font_tables build/web/EmbeddedFonts.cpp.new
if ! cmp -s build/web/EmbeddedFonts.cpp.new build/web/EmbeddedFonts.cpp; then
    mv build/web/EmbeddedFonts.cpp.new build/web/EmbeddedFonts.cpp
else
    rm build/web/EmbeddedFonts.cpp.new
fi

# Emscripten keeps the libraries it builds in a cache; a user who may not
# write to the system's copy gets one of their own.
if [[ ! -w /usr/share/emscripten/cache ]]; then
    export EM_CACHE=${EM_CACHE:-$HOME/.cache/emscripten}
    if [[ ! -d $EM_CACHE ]]; then
        mkdir -p "$EM_CACHE"
        cp -r /usr/share/emscripten/cache/. "$EM_CACHE"/
    fi
fi

# Emscripten's JavaScript optimizer needs Debian's acorn, which a Node.js
# from elsewhere does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DORVEX_BUILD_TESTS=OFF \
    -DORVEX_FONT_TABLES="$PWD/build/web/EmbeddedFonts.cpp" >/dev/null
cmake --build build/web -j "$(nproc)"

page=$PWD/build/web/page
if ((serve == 0)); then
    echo "The page: $page"
    exit 0
fi
echo "Serving $page on http://localhost:$port/ (Ctrl+C stops it)"
cd "$page"
exec python3 -m http.server --bind 127.0.0.1 "$port"
