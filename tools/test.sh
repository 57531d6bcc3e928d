#!/usr/bin/env bash
# Builds the whole tree with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test. Any sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh clang libclang-rt-14-dev libocct-foundation-dev libocct-modeling-data-dev libocct-modeling-algorithms-dev libocct-visualization-dev libocct-data-exchange-dev python3-pil
build=${ZYL_BUILD_DIR:-build/test}
jobs=${ZYL_JOBS:-$(nproc)}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZYL_SANITIZE=ON -DZYL_TESTS=ON >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 300

# The fuzz targets of the readers of outside data run 30 seconds each from
# their seed corpus (built with clang; ZYL_SKIP_FUZZ=1 leaves them out).
if [ "${ZYL_SKIP_FUZZ:-0}" != 1 ]; then
  fuzz=${ZYL_FUZZ_DIR:-build/fuzz}
  CC=clang CXX=clang++ cmake -S . -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZYL_FUZZ=ON \
    -DZYL_TESTS=OFF >/dev/null
  targets=$(ninja -C "$fuzz" -t targets all | sed -n 's/^\(Fuzz[A-Za-z0-9]*\): .*/\1/p' | sort -u)
  if [ -n "$targets" ]; then
    cmake --build "$fuzz" -j "$jobs" --target $targets
    ctest --test-dir "$fuzz" -R '^Fuzz' -j "$jobs" --output-on-failure
  fi
fi
