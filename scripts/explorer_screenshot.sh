#!/usr/bin/env bash
# Regenerates docs/explorer.png from the real program: a private X server with
# a window manager, the explorer opened with Ctrl+R, two rectangles dragged
# (k 2.4 … 3, then the period-3 window), k = 2.83 selected with a click, a few
# ticks, then a picture of the explorer's window.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
ensure_packages "${RUN_PACKAGES[@]}" xvfb xdotool imagemagick x11-utils openbox
configure_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target zweigant >/dev/null

display=":$((200 + $$ % 500))"
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
program= manager=
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null
  [ -n "$manager" ] && kill "$manager" 2>/dev/null
  kill "$xvfb" 2>/dev/null
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
manager=$!
sleep 0.5

SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb build/zweigant 2>/dev/null &
program=$!
main=$(timeout 10 xdotool search --sync --onlyvisible --name 'Iteration der Verhulst' | head -n 1)
xdotool windowfocus --sync "$main" key ctrl+r
window=$(timeout 10 xdotool search --sync --onlyvisible --name 'Zweigant – Erkunden' | head -n 1)
xdotool windowmove --sync "$window" 0 0
xdotool windowfocus --sync "$window"
sleep 2

# The picture's place in the 900 x 640 window: x 72 … 886, y 57 … 573 (after the
# window manager's frame, found from the window's own origin).
eval "$(xdotool getwindowgeometry --shell "$window")"
# point K0 K1 P0 P1 k p: the screen point of (k, p) in the view K0 … K1 × P0 … P1
point() {
  awk -v K0="$1" -v K1="$2" -v P0="$3" -v P1="$4" -v k="$5" -v p="$6" -v X="$X" -v Y="$Y" \
    'BEGIN {printf "%d %d", X + 72 + (k - K0) / (K1 - K0) * 814, Y + 57 + (P1 - p) / (P1 - P0) * 516}'
}
drag() {
  xdotool mousemove $1 $2 mousedown 1 mousemove $(( ($1 + $3) / 2 )) $(( ($2 + $4) / 2 )) mousemove $3 $4 mouseup 1
  sleep 4
}
drag $(point 0 3 0 1.5 2.4 1.4) $(point 0 3 0 1.5 3.0 0.0)
drag $(point 2.4 3 0 1.4 2.818 1.45) $(point 2.4 3 0 1.4 2.862 0.1)
xdotool mousemove $(point 2.818 2.862 0.1 1.36 2.83 0.2) click 1
sleep 3.2
mkdir -p docs
import -window "$window" docs/explorer.png
echo "wrote docs/explorer.png"
