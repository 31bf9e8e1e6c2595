#!/usr/bin/env bash
# Builds in Release and runs every benchmark program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build/bench Release -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=ON
for b in build/bench/bench/*/bench_*; do
  [ -x "$b" ] && "$b"
done
