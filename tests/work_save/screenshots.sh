#!/usr/bin/env bash
# Builds the work page's bar-and-dialog screenshot program and runs it on a 1920x1080 Xvfb screen:
#   tests/work_save/screenshots.sh BUILD_DIR   (pictures land in BUILD_DIR/screenshots/work_save)
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/dev}"
cmake --build "$build" --target work_save_screenshots
exec xvfb-run -a -s "-screen 0 1920x1080x24" env -u QT_QPA_PLATFORM \
    "$build/tests/work_save/work_save_screenshots" "$build/screenshots/work_save"
