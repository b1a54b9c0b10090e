#!/usr/bin/env bash
# Regenerates docs/explorer.png from the real program: a private X server with
# a window manager, the explorer opened from the main window, a rectangle dragged around the
# period-3 window, a click that selects k there, some steps of its orbit, then
# a picture of the explorer's window.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/explorer_session.sh
xdotool windowmove --sync "$explorer" 0 0
xdotool windowfocus --sync "$explorer"
sleep 3

# Where the density picture lies in the window: the white rectangle whose
# top rows (p near 1.5, above every orbit) are white across the whole width.
picture_rect() {
  import -window "$explorer" -depth 8 "$scratch/window.ppm"
  python3 - "$scratch/window.ppm" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
parts = data.split(maxsplit=4)
w, h = int(parts[1]), int(parts[2])
pixels = parts[4]
white = lambda x, y: pixels[3 * (y * w + x):3 * (y * w + x) + 3] == b'\xff\xff\xff'
for x in range(w // 2):  # the first column with a long white run, from the left
    run = top = 0
    for y in range(h):
        run = run + 1 if white(x, y) else 0
        if run == 100:
            top = y - 99
            break
    if top:
        break
y = top + 3
right = x
while right + 1 < w and white(right + 1, y):
    right += 1
# Down a column of fixed points (k near 0.75, one dark row) to the window's grey.
column, bottom = x + (right - x) // 4, top
grey = lambda y: pixels[3 * (y * w + column):3 * (y * w + column) + 3] == b'\xef\xef\xef'
while bottom + 1 < h and not grey(bottom + 1):
    bottom += 1
print(x, top, right - x + 1, bottom - top + 1)
PY
}
read -r left top width height < <(picture_rect)
at_k() { python3 -c "print(int($left + ($1 - $2) / ($3 - $2) * $width))"; }
at_p() { python3 -c "print(int($top + (1.5 - $1) / 1.5 * $height))"; }

# Drag from k 2.80, p 1.45 to k 2.87, p 0.05; then click k near 2.838, well
# inside the window, where the orbit settles soon.
xdotool mousemove --window "$explorer" "$(at_k 2.80 0 3)" "$(at_p 1.45)" mousedown 1
xdotool mousemove --window "$explorer" "$(at_k 2.835 0 3)" "$(at_p 0.8)"
xdotool mousemove --window "$explorer" "$(at_k 2.87 0 3)" "$(at_p 0.05)" mouseup 1
sleep 4
xdotool mousemove --window "$explorer" "$(at_k 2.838 2.80 2.87)" "$((top + height / 2))" click 1
sleep 16
mkdir -p docs
import -window "$explorer" docs/explorer.png
echo "wrote docs/explorer.png"
