# Shared set-up for ./run and ./test: install missing Debian packages, then
# configure a build folder. Sourced, not run.

RUN_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libsdl2-dev libxcb1-dev zlib1g-dev fonts-liberation
              qt6-translations-l10n qt6-svg-dev qt6-l10n-tools)
TEST_PACKAGES=(libgtest-dev libbenchmark-dev pulseaudio pulseaudio-utils xvfb openbox xdotool x11-utils x11-apps
               clang libclang-rt-14-dev desktop-file-utils appstream dpkg-dev poppler-utils
               dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0)

# The test builds (normal, two sanitizers, the fuzzer) compile the same sources
# again and again, in any clone: a compiler cache keeps that short.
TEST_PACKAGES+=(ccache)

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
  local cache=()
  if command -v ccache >/dev/null 2>&1; then
    cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # Paths below the clone's parent hash alike, so another clone hits the cache.
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(cd .. && pwd)}
  fi
  cmake -S . -B "$dir" "${generator[@]}" "${cache[@]}" "$@"
}
