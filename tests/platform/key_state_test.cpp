#include "platform/qt/key_state.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>

namespace tovrin {
namespace {

void Send(QEvent::Type type, int key, bool autoRepeat = false) {
  QObject target;
  QKeyEvent e(type, key, Qt::NoModifier, QString(), autoRepeat);
  QCoreApplication::sendEvent(&target, &e);
}

// The offscreen platform has no key map to ask: the key events the application sees stand in.
TEST(EscapeKeyState, FollowsEscPressAndReleaseOnly) {
  EscapeKeyState keys;
  const auto abort = keys.AbortCheck();
  EXPECT_FALSE(keys.IsHeld());
  Send(QEvent::KeyPress, Qt::Key_A);
  EXPECT_FALSE(keys.IsHeld());
  Send(QEvent::KeyPress, Qt::Key_Escape);
  EXPECT_TRUE(keys.IsHeld());
  EXPECT_TRUE(abort());
  Send(QEvent::KeyRelease, Qt::Key_Escape, /*autoRepeat=*/true);
  EXPECT_TRUE(keys.IsHeld());
  Send(QEvent::KeyRelease, Qt::Key_Escape);
  EXPECT_FALSE(keys.IsHeld());
  EXPECT_FALSE(abort());
}

}  // namespace
}  // namespace tovrin
