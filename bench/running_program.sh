#!/usr/bin/env bash
# The running program as a user starts it (a real X window on a private Xvfb,
# sound into a private PulseAudio null sink):
#  - CPU time and peak memory of the first three seconds, beside a minimal Qt
#    Widgets window (bench/minimal_window): both started at the same moment,
#    and each started alone, in turns;
#  - CPU share and resident memory over a minute of ticking with sound.
#   bench/running_program.sh [SECONDS] [ROUNDS]     (build/ must be built)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
rounds=${2:-15}
tick=$(getconf CLK_TCK)
work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT

# Xvfb picks a free display number and writes it once it accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 & pids+=($!)
for _ in $(seq 100); do grep -q . "$work/display" 2>/dev/null && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
export XDG_RUNTIME_DIR=$work HOME=$work
pulseaudio -n -F tests/support/null-sink.pa --exit-idle-time=-1 --daemonize=no >/dev/null 2>&1 & pids+=($!)
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && pactl info >/dev/null 2>&1 && break; sleep 0.1; done
export QT_QPA_PLATFORM=xcb

zweigant=build/zweigant
minimal=build/bench/minimal_window

# CPU time of all the process's threads so far, in microseconds (the threads of
# both programs live for the whole measurement).
cpu_us() { local sum=0 ns; for t in /proc/"$1"/task/*/schedstat; do read -r ns _ <"$t"; sum=$((sum + ns)); done; echo $((sum / 1000)); }
peak_kib() { awk '$1 == "VmHWM:" { print $2 }' "/proc/$1/status"; }
# Ends the processes; one that has not ended 5 s after SIGTERM is named and killed.
stop() {
  kill -TERM "$@" 2>/dev/null || true
  local p
  for p in "$@"; do
    for _ in $(seq 50); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$p" 2>/dev/null; then
      echo "process $p did not stop within 5 s of SIGTERM; killing it" >&2
      kill -KILL "$p" 2>/dev/null || true
    fi
    wait "$p" 2>/dev/null || true
  done
}
# label; then $z and $m hold "cpu_us peak_kib" lines of zweigant and of the
# minimal window, line i of both from round i. Each round's own ratio is
# taken first: the machine's drift between rounds cancels within a round.
report() {
  paste -d' ' <(echo -n "$z") <(echo -n "$m") | awk -v l="$1" '
    { n++; zc[n] = $1; zp[n] = $2; mc[n] = $3; mp[n] = $4; rc[n] = $1 / $3; rp[n] = $2 / $4 }
    function sort(a,   i, j, t) { for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t } }
    function q(a, f,   x) { x = 1 + f * (n - 1); return a[int(x)] + (x - int(x)) * (a[int(x) + 1] - a[int(x)]) }
    END {
      sort(zc); sort(mc); sort(rc); sort(rp); sort(zp); sort(mp)
      printf "first 3 s, %s (%d rounds): cpu %.1f ms vs %.1f ms, ratio median %.2fx (quartiles %.2f-%.2f); peak memory %d KiB vs %d KiB, ratio %.2fx\n",
             l, n, q(zc, .5) / 1000, q(mc, .5) / 1000, q(rc, .5), q(rc, .25), q(rc, .75), q(zp, .5), q(mp, .5), q(rp, .5) }'
}

z=""; m=""
for _ in $(seq "$rounds"); do
  "$zweigant" 2>/dev/null & a=$!
  "$minimal" 2>/dev/null & b=$!
  sleep 3
  z+="$(cpu_us $a) $(peak_kib $a)"$'\n'; m+="$(cpu_us $b) $(peak_kib $b)"$'\n'
  stop $a $b
done
report "started together"

z=""; m=""
for _ in $(seq "$rounds"); do
  for program in "$zweigant" "$minimal"; do
    "$program" 2>/dev/null & a=$!
    sleep 3
    line="$(cpu_us $a) $(peak_kib $a)"$'\n'
    if [ "$program" = "$zweigant" ]; then z+=$line; else m+=$line; fi
    stop $a
  done
done
report "each alone, in turns"

# A minute of ticking with sound.
"$zweigant" 2>/dev/null & pid=$!; pids+=($pid)
sleep 5
# Whole-process ticks here: a pooled thread that ends within the minute keeps its share.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
c0=$(cpu_ticks "$pid"); r0=$(awk '$1 == "VmRSS:" { print $2 }' "/proc/$pid/status"); t0=$(date +%s%N)
sleep "$seconds"
c1=$(cpu_ticks "$pid"); r1=$(awk '$1 == "VmRSS:" { print $2 }' "/proc/$pid/status"); t1=$(date +%s%N)
awk -v c=$((c1 - c0)) -v hz="$tick" -v ns=$((t1 - t0)) -v r0="$r0" -v r1="$r1" 'BEGIN {
  printf "ticking: cpu %.3f%% of one core over %.0f s; rss %d -> %d KiB (growth %d KiB)\n",
         100 * (c / hz) / (ns / 1e9), ns / 1e9, r0, r1, r1 - r0 }'
