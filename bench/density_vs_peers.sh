#!/usr/bin/env bash
# The density picture side by side, as whole processes writing a PGM file, at
# 1920 x 1080, S = 4, T = 1000, N = 10000 (about 85 million steps), in two
# views: the whole one (k 0 ... 3, p 0 ... 1.5) and a chaotic one (k 2.9 ... 3,
# p -0.1 ... 1.4) where no cycle can be skipped. verhulst render against a
# plain one-thread C++ loop, a NumPy program (python3-numpy: apt-get install
# python3-numpy) and the bare vectorised iteration on all cores. Runs
# alternate; medians of ROUNDS (default 7), each peer's own time beside the
# ratio.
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

# Runs a command; prints its wall time and its CPU time (user + system) in µs.
run_timed() {
  "$python" -c '
import os, sys, time
start = time.perf_counter()
pid = os.fork()
if pid == 0:
    os.execvp(sys.argv[1], sys.argv[1:])
_, status, usage = os.wait4(pid, 0)
wall = time.perf_counter() - start
if status:
    sys.exit("failed: " + " ".join(sys.argv[1:]))
print(round(wall * 1e6), round((usage.ru_utime + usage.ru_stime) * 1e6))
' "$@"
}
median() { tr ' ' '\n' <<<"$1" | grep . | sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
ms() { awk -v us="$1" 'BEGIN {printf "%.1f ms", us / 1000}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", a / b}'; }

# measure VIEW K0:K1 P0:P1
measure() {
  local view=$1 k=$2 p=$3
  declare -A command=(
    [verhulst]="build/verhulst render --k $k --p $p --size ${W}x${H} --subcolumns $S --transient $T --steps $N --output $out/verhulst.pgm"
    [plain]="build/bench/density_plain $W $H $S $T $N $out/plain.pgm $k $p"
    [numpy]="$python bench/density_numpy.py $W $H $S $T $N $out/numpy.pgm $k $p"
    [floor]="build/bench/density_floor $W $H $S $T $N $out/floor.pgm $k $p"
  )
  local names=(verhulst plain numpy floor)
  declare -A times cpu
  local r i name wall used
  for ((r = 0; r < rounds; ++r)); do
    for ((i = 0; i < ${#names[@]}; ++i)); do
      name=${names[$(((i + r) % ${#names[@]}))]}
      read -r wall used < <(run_timed ${command[$name]})
      times[$name]+="$wall "
      cpu[$name]+="$used "
    done
  done
  cmp -s "$out/verhulst.pgm" "$out/plain.pgm" || echo "warning: verhulst and the plain loop drew different pictures" >&2
  local kind v pl n f
  for kind in times cpu; do
    local -n t=$kind
    v=$(median "${t[verhulst]}") pl=$(median "${t[plain]}") n=$(median "${t[numpy]}") f=$(median "${t[floor]}")
    [ "$kind" = times ] && echo "$view, wall time:" || echo "$view, CPU time (user + system):"
    echo "  verhulst render $(ms "$v")"
    echo "  / plain one-thread loop ($(ms "$pl")) = $(ratio "$v" "$pl")"
    echo "  / NumPy ($(ms "$n")) = $(ratio "$v" "$n")"
    echo "  rate against the bare iteration ($(ms "$f")) = $(ratio "$f" "$v")"
  done
}

echo "$(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg) at the start, medians of $rounds alternated runs"
measure "whole view" 0:3 0:1.5
measure "chaotic view" 2.9:3 -0.1:1.4
echo "load $(cut -d' ' -f1 /proc/loadavg) at the end"
