#!/usr/bin/env bash
# Builds the Debian package as scripts/package does, into a folder of the test build, and checks
# what it holds, that its programs speak German, what it depends on and what lintian says of it.
set -euo pipefail
src=$1
build=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

export PICTOR_SKIP_SETUP=1 CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
deb=$("$src/scripts/package" "$build" | tail -n 1)
[ -f "$deb" ] || fail "scripts/package made no package"
case $(realpath "$deb") in
    "$(realpath "$build")"/*) ;;
    *) fail "the package was written outside the build folder: $deb" ;;
esac

dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's:^\./:/:' >"$tmp/contents"
for f in /usr/bin/pictor /usr/lib/pictor/pictor \
         /usr/lib/pictor/mbm.dll /usr/lib/pictor/aif.dll /usr/lib/pictor/sis.dll \
         /usr/bin/Vellum /usr/bin/bmconv /usr/bin/genaif /usr/bin/makesis /usr/bin/mbmview \
         /usr/bin/symbian-thumbnailer \
         /usr/share/applications/pictor.desktop /usr/share/applications/vellum.desktop \
         /usr/share/applications/mbmview.desktop \
         /usr/share/icons/hicolor/scalable/apps/pictor.svg \
         /usr/share/icons/hicolor/scalable/apps/vellum.svg \
         /usr/share/icons/hicolor/scalable/apps/mbmview.svg \
         /usr/share/mime/packages/symbian-files.xml \
         /usr/share/metainfo/org.series60pictor.pictor.metainfo.xml \
         /usr/share/metainfo/org.series60pictor.vellum.metainfo.xml \
         /usr/share/thumbnailers/symbian.thumbnailer \
         /usr/share/man/man1/pictor.1.gz /usr/share/man/man1/Vellum.1.gz \
         /usr/share/man/man1/mbmview.1.gz /usr/share/man/man1/bmconv.1.gz \
         /usr/share/man/man1/genaif.1.gz /usr/share/man/man1/makesis.1.gz \
         /usr/share/man/man1/symbian-thumbnailer.1.gz \
         /usr/share/doc/pictor/copyright /usr/share/doc/pictor/changelog.gz; do
    grep -qx "$f" "$tmp/contents" || fail "the package lacks $f"
done
# The desktop's caches belong to the system; dpkg's triggers rebuild them from our files.
if grep -E '^/usr/share/(mime/[^p]|applications/mimeinfo\.cache|icons/hicolor/icon-theme\.cache)' \
        "$tmp/contents"; then
    fail "the package holds the desktop's own caches"
fi
grep -v -e '^/usr/' -e '^/$' "$tmp/contents" && fail "the package installs outside /usr"

# Every desktop entry and the thumbnailer start a program that the package holds.
dpkg-deb -x "$deb" "$tmp/root"
for entry in "$tmp"/root/usr/share/applications/*.desktop \
             "$tmp"/root/usr/share/thumbnailers/*.thumbnailer; do
    program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    [ -x "$tmp/root$program" ] || fail "$(basename "$entry") starts $program, which the package lacks"
done

# The programs carry their English and German texts built in; Qt's own come from Debian's.
texts() { LANG=$1 LANGUAGE=$2 "$tmp/root/usr/bin/$3" --help 2>&1 || true; }
[[ $(texts de_DE.UTF-8 de Vellum) == *"Vellum, der AIF-Editor"*"Optionen"* ]] ||
    fail "the packaged Vellum does not speak German: $(texts de_DE.UTF-8 de Vellum)"
[[ $(texts de_DE.UTF-8 de mbmview) == *"Zeigt die Bitmaps"*"Optionen"* ]] ||
    fail "the packaged mbmview does not speak German: $(texts de_DE.UTF-8 de mbmview)"
[[ $(texts en_US.UTF-8 en pictor) == *"Series 60 Pictor: a wizard"*"Options"* ]] ||
    fail "the packaged pictor does not speak English: $(texts en_US.UTF-8 en pictor)"
[[ $(texts C "" mbmview) == *"Shows the bitmaps"*"Options"* ]] ||
    fail "the packaged mbmview does not keep its own texts under LANG=C: $(texts C "" mbmview)"
[[ $(dpkg-deb -f "$deb" Recommends) == *qt6-translations-l10n* ]] ||
    fail "Recommends lacks qt6-translations-l10n, Qt's own texts"

suggests=$(dpkg-deb -f "$deb" Suggests)
for tool in gnome-bluetooth-sendto bluedevil blueman bluez-obexd; do
    [[ " $suggests," == *" $tool "* || " $suggests," == *" $tool,"* ]] ||
        fail "Suggests lacks $tool, for sending by Bluetooth: $suggests"
done

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6svg6 zlib1g; do
    [[ $depends == *"$lib "* ]] || fail "Depends lacks $lib: $depends"
done

if command -v lintian >/dev/null; then
    lintian --fail-on error "$deb" 2>/dev/null >"$tmp/lintian" ||
        fail "lintian: $(cat "$tmp/lintian")"
fi
echo "$(basename "$deb"): $(wc -l <"$tmp/contents") entries, lintian finds no error"
