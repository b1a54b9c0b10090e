#!/usr/bin/env bash
# The running program as a user starts it (a real X window on a private Xvfb,
# sound into a private PulseAudio null sink):
#  - CPU share and resident memory over a minute of ticking with sound;
#  - CPU time and peak memory of the first three seconds, beside a minimal Qt
#    Widgets window (bench/minimal_window) started the same way.
#   bench/running_program.sh [SECONDS]       (build/ must be built)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
tick=$(getconf CLK_TCK)
work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT

export DISPLAY=":$((300 + $$ % 400))"
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 & pids+=($!)
export XDG_RUNTIME_DIR=$work HOME=$work
printf 'load-module module-native-protocol-unix auth-anonymous=1\nload-module module-null-sink sink_name=nullsink rate=44100\nset-default-sink nullsink\n' >"$work/pa.pa"
pulseaudio -n -F "$work/pa.pa" --exit-idle-time=-1 --daemonize=no >/dev/null 2>&1 & pids+=($!)
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && pactl info >/dev/null 2>&1 && break; sleep 0.1; done
export QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=pulseaudio

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
field_kib() { awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/status"; }

# First three seconds, each program alone, twice each, alternated.
for round in 1 2; do
  for program in build/zweigant build/bench/minimal_window; do
    "$program" 2>/dev/null & pid=$!
    sleep 3
    echo "$(basename "$program") first3s cpu_ms=$(( $(cpu_ticks "$pid") * 1000 / tick )) peak_kib=$(field_kib "$pid" VmHWM)"
    kill "$pid"; wait "$pid" 2>/dev/null || true
  done
done

# A minute of ticking with sound.
build/zweigant 2>/dev/null & pid=$!; pids+=($pid)
sleep 5
c0=$(cpu_ticks "$pid"); r0=$(field_kib "$pid" VmRSS); t0=$(date +%s%N)
sleep "$seconds"
c1=$(cpu_ticks "$pid"); r1=$(field_kib "$pid" VmRSS); t1=$(date +%s%N)
awk -v c=$((c1 - c0)) -v hz="$tick" -v ns=$((t1 - t0)) -v r0="$r0" -v r1="$r1" 'BEGIN {
  printf "ticking cpu_share=%.3f%% of one core over %.0f s; rss %d -> %d KiB (growth %d KiB)\n",
         100 * (c / hz) / (ns / 1e9), ns / 1e9, r0, r1, r1 - r0 }'
