# Shared set-up for ./run and ./test: install missing Debian packages, then
# configure a build folder. Sourced, not run.

RUN_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libsdl2-dev libxcb1-dev fonts-liberation
              qt6-translations-l10n)
TEST_PACKAGES=(libgtest-dev libbenchmark-dev pulseaudio pulseaudio-utils xvfb openbox xdotool x11-utils x11-apps
               clang libclang-rt-14-dev desktop-file-utils appstream dpkg-dev
               dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0)

ensure_packages() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      echo "error: need root or sudo to install: ${missing[*]}" >&2
      exit 1
    fi
  fi
  if ! "${sudo[@]}" apt-get update ||
     ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"; then
    echo "error: could not install: ${missing[*]}" >&2
    exit 1
  fi
}

# configure_build DIR [cmake options...]
configure_build() {
  local dir=$1
  shift
  local generator=()
  [ -f "$dir/CMakeCache.txt" ] || generator=(-G Ninja)
  cmake -S . -B "$dir" "${generator[@]}" "$@"
}
