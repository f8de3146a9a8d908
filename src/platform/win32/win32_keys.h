// What a window message says of the keyboard and the mouse buttons, in the window logic's terms.
#pragma once

#include "platform/win32/windows_api.h"

#include <cstdint>

#include "ui/keys.h"

namespace tovrin {

// The logic's key for a virtual-key code (TKey::Other for the keys it does not use).
TKey KeyOf(WPARAM vk);
// The modifier keys held now (kModShift, kModCtrl, kModAlt).
uint32_t ModsNow();
// The mouse buttons a mouse message says are held (its wParam).
uint32_t ButtonsOf(WPARAM wp);

}  // namespace tovrin
