#!/usr/bin/env bash
# The check record's PDF read back as a user's viewer shows it: rendered (pdftoppm) and its text
# extracted (pdftotext). The marks' red numbers stand on the drawing inside red circles, the
# table's totals, the drawing's name and the day of the check are on the page.
# Usage: report_pdf_probe_test.sh TOVRIN SAMPLE
set -euo pipefail
tovrin="$1"
sample="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

day_before="$(date +%Y/%m/%d)"
"$tovrin" report "$sample" -o "$work/rec.pdf"
day_after="$(date +%Y/%m/%d)"
pdftotext -layout "$work/rec.pdf" "$work/rec.txt"
grep -q '図面ファイル名：C:¥jww¥サンプル¥平面図 1階.jww' "$work/rec.txt" ||
  grep -q '図面ファイル名：C:\\jww\\サンプル\\平面図 1階.jww' "$work/rec.txt" || fail "the drawing's name"
grep -Eq "検査日時：($day_before|$day_after) [0-9]{2}:[0-9]{2}" "$work/rec.txt" || fail "the day of the check"
grep -q 'SXFユーザー線種の図形が 9 個あります' "$work/rec.txt" || fail "the verdict"
grep -Eq '計 +3 +2 +1 +1 +1 +1 +9' "$work/rec.txt" || fail "the totals row of the table"
grep -Eq '^ *47 +SXFユーザー線種 17 +SXFユーザー +いいえ +1 +1 +2' "$work/rec.txt" || fail "the row of code 47 among the types that need agreement"

# At 72 dpi a pixel is a point, the unit of pdftotext's boxes.
pdftoppm -r 72 -png "$work/rec.pdf" "$work/page"
convert "$work/page-1.png" -depth 8 txt:- |
  sed -n 's/^\([0-9]*\),\([0-9]*\): *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3 \4 \5/p' >"$work/pixels.txt"
pdftotext -bbox "$work/rec.pdf" "$work/words.html"
sed -n 's/.*xMin="\([0-9.]*\)" yMin="\([0-9.]*\)" xMax="\([0-9.]*\)" yMax="\([0-9.]*\)">\(1[7-9]\|2[0-9]\|3[0-2]\)<.*/\1 \2 \3 \4 \5/p' \
  "$work/words.html" >"$work/numbers.txt"
# For each number: its red pixels (a mark's number is red, the table's black), the red pixels of
# the ring around it (the mark's circle) and the other coloured pixels near it (the drawing).
awk 'NR == FNR { n++; x0[n] = $1; y0[n] = $2; x1[n] = $3; y1[n] = $4; t[n] = $5; next }
  {
    red = $3 >= 160 && $4 < $3 / 2 && $5 < $3 / 2
    ink = !red && !($3 > 230 && $4 > 230 && $5 > 230)
    for (i = 1; i <= n; i++) {
      s = y1[i] - y0[i]
      if ($1 >= x0[i] && $1 <= x1[i] && $2 >= y0[i] && $2 <= y1[i]) { if (red) glyph[i]++ }
      else if ($1 >= x0[i] - s && $1 <= x1[i] + s && $2 >= y0[i] - s && $2 <= y1[i] + s) { if (red) ring[i]++ }
      else if ($1 >= x0[i] - 3 * s && $1 <= x1[i] + 3 * s && $2 >= y0[i] - 3 * s && $2 <= y1[i] + 3 * s) { if (ink) near[i]++ }
    }
  }
  END { for (i = 1; i <= n; i++) print t[i], x0[i], y0[i], glyph[i] + 0, ring[i] + 0, near[i] + 0 }' \
  "$work/numbers.txt" "$work/pixels.txt" >"$work/probes.txt"
marks=0
while read -r number x y glyph ring near; do
  ((glyph > 0)) || continue
  marks=$((marks + 1))
  ((ring >= 8)) || fail "mark $number at $x,$y has no red circle ($ring red pixels around it)"
  ((near >= 4)) || fail "mark $number at $x,$y stands on no drawing ($near drawn pixels near it)"
done <"$work/probes.txt"
# Nine elements in a user line type; two of them at one spot share a mark ("20 ×2").
((marks == 8)) || fail "$marks red mark numbers, not 8"
echo "report_pdf_probe: $marks marks probed, $failures failure(s)"
exit $((failures > 0))
