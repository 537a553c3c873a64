#!/usr/bin/env bash
# The manual pages, English and Japanese: compressed, and rendered without a warning as lintian
# renders them.
#   manpages.sh DEB VERSION
source "$(dirname "$0")/harness.sh"
unpack "$1"

render_page() { LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$1" >/dev/null; }
for page in man1/clockshift.1.gz ja/man1/clockshift.1.gz; do
  file=$root/$share/man/$page
  check "$page is gzip" gzip -t "$file"
  quiet "$page renders without warnings" render_page "$file"
done
check "the Japanese page is Japanese" grep -q '^\.SH 名前' \
  <(zcat "$root/$share/man/ja/man1/clockshift.1.gz")
