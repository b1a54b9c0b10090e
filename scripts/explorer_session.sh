# Shared by the explorer's screenshot scripts: builds the program, starts a
# private X server with a window manager and the program on it, opens the
# explorer from the main window and sets $explorer to its window. Sourced.
source scripts/setup.sh
ensure_packages "${RUN_PACKAGES[@]}" xvfb xdotool imagemagick x11-utils openbox
configure_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target zweigant >/dev/null

display=":$((200 + $$ % 500))"
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
program= manager=
scratch=$(mktemp -d)
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null
  [ -n "$manager" ] && kill "$manager" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  rm -rf "$scratch"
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
