#!/bin/sh
# Brings the translations of translations/ up to date with the sources: new texts are added as
# unfinished, texts that left the sources are dropped, finished translations are kept. Then lists
# the texts that still wait for a translation; translate them with Qt Linguist
# (`linguist translations/mingjing_en.ts`) or in the file itself, and run this again.
#
#   tools/update-translations.sh            update translations/*.ts in place
#   tools/update-translations.sh --check OUT.ts
#                                           write the updated English catalogue to OUT.ts, keeping
#                                           the texts that left the sources (marked vanished), and
#                                           leave the repository as it is (the suite's check)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${LUPDATE:-}
if [ -z "$lupdate" ]; then
    lupdate=$(command -v lupdate || true)
    [ -n "$lupdate" ] || lupdate=/usr/lib/qt6/bin/lupdate
fi
cd "$here"
# The folders whose sources make texts people read: every layer of the programs.
folders="base analysis engine cli widgets actions lists extras app"
options="-locations none -no-ui-lines -source-language zh_CN -target-language en -silent"

if [ "${1:-}" = "--check" ]; then
    out=$2
    cp translations/mingjing_en.ts "$out"
    # shellcheck disable=SC2086
    "$lupdate" $options $folders -ts "$out"
    exit 0
fi

for ts in translations/*.ts; do
    # shellcheck disable=SC2086
    "$lupdate" $options -no-obsolete $folders -ts "$ts"
done
# The texts that wait for a translation, by context; a source of several lines shows them joined.
for ts in translations/*.ts; do
    awk -v file="$ts" '
        /<name>/ { sub(/.*<name>/, ""); sub(/<\/name>.*/, ""); context = $0 }
        /<source>/ { source = ""; reading = 1 }
        reading { line = $0; sub(/.*<source>/, "", line); if (sub(/<\/source>.*/, "", line)) reading = 0
                  source = source (source == "" ? "" : "\\n") line; next }
        /type="unfinished"/ { count++; print "  " context ": " source }
        END { if (count) print file ": " count " text(s) without a translation"
              else print file ": every text is translated" }' "$ts"
done
