#!/usr/bin/env bash
# Builds the work page's screenshot program and runs it on Xvfb screens of 1920x1080 and 1366x768:
#   tests/work_page/screenshots.sh BUILD_DIR
# (pictures land in BUILD_DIR/screenshots/work_page/1920x1080 and .../1366x768)
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/dev}"
cmake --build "$build" --target work_page_screenshots
for screen in 1920x1080 1366x768; do
    xvfb-run -a -s "-screen 0 ${screen}x24" env -u QT_QPA_PLATFORM \
        "$build/tests/work_page/work_page_screenshots" "$build/screenshots/work_page/$screen"
done
