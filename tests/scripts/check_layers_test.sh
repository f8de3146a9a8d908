#!/usr/bin/env bash
# scripts/check-layers on small trees: a tree that keeps the layers passes; each include that breaks
# them fails the check, named by file and line.
#   check_layers_test.sh PATH_TO_CHECK_LAYERS
set -uo pipefail
check="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# A tree holding what is allowed: includes downward, the C library's io.h in the core, Qt and
# Windows in the shells, a test helper beside its test and one of a lower layer's tests.
make_clean_tree() {
  rm -rf "$work/t" && mkdir -p "$work/t"/src/{util,data/jww,render,ui,platform/qt,platform/win32,app} \
    "$work/t"/tests/{data,render}
  cd "$work/t"
  printf '#include <cmath>\n#include <io.h>\n' >src/util/input_file.cpp
  printf '#include "util/text.h"\n' >src/data/jww/jww_header.cpp
  printf '#include "data/tjg_data.h"\n#include "util/text.h"\n' >src/render/view.h
  printf '#include "ui/window_shell.h"\n#include "render/view.h"\n' >src/ui/window_logic.cpp
  printf '#include <QImage>\n#include "ui/window_logic.h"\n' >src/platform/qt/qt_window.cpp
  printf '#include <windows.h>\n#include "windows_api.h"\n' >src/platform/win32/win32_window.cpp
  printf '#include "platform/qt/qt_window.h"\n' >src/app/main.cpp
  printf '#include "entity_builders.h"\n' >tests/data/tally_test.cpp
  printf '#include "../data/entity_builders.h"\n' >tests/render/draw_test.cpp
}

expect() {  # NAME WANT_EXIT [TEXT_IN_OUTPUT]
  local name="$1" want="$2" text="${3:-}" out rc
  out="$("$check" "$work/t" 2>&1)"
  rc=$?
  if [[ $rc -ne $want ]]; then
    echo "FAIL $name: exit $rc, want $want"$'\n'"$out"
    failures=$((failures + 1))
  elif [[ -n "$text" && "$out" != *"$text"* ]]; then
    echo "FAIL $name: output lacks '$text'"$'\n'"$out"
    failures=$((failures + 1))
  fi
}

make_clean_tree
expect "a tree that keeps the layers" 0

# FILE, the line appended to it, the place the check must name.
cases=(
  "src/data/tally.cpp|#include \"render/view.h\"|src/data/tally.cpp:1: includes render/view.h (render)"
  "src/util/text.cpp|#include <windows.h>|src/util/text.cpp:1: core file includes the Windows header windows.h"
  "src/pick/get_element.cpp|#include <WinUser.h>|src/pick/get_element.cpp:1: core file includes the Windows header WinUser.h"
  "src/render/view.cpp|  #  include <QImage>|src/render/view.cpp:1: core file includes the Qt header QImage"
  "src/ui/window_logic.cpp|#include <QtGui/QPainter>|src/ui/window_logic.cpp:3: core file includes the Qt header QtGui/QPainter"
  "src/attr/color.h|#include <qglobal.h>|src/attr/color.h:1: core file includes the Qt header qglobal.h"
  "src/ui/keys.h|#include \"platform/win32/windows_api.h\"|src/ui/keys.h:1: includes platform/win32/windows_api.h (platform)"
  "src/platform/qt/qt_window.cpp|#include \"app/command_line.h\"|src/platform/qt/qt_window.cpp:3: includes app/command_line.h (app)"
  "tests/data/tally_test.cpp|#include \"../render/hostile_picture.h\"|tests/data/tally_test.cpp:2: includes ../render/hostile_picture.h (render)"
  "tests/util/text_test.cpp|#include <QString>|tests/util/text_test.cpp:1: core file includes the Qt header QString"
)
for c in "${cases[@]}"; do
  IFS='|' read -r file line place <<<"$c"
  make_clean_tree
  mkdir -p "$(dirname "$file")"
  printf '%s\n' "$line" >>"$file"
  expect "$file: $line" 1 "$place"
done

((failures == 0)) && echo "check-layers: all cases pass"
exit $((failures > 0))
