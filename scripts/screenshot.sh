#!/usr/bin/env bash
# Regenerates docs/zweigant.png from the real program: a private X server,
# the program with k at column 505, a few ticks, then a picture of its window.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
ensure_packages "${RUN_PACKAGES[@]}" xvfb xdotool imagemagick x11-utils
configure_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target zweigant >/dev/null

work=$(mktemp -d)
# Xvfb picks a free display number and writes it once it accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
program=
cleanup() { [ -n "$program" ] && kill "$program" 2>/dev/null; kill "$xvfb" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
for _ in $(seq 100); do grep -q . "$work/display" 2>/dev/null && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"

SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb build/zweigant 2>/dev/null &
program=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name 'Iteration der Verhulst' | head -n 1)
xdotool windowfocus --sync "$window"
xdotool key End
xdotool key --delay 2 --repeat 175 Left
sleep 3.2
mkdir -p docs
import -window "$window" docs/zweigant.png
echo "wrote docs/zweigant.png"
