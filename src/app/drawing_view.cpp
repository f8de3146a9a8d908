/*
 * Keeps the visible picture in step with the view: RedrawView renders the drawing into the back
 * buffer repBmp_ and shares it with screen_, and paintEvent copies screen_ to the widget. View
 * changes other than PreviousView and ResizeView pass through ChangeView, which saves the old
 * view, alters a copy, accepts it only if usable, and redraws. The mouse handlers gather button
 * bits from press to the first release, which then picks one action. The view and mouse positions
 * are in logical pixels, the images in device pixels, so Device and DeviceView stand between them.
 */
#include "app/drawing_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "pick/get_element.h"
#include "platform/qt/qt_canvas.h"
#include "render/primitives.h"
#include "render/redraw.h"
#include "render/view_navigation.h"
#include "render/view_ops.h"
#include "util/numeric.h"

namespace tovrin {

namespace {

// Colours keep blue in the high byte and red in the low one, so 0xFFFF00 is aqua and 0xFF0000 is
// blue.
constexpr TColor kAqua = 0xFFFF00;
constexpr TColor kBlue = 0xFF0000;

// A zero, negative or non-finite scale would spoil later divisions, such as the 5 / Scale of
// PickAt.
bool Usable(const TViewWindow& v) {
  return std::isfinite(v.X1) && std::isfinite(v.Y1) && std::isfinite(v.X2) && std::isfinite(v.Y2) &&
         std::isfinite(v.Scale) && v.Scale > 0;
}

}  // namespace

// With the opaque attribute Qt does not erase the widget first, so paintEvent has to cover the
// whole area itself. Without mouse tracking, move events come only while a button is held.
DrawingView::DrawingView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
}

DrawingView::~DrawingView() = default;

// Keeps bare pointers, so the three objects must outlive their use here. Nothing is redrawn by
// this call.
void DrawingView::SetDrawing(const TJGdata* jg, const TgraAttribute* attr,
                             const NotationValues* notes) {
  jg_ = jg;
  attr_ = attr;
  notes_ = notes;
}

double DrawingView::Ratio() const { return devicePixelRatioF(); }

int32_t DrawingView::Device(double logical) const {
  return RoundHalfAway(logical * Ratio());
}

// At least 1 by 1, because a QImage of zero size is null and would be taken for a failed
// allocation.
QSize DrawingView::DeviceSize() const {
  return {std::max(1, Device(width())), std::max(1, Device(height()))};
}

// Only the scale and the pixel size change; the world coordinates stay. At ratio 1.5 a scale of 2
// with PixW 800 becomes 3 with 1200, so the same part of the drawing fills more pixels.
TViewWindow DrawingView::DeviceView() const {
  TViewWindow v = view_;
  const double r = Ratio();
  if (r != 1) {
    v.Scale *= r;
    v.PixW = Device(view_.PixW);
    v.PixH = Device(view_.PixH);
  }
  return v;
}

void DrawingView::SaveView() { SaveViewTo(view_, prev_); }

void DrawingView::RefreshPaintSize() {
  view_.PixW = width();
  view_.PixH = height();
}

bool DrawingView::Commit(const TViewWindow& next) {
  if (!Usable(next)) return false;
  view_ = next;
  return true;
}

// The save comes first, so prev_ holds the view as it was before the new paint size is taken. A
// refused change still redraws, with the old coordinates and scale.
void DrawingView::ChangeView(bool refreshSize, const std::function<void(TViewWindow& next)>& change) {
  SaveView();
  if (refreshSize) RefreshPaintSize();
  TViewWindow next = view_;
  change(next);
  Commit(next);
  RedrawView();
}

// The wheel position arrives in screen coordinates; mapped to the widget it is in logical pixels,
// the unit of view_.
void DrawingView::ZoomAtPoint(QPoint globalPos, double m) {
  if (!FirstDrawFlag || !jg_) return;
  const QPoint p = mapFromGlobal(globalPos);
  ChangeView(false, [&](TViewWindow& next) { ZoomAtPixel(next, p.x(), p.y(), m); });
}

// Also refreshes extents_, which CenterDrawing later reads without measuring the drawing again.
// Inside the class the free function needs its tovrin:: prefix, since the member of the same name
// hides it.
void DrawingView::ZoomAll() {
  if (!jg_) return;
  ChangeView(true, [&](TViewWindow& next) {
    GetMinMaxZahyo(*jg_, extents_);
    next = tovrin::ZoomAll(extents_, next.PixW, next.PixH);
  });
}

void DrawingView::ZoomToRect(double x1, double y1, double x2, double y2) {
  ChangeView(true, [&](TViewWindow& next) { tovrin::ZoomToRect(next, x1, y1, x2, y2); });
}

void DrawingView::ZoomOutRect(double x1, double y1, double x2, double y2) {
  ChangeView(true, [&](TViewWindow& next) { tovrin::ZoomOutRect(next, x1, y1, x2, y2); });
}

