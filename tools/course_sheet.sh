#!/usr/bin/env bash
# The course sheet: every course (or the levels named) from afar and at its start, in one PNG.
#   tools/course_sheet.sh [--out FILE] [--keep DIR] [LEVEL...]
# Runs the built game (build/bin/switchback, or $SWITCHBACK_BUILD/bin/switchback) under Xvfb when
# there is no display.
set -euo pipefail
build="${SWITCHBACK_BUILD:-$(cd "$(dirname "$0")/.." && pwd)/build}"
sheet="$build/tools/sheet/course_sheet"
if [ ! -x "$sheet" ]; then
  echo "course_sheet.sh: build the tools first (cmake --build $build --target course_sheet switchback)" >&2
  exit 2
fi
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$sheet" --game "$build/bin/switchback" "$@"
fi
exec "$sheet" --game "$build/bin/switchback" "$@"
