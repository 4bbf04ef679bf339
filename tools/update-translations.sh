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
unfinished=$(grep -c 'type="unfinished"' translations/*.ts || true)
echo "$unfinished"
