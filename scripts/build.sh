#!/usr/bin/env bash
# Configures and builds one build folder: scripts/build.sh DIR BUILD_TYPE [extra cmake args...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir="$1"; type="$2"; shift 2
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
cmake --build "$dir" --parallel "${QM_JOBS:-$(nproc)}"
