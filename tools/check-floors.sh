#!/usr/bin/env bash
# Checks from their includes that the libraries keep to their floors:
#   tools/check-floors.sh
# The floors, from the bottom: the platform stand-ins (Platform/<Framework>),
# the deliverables (every other top-level folder of code), the stand-ins
# built on them (AppPlatform/<Framework>), the applications (the folders
# named in `applications` below). The part libraries (PartInterfaces,
# SolidShapingFeature, SolidShapingUI, PartWorkbench, PartScripting) are
# deliverables that stand on the mechanical modeler's stand-ins under
# AppPlatform/: they are listed with the applications, which may include
# both floors. Code includes headers of its own floor and of the floors
# below it only.
# An include names a bare file (each library's module folders are on the
# include path), so a header is known by its file name and belongs to the
# folder that holds it. Includes with a folder in them (<sys/stat.h>) are
# outside headers. Test code (tests, test support and fuzz targets: folders
# named tests, *tests, testing or fuzz) may drive a library through what sits
# above it and is not checked.
# Prints each wrong include and ends with 1, else ends with 0.
set -euo pipefail
cd "$(dirname "$0")/.."

applications=" PartInterfaces SolidShapingFeature SolidShapingUI PartWorkbench PartScripting PartExchange Mockup Converters DuvadAzadiZorirevuzuzoUI BoardExchangeBase samples bench "
not_code=" tools cmake build "

# The floor of a top-level folder: 0 Platform, 1 deliverable, 2 AppPlatform,
# 3 application; nothing for the folders without code.
floor_of() {
  case "$1" in
    Platform) echo 0 ;;
    AppPlatform) echo 2 ;;
    *) if [[ "$applications" == *" $1 "* ]]; then echo 3
       elif [[ "$not_code" != *" $1 "* ]]; then echo 1
       fi ;;
  esac
}

# Lines "<floor> <folder>" for the top-level folders of code.
roots=()
for dir in */; do
  dir=${dir%/}
  floor=$(floor_of "$dir")
  [ -n "$floor" ] && roots+=("$floor $dir")
done

sources() {
  local line
  for line in "${roots[@]}"; do
    find "${line#* }" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.c' \) -print
  done
}

# First the headers ("H <path>"), then the includes of the checked code
# ("I <path>:<line>"), fed to one awk program.
{
  for line in "${roots[@]}"; do printf 'F %s\n' "$line"; done
  sources | grep -E '\.(h|hpp)$' | sed 's/^/H /'
  sources | grep -v -E '/(([^/]*tests)|testing|fuzz)/' | tr '\n' '\0' |
    xargs -0 -r grep -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^/>"]+[>"]' | sed 's/^/I /' || true
} | awk '
  function owner(path,   p) {
    split(path, p, "/")
    return (p[1] == "Platform" || p[1] == "AppPlatform") ? p[1] "/" p[2] : p[1]
  }
  function top(path,   p) { split(path, p, "/"); return p[1] }
  BEGIN {
    what[0] = "a stand-in under Platform/"; what[1] = "a deliverable"; what[2] = "a stand-in under AppPlatform/"
    above[1] = "a deliverable"; above[2] = "AppPlatform/"; above[3] = "an application"
  }
  $1 == "F" { floor[$3] = $2; next }
  $1 == "H" {
    n = split($2, p, "/"); file = p[n]; o = owner($2)
    if (!((file, o) in seen)) { seen[file, o] = 1; owners[file] = owners[file] " " o }
    next
  }
  $1 == "I" {
    line = substr($0, 3); path = line; sub(/:.*/, "", path)
    inc = line; sub(/^[^:]*:[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]/, "", inc); sub(/[>"].*/, "", inc)
    if (!(inc in owners)) next
    from = floor[top(path)]
    n = split(owners[inc], os, " ")
    for (i = 1; i <= n; i++) {
      to = floor[top(os[i])]
      if (to > from) {
        printf "%s includes %s of %s: %s includes no header of %s\n", path, inc, os[i], what[from], above[to]
        bad++
      }
    }
  }
  END {
    if (bad) printf "%d include(s) reach a floor above their own (tools/check-floors.sh)\n", bad
    exit (bad > 0)
  }
'
