#include "platform/win32/gdi_surface.h"

#include "render/primitives.h"

namespace tovrin {

void GdiSurface::Draw(const std::function<void(tovrin::Canvas& canvas)>& draw) {
  if (!canvas_.Valid()) return;
  // Each drawing starts with the pen and brush of a new canvas.
  SetFreshPenAndBrush(canvas_);
  draw(canvas_);
}

void GdiSurface::CopyFrom(const Surface& src, int32_t x, int32_t y) {
  const auto& from = static_cast<const GdiSurface&>(src);
  if (!Valid() || !from.Valid()) return;
  BitBlt(Dc(), x, y, from.Width(), from.Height(), from.Dc(), 0, 0, SRCCOPY);
}

}  // namespace tovrin
