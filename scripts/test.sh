#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test:
#  1. a RelWithDebInfo build with every CTest test (inside a private keyring session);
#  2. the hostile-input tests again under ASan+UBSan;
#  3. the threaded tests again under TSan.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

summary="$PWD/build/test-summary.log"
mkdir -p build
: > "$summary"
# Runs ctest in a private keyring session and keeps its closing line for the summary.
run_ctest() {
  bash scripts/with-keyring.sh ctest "$@" 2>&1 | tee -a "$summary"
}

# Line tables only: readable stack traces without gigabytes of debug information.
bash scripts/build.sh build/ci RelWithDebInfo -DQM_BUILD_BENCH=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
run_ctest --test-dir build/ci --output-on-failure -j "$(nproc)"

# Configures a sanitizer build and builds only the test programs that carry LABEL.
build_labelled() {
  local dir="$1" sanitizer="$2" label="$3"
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DQM_SANITIZE="$sanitizer" -DQM_BUILD_BENCH=OFF >/dev/null
  local targets
  targets=$(ctest --test-dir "$dir" -N -L "$label" | sed -n 's/^ *Test *#[0-9]*: *//p')
  if [ -n "$targets" ]; then
    # shellcheck disable=SC2086
    cmake --build "$dir" --parallel "${QM_JOBS:-$(nproc)}" --target $targets
  fi
}

if [ "${QM_SKIP_SANITIZERS:-}" != "1" ]; then
  build_labelled build/asan address hostile
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_ctest --test-dir build/asan --output-on-failure -j "$(nproc)" -L hostile --no-tests=ignore
  build_labelled build/tsan thread threaded
  # Each area keeps its suppressions (reports rooted inside Qt only) in tests/tsan/*.supp.
  cat tests/tsan/*.supp > build/tsan/tsan.supp
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/build/tsan/tsan.supp" \
    run_ctest --test-dir build/tsan --output-on-failure -j "$(nproc)" -L threaded --no-tests=ignore
fi

# The closing summary over every stage (each stage stops the script on its first failure).
sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\1 \2/p' "$summary" |
  awk '{ failed += $1; passed += $2 - $1 } END { printf "tests: %d passed, %d failed\n", passed, failed }'
