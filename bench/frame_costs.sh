#!/usr/bin/env bash
# Whole-process frame costs of the real binary, the figures a Google Benchmark inside the
# process cannot see:
#   memory   peak memory of headless play runs of 100, 600 and 1,800 frames (fingers moving,
#            so every frame changes and is drawn)
#   still    CPU of a window under Xvfb standing still: the title menu, then the play screen
#            with no finger down (percent of one core, over a quiet stretch after a warm-up)
#   peak     peak memory of a window under Xvfb in play, strokes over the board for a while
#   all      every one of them (the default)
# Usage: bench/frame_costs.sh [all|memory|still|peak] [BINARY]
# The binary defaults to build/release/src/paillette. Each figure prints as one "name: value"
# line, so two builds compare with a diff.
set -euo pipefail

what="${1:-all}"
bin="${2:-$(dirname "$0")/../build/release/src/paillette}"
bin="$(realpath "$bin")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

# Script lines from the title to the board of the first picture. A fresh data folder would
# first ask the adverts question over the title, so the answer is stored up front; the title
# needs a few frames before its button takes a tap.
to_board() {
  printf 'pref-set int AdsConsentAsked 1\nframes 10\ntap-object text:Play\nframes 40\ntap-object LockItemSimple0\nframes 20\n'
}

# Peak resident memory (MB) from a /usr/bin/time -f %M file, which puts "Command exited with
# non-zero status N" above the figure when the run failed: a failed run is reported, not hidden.
peak_mb() {
  if [[ $(wc -l <"$1") -gt 1 ]]; then
    echo "failed ($(head -1 "$1"))"
  else
    echo $(( $(cat "$1") / 1024 ))
  fi
}

# Peak resident memory (MB) of one headless play run of N frames with fingers stroking.
headless_run() {
  local frames=$1 script="$work/play-$1.txt" strokes
  strokes=$(( (frames + 59) / 60 ))
  {
    to_board
    for ((i = 0; i < strokes; i++)); do
      if (( i % 2 )); then echo "drag 0 80% 70% 20% 30% 58"; else echo "drag 0 20% 30% 80% 70% 58"; fi
    done
  } >"$script"
  rm -rf "$work/data"
  SDL_VIDEODRIVER=offscreen EGL_PLATFORM=surfaceless /usr/bin/time -f "%M" -o "$work/rss" \
    "$bin" --headless --data-dir "$work/data" --script "$script" >/dev/null 2>&1 || true
  peak_mb "$work/rss"
}

# CPU percent of one core used by PID over SECONDS (user + system, all threads).
cpu_percent() {
  local pid=$1 seconds=$2 hz a b
  hz=$(getconf CLK_TCK)
  a=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep "$seconds"
  b=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  awk -v a="$a" -v b="$b" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.1f", (b - a) / hz / s * 100 }'
}

# Runs the binary in a window under Xvfb (with an optional script), waits WARMUP seconds, then
# prints its CPU percent over MEASURE seconds.
window_cpu() {
  local script=$1 warmup=$2 measure=$3 pid args=()
  [[ -n "$script" ]] && args=(--script "$script")
  rm -rf "$work/data"
  xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --data-dir "$work/data" "${args[@]}" >/dev/null 2>&1 &
  local runner=$!
  for _ in $(seq 50); do
    pid=$(pgrep -P "$runner" -x paillette || true)
    [[ -z "$pid" ]] && pid=$(pgrep -f "^$bin --data-dir $work/data" | head -1 || true)
    [[ -n "$pid" ]] && break
    sleep 0.2
  done
  sleep "$warmup"
  # A run whose script failed has ended by now: its figure would read as an idle window.
  if [[ -z "$pid" || ! -e "/proc/$pid/stat" ]]; then
    echo "failed (the game was not running)"
  else
    cpu_percent "$pid" "$measure"
  fi
  kill "$pid" 2>/dev/null || true
  wait "$runner" 2>/dev/null || true
}

if [[ "$what" == all || "$what" == memory ]]; then
  for n in 100 600 1800; do echo "headless_play_peak_mb_${n}_frames: $(headless_run "$n")"; done
fi

if [[ "$what" == all || "$what" == still ]]; then
  echo "window_title_still_cpu_percent: $(window_cpu "" 8 10)"
  # The script only gets to the play screen, then waits far longer than the measurement.
  { to_board; echo "drag 0 30% 20% 60% 80% 30"; echo "seconds 3600"; } >"$work/still-play.txt"
  echo "window_play_still_cpu_percent: $(window_cpu "$work/still-play.txt" 10 10)"
fi

if [[ "$what" == all || "$what" == peak ]]; then
  {
    to_board
    for ((i = 0; i < 15; i++)); do
      echo "drag 0 20% 30% 80% 70% 40"
      echo "drag 0 80% 30% 20% 70% 40"
    done
    echo "quit 0"
  } >"$work/peak.txt"
  rm -rf "$work/data"
  xvfb-run -a -s "-screen 0 1280x720x24" /usr/bin/time -f "%M" -o "$work/rss" \
    "$bin" --data-dir "$work/data" --script "$work/peak.txt" >/dev/null 2>&1 || true
  echo "window_play_peak_mb: $(peak_mb "$work/rss")"
fi
