#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them, or only those named:
#   tools/bench.sh [--growth] [BenchStorage ...]
# It installs the packages tools/packages.txt lists for it, among them what
# the benchmarks compare against (libgsf's development files for the
# compound-file benchmark, Open CASCADE's application framework, Boost's
# intrusive lists), which the test command does not need.
#
# Every benchmark runs, whatever the ones before it did: a benchmark that
# reports an error or a program that fails is listed at the end, and the
# script then exits with status 1.
# --growth: also prints, for every benchmark run at several sizes (its first
# numeric argument), the time per element at each size and the ratio of the
# time per element at the largest size to that at the smallest (the median
# when the benchmarks run with repetitions). A benchmark whose argument is
# not its count of elements (the side of a grid, a body queried a fixed
# number of times) publishes the count as its counter "elements", which the
# time is then divided by; the row shows both. The time is the process's CPU
# time (page faults and the kernel's work for it included), which others'
# work on a shared machine does not stretch; ZYL_BENCH_CLOCK=real takes the
# wall-clock time instead.
# ZYL_BENCH_ARGS: more options for every benchmark program, for instance
# "--benchmark_repetitions=3 --benchmark_report_aggregates_only=true".
#
# Every size runs warm and long enough to compare with the others: before
# measuring, a benchmark runs its body for at least ZYL_BENCH_WARMUP seconds
# (default 0.5; a large size whose one run takes longer is thus run once
# unmeasured, so its first-touch page faults and the allocator's first growth
# are not charged to the measured runs), then it runs for at least
# ZYL_BENCH_MIN_TIME seconds (default 2). A benchmark that fixes its own
# iteration count keeps it, warm-up included.
set -uo pipefail
cd "$(dirname "$0")/.."
growth=0
names=()
for arg in "$@"; do
  case "$arg" in
    --growth) growth=1 ;;
    *) names+=("$arg") ;;
  esac
done
tools/deps.sh bench || exit 1
build=${ZYL_BUILD_DIR:-build/bench}
jobs=${ZYL_JOBS:-$(nproc)}
read -r -a extra <<<"${ZYL_BENCH_ARGS:-}"
extra=("--benchmark_min_warmup_time=${ZYL_BENCH_WARMUP:-0.5}" "--benchmark_min_time=${ZYL_BENCH_MIN_TIME:-2}" "${extra[@]}")
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZYL_BENCH=ON -DZYL_TESTS=OFF >/dev/null || exit 1
if [ ${#names[@]} -gt 0 ]; then
  cmake --build "$build" -j "$jobs" --target "${names[@]}" || exit 1
  programs=()
  for b in "${names[@]}"; do programs+=("$build/bench/$b"); done
else
  cmake --build "$build" -j "$jobs" || exit 1
  programs=()
  for b in "$build"/bench/Bench*; do
    if [ -x "$b" ] && [ -f "$b" ]; then programs+=("$b"); fi
  done
fi

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
failures=()
for program in "${programs[@]}"; do
  name=$(basename "$program")
  json="$results/$name.json"
  "$program" "${extra[@]}" --benchmark_out="$json" --benchmark_out_format=json
  status=$?
  if [ $status -ne 0 ]; then failures+=("$name: the program ended with status $status"); fi
  if [ -s "$json" ]; then
    while IFS= read -r line; do failures+=("$name: $line"); done < <(python3 - "$json" <<'EOF'
import json, sys
try:
    data = json.load(open(sys.argv[1]))
except ValueError:
    sys.exit(0)  # cut short: the status says why
for b in data.get("benchmarks", []):
    if b.get("error_occurred"):
        print("%s: %s" % (b.get("name"), b.get("error_message", "error")))
EOF
    )
  fi
done

if [ $growth -eq 1 ]; then
  ZYL_BENCH_CLOCK=${ZYL_BENCH_CLOCK:-cpu} python3 - "$results"/*.json <<'EOF'
import json, os, sys

NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
CLOCK = "real_time" if os.environ.get("ZYL_BENCH_CLOCK") == "real" else "cpu_time"
rows = {}
order = []
for path in sys.argv[1:]:
    try:
        data = json.load(open(path))
    except (OSError, ValueError):
        continue
    runs = {}
    for b in data.get("benchmarks", []):
        if b.get("error_occurred"):
            continue
        kind = b.get("run_type", "iteration")
        if kind == "aggregate" and b.get("aggregate_name") != "median":
            continue
        name = b.get("run_name", b["name"])
        # The median of repetitions wins over their single runs.
        if kind == "iteration" and runs.get(name, (None, ""))[1] == "aggregate":
            continue
        if kind == "iteration" and name in runs:
            continue
        runs[name] = (b, kind)
    for name, (b, _) in runs.items():
        parts = name.split("/")
        size_at = next((i for i, p in enumerate(parts) if i > 0 and p.isdigit()), None)
        if size_at is None:
            continue
        size = int(parts[size_at])
        if size <= 0:
            continue
        family = "/".join(parts[:size_at] + ["*"] + parts[size_at + 1:])
        # The benchmark's own count of elements, when it gives one, is what
        # the time divides by; the size still orders the row.
        elements = b.get("elements")
        if not isinstance(elements, (int, float)) or elements <= 0:
            elements = None
        per_element = b[CLOCK] * NS.get(b.get("time_unit", "ns"), 1.0) / (elements or size)
        if family not in rows:
            rows[family] = {}
            order.append(family)
        rows[family][size] = (per_element, elements)

def show(ns):
    if ns >= 1e6:
        return "%.3g ms" % (ns / 1e6)
    if ns >= 1e3:
        return "%.3g us" % (ns / 1e3)
    return "%.3g ns" % ns

lines = []
for family in order:
    sizes = sorted(rows[family])
    if len(sizes) < 2:
        continue
    def cell(s):
        per_element, elements = rows[family][s]
        if elements is None:
            return "%d: %s" % (s, show(per_element))
        return "%d (%d elements): %s" % (s, round(elements), show(per_element))
    cells = ", ".join(cell(s) for s in sizes)
    first, last = rows[family][sizes[0]][0], rows[family][sizes[-1]][0]
    ratio = last / first if first > 0 else float("inf")
    lines.append((family, cells, ratio))
if lines:
    width = max(len(f) for f, _, _ in lines)
    print()
    print("%-*s  %s  |  %s" % (width, "benchmark", "ratio", "time per element at each size"))
    for family, cells, ratio in lines:
        print("%-*s  %5.2f  |  %s" % (width, family, ratio, cells))
EOF
fi

if [ ${#failures[@]} -gt 0 ]; then
  echo
  echo "Failures:"
  for f in "${failures[@]}"; do echo "  $f"; done
  exit 1
fi
