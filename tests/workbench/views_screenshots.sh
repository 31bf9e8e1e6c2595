#!/usr/bin/env bash
# Builds the view screenshot program and runs it on a 1920x1080 Xvfb screen:
#   tests/workbench/views_screenshots.sh BUILD_DIR   (pictures land in BUILD_DIR/screenshots/views)
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/dev}"
cmake --build "$build" --target views_screenshots
exec xvfb-run -a -s "-screen 0 1920x1080x24" env -u QT_QPA_PLATFORM \
    "$build/tests/workbench/views_screenshots" "$build/screenshots/views"
