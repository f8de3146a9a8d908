/*
 * Answers whether Esc is held from the X11 key map when it can be read, otherwise from seenDown_,
 * which the event filter maintains. IsHeld always asks afresh and stores the answer and its time;
 * the function from AbortCheck reuses that answer while it is recent. Events are only observed and
 * pass on to their receivers.
 */
#include "platform/qt/key_state.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <cstdlib>

#if defined(TOVRIN_HAVE_XCB)
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#endif

namespace tovrin {

EscapeKeyState::EscapeKeyState(QObject* parent) : QObject(parent) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

EscapeKeyState::~EscapeKeyState() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool EscapeKeyState::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      const auto* key = static_cast<QKeyEvent*>(event);
      // Auto-repeat can deliver releases while the key is still down, and these must not clear the
      // flag.
      if (key->key() == Qt::Key_Escape && !key->isAutoRepeat()) {
        seenDown_ = event->type() == QEvent::KeyPress;
      }
      break;
    }
    case QEvent::ApplicationDeactivate:
      seenDown_ = false;  // the release may go to another application
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

bool EscapeKeyState::QueryWindowSystem(bool& held) {
#if defined(TOVRIN_HAVE_XCB)
  // A missing connection or an Esc key not found in the mapping is remembered, so later calls go
  // straight to the fallback. A failed key map request below affects only its own call.
  if (windowSystemFailed_) return false;
  auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  auto* x11 = gui ? gui->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (c == nullptr) {
    windowSystemFailed_ = true;
    return false;
  }
  if (escKeycode_ == 0) {
    constexpr uint32_t kEscapeKeysym = 0xFF1B;
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<uint8_t>(count)), nullptr);
    if (map != nullptr) {
      const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
      const int per = map->keysyms_per_keycode;
      for (int k = 0; k < count && escKeycode_ == 0; ++k) {
        for (int j = 0; j < per; ++j) {
          // The reply is one flat array with per entries for each keycode, starting at
          // min_keycode, hence the row index k and the offset added back.
          if (syms[k * per + j] == kEscapeKeysym) {
            escKeycode_ = static_cast<uint8_t>(setup->min_keycode + k);
            break;
          }
        }
      }
      std::free(map);
    }
    if (escKeycode_ == 0) {
      windowSystemFailed_ = true;
      return false;
    }
  }
  xcb_query_keymap_reply_t* keys = xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr);
  if (keys == nullptr) return false;
  // The key map holds one bit per keycode, lowest bit first: keycode 9 is bit 1 of byte 1.
  held = (keys->keys[escKeycode_ / 8] >> (escKeycode_ % 8)) & 1;
  std::free(keys);
  return true;
#else
  (void)held;
  return false;
#endif
}

bool EscapeKeyState::IsHeld() {
  bool held = false;
  cached_ = QueryWindowSystem(held) ? held : seenDown_;
  lastQuery_ = std::chrono::steady_clock::now();
  return cached_;
}

std::function<bool()> EscapeKeyState::AbortCheck() {
  return [this] {
    const auto now = std::chrono::steady_clock::now();
    // IsHeld also sets lastQuery_, so a direct call restarts the 30 ms for every function handed
    // out.
    if (now - lastQuery_ < std::chrono::milliseconds(30)) return cached_;
    return IsHeld();
  };
}

}  // namespace tovrin
