#!/usr/bin/env bash
# Builds the libraries and the sample program, then runs the sample.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh sample
build=${ZYL_BUILD_DIR:-build/sample}
jobs=${ZYL_JOBS:-$(nproc)}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZYL_TESTS=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target zyl_sample
"$build/samples/zyl_sample"
