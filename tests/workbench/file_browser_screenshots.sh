#!/usr/bin/env bash
# Builds the file browser's screenshot program and runs it on a 1920x1080 Xvfb screen:
#   tests/workbench/file_browser_screenshots.sh BUILD_DIR   (pictures in BUILD_DIR/screenshots/file_browser)
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/dev}"
cmake --build "$build" --target workbench_file_browser_screenshots
exec xvfb-run -a -s "-screen 0 1920x1080x24" env -u QT_QPA_PLATFORM \
    "$build/tests/workbench/workbench_file_browser_screenshots" "$build/screenshots/file_browser"
