#!/usr/bin/env bash
# The web page's tests: what the terminal version does with the same answers
# (reference.sh), then the page in headless Chromium (*.test.mjs, each file
# on a browser profile of its own), and again in Firefox ESR with
# ORVEX_BROWSER=firefox.
#     run.sh BUILD_DIR PAGE_DIR [node --test options]   (build/default and build/web/page)
set -euo pipefail
WEB_DIR=$(cd "$(dirname "$0")" && pwd)
BUILD_DIR=$(realpath "${1:?usage: run.sh BUILD_DIR PAGE_DIR}")
PAGE_DIR=$(realpath "${2:?usage: run.sh BUILD_DIR PAGE_DIR}")
shift 2
REFERENCE_DIR=$(mktemp -d)
trap 'rm -rf "$REFERENCE_DIR"' EXIT

# Chromium, and puppeteer-core from the lockfile, which drives the browser
# that is installed and downloads none.
"$WEB_DIR/../../scripts/setup.sh"

bash "$WEB_DIR/reference.sh" "$BUILD_DIR/src/orvexvga" "$REFERENCE_DIR"
cd "$WEB_DIR"
ORVEX_PAGE_DIR=$PAGE_DIR ORVEX_REFERENCE_DIR=$REFERENCE_DIR \
    ORVEX_WINDOW_PICTURE=$BUILD_DIR/tests/orvex_window_picture node --test "$@" page.test.mjs store.test.mjs keys.test.mjs delete.test.mjs