void DrawingView::CenterOn(double x, double y) {
  ChangeView(true, [&](TViewWindow& next) { tovrin::CenterOn(next, x, y); });
}

void DrawingView::CenterDrawing() {
  if (!FirstDrawFlag || !jg_) return;
  // The extents of the last fit and the paint size of the last refresh, as the host keeps them.
  ChangeView(false, [&](TViewWindow& next) {
    CentreViewAt(next, (extents_.MinX + extents_.MaxX) / 2, (extents_.MinY + extents_.MaxY) / 2);
  });
}

void DrawingView::PanWindow(int32_t dx, int32_t dy, bool fine) {
  if (!FirstDrawFlag || !jg_) return;
  ChangeView(false, [&](TViewWindow& next) { PanHalfWindow(next, dx, dy, fine); });
}

// Swaps instead of using ChangeView, whose save would overwrite the view to return to. Calling it
// twice comes back to the starting view.
void DrawingView::PreviousView() {
  SwapWithPrevious(view_, prev_);
  if (!Usable(view_)) SwapWithPrevious(view_, prev_);  // nothing to return to yet
  RedrawView();
}

// Leaves prev_ alone, so resizing does not use up the view that PreviousView returns to.
void DrawingView::ResizeView() {
  if (!FirstDrawFlag) return;
  TViewWindow next = view_;
  ResizeKeepingCentre(next, width(), height());
  Commit(next);
}

void DrawingView::RedrawView() {
  if (!FirstDrawFlag || !jg_ || !attr_ || !notes_) return;
  // A held Esc would stop the new picture at once; wait for its release, but not forever: where
  // the key state comes from seen key events, no release can arrive during this wait.
  const auto waitEnd = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (escHeld_() && std::chrono::steady_clock::now() < waitEnd) QThread::msleep(10);
  // The new picture holds no band, and an XOR meant to erase one would draw it instead.
  drawRB1_ = false;
  QImage img(DeviceSize(), QImage::Format_RGB32);
  if (img.isNull()) {  // out of memory: the next repaint tries again
    repBmp_ = QImage();
    return;
  }
  {
    QtCanvas canvas(img);
    const DrawContext ctx{canvas, DeviceView(), *attr_, *notes_, abort_};
    DrawView(ctx, *jg_, img.width(), img.height(), &grid);
  }
  // A redraw stopped by abort_ also gets here: the picture as far as it came is kept, shown and
  // counted.
  ++redraws_;
  // QImage shares its pixels until one copy is written to. Drawing on screen_ later detaches it,
  // so repBmp_ stays free of bands and marks.
  repBmp_ = img;
  screen_ = img;
  showScreen_ = true;
  update();
}

void DrawingView::RepaintFromBackBuffer() {
  drawRB1_ = false;
  if (!FirstDrawFlag || !jg_ || !attr_ || !notes_) {
    screen_ = QImage();
    return;
  }
  // No full render exists yet, or the last one found no memory: fit the whole drawing, which
  // renders and fills screen_.
  if (repBmp_.isNull()) {
    ZoomAll();
    return;
  }
  QImage img(DeviceSize(), QImage::Format_RGB32);
  if (img.isNull()) return;
  {
    QtCanvas canvas(img);
    const DrawContext ctx{canvas, DeviceView(), *attr_, *notes_, abort_};
    FillBackground(ctx, img.width(), img.height());
    // The frame shows only where the back buffer does not reach. After widening from 800 to 1000
    // pixels, the right 200 show background and frame until the next redraw; at equal size the
    // buffer covers the frame.
    SetCanvasPen(canvas, kBlue, 0, 0);
    ScreenRect(canvas, 0, 0, img.width() - 1, img.height() - 1);
  }
  QPainter p(&img);
  p.drawImage(0, 0, repBmp_);
  p.end();
  screen_ = img;
}

void DrawingView::DrawOnScreen(const std::function<void(const DrawContext& ctx)>& draw) {
  if (screen_.isNull() || !attr_ || !notes_) return;
  {
    QtCanvas canvas(screen_);
    const DrawContext ctx{canvas, DeviceView(), *attr_, *notes_, abort_};
    draw(ctx);
  }
  // Without the flag the coming paint would rebuild screen_ from the back buffer and lose what was
  // just drawn.
  showScreen_ = true;
  update();
}

void DrawingView::paintEvent(QPaintEvent*) {
  if (!showScreen_) RepaintFromBackBuffer();
  // The flag holds for one paint: the next one, unless something was drawn in between, starts from
  // the back buffer again.
  showScreen_ = false;
  QPainter p(this);
  if (screen_.isNull()) {
    p.fillRect(rect(), Qt::white);
    return;
  }
  // The target is given in logical pixels, so an image 1200 wide at ratio 1.5 fills 800 and its
  // pixels map one to one to the screen.
  const double r = Ratio();
  p.drawImage(QRectF(0, 0, screen_.width() / r, screen_.height() / r), screen_);
}

