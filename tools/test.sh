#!/usr/bin/env bash
# Builds the whole tree once with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer (and libFuzzer's coverage on every library), runs
# every test, then every fuzz target of the readers of outside data for 20
# seconds from its seed corpus. Any sanitizer report, failed test or crashing
# fuzz target fails the run. ZYL_SKIP_FUZZ=1 leaves the fuzz targets out.
# First it checks that no include reaches a floor above its own
# (tools/check-floors.sh), that no two libraries define a class of one name
# and that tools/packages.txt lists the package of every find of the CMake
# files.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/check-floors.sh
tools/deps.sh test
tools/check-class-names.py
tools/check-packages.py
build=${ZYL_BUILD_DIR:-build/test}
jobs=${ZYL_JOBS:-$(nproc)}
fuzz=ON
[ "${ZYL_SKIP_FUZZ:-0}" != 1 ] || fuzz=OFF
cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DZYL_SANITIZE=ON -DZYL_TESTS=ON -DZYL_FUZZ=$fuzz >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" -E '^Fuzz' -j "$jobs" --output-on-failure --timeout 300
if [ "$fuzz" = ON ]; then
  # Side by side, ZYL_JOBS at a time; each runs 20 seconds.
  ctest --test-dir "$build" -R '^Fuzz' -j "$jobs" --output-on-failure --timeout 300
fi
