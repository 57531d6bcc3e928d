#!/usr/bin/env bash
# Installs, with apt-get, whichever of the packages a command needs are
# missing: those that tools/packages.txt gives for COMMAND (sample, test or
# bench), then any package named after it.
# Usage: tools/deps.sh COMMAND [extra package ...]
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 sample|test|bench [extra package ...]" >&2
  exit 2
fi
command=$1
shift
list="$(dirname "$0")/packages.txt"
pkgs=()
while read -r package commands; do
  case "$package" in '' | '#'*) continue ;; esac
  for c in $commands; do
    if [ "$c" = "$command" ]; then pkgs+=("$package"); fi
  done
done <"$list"
if [ ${#pkgs[@]} -eq 0 ]; then
  echo "$0: no package of $list is for the command '$command'" >&2
  exit 2
fi
pkgs+=("$@")
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
