#!/usr/bin/env bash
# The map tool's start-up beside a C program that does nothing: `verhulst
# render --help`, a 16 x 16 render to PGM and to PNG, each run BATCH times in
# a row (default 50), the batches alternated ROUNDS times (default 7); the
# median a run, and the libraries each call loads.
#   bench/verhulst_startup.sh [ROUNDS] [BATCH]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-7} batch=${2:-50}
# VERHULST=PATH measures another build of the tool.
tool=${VERHULST:-build/verhulst}
source scripts/setup.sh
configure_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target verhulst do_nothing >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

declare -A command=(
  [nothing]="build/bench/do_nothing"
  [help]="$tool render --help"
  [pgm]="$tool render --k 0:3 --p 0:1.5 --size 16x16 --output $out/a.pgm"
  [png]="$tool render --k 0:3 --p 0:1.5 --size 16x16 --output $out/a.png"
)
declare -A label=([help]="verhulst render --help" [pgm]="a 16 x 16 render to PGM" [png]="a 16 x 16 render to PNG")
names=(nothing help pgm png)
declare -A times
for ((r = 0; r < rounds; ++r)); do
  for ((i = 0; i < ${#names[@]}; ++i)); do
    name=${names[$(((i + r) % ${#names[@]}))]}
    start=$(date +%s%N)
    for ((b = 0; b < batch; ++b)); do ${command[$name]} >/dev/null; done
    end=$(date +%s%N)
    times[$name]+="$(((end - start) / batch)) "
  done
done
median() { tr ' ' '\n' <<<"$1" | grep . | sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
ms() { awk -v ns="$1" 'BEGIN {printf "%.2f ms", ns / 1e6}'; }
echo "$(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg), medians of $rounds alternated batches of $batch runs"
n=$(median "${times[nothing]}")
echo "a C program that does nothing: $(ms "$n")"
for name in help pgm png; do
  t=$(median "${times[$name]}")
  libraries=$(LD_DEBUG=files ${command[$name]} 2>&1 >/dev/null | grep -c 'calling init:' || true)
  echo "${label[$name]}: $(ms "$t"), $(awk -v a="$t" -v b="$n" 'BEGIN {printf "%.1f", a / b}') x the C program, $(awk -v a="$t" -v b="$n" 'BEGIN {printf "%.2f ms", (a - b) / 1e6}') more; $libraries libraries initialised"
done
echo "libraries of the tool: $(ldd "$tool" | awk '{print $1}' | tr '\n' ' ')"
