#!/usr/bin/env bash
# What tovrin writes to a file under a Japanese Windows (code page 932), under Wine: text in the
# ANSI code page, as type and more read it; CSV in UTF-8 after a byte-order mark; JSON in UTF-8;
# --encoding overriding. Needs the ja_JP.UTF-8 locale, from which Wine takes code page 932.
# Usage: console_encoding_test.sh TOVRIN_COM SAMPLE   (WINEPREFIX as scripts/test-windows sets it)
set -uo pipefail

com="$1" sample="$2"
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  echo "skipped: no ja_JP.UTF-8 locale (localedef -i ja_JP -f UTF-8 ja_JP.UTF-8)"
  exit 0
fi
fail=0
check() {  # check NAME WANT GOT
  if [ "$2" != "$3" ]; then
    printf 'FAIL %s\n  want: %q\n  got:  %q\n' "$1" "$2" "$3" >&2
    fail=1
  fi
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$com" "$work/tovrin.com"
cp "$sample" "$work/平面図.txt"
cd "$work"
# A layer named with a character code page 932 lacks (a UTF-8 selection).
printf '\xEF\xBB\xBFhq\r\nlyn0 ☃雪\r\nlg0\r\nly0\r\nlt47\r\n0 0 10 0\r\n' >snow.txt
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The commands as a user types them, in a batch file written in code page 932.
printf '%s\r\n' 'tovrin check 平面図.txt > out.txt' 'tovrin tally 平面図.txt --format csv > out.csv' \
  'tovrin tally 平面図.txt --format json > out.json' 'tovrin check --encoding utf-8 平面図.txt > out8.txt' \
  'tovrin list snow.txt > snow.out' |
  iconv -f utf-8 -t cp932 -c >run.bat
LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 wine cmd /c run.bat >/dev/null 2>&1 </dev/null

line='平面図.txt: SXFユーザー線種の要素が 9 個（17: 2, 18: 2, 19: 2, 20: 2, 23: 1）'
check "text to a file is code page 932" "$line" "$(iconv -f cp932 -t utf-8 out.txt 2>&1)"
check "CSV begins with a byte-order mark" "efbbbf4e6f2e" "$(head -c 6 out.csv | od -An -tx1 | tr -d ' \n')"
check "JSON is UTF-8" "0" "$(iconv -f utf-8 -t utf-8 out.json >/dev/null 2>&1; echo $?)"
[[ "$(cat out.json)" == *'"verdict":"found"'* ]] || check "JSON carries the verdict" '"verdict":"found"' "$(head -c 80 out.json)"
check "--encoding utf-8" "$line" "$(cat out8.txt)"
[[ "$(iconv -f cp932 -t utf-8 snow.out 2>&1)" == *'「0 ?雪」'* ]] ||
  check "a character the code page lacks is ?" "…「0 ?雪」…" "$(iconv -f cp932 -t utf-8 snow.out 2>&1)"
exit $fail