// In XOR mode a second drawing with the same corners restores the pixels beneath, so the corner
// fields must not change between drawing and erasing.
void DrawingView::DrawRubberBand(const DrawContext& ctx) {
  SetXorMode(ctx.C);
  SetCanvasPen(ctx.C, kAqua, 0, 3);
  SetCanvasBrush(ctx.C, 0, 0);
  ScreenRect(ctx.C, Device(drawRBx1_), Device(drawRBy1_), Device(drawRBx2_), Device(drawRBy2_));
}

void DrawingView::mousePressEvent(QMouseEvent* event) {
  if (!FirstDrawFlag || !jg_) return;
  const QPoint pos = event->position().toPoint();
  // The first of two buttons fixes where the gesture starts.
  if ((mouseBtnState_ & 3) == 0) {
    mouseBtnX_ = pos.x();
    mouseBtnY_ = pos.y();
  }
  const Qt::MouseButtons held = event->buttons();
  if (held & Qt::LeftButton) mouseBtnState_ |= 1;
  if (held & Qt::RightButton) mouseBtnState_ |= 2;
  if (held & Qt::MiddleButton) mouseBtnState_ |= 4;
  if (mouseBtnState_ & 4) {
    // A separate copy, because the pan preview overwrites screen_ on every move.
    wrkBmp_ = screen_.copy();
    wrkBmpFlag_ = !wrkBmp_.isNull();
  }
}

void DrawingView::mouseMoveEvent(QMouseEvent* event) {
  if (!FirstDrawFlag || !jg_) return;
  const QPoint pos = event->position().toPoint();
  if ((mouseBtnState_ & 3) == 3) {
    DrawOnScreen([&](const DrawContext& ctx) {
      // Erase at the old corners before storing the new ones.
      if (drawRB1_) DrawRubberBand(ctx);
      drawRBx1_ = mouseBtnX_;
      drawRBy1_ = mouseBtnY_;
      drawRBx2_ = pos.x();
      drawRBy2_ = pos.y();
      DrawRubberBand(ctx);
    });
    drawRB1_ = true;
  } else if ((mouseBtnState_ & 4) && wrkBmpFlag_) {
    drawRB1_ = false;
    if (screen_.isNull()) return;
    // This also schedules the paint, which runs after the handler returns, so the snapshot drawn
    // below is included.
    DrawOnScreen([&](const DrawContext& ctx) { FillBackground(ctx, screen_.width(), screen_.height()); });
    QPainter p(&screen_);
    p.drawImage(Device(pos.x() - mouseBtnX_), Device(pos.y() - mouseBtnY_), wrkBmp_);
  }
}

void DrawingView::mouseReleaseEvent(QMouseEvent* event) {
  if (!FirstDrawFlag || !jg_) return;
  const QPoint pos = event->position().toPoint();
  // Both points are converted before any action changes view_, or they would no longer match what
  // was under the mouse.
  const TGraph_Point p0 = WorldOfPixel(view_, mouseBtnX_, mouseBtnY_);
  const TGraph_Point p1 = WorldOfPixel(view_, pos.x(), pos.y());
  const int32_t state = mouseBtnState_;
  // Cleared before acting, so the first release ends the gesture and the release of the second
  // button finds nothing to do.
  mouseBtnState_ = 0;
  if ((state & 3) == 3) {
    if (drawRB1_) DrawOnScreen([&](const DrawContext& ctx) { DrawRubberBand(ctx); });
    drawRB1_ = false;
    switch (ClassifyTwoButtonGesture(view_, p0, p1)) {
      case TwoButtonGesture::CenterOn: CenterOn(p0.x, p0.y); break;
      case TwoButtonGesture::ZoomToRect: ZoomToRect(p0.x, p0.y, p1.x, p1.y); break;
      case TwoButtonGesture::ZoomOut: ZoomOutRect(p0.x, p0.y, p1.x, p1.y); break;
      case TwoButtonGesture::ZoomAll: ZoomAll(); break;
      case TwoButtonGesture::PreviousView: PreviousView(); break;
    }
  } else if (state & 4) {
    wrkBmp_ = QImage();
    wrkBmpFlag_ = false;
    ChangeView(false, [&](TViewWindow& next) { PanByDrag(next, p0, p1); });
  } else if (state & 1) {
    // A click picks where the button went down, not where it came up. The right button alone does
    // nothing.
    PickAt(p0.x, p0.y);
  }
}

void DrawingView::PickAt(double x, double y) {
  // Five logical pixels in world units: at scale 2 the tolerance is 2.5. The same t sizes the
  // mark, so it stays ten pixels wide at any zoom.
  const double t = 5 / view_.Scale;
  const PickResult hit = GetElement2(*jg_, x, y, t);
  if (!hit.found) return;
  // Drawn on screen only: the next repaint or view change removes it.
  DrawOnScreen([&](const DrawContext& ctx) {
    SetCanvasPen(ctx.C, jg_->aCol, 0, 2);
    DrawWorldRect(ctx, hit.picx - t, hit.picy - t, hit.picx + t, hit.picy + t);
  });
}

}  // namespace tovrin
