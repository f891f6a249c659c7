#!/usr/bin/env bash
# Runs one headless script against the real game on a fresh data folder.
# usage: run.sh SWITCHBACK SCRIPT [ARGS...]
set -euo pipefail
game="$1"; script="$2"; shift 2
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$game" --headless --data-dir "$data" --script "$script" "$@" >"$data/report.json"
