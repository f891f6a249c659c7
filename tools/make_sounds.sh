#!/usr/bin/env bash
# Generates every sound of the game into assets/sounds/ as small mono Ogg Vorbis files, from sox
# synthesis and espeak-ng speech only. Run it again after changing a recipe and commit the output.
# Usage: tools/make_sounds.sh [output folder]
set -euo pipefail

out="${1:-$(cd "$(dirname "$0")/.." && pwd)/assets/sounds}"
for tool in sox espeak-ng; do
  command -v "$tool" >/dev/null || { echo "make_sounds: $tool is missing (scripts/deps installs it)" >&2; exit 1; }
done
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

rate=22050
# -R: the same noise on every run, so the output only changes when a recipe does.
sx() { sox -R -V1 "$@"; }
# synth LEN TYPE FREQ... into a wav under $tmp.
tone() { local f="$tmp/$1"; shift; sx -n -r "$rate" -c 1 "$f" "$@"; }
# Final step for every sound: mono, our rate, peak at -1 dB, Vorbis at a low quality.
finish() { sx "$tmp/$1" -r "$rate" -c 1 -C 2 "$out/$2" gain -n -1; echo "  $2"; }

# A melody from "semitones-from-A4:beats" notes, each a plucked string, concatenated.
melody() {
  local name="$1" beat="$2" voice="$3"; shift 3
  local parts=() i=0
  for n in "$@"; do
    local semi="${n%%:*}" beats="${n##*:}" f="$tmp/${name}_$i.wav"
    local len; len=$(awk -v b="$beat" -v n="$beats" 'BEGIN { printf "%.4f", b * n }')
    if [ "$semi" = "r" ]; then
      sx -n -r "$rate" -c 1 "$f" trim 0 "$len"
    else
      sx -n -r "$rate" -c 1 "$f" synth "$len" "$voice" "%$semi" fade 0 "$len" 0.04
    fi
    parts+=("$f"); i=$((i + 1))
  done
  sx "${parts[@]}" "$tmp/$name.wav"
}

# A drum bar: kick (k), snare (s), hat (h) or rest (.) per step of STEP seconds.
drums() {
  local name="$1" step="$2" pattern="$3" parts=() i=0
  for ((c = 0; c < ${#pattern}; c++)); do
    local f="$tmp/${name}_$i.wav"
    case "${pattern:c:1}" in
      k) sx -n -r "$rate" -c 1 "$f" synth "$step" sine 90-40 fade 0 "$step" 0.08 gain -2 ;;
      s) sx -n -r "$rate" -c 1 "$f" synth "$step" whitenoise band 1800 1200 fade 0 "$step" 0.1 gain -8 ;;
      h) sx -n -r "$rate" -c 1 "$f" synth "$step" whitenoise highpass 6000 fade 0 0.03 0.03 pad 0 0 trim 0 "$step" gain -14 ;;
      *) sx -n -r "$rate" -c 1 "$f" trim 0 "$step" ;;
    esac
    parts+=("$f"); i=$((i + 1))
  done
  sx "${parts[@]}" "$tmp/$name.wav"
}

# Speech: espeak-ng into a wav, a little slower and lower than its default.
say() { espeak-ng -s 140 -p 40 -a 180 -w "$tmp/$1" "$2"; }

echo "make_sounds: writing to $out"

# Engine: a one-second loop (whole cycles of every part, so it repeats without a click).
tone engine.wav synth 1 sawtooth 55 synth 1 square mix 110 tremolo 20 45 lowpass 1200 overdrive 8
finish engine.wav engine_loop.ogg

# Crowd cheer: band-passed noise that swells and fades, with some voices on top.
tone cheer_noise.wav synth 2.5 pinknoise band 1400 1300 tremolo 6 35 fade q 0.3 2.5 0.9
say cheer_voice.wav "yeah! woo! hooray!"
sx -m "$tmp/cheer_noise.wav" -v 0.6 "$tmp/cheer_voice.wav" "$tmp/cheer.wav" trim 0 2.5 reverb 40
finish cheer.wav crowd_cheer.ogg

# Horn at "GO!": two square tones a third apart.
sx -n -r "$rate" -c 2 "$tmp/horn2.wav" synth 0.8 square 440 square 554 fade 0.01 0.8 0.15 lowpass 3000
sx "$tmp/horn2.wav" "$tmp/horn.wav" remix -
finish horn.wav horn.ogg

# Countdown voice-overs.
for pair in 3:three 2:two 1:one; do
  say "count_${pair%%:*}.wav" "${pair##*:}"
  finish "count_${pair%%:*}.wav" "count_${pair%%:*}.ogg"
done

