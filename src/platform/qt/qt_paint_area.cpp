/*
 * Forwards mouse events to the window logic in widget coordinates and paints the picture the logic
 * returns. SetLogic must have been called before the mouse handlers or the picture accessors run;
 * painting without a logic just gives white.
 */
#include "platform/qt/qt_paint_area.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/qt_surface.h"

namespace tovrin {

namespace {

// The cast holds because QtWindow makes its surfaces with QtSurface::Make. The static null image
// keeps the returned reference valid when there is no surface.
const QImage& ImageOf(const Surface* s) {
  static const QImage kNone;
  return s != nullptr ? static_cast<const QtSurface*>(s)->Image() : kNone;
}

}  // namespace

uint32_t HeldButtons(Qt::MouseButtons buttons) {
  uint32_t held = kButtonNone;
  if (buttons & Qt::LeftButton) held |= kButtonLeft;
  if (buttons & Qt::RightButton) held |= kButtonRight;
  if (buttons & Qt::MiddleButton) held |= kButtonMiddle;
  return held;
}

QtPaintArea::QtPaintArea(QWidget* parent) : QWidget(parent) {
  // Qt no longer erases the background before a paint, so paintEvent has to put down the pixels
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
}

QtPaintArea::~QtPaintArea() = default;

const QImage& QtPaintArea::Screen() const { return ImageOf(logic_->Screen()); }

const QImage& QtPaintArea::RepBmp() const { return ImageOf(logic_->BackBuffer()); }

void QtPaintArea::ZoomAtPoint(QPoint globalPos, double m) {
  const QPoint p = mapFromGlobal(globalPos);
  logic_->ZoomAtPoint(p.x(), p.y(), m);
}

void QtPaintArea::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QImage& shown = ImageOf(logic_ != nullptr ? logic_->Paint() : nullptr);
  if (shown.isNull()) {
    p.fillRect(rect(), Qt::white);
  } else {
    // The picture is in device pixels, the painter in logical ones: at a ratio of 1.5, 1200 pixels
    // are drawn 800 wide, unscaled on screen.
    const double r = devicePixelRatioF();
    p.drawImage(QRectF(0, 0, shown.width() / r, shown.height() / r), shown);
  }
  if (painted_) painted_();
}

void QtPaintArea::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  // buttons() already includes the button just pressed, along with others still held.
  logic_->MouseDown(HeldButtons(event->buttons()), pos.x(), pos.y());
}

void QtPaintArea::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  logic_->MouseMove(pos.x(), pos.y());
}

void QtPaintArea::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  logic_->MouseUp(pos.x(), pos.y());
}

}  // namespace tovrin
