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
declare -A times cpu
for ((r = 0; r < rounds; ++r)); do
  for ((i = 0; i < ${#names[@]}; ++i)); do
    name=${names[$(((i + r) % ${#names[@]}))]}
    /usr/bin/time -f "%e %U %S" -o "$out/time" ${command[$name]}
    read -r wall user system <"$out/time"
    times[$name]+="$(awk -v w="$wall" 'BEGIN {print w * 1e6}') "
    cpu[$name]+="$(awk -v u="$user" -v s="$system" 'BEGIN {print (u + s) * 1e6}') "
  done
done
cmp -s "$out/verhulst.pgm" "$out/plain.pgm" || echo "warning: verhulst and the plain loop drew different pictures" >&2

median() { tr ' ' '\n' <<<"$1" | grep . | sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
ms() { awk -v us="$1" 'BEGIN {printf "%.1f ms", us / 1000}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", a / b}'; }
report() {
  local -n t=$1
  local v p n f
  v=$(median "${t[verhulst]}") p=$(median "${t[plain]}") n=$(median "${t[numpy]}") f=$(median "${t[floor]}")
  echo "$2: verhulst render $(ms "$v"), plain one-thread loop $(ms "$p"), NumPy $(ms "$n"), bare iteration $(ms "$f")"
  echo "  verhulst / plain = $(ratio "$v" "$p"), verhulst / NumPy = $(ratio "$v" "$n"), verhulst's rate / the floor's = $(ratio "$f" "$v")"
}
echo "$(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg) at the end, medians of $rounds alternated runs"
report times "wall time"
report cpu "CPU time (user + system)"