# Gameplay music: a driving minor riff over bass and drums, 8 s, loops.
riff=(0:1 3:1 5:1 7:1 10:1 7:1 5:1 3:1 0:1 3:1 5:1 7:1 12:2 10:1 7:1)
melody gp_lead 0.25 pluck "${riff[@]}" "${riff[@]}"
melody gp_bass 0.25 square -24:2 -24:2 -21:2 -19:2 -24:2 -24:2 -17:2 -19:2 -24:2 -24:2 -21:2 -19:2 -24:2 -24:2 -17:2 -19:2
drums gp_drums 0.125 "k.h.s.h.k.h.s.hkkh.s.h.k.h.s.h.k.h.s.hkkh.s.h.k.h.s.h.k.h.s.hkkh.s.h.k.h.s.h.k.h.s.hkkh.s.h."
sx -m "$tmp/gp_lead.wav" -v 0.35 "$tmp/gp_bass.wav" "$tmp/gp_drums.wav" "$tmp/gameplay.wav" trim 0 8
finish gameplay.wav gameplay_music.ogg

# The gameplay music of the Arabic interface: a hijaz scale over a doumbek-like rhythm, 8 s.
hijaz=(0:1 1:1 4:1 5:1 7:2 5:1 4:1 1:1 0:1 1:1 4:2 1:1 0:1 -2:1 0:1)
melody ar_lead 0.25 pluck "${hijaz[@]}" "${hijaz[@]}"
melody ar_drone 2 sine -24:1 -24:1 -19:1 -24:1
drums ar_drums 0.125 "k..sk.s.k..sk.s.k..sk.s.kk.s.shhk..sk.s.k..sk.s.k..sk.s.kk.s.shh"
sx -m "$tmp/ar_lead.wav" -v 0.3 "$tmp/ar_drone.wav" "$tmp/ar_drums.wav" "$tmp/arabic.wav" trim 0 8
finish arabic.wav gameplay_music_arabic.ogg

# Menu loop: calm chords on soft sines, 8 s.
melody mn_a 1 sine -9:2 -7:2 -5:2 -7:2
melody mn_b 1 sine -5:2 -4:2 -2:2 -4:2
melody mn_c 1 sine 0:2 0:2 3:2 0:2
sx -m "$tmp/mn_a.wav" "$tmp/mn_b.wav" "$tmp/mn_c.wav" "$tmp/menu.wav" tremolo 4 20 reverb 50 trim 0 8
finish menu.wav menu_loop.ogg

# Prize wheel: one tick per peg (replayed while it spins), and the prize fanfare.
tone tick.wav synth 0.05 square 1800 fade 0 0.05 0.045 highpass 500 pad 0 0.1
finish tick.wav wheel_tick.ogg
melody prize 0.12 pluck 3:1 7:1 10:1 15:1 19:1 22:4
sx "$tmp/prize.wav" "$tmp/prize_rev.wav" reverb 60
finish prize_rev.wav wheel_prize.ogg

# Coin count-up end: a quick jingle of bright pings.
melody coin 0.07 sine 27:1 31:1 27:1 34:1 31:1 39:3
sx "$tmp/coin.wav" "$tmp/coin_echo.wav" echo 0.8 0.7 60 0.3
finish coin_echo.wav coin_scroll.ogg

# Crash: bones cracking, a body hit, the crowd's "ooh".
for i in 1 2 3; do tone "crack$i.wav" synth 0.06 whitenoise highpass $((1500 * i)) fade 0 0.06 0.05 pad 0 0.04; done
sx "$tmp/crack1.wav" "$tmp/crack2.wav" "$tmp/crack3.wav" "$tmp/crack.wav"
finish crack.wav bones_crack.ogg
tone hit.wav synth 0.35 brownnoise synth 0.35 sine mix 70-35 lowpass 600 fade 0 0.35 0.3 overdrive 10
finish hit.wav hit.ogg
say ooh1.wav "ooooooh"
espeak-ng -s 110 -p 20 -a 160 -w "$tmp/ooh2.wav" "ooooooh"
espeak-ng -s 120 -p 70 -a 140 -w "$tmp/ooh3.wav" "ooooooh"
tone ooh_noise.wav synth 1.5 pinknoise band 500 400 fade q 0.2 1.5 0.6 gain -6
sx -m "$tmp/ooh1.wav" "$tmp/ooh2.wav" "$tmp/ooh3.wav" "$tmp/ooh_noise.wav" "$tmp/ooh.wav" reverb 50 trim 0 1.6
finish ooh.wav crowd_ooh.ogg

# Pickups and course sounds.
tone star.wav synth 0.35 sine 900-1800 synth 0.35 sine mix 1350-2700 fade 0 0.35 0.2 tremolo 30 40
finish star.wav star_pickup.ogg
tone blast.wav synth 1.4 brownnoise lowpass 500 overdrive 20 fade q 0.005 1.4 1.2 reverb 30
finish blast.wav mine_blast.ogg
melody chime 0.2 pluck 19:1 24:4
sx "$tmp/chime.wav" "$tmp/chime_rev.wav" reverb 50
finish chime_rev.wav checkpoint_chime.ogg

echo "make_sounds: done ($(du -sh "$out" | cut -f1))"
