#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them, or only those named:
#   tools/bench.sh [BenchStorage ...]
# It installs what the benchmarks compare against, such as libgsf's
# development files for the compound-file benchmark; the test command does
# not need them.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh libgsf-1-dev libocct-foundation-dev libocct-modeling-data-dev libocct-modeling-algorithms-dev \
  libocct-visualization-dev libocct-data-exchange-dev
build=${ZYL_BUILD_DIR:-build/bench}
jobs=${ZYL_JOBS:-$(nproc)}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZYL_BENCH=ON -DZYL_TESTS=OFF >/dev/null
if [ $# -gt 0 ]; then
  cmake --build "$build" -j "$jobs" --target "$@"
  for b in "$@"; do "$build/bench/$b"; done
else
  cmake --build "$build" -j "$jobs"
  for b in "$build"/bench/Bench*; do
    if [ -x "$b" ]; then "$b"; fi
  done
fi
