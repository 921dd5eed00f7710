#!/usr/bin/env bash
# Installs the built game into a fresh prefix, checks every installed file, plays the first level
# of a new player with the installed program (headless, no --assets), and builds the .deb.
#   install_test.sh BUILD_DIR VERSION
set -euo pipefail
BUILD=$1
VERSION=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$BUILD" --prefix "$WORK/prefix" >/dev/null
P=$WORK/prefix
for f in bin/curbside share/curbside/game_config.json share/curbside/levels/kinds.json \
         share/applications/curbside.desktop share/metainfo/game.curbside.Curbside.metainfo.xml \
         share/icons/hicolor/64x64/apps/curbside.png share/icons/hicolor/128x128/apps/curbside.png \
         share/icons/hicolor/256x256/apps/curbside.png; do
  [ -e "$P/$f" ] || fail "$f is not installed"
done
# A PNG's header: width and height as 4-byte big-endian numbers at bytes 16 and 20, the colour
# type (6: RGBA) at byte 25. Prints "WIDTH HEIGHT TYPE".
png_header() {
  local b
  read -ra b <<<"$(od -An -tu1 -j16 -N10 "$1")"
  echo "$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3])) $(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7])) ${b[9]}"
}
for size in 64 128 256; do
  [ "$(png_header "$P/share/icons/hicolor/${size}x${size}/apps/curbside.png")" = "$size $size 6" ] ||
    fail "the ${size} px icon is not a ${size} x ${size} RGBA PNG"
done
grep -q "release version=\"$VERSION\"" "$P/share/metainfo/game.curbside.Curbside.metainfo.xml" ||
  fail "the metainfo does not name version $VERSION"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$P/share/applications/curbside.desktop"; fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$P/share/metainfo/game.curbside.Curbside.metainfo.xml" >/dev/null ||
    fail "the metainfo does not validate"
fi

"$P/bin/curbside" --version | grep -qx "curbside $VERSION" || fail "--version does not print curbside $VERSION"

# The installed program, run from elsewhere, finds its data in the prefix and plays level 1.
cd "$WORK"
cat > play.txt <<'SCRIPT'
advance 2
expect stage.start == true
tap 150 1650
advance 1
swipe-car 2 -z
advance 1
swipe-car 1 -z
advance 1
swipe-car 0 +z
advance 1.5
expect stage.win == true
SCRIPT
ALSOFT_DRIVERS=null "$P/bin/curbside" --headless --data-dir "$WORK/player" --script play.txt >/dev/null ||
  fail "the installed game did not play the first level"
# The window module is installed beside the game's libraries, and the installed program opens it
# there (the names of keys are the module's).
[ -n "$(find "$P" -name libcurbside-window.so)" ] || fail "the window module is not installed"
printf 'key A\nframes 1\n' >key.txt
"$P/bin/curbside" --headless --data-dir "$WORK/player" --script key.txt >/dev/null 2>"$WORK/key.err" ||
  fail "the installed program cannot open its window module: $(cat "$WORK/key.err")"

cd "$BUILD"
cpack -G DEB -B "$WORK/deb" >/dev/null || fail "cpack -G DEB failed"
DEB=$(ls "$WORK"/deb/curbside_*.deb)
depends=$(dpkg-deb -f "$DEB" Depends)
for pkg in libsdl2-2.0-0 libbullet3.24 libopenal1 libfreetype6 libepoxy0 fonts-dejavu-core; do
  echo "$depends" | grep -q "$pkg" || fail "the .deb does not depend on $pkg: $depends"
done
dpkg-deb -c "$DEB" >"$WORK/contents.txt"
grep -q "\./usr/bin/curbside$" "$WORK/contents.txt" || fail "the .deb has no /usr/bin/curbside"
grep -q "/libcurbside-window\.so$" "$WORK/contents.txt" || fail "the .deb has no window module"
echo "install test: installed, played and packaged $VERSION"
