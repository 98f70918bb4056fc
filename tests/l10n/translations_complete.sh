#!/bin/sh
# translations_complete.sh LUPDATE LRELEASE TS... -- SOURCE...
# Brings a copy of each .ts file up to date with the texts of the sources and fails when any
# text is new to it or has no finished translation.
set -eu
lupdate=$1 lrelease=$2
shift 2
ts_files=
while [ "$1" != "--" ]; do ts_files="$ts_files $1"; shift; done
shift
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
for ts in $ts_files; do
  copy="$tmp/$(basename "$ts")"
  cp "$ts" "$copy"
  "$lupdate" -locations none -no-obsolete "$@" -ts "$copy" >"$tmp/lupdate.log" 2>&1
  "$lrelease" "$copy" -qm "$tmp/out.qm" >"$tmp/lrelease.log" 2>&1
  if ! grep -q '(0 new and' "$tmp/lupdate.log"; then
    echo "$(basename "$ts"): texts of the code are missing; run the <target>_lupdate build target and translate them:" >&2
    diff "$ts" "$copy" | grep '^>.*<source>' >&2 || true
    status=1
  fi
  if ! grep -q 'and 0 unfinished' "$tmp/lrelease.log" || grep -q 'untranslated' "$tmp/lrelease.log"; then
    echo "$(basename "$ts"): some texts have no finished translation:" >&2
    cat "$tmp/lrelease.log" >&2
    status=1
  fi
done
exit $status
