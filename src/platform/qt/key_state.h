// Whether Esc is held down now, for the abort check of long drawing passes. A drawing pass
// processes no events, so where the window system can be asked (X11) its key map is read;
// elsewhere the Esc presses and releases the application has seen stand in.
#pragma once

#include <QObject>
#include <chrono>
#include <cstdint>
#include <functional>

namespace tovrin {

class EscapeKeyState : public QObject {
 public:
  // Watches the application's key events from now on (an application event filter).
  explicit EscapeKeyState(QObject* parent = nullptr);
  ~EscapeKeyState() override;

  // True while Esc is held down.
  bool IsHeld();
  // For DrawContext::AbortRequested: the same answer, asking the window system at most every
  // 30 ms so that polling after every tenth element stays cheap. Valid while this object lives.
  std::function<bool()> AbortCheck();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool QueryWindowSystem(bool& held);

  bool seenDown_ = false;
  bool cached_ = false;
  std::chrono::steady_clock::time_point lastQuery_{};
  uint8_t escKeycode_ = 0;  // X11 keycode of Esc, 0 until looked up
  bool windowSystemFailed_ = false;
};

}  // namespace tovrin
