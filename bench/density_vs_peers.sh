#!/usr/bin/env bash
# The density picture side by side, as whole processes writing a PGM file:
# the whole view at 1920 x 1080, S = 4, T = 1000, N = 10000 (about 85 million
# steps). verhulst render against a plain one-thread C++ loop, a NumPy program
# (python3-numpy: apt-get install python3-numpy) and the bare vectorised
# iteration on all cores. Runs alternate; medians of ROUNDS (default 7).
#   bench/density_vs_peers.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-7}
source scripts/setup.sh
configure_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target verhulst density_plain density_floor >/dev/null
python=/usr/bin/python3
if ! "$python" -c 'import numpy' 2>/dev/null; then
  echo "NumPy is missing: apt-get install python3-numpy" >&2
  exit 1
fi

W=1920 H=1080 S=4 T=1000 N=10000
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
declare -A command=(
  [verhulst]="build/verhulst render --k 0:3 --p 0:1.5 --size ${W}x${H} --subcolumns $S --transient $T --steps $N --output $out/verhulst.pgm"
  [plain]="build/bench/density_plain $W $H $S $T $N $out/plain.pgm"
  [numpy]="$python bench/density_numpy.py $W $H $S $T $N $out/numpy.pgm"
  [floor]="build/bench/density_floor $W $H $S $T $N $out/floor.pgm"
)
names=(verhulst plain numpy floor)
declare -A times
for ((r = 0; r < rounds; ++r)); do
  for ((i = 0; i < ${#names[@]}; ++i)); do
    name=${names[$(((i + r) % ${#names[@]}))]}
    start=$(date +%s%N)
    ${command[$name]}
    times[$name]+="$((($(date +%s%N) - start) / 1000)) "
  done
done
cmp -s "$out/verhulst.pgm" "$out/plain.pgm" || echo "warning: verhulst and the plain loop drew different pictures" >&2

median() { tr ' ' '\n' <<<"$1" | grep . | sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
ms() { awk -v us="$1" 'BEGIN {printf "%.1f ms", us / 1000}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", a / b}'; }
v=$(median "${times[verhulst]}") p=$(median "${times[plain]}") n=$(median "${times[numpy]}") f=$(median "${times[floor]}")
echo "$(nproc) cores, medians of $rounds alternated runs"
echo "verhulst render        $(ms "$v")"
echo "plain one-thread loop  $(ms "$p")   verhulst / plain = $(ratio "$v" "$p")"
echo "NumPy, chunked bincount $(ms "$n")   verhulst / NumPy = $(ratio "$v" "$n")"
echo "bare iteration, all cores $(ms "$f")   verhulst's rate / the floor's = $(ratio "$f" "$v")"
