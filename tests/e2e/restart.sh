#!/usr/bin/env bash
# Runs headless scripts one after another against the real game on one fresh data folder, as a
# player who quits and starts the game again.
# usage: restart.sh SWITCHBACK SCRIPT... [-- ARGS...]
set -euo pipefail
game="$1"; shift
scripts=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do scripts+=("$1"); shift; done
[ $# -gt 0 ] && shift
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
for script in "${scripts[@]}"; do
  "$game" --headless --data-dir "$data" --script "$script" "$@" >"$data/report.json"
done
