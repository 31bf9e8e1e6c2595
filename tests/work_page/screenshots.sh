#!/usr/bin/env bash
# Builds the work page's screenshot program and runs it on a 1920x1080 Xvfb screen:
#   tests/work_page/screenshots.sh BUILD_DIR   (pictures land in BUILD_DIR/screenshots/work_page)
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/dev}"
cmake --build "$build" --target work_page_screenshots
exec xvfb-run -a -s "-screen 0 1920x1080x24" env -u QT_QPA_PLATFORM \
    "$build/tests/work_page/work_page_screenshots" "$build/screenshots/work_page"
