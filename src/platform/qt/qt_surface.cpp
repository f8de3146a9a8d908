/*
 * Holds one image, drawn on through a temporary QtCanvas or overwritten from another surface; with
 * a null image both do nothing.
 */
#include "platform/qt/qt_surface.h"

#include <QPainter>

#include "platform/qt/qt_canvas.h"

namespace tovrin {

QtSurface::QtSurface(int32_t w, int32_t h) : image_(w, h, QImage::Format_RGB32) {
  // QImage leaves new pixels uninitialised.
  if (!image_.isNull()) image_.fill(Qt::white);
}

void QtSurface::Draw(const std::function<void(Canvas& canvas)>& draw) {
  if (image_.isNull()) return;
  QtCanvas canvas(image_);
  draw(canvas);
}

void QtSurface::CopyFrom(const Surface& src, int32_t x, int32_t y) {
  const QImage& from = static_cast<const QtSurface&>(src).image_;
  if (image_.isNull() || from.isNull()) return;
  QPainter p(&image_);
  // Source mode replaces the pixels underneath instead of blending with them.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(x, y, from);
}

std::unique_ptr<Surface> QtSurface::Make(int32_t w, int32_t h) {
  if (w <= 0 || h <= 0) return nullptr;
  auto s = std::make_unique<QtSurface>(w, h);
  // Failed allocation and non-positive sizes both give null, so callers need one test.
  if (s->IsNull()) return nullptr;
  return s;
}

}  // namespace tovrin
