#!/usr/bin/env bash
# Regenerates docs/explorer-small.png from the real program: the explorer made
# as small as it lets itself be, steered from the keyboard alone (Ctrl+K,
# 2,83, Enter, some steps of the orbit), then a picture of its window.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
ensure_packages "${RUN_PACKAGES[@]}" xvfb xdotool imagemagick x11-utils openbox
configure_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target zweigant >/dev/null

display=":$((200 + $$ % 500))"
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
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

SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb LC_ALL=de_DE.UTF-8 build/zweigant 2>/dev/null &
program=$!
main=$(timeout 10 xdotool search --sync --onlyvisible --name 'Iteration der Verhulst' | head -n 1)
xdotool windowfocus --sync "$main" key ctrl+r
explorer=$(timeout 10 xdotool search --sync --onlyvisible --name 'Erkunden$' | head -n 1)
# The window manager keeps the window at its minimum size.
xdotool windowsize --sync "$explorer" 1 1 || true
xdotool windowmove --sync "$explorer" 0 0
xdotool windowfocus --sync "$explorer"
sleep 2
xdotool key ctrl+k && xdotool type 2,83 && xdotool key Return
sleep 12
mkdir -p docs
import -window "$explorer" docs/explorer-small.png
echo "wrote docs/explorer-small.png ($(xdotool getwindowgeometry "$explorer" | grep Geometry))"
