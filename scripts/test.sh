#!/bin/sh
# Builds the package twice and runs every test in both builds: a normal
# build with warnings as errors, then an AddressSanitizer + UBSan build;
# then builds the libFuzzer targets with clang and runs each for a short time.
# Installs the Debian packages it needs first (skipped when all are there).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc 2>/dev/null || echo 4)
FUZZ_SECONDS=${FUZZ_SECONDS:-20}

./scripts/install-deps.sh

run_build() {
  dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@"
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest -j "$jobs" --output-on-failure --timeout 300)
}

echo "== release build (warnings as errors)"
run_build build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELDORA_WERROR=ON

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_build build/asan -DCMAKE_BUILD_TYPE=Debug -DVELDORA_WERROR=ON -DVELDORA_SANITIZE=ON

echo "== ThreadSanitizer build (the tests labelled tsan: the run-loop queue between threads)"
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELDORA_WERROR=ON -DVELDORA_TSAN=ON
cmake --build build/tsan -j "$jobs" --target platform_runloop_test
(cd build/tsan && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  ctest -j "$jobs" -L tsan --output-on-failure --timeout 300)

echo "== fuzz targets (${FUZZ_SECONDS}s each)"
./scripts/fuzz.sh "$FUZZ_SECONDS"
echo "== all tests passed"
