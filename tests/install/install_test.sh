#!/usr/bin/env bash
# Installs the game into a temporary prefix by the build's install rules (the
# "game" component, as make install does), checks every installed file, runs
# desktop-file-validate and appstreamcli on the menu entry and the software
# centre's page, starts the installed program by its menu entry's command
# from a folder that is neither the build nor the prefix and waits until its
# window is up with the pictures loaded, then uninstalls it by make uninstall,
# which must leave the prefix exactly as it was.
#
# Usage: install_test.sh BUILD_DIR SOURCE_DIR BUILT_PROGRAM
#
# The installed program is seen up through the one thing it does from outside
# once its window is made: started with -listen it opens its listening port,
# which it does only after every picture has loaded (a picture that does not
# load shows a message and the window is never made). The settings, in a
# fresh folder, give it a free port of its own with "Allow call" off.
# Every wait has a deadline.
set -euo pipefail

BUILD=$(realpath "$1")
SRC=$(realpath "$2")
BUILT_PROGRAM=$3
ID=com.quenwick.ZorelReversi
SIZES="16 22 24 32 48 64 128 256"

WORK=$(mktemp -d)
PROGRAM_PID=""
cleanup() {
    if [ -n "$PROGRAM_PID" ]; then kill -9 "$PROGRAM_PID" 2>/dev/null || true; fi
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A space in the prefix, as in many home folders' names: the menu entry's
# command must be quoted for it.
PREFIX="$WORK/the prefix"
# Something of another program's in the prefix already: uninstalling leaves it.
mkdir -p "$PREFIX/share/applications" "$PREFIX/share/icons/hicolor"
echo "[Desktop Entry]" > "$PREFIX/share/applications/other.desktop"
snapshot() { (cd "$PREFIX" && find . -printf '%p %y %m\n' | sort); }
BEFORE=$(snapshot)

# The build's install script, as cmake --install runs it, but writing its
# manifest here: the build folder's own manifest (of a real make install)
# stays untouched, and two runs of the suite at once do not share one.
sed "s|\"$BUILD/\${CMAKE_INSTALL_MANIFEST}\"|\"$WORK/\${CMAKE_INSTALL_MANIFEST}\"|" \
    "$BUILD/cmake_install.cmake" > "$WORK/cmake_install.cmake"
grep -q "$WORK/" "$WORK/cmake_install.cmake" ||
    fail "the install script's manifest line was not found in $BUILD/cmake_install.cmake"
install_game() {
    (cd "$BUILD" && timeout 120 cmake -DCMAKE_INSTALL_PREFIX="$PREFIX" \
        -DCMAKE_INSTALL_COMPONENT=game -DREVERSI_EARLIER_MANIFEST="$WORK/install_manifest_game.txt" \
        -P "$WORK/cmake_install.cmake" > "$WORK/install.log") ||
        { cat "$WORK/install.log" >&2; fail "the installation failed"; }
}
# Twice, as a player who installs again: one uninstallation still removes all.
install_game
install_game
MANIFEST="$WORK/install_manifest_game.txt"
[ -f "$MANIFEST" ] || fail "no install manifest was written"

# Exactly these files, and nothing else.
{
    echo "bin/zorel-reversi"
    (cd "$SRC/DATA" && find . -type f | sed 's|^\./|share/zorel-reversi/|')
    echo "share/applications/$ID.desktop"
    echo "share/metainfo/$ID.metainfo.xml"
    for size in $SIZES; do echo "share/icons/hicolor/${size}x${size}/apps/$ID.png"; done
    echo "share/applications/other.desktop"
} | sort > "$WORK/expected"
(cd "$PREFIX" && find . -type f | sed 's|^\./||' | sort) > "$WORK/installed"
diff -u "$WORK/expected" "$WORK/installed" || fail "the installed files differ from the expected ones"
# The manifest names every file the installation made (and the folders).
grep -v other.desktop "$WORK/expected" | sed "s|^|$PREFIX/|" > "$WORK/expected_listed"
grep -Fxv -f <(find "$PREFIX" -type d) "$MANIFEST" | sort > "$WORK/listed" || true
diff -u "$WORK/expected_listed" "$WORK/listed" || fail "the manifest does not list the installed files"

[ -x "$PREFIX/bin/zorel-reversi" ] || fail "the program is not executable"
cmp "$BUILT_PROGRAM" "$PREFIX/bin/zorel-reversi" || fail "the installed program is not the built one"
(cd "$SRC/DATA" && find . -type f) | while read -r file; do
    cmp "$SRC/DATA/$file" "$PREFIX/share/zorel-reversi/$file" || fail "$file differs from DATA"
done
for size in $SIZES; do
    icon="$PREFIX/share/icons/hicolor/${size}x${size}/apps/$ID.png"
    got=$(python3 -c 'import struct, sys
d = open(sys.argv[1], "rb").read(24)
print("%dx%d" % struct.unpack(">II", d[16:24]) if d[:8] == b"\x89PNG\r\n\x1a\n" else "none")' "$icon")
    [ "$got" = "${size}x${size}" ] || fail "$icon is $got, not ${size}x${size}"
done

# The validators of the desktop's formats.
DESKTOP="$PREFIX/share/applications/$ID.desktop"
timeout 60 desktop-file-validate "$DESKTOP" || fail "desktop-file-validate rejects the menu entry"
timeout 60 appstreamcli validate --no-net "$PREFIX/share/metainfo/$ID.metainfo.xml" ||
    fail "appstreamcli rejects the software centre's page"
grep -qx "Categories=Game;BoardGame;" "$DESKTOP" || fail "the menu entry's categories"
grep -qx "Icon=$ID" "$DESKTOP" || fail "the menu entry's icon"

# The menu entry's command, read as a launcher reads it: the value's own
# escapes (\\ for \) first, then the quoting, which follows the shell's
# double quotes.
EXEC=$(sed -n 's/^Exec=//p' "$DESKTOP")
[ "$EXEC" = "\"$PREFIX/bin/zorel-reversi\"" ] || fail "the menu entry's command is $EXEC"
EXEC=${EXEC//\\\\/\\}
eval "COMMAND=($EXEC)"

# A fresh home with settings of its own: a free port, "Allow call" off.
RUN="$WORK/elsewhere"
CONFIG="$WORK/home/.config"
mkdir -p "$RUN" "$CONFIG/Quenwick" "$WORK/runtime"
chmod 700 "$WORK/runtime"
PORT=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
printf '[net]\nport=%s\nlistn=no\n' "$PORT" > "$CONFIG/Quenwick/Zorel Reversi 4.00.conf"
(cd "$RUN" && exec env HOME="$WORK/home" XDG_CONFIG_HOME="$CONFIG" \
    XDG_DATA_HOME="$WORK/home/.local/share" XDG_CACHE_HOME="$WORK/home/.cache" \
    XDG_RUNTIME_DIR="$WORK/runtime" \
    QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy "${COMMAND[@]}" -listen \
    > "$WORK/program.log" 2>&1) &
PROGRAM_PID=$!
up=""
for _ in $(seq 1 600); do
    if ! kill -0 "$PROGRAM_PID" 2>/dev/null; then
        cat "$WORK/program.log" >&2
        fail "the installed program ended before its window was up"
    fi
    if ss -Hltnp "sport = :$PORT" 2>/dev/null | grep -q "pid=$PROGRAM_PID,"; then
        up=yes
        break
    fi
    sleep 0.1
done
if [ -z "$up" ]; then
    cat "$WORK/program.log" >&2
    fail "the installed program's window was not up within 60 s (a picture that did not load shows a message instead)"
fi
kill "$PROGRAM_PID"
for _ in $(seq 1 100); do kill -0 "$PROGRAM_PID" 2>/dev/null || break; sleep 0.1; done
kill -9 "$PROGRAM_PID" 2>/dev/null || true
wait "$PROGRAM_PID" 2>/dev/null || true
PROGRAM_PID=""

# make uninstall, with this installation's manifest.
timeout 120 make -s -C "$SRC" uninstall MANIFEST="$MANIFEST" > "$WORK/uninstall.log" ||
    { cat "$WORK/uninstall.log" >&2; fail "make uninstall failed"; }
AFTER=$(snapshot)
if [ "$BEFORE" != "$AFTER" ]; then
    diff <(echo "$BEFORE") <(echo "$AFTER") >&2 || true
    fail "make uninstall did not leave the prefix as it was"
fi
echo "installed, validated, started and uninstalled"
