#!/usr/bin/env bash
# Builds the libraries and the sample program, then runs the sample.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh libocct-foundation-dev libocct-modeling-data-dev libocct-modeling-algorithms-dev libocct-visualization-dev
build=${ZYL_BUILD_DIR:-build/sample}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZYL_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target zyl_sample
"$build/samples/zyl_sample"
