#!/usr/bin/env bash
# Regenerates docs/explorer-small.png from the real program: the explorer made
# as small as it lets itself be, steered from the keyboard alone (Ctrl+K,
# 2,83, Enter, some steps of the orbit), then a picture of its window.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/explorer_session.sh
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
