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
         bin/Vellum bin/bmconv bin/genaif bin/makesis bin/mbmview bin/symbian-thumbnailer; do
    [ -x "$prefix/$f" ] || fail "$f was not installed"
done
[ -L "$prefix/bin/pictor" ] || fail "bin/pictor is not a link"
[ "$(readlink -f "$prefix/bin/pictor")" = "$(readlink -f "$prefix/lib/pictor/pictor")" ] ||
    fail "bin/pictor does not lead to lib/pictor/pictor"
for f in share/applications/pictor.desktop share/applications/vellum.desktop \
         share/applications/mbmview.desktop share/mime/packages/symbian-files.xml \
         share/icons/hicolor/scalable/apps/pictor.svg share/thumbnailers/symbian.thumbnailer \
         share/metainfo/org.series60pictor.pictor.metainfo.xml \
         share/metainfo/org.series60pictor.vellum.metainfo.xml \
         share/man/man1/pictor.1.gz share/man/man1/Vellum.1.gz share/doc/pictor/copyright; do
    [ -f "$prefix/$f" ] || fail "$f was not installed"
done
# The entries name the programs where this installation put them.
grep -qx "Exec=$prefix/bin/Vellum %f" "$prefix/share/applications/vellum.desktop" ||
    fail "vellum.desktop does not start $prefix/bin/Vellum"
# Installed straight into a prefix, the desktop's databases there are brought up to date; staged
# for a package (DESTDIR), they are not, since the system's own are rebuilt from the package.
if command -v update-mime-database >/dev/null; then
    [ -f "$prefix/share/mime/mime.cache" ] || fail "the MIME database of the prefix was not updated"
fi
DESTDIR=$tmp/stage cmake --install "$build" --prefix /usr >/dev/null
[ -z "$(find "$tmp/stage" -name '*.cache')" ] || fail "a staged installation wrote the desktop's caches"

# A file manager opens AIF files with the editor and MBM files with the viewer.
if command -v xdg-mime >/dev/null; then
    for pair in application/x-symbian-aif:vellum.desktop image/x-epoc-mbm:mbmview.desktop; do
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
# A loaded machine (two cores, the sanitizers) may take a while; a wizard that fails ends sooner.
for _ in $(seq 1200); do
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
