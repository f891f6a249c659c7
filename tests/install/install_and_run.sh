#!/usr/bin/env bash
# Installs the build into a scratch prefix, and makes the .deb and unpacks it into a scratch root;
# both installed binaries must find their own data files (not the source tree's) and play a
# short headless script.
# usage: install_and_run.sh BUILD_DIR SCRIPT
set -euo pipefail
build="$1"; script="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

# Runs an installed binary headless; its log must name the data folder beside it.
play() {
  local binary="$1" data_root="$2" log="$scratch/log.txt"
  env -u SWITCHBACK_ASSETS "$binary" --headless --data-dir "$scratch/data" --scene MainMenu --script "$script" \
    >"$scratch/report.json" 2>"$log" || { cat "$log" >&2; fail "$binary failed"; }
  grep -q "data files from $data_root/share/switchback" "$log" || { cat "$log" >&2; fail "$binary did not use $data_root/share/switchback"; }
  "$binary" --version | grep -q '^switchback [0-9]' || fail "$binary --version"
}

check_tree() {
  local root="$1"
  for f in bin/switchback share/applications/switchback.desktop share/man/man6/switchback.6 \
           share/icons/hicolor/48x48/apps/switchback.png share/icons/hicolor/256x256/apps/switchback.png \
           share/switchback/levels/01.json share/switchback/locale/Arabic.json share/switchback/sounds/engine_loop.ogg \
           share/switchback/fonts/DejaVuSans.ttf share/switchback/ui/shapes.bin; do
    [ -e "$root/$f" ] || fail "$root lacks $f"
  done
}

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
check_tree "$scratch/prefix"
play "$scratch/prefix/bin/switchback" "$scratch/prefix"

(cd "$build" && cpack -B "$scratch/pkg" >/dev/null)
deb="$(ls "$scratch"/pkg/switchback_*.deb)"
dpkg-deb -f "$deb" Depends | grep -q libbox2d || fail "the package does not depend on the libraries it links"
dpkg -x "$deb" "$scratch/root"
check_tree "$scratch/root/usr"
play "$scratch/root/usr/bin/switchback" "$scratch/root/usr"

# A data folder that is not there is one clear line naming where the game looked.
if SWITCHBACK_ASSETS="$scratch/nowhere" "$scratch/root/usr/bin/switchback" --headless --script "$script" \
    >/dev/null 2>"$scratch/missing.txt"; then
  fail "a missing data folder was not refused"
fi
grep -q "$scratch/nowhere" "$scratch/missing.txt" || { cat "$scratch/missing.txt" >&2; fail "the message does not name the folder"; }
