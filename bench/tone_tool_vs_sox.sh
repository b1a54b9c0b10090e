#!/usr/bin/env bash
# The tone tool writing the largest tone (32767 ms, 16-bit, 96000 Hz sine)
# beside sox writing the same tone, as whole processes, alternated; medians.
#   bench/tone_tool_vs_sox.sh [RUNS]      (build/tonegen must exist)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-9}
command -v sox >/dev/null || { echo "needs sox (apt-get install sox)" >&2; exit 1; }
[ -x build/tonegen ] || { echo "build first: cmake --build build --target tonegen" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

now() { date +%s%N; }
tool=() sox=()
for _ in $(seq "$runs"); do
  t0=$(now); build/tonegen --duration 32767 --bits 16 --rate 96000 --frequency 440 --output "$out/tool.wav"; t1=$(now)
  sox -n -r 96000 -b 16 -c 1 -D "$out/sox.wav" synth 32.767 sine 440; t2=$(now)
  tool+=($(( (t1 - t0) / 1000 ))); sox+=($(( (t2 - t1) / 1000 )))
done
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
mt=$(median "${tool[@]}"); ms=$(median "${sox[@]}")
echo "tonegen median: ${mt} us   sox median: ${ms} us   ratio: $(awk "BEGIN { printf \"%.3f\", $mt / $ms }")"
echo "sizes: tonegen $(stat -c %s "$out/tool.wav") bytes, sox $(stat -c %s "$out/sox.wav") bytes"
