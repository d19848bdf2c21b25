#!/usr/bin/env bash
# The translators' template holds exactly the texts the sources mark, and every catalog of
# po/LINGUAS translates each of them (nothing fuzzy or missing) with formats that match. A text
# added or changed in the sources without po/ being brought along fails here.
# Usage: check_catalogs.sh <source dir> <xgettext command and the sources it reads...>
set -euo pipefail
top=$1
shift
work=$(mktemp -d -t tavolen-po.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "check_catalogs: FAIL: $*" >&2; exit 1; }

cd "$top"
"$@" -o "$work/fresh.pot"
msgcmp --use-untranslated po/tavolen.pot "$work/fresh.pot" ||
  fail "po/tavolen.pot lacks texts of the sources: cmake --build <build> --target tavolen_po_update"
msgcmp --use-untranslated "$work/fresh.pot" po/tavolen.pot ||
  fail "po/tavolen.pot has texts the sources no longer have: cmake --build <build> --target tavolen_po_update"
for language in $(sed 's/#.*//' po/LINGUAS); do
  msgfmt --check -o /dev/null "po/$language.po" || fail "po/$language.po does not compile"
  msgcmp "po/$language.po" "$work/fresh.pot" || fail "po/$language.po leaves texts untranslated or fuzzy"
  msgcmp --use-untranslated "$work/fresh.pot" "po/$language.po" || fail "po/$language.po has texts the sources no longer have"
done
echo "check_catalogs: ok"
