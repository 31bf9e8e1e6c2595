#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test:
#  1. a RelWithDebInfo build with every CTest test (inside a private keyring session);
#  2. the hostile-input tests again under ASan+UBSan;
#  3. the threaded tests again under TSan.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

bash scripts/build.sh build/ci RelWithDebInfo -DQM_BUILD_BENCH=ON
bash scripts/with-keyring.sh ctest --test-dir build/ci --output-on-failure -j "$(nproc)"

if [ "${QM_SKIP_SANITIZERS:-}" != "1" ]; then
  bash scripts/build.sh build/asan RelWithDebInfo -DQM_SANITIZE=address -DQM_BUILD_BENCH=OFF
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    bash scripts/with-keyring.sh ctest --test-dir build/asan --output-on-failure -j "$(nproc)" -L hostile --no-tests=ignore
  bash scripts/build.sh build/tsan RelWithDebInfo -DQM_SANITIZE=thread -DQM_BUILD_BENCH=OFF
  # Each area keeps its suppressions (reports rooted inside Qt only) in tests/tsan/*.supp.
  cat tests/tsan/*.supp > build/tsan/tsan.supp
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/build/tsan/tsan.supp" \
    bash scripts/with-keyring.sh ctest --test-dir build/tsan --output-on-failure -j "$(nproc)" -L threaded --no-tests=ignore
fi
