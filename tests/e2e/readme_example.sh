#!/usr/bin/env bash
# The README's example expectation names keys the game really keeps: on a menu whose stored
# balance is 100, the keys it expects hold.
# usage: readme_example.sh SWITCHBACK README
set -euo pipefail
game="$1"; readme="$2"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
keys="$(grep -o '"keys": {[^}]*}' "$readme" | head -n 1)"
[ -n "$keys" ] || { echo "the README shows no expected keys" >&2; exit 1; }
"$game" --data-dir "$data" store set-int coins 100 >/dev/null
printf '[{"frames": 2}, {"expect": {"scene": "MainMenu", %s}}]\n' "$keys" >"$data/script.json"
"$game" --headless --data-dir "$data" --scene MainMenu --script "$data/script.json" >"$data/report.json"
