#!/usr/bin/env bash
# The command line at a cmd prompt, under Wine: `tovrin` typed in the program's folder runs the
# console twin tovrin.com (cmd prefers .com to .exe), which cmd waits for, so that the output comes
# before what follows it and the exit code reaches cmd. tovrin.exe stays a window program. (Wine's
# cmd waits for a window program too, so the commands run beside a decoy tovrin.exe that would
# answer otherwise: only the twin can pass.)
# Usage: console_twin_test.sh TOVRIN_EXE TOVRIN_COM SAMPLE   (WINEPREFIX as scripts/test-windows sets it)
set -uo pipefail

exe="$1" com="$2" sample="$3"
source_dir="$(cd "$(dirname "$0")/../../.." && pwd)"
version="$(sed -n 's/^project(tovrin VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")"
fail=0
check() {  # check NAME WANT GOT
  if [ "$2" != "$3" ]; then
    printf 'FAIL %s\n  want: %q\n  got:  %q\n' "$1" "$2" "$3" >&2
    fail=1
  fi
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A folder with a Japanese name and a blank, as a user unpacks the zip.
app="$work/外部変形 ツール"
mkdir -p "$app"
cp "$com" "$app/tovrin.com"
decoy="${WINEPREFIX:-$HOME/.wine}/drive_c/windows/system32/hostname.exe"
if [ -f "$decoy" ]; then cp "$decoy" "$app/tovrin.exe"; else cp "$exe" "$app/tovrin.exe"; fi
cp "$sample" "$app/JWC_TEMP.TXT"
cd "$app"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# One command line as the user types it at the prompt; prints its output (CR LF made LF) and sets
# `code` to cmd's exit code, which is that of the last command.
run() {
  out="$(wine cmd /c "$1" 2>&1 </dev/null | tr -d '\r')"
  code=${PIPESTATUS[0]}
}

run 'tovrin tally nosuch.txt'
check "a missing file: exit code 3" 3 "$code"
[[ "$out" == "tovrin: cannot read nosuch.txt: "* && "$out" != *$'\n'* ]] ||
  check "a missing file: one line on stderr" "tovrin: cannot read nosuch.txt: …" "$out"

run 'tovrin check JWC_TEMP.TXT'
check "check finds user line types: exit code 1" 1 "$code"
run 'tovrin tally'
check "a usage error: exit code 2" 2 "$code"
run 'tovrin tally JWC_TEMP.TXT'
check "tally: exit code 0" 0 "$code"

# Output in order: the program's lines before the next command's.
run 'tovrin --version & echo END'
check "the version before what follows" "$(printf 'tovrin %s\nEND' "$version")" "$out"
run 'tovrin tally JWC_TEMP.TXT & echo END'
last="$(printf '%s\n' "$out" | tail -n1)"
first="$(printf '%s\n' "$out" | head -n1)"
check "the table before what follows" "END" "$last"
[[ "$first" == No.* ]] || check "the table's header first" "No. …" "$first"
run 'tovrin tally nosuch.txt & echo END'
check "the error before what follows" "END" "$(printf '%s\n' "$out" | tail -n1)"

# %ERRORLEVEL% after the command, as a batch or the next prompt line sees it.
run 'tovrin tally nosuch.txt > nul 2>&1 & if errorlevel 3 (echo level 3) else (echo below 3)'
check "ERRORLEVEL is 3 after a missing file" "level 3" "$out"
run 'tovrin tally JWC_TEMP.TXT > nul & if errorlevel 1 (echo level 1 or more) else (echo level 0)'
check "ERRORLEVEL is 0 after a good file" "level 0" "$out"

# The user's language: Japanese in a Japanese locale, the system's reason in the same words. (Wine
# takes the UI language from LC_ALL; without the C library's ja_JP locale it reads Unix names as
# ASCII, so these run in a folder of an ASCII name.)
plain="$work/plain"
mkdir -p "$plain"
cp "$com" "$plain/tovrin.com"
cp "$sample" "$plain/JWC_TEMP.TXT"
cd "$plain"
# Standard error to a pipe is text in the ANSI code page, 932 in a Japanese locale.
out="$(LC_ALL=ja_JP.UTF-8 wine ./tovrin.com tally nosuch.txt 2>&1 </dev/null | iconv -f cp932 -t utf-8 | tr -d '\r')"
check "a missing file in Japanese" "tovrin: nosuch.txt を読めません: ファイルが見つかりません。" "$out"
out="$(LC_ALL=ja_JP.UTF-8 wine ./tovrin.com tally 2>&1 </dev/null | iconv -f cp932 -t utf-8 | tr -d '\r')"
check "a usage error in Japanese" "$(printf 'tovrin: FILE がありません\n詳しくは --help を付けて実行してください。')" "$out"
out="$(LC_ALL=C.UTF-8 wine ./tovrin.com tally nosuch.txt 2>&1 </dev/null | tr -d '\r')"
[[ "$out" == "tovrin: cannot read nosuch.txt: "[A-Z]*[a-z.] ]] ||
  check "a missing file in English, the reason too" "tovrin: cannot read nosuch.txt: <in English>" "$out"

# A reader that closed the pipe: a long output and a short one both say so.
for args in "render JWC_TEMP.TXT --trace" "tally JWC_TEMP.TXT"; do
  # shellcheck disable=SC2086
  err="$(LC_ALL=C.UTF-8 wine ./tovrin.com $args 2>"$work/err" </dev/null | (exec 0<&-; sleep 2); tr -d '\r' <"$work/err")"
  check "a closed pipe: $args" "tovrin: cannot write standard output: Broken pipe" "$err"
done

# "-" reads standard input.
out="$(LC_ALL=C.UTF-8 wine ./tovrin.com check - <JWC_TEMP.TXT 2>&1 | tr -d '\r')"
check "check - reads standard input" "-: 9 elements in SXF user line types (17: 2, 18: 2, 19: 2, 20: 2, 23: 1)" "$out"

# The twin is a console program, the .exe a window program.
objdump="x86_64-w64-mingw32-objdump"
if command -v "$objdump" >/dev/null; then
  check "tovrin.com is a console program" "(Windows CUI)" "$("$objdump" -p "$com" | sed -n 's/^Subsystem[[:space:]]*[0-9a-f]*[[:space:]]*//p')"
  check "tovrin.exe is a window program" "(Windows GUI)" "$("$objdump" -p "$exe" | sed -n 's/^Subsystem[[:space:]]*[0-9a-f]*[[:space:]]*//p')"
fi

exit $fail
