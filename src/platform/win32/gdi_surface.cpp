#include "platform/win32/gdi_surface.h"

namespace tovrin {

void GdiSurface::Draw(const std::function<void(tovrin::Canvas& canvas)>& draw) {
  if (!canvas_.Valid()) return;
  // Each drawing starts from a fresh canvas's pen and brush, as a new canvas would.
  canvas_.SetPenMode(PenMode::Copy);
  canvas_.SetPenColor(kClBlack);
  canvas_.SetPenWidth(1);
  canvas_.SetPenStyle(PenStyle::Solid);
  canvas_.SetBrushColor(kClWhite);
  canvas_.SetBrushStyle(BrushStyle::Solid);
  draw(canvas_);
}

void GdiSurface::CopyFrom(const Surface& src, int32_t x, int32_t y) {
  const auto& from = static_cast<const GdiSurface&>(src);
  if (!Valid() || !from.Valid()) return;
  BitBlt(Dc(), x, y, from.Width(), from.Height(), from.Dc(), 0, 0, SRCCOPY);
}

}  // namespace tovrin
