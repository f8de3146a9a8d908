/*
 * Maps Win32 key codes, modifier state and mouse flags to the window logic's own values, keeping
 * no state of its own.
 */
#include "platform/win32/win32_keys.h"

namespace tovrin {

TKey KeyOf(WPARAM vk) {
  switch (vk) {
    case VK_PRIOR: return TKey::PageUp;
    case VK_NEXT: return TKey::PageDown;
    case VK_INSERT: return TKey::Insert;
    case VK_END: return TKey::End;
    case VK_HOME: return TKey::Home;
    case VK_LEFT: return TKey::Left;
    case VK_UP: return TKey::Up;
    case VK_RIGHT: return TKey::Right;
    case VK_DOWN: return TKey::Down;
    case VK_DELETE: return TKey::Delete;
    case VK_ESCAPE: return TKey::Escape;
    case VK_RETURN: return TKey::Return;
    case VK_F3: return TKey::F3;
    // Letter keys have the code of their capital letter, whether or not Shift is held.
    case 'C': return TKey::C;
    case 'P': return TKey::P;
    case 'O': return TKey::O;
    default: return TKey::Other;
  }
}

uint32_t ModsNow() {
  uint32_t mods = kModNone;
  // The high bit means held, which makes the SHORT negative; the low bit is only the toggle state.
  if (GetKeyState(VK_SHIFT) < 0) mods |= kModShift;
  if (GetKeyState(VK_CONTROL) < 0) mods |= kModCtrl;
  if (GetKeyState(VK_MENU) < 0) mods |= kModAlt;
  return mods;
}

uint32_t ButtonsOf(WPARAM wp) {
  uint32_t held = kButtonNone;
  if (wp & MK_LBUTTON) held |= kButtonLeft;
  if (wp & MK_RBUTTON) held |= kButtonRight;
  if (wp & MK_MBUTTON) held |= kButtonMiddle;
  return held;
}

}  // namespace tovrin
