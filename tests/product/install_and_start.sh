#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed wizard far enough to see
# its working folder filled with the tool copies.
set -euo pipefail
build=$1
tmp=$(mktemp -d)
pid=
cleanup() {
    local rc=$?
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$tmp"
    exit "$rc"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in lib/pictor/pictor lib/pictor/mbm.dll lib/pictor/aif.dll lib/pictor/sis.dll \
         bin/Vellum bin/bmconv bin/genaif bin/makesis bin/mbmview; do
    [ -x "$prefix/$f" ] || fail "$f was not installed"
done
[ -L "$prefix/bin/pictor" ] || fail "bin/pictor is not a link"
[ "$(readlink -f "$prefix/bin/pictor")" = "$(readlink -f "$prefix/lib/pictor/pictor")" ] ||
    fail "bin/pictor does not lead to lib/pictor/pictor"
for f in share/applications/pictor.desktop share/applications/vellum.desktop \
         share/applications/mbmview.desktop share/mime/packages/symbian-files.xml \
         share/icons/hicolor/scalable/apps/pictor.svg; do
    [ -f "$prefix/$f" ] || fail "$f was not installed"
done

# A file manager opens AIF files with the editor and MBM files with the viewer.
if command -v xdg-mime >/dev/null; then
    for pair in application/x-symbian-aif:vellum.desktop image/x-symbian-mbm:mbmview.desktop; do
        got=$(XDG_DATA_DIRS="$prefix/share:/usr/share" XDG_DATA_HOME="$tmp/none" XDG_CONFIG_HOME="$tmp/none" xdg-mime query default "${pair%%:*}")
        [ "$got" = "${pair##*:}" ] || fail "${pair%%:*} opens with '$got', not ${pair##*:}"
    done
fi

# The installed wizard, started through its link, finds its tools beside its real location.
export HOME=$tmp/home XDG_CACHE_HOME=$tmp/cache XDG_RUNTIME_DIR=$tmp/run QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
work=$XDG_CACHE_HOME/Pictor_Temp
"$prefix/bin/pictor" &
pid=$!
for _ in $(seq 200); do
    [ -f "$work/makesis.exe" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the installed pictor ended at start-up"
    sleep 0.05
done
sleep 0.2
for pair in mbm.dll:bmconv.exe aif.dll:genaif.exe sis.dll:makesis.exe; do
    cmp -s "$prefix/lib/pictor/${pair%%:*}" "$work/${pair##*:}" ||
        fail "${pair##*:} in the working folder is not the shipped ${pair%%:*}"
done
echo "installed pictor started and filled $work"
