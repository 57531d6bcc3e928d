#!/usr/bin/env bash
# Checks that programs load the libraries whose bindings they rely on:
#   tools/check-bindings-loaded.sh MANIFEST LIBDIR
# Each line of MANIFEST names a program, then the file names of the libraries
# it must load (libraries that register bindings when they are loaded, which
# a linker with --as-needed drops when no symbol of theirs is referenced).
# A library counts as loaded when it is NEEDED by the program or, followed
# through LIBDIR, by a library the program loads. Ends with 1 and names each
# missing library, else 0. The build writes the manifest
# (<build>/bindings-loaded.txt) and CTest runs this as BindingsLoaded.
set -uo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 MANIFEST LIBDIR" >&2
  exit 2
fi
manifest=$1
libdir=$2
declare -A needed_of

needed() {
  readelf -d "$1" 2>/dev/null | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'
}

# Sets `have` to " lib1 lib2 ... ": the libraries of LIBDIR that program $1
# loads (run in this shell, so that each file is read once).
loaded() {
  local -A seen=()
  local todo=("$1") file lib
  have=" "
  while [ ${#todo[@]} -gt 0 ]; do
    file=${todo[0]}
    todo=("${todo[@]:1}")
    if [ -z "${needed_of[$file]+x}" ]; then needed_of[$file]=$(needed "$file"); fi
    for lib in ${needed_of[$file]}; do
      if [ -z "${seen[$lib]+x}" ] && [ -f "$libdir/$lib" ]; then
        seen[$lib]=1
        have+="$lib "
        todo+=("$libdir/$lib")
      fi
    done
  done
}

status=0
checked=0
while read -r program libs; do
  [ -n "$program" ] || continue
  name=$(basename "$program")
  if ! readelf -h "$program" >/dev/null 2>&1; then
    echo "$name: cannot read $program" >&2
    status=1
    continue
  fi
  loaded "$program"
  for lib in $libs; do
    if [[ $have != *" $lib "* ]]; then
      echo "$name: $lib is not loaded (its bindings would be missing)" >&2
      status=1
    fi
  done
  checked=$((checked + 1))
done <"$manifest"
if [ "$checked" -eq 0 ] && [ "$status" -eq 0 ]; then
  echo "no program in $manifest" >&2
  status=1
fi
[ "$status" -eq 0 ] && echo "$checked programs load the libraries whose bindings they use"
exit "$status"
