#!/usr/bin/env bash
# The desktop entries, the AppStream files and the MIME types as the desktop's own tools read
# them; and that `file`, the MIME database and the entries give MBM files one and the same name.
set -euo pipefail
src=$1
build=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
value() { sed -n "s/^$1=//p" "$2"; }

# The entries as an installation writes them.
DESTDIR=$tmp/stage cmake --install "$build" --prefix /usr >/dev/null
share=$tmp/stage/usr/share
for entry in pictor vellum mbmview; do
    file=$share/applications/$entry.desktop
    out=$(desktop-file-validate "$file" 2>&1) || fail "$entry.desktop: $out"
    [ -z "$out" ] || fail "$entry.desktop: $out"
    exec=$(value Exec "$file")
    case $exec in
        /usr/bin/*) ;;
        *) fail "$entry.desktop starts '$exec', not a program of the installation" ;;
    esac
    [ -n "$(value StartupWMClass "$file")" ] || fail "$entry.desktop has no StartupWMClass"
    # The menu speaks German where the programs do.
    for key in Name GenericName Comment; do
        [ -n "$(value "$key\\[de\\]" "$file")" ] || fail "$entry.desktop has no German $key"
    done
done

for info in "$src"/packaging/*.metainfo.xml; do
    appstreamcli validate --no-net --pedantic "$info" >"$tmp/out" 2>&1 ||
        fail "$(basename "$info"): $(cat "$tmp/out")"
    for element in name summary; do
        grep -q "<$element xml:lang=\"de\">" "$info" ||
            fail "$(basename "$info") has no German $element"
    done
    launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$info")
    [ -f "$share/applications/$launchable" ] ||
        fail "$(basename "$info") launches $launchable, which is not installed"
done

# The shared MIME database accepts our types and knows the older MBM name as an alias.
mkdir -p "$tmp/mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$src/packaging/symbian-files.xml" "$tmp/mime/packages/"
XDG_DATA_DIRS=$tmp update-mime-database "$tmp/mime" 2>"$tmp/out" || fail "update-mime-database: $(cat "$tmp/out")"
[ ! -s "$tmp/out" ] || fail "update-mime-database: $(cat "$tmp/out")"
grep -qx 'image/x-symbian-mbm image/x-epoc-mbm' "$tmp/mime/aliases" ||
    fail "image/x-symbian-mbm is not an alias of image/x-epoc-mbm"
# Every type that an entry opens or draws is one the database knows by that name.
types=$(sed -n 's/^MimeType=//p' "$share"/applications/*.desktop "$share"/thumbnailers/*)
for type in ${types//;/ }; do
    grep -qx "$type" "$tmp/mime/types" || fail "$type, named by an entry, is not a known MIME type"
done

# A 1 x 1 24-bit BMP (file header, information header, one red pixel) and the MBM bmconv makes.
{
    printf '\x42\x4d\x3a\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00'
    printf '\x28\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00\x01\x00\x18\x00\x00\x00\x00\x00'
    printf '\x04\x00\x00\x00\x13\x0b\x00\x00\x13\x0b\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'
    printf '\x00\x00\xff\x00'
} >"$tmp/a.bmp"
"$build/bin/bmconv" "$tmp/a.mbm" "/c24$tmp/a.bmp" || fail "bmconv could not make the MBM"
magic=$(file -b --mime-type "$tmp/a.mbm")
grep -q "<mime-type type=\"$magic\">" "$src/packaging/symbian-files.xml" ||
    fail "libmagic names MBM files $magic, which our MIME data does not declare"
grep -q "^MimeType=.*$magic;" "$share/applications/mbmview.desktop" ||
    fail "mbmview.desktop does not open $magic"
grep -q "^MimeType=.*$magic;" "$share/thumbnailers/symbian.thumbnailer" ||
    fail "the thumbnailer does not draw $magic"
echo "desktop entries, AppStream files and MIME types are valid; MBM is $magic everywhere"
