#!/bin/sh
# The Debian package as CPack builds it from the install rules: what it holds,
# what it depends on, and that its desktop entry and AppStream file validate.
#   package_test.sh BUILD_DIR
set -eu
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "package_test: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
set -- "$scratch"/zweigant_*_*.deb
[ -f "$1" ] || fail "no zweigant_*.deb"
deb=$1

# Exactly the program, the two tools (with the map tool's figure program) and the desktop files.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort >"$scratch/files"
{
  echo ./usr/bin/tonegen
  echo ./usr/bin/verhulst
  echo ./usr/bin/zweigant
  echo ./usr/libexec/zweigant/verhulst-figure
  echo ./usr/share/applications/zweigant.desktop
  for size in 128 16 24 256 32 48 64; do echo "./usr/share/icons/hicolor/${size}x$size/apps/zweigant.png"; done
  echo ./usr/share/icons/hicolor/scalable/apps/zweigant.svg
  echo ./usr/share/metainfo/io.github.zweigant.Zweigant.metainfo.xml
} | sort >"$scratch/expected"
diff -u "$scratch/expected" "$scratch/files" || fail "unexpected contents"

# The libraries it links, the SDL it loads at run time and the window's font,
# each a package of the distribution.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libsdl2-2.0-0 fonts-liberation; do
  echo "$depends" | tr ',' '\n' | grep -q "^ *$package\( \|$\)" || fail "Depends lacks $package: $depends"
done
for package in $(echo "$depends" | tr ',' '\n' | sed 's/(.*)//; s/|.*//'); do
  apt-cache show "$package" >/dev/null 2>&1 || fail "no such package in the archive: $package"
done

dpkg-deb -x "$deb" "$scratch/root"
said=$(desktop-file-validate "$scratch/root/usr/share/applications/zweigant.desktop" 2>&1) || fail "$said"
[ -z "$said" ] || fail "desktop-file-validate: $said"
appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/io.github.zweigant.Zweigant.metainfo.xml" >"$scratch/as.log" 2>&1 ||
  { cat "$scratch/as.log" >&2; fail "appstreamcli validate failed"; }
"$scratch/root/usr/bin/zweigant" --version | grep -q "^zweigant " || fail "the packaged program does not start"
# The installed map tool finds its figure program in libexec.
"$scratch/root/usr/bin/verhulst" render --k 0:3 --p 0:1.5 --size 40x30 --steps 100 --figure "$scratch/figure.svg" ||
  fail "the packaged map tool wrote no figure"
grep -q "<image" "$scratch/figure.svg" || fail "the packaged figure holds no picture"
echo "package_test: $(basename "$deb") holds and needs what it should"
