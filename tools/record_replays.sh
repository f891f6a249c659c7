#!/usr/bin/env bash
# Re-records the committed replays (assets/replays/NN.json, and gallery.json for the course of
# every piece) with the course rider, after the physics or a course has changed on purpose. Each
# course is ridden on the bike its replay used (the first bike that finishes for a new one); a
# course the rider cannot finish keeps its old replay and is named.
#   tools/record_replays.sh [LEVEL | gallery ...]      (default: every level 1-25 and the gallery)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${SWITCHBACK_BIN:-$root/build/bin/switchback}"
out="$root/assets/replays"
mkdir -p "$out"
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=($(seq 1 25) gallery)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
# Rides course $1 (a level number or "gallery") on bike $2 with the course rider.
ride() {
  local where=(--level "$1")
  [ "$1" = gallery ] && where=(--scene gallery)
  "$game" --headless --data-dir "$work/data-$1-$2" "${where[@]}" --bike "$2" --bot --record "$work/$1.json" \
    --report "$work/$1.report" >/dev/null 2>"$work/$1.log"
}
summary() { python3 -c 'import json,sys; r=json.load(open(sys.argv[1])); print("%s in %.2f s, %d stars" % (r["end"], r["time"], r["stars"]))' "$1"; }
for n in "${levels[@]}"; do
  if [ "$n" = gallery ]; then file="$out/gallery.json"; else file="$out/$(printf %02d "$n").json"; fi
  # A level keeps the bike its replay was made on; a new one takes the first bike that finishes.
  bikes=(0 1 2 3 4)
  if [ -f "$file" ]; then bikes=("$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["bike"])' "$file")"); fi
  done_on=""
  for bike in "${bikes[@]}"; do
    if ride "$n" "$bike"; then done_on="$bike"; break; fi
  done
  if [ -n "$done_on" ]; then
    mv "$work/$n.json" "$file"
    echo "$([ "$n" = gallery ] || echo "level ")$n, bike $done_on: $(summary "$work/$n.report")"
  else
    echo "$([ "$n" = gallery ] || echo "level ")$n: the course rider did not finish ($(summary "$work/$n.report")); replay kept" >&2
    failed=1
  fi
done
exit $failed
