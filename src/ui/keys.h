// Keys and mouse buttons as the window logic sees them: a shell translates its platform's key
// codes and button flags into these and passes everything else on as TKey::Other.
#pragma once

#include <cstdint>

namespace tovrin {

enum class TKey {
  Other,  // any key the window has no command for
  PageUp,
  PageDown,
  Insert,
  End,
  Home,
  Left,
  Up,
  Right,
  Down,
  Delete,
  Escape,
  Return,  // Enter, on the main keyboard or the keypad
  F3,
  C,  // with Ctrl: copy
  P,  // with Ctrl: print the check record
  O,  // with Ctrl: open a drawing or a selection
};

// The window's push buttons, as the shell reports which one has the keyboard focus.
enum class TButton {
  None,  // no button has the focus (the drawing, the table, the note)
  Ok,
  Previous,  // 前へ
  Next,      // 次へ
  ShowAll,   // 全て表示
  Cancel,    // キャンセル, never shown
};

// Modifier keys held with a key, as bits.
enum TKeyMods : uint32_t {
  kModNone = 0,
  kModShift = 1,
  kModCtrl = 2,
  kModAlt = 4,
};

// Mouse buttons held, as bits; the values are those of the gesture state.
enum TMouseButtons : uint32_t {
  kButtonNone = 0,
  kButtonLeft = 1,
  kButtonRight = 2,
  kButtonMiddle = 4,
};

// One wheel notch as the platforms count it (Qt's angle delta, WM_MOUSEWHEEL's WHEEL_DELTA).
inline constexpr int32_t kWheelNotch = 120;

}  // namespace tovrin
