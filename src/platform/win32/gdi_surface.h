// The window's pictures on Win32: surfaces on DIB sections, drawn on by GdiCanvas.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/win32/gdi_canvas.h"
#include "platform/win32/windows_api.h"
#include "ui/window_shell.h"

namespace tovrin {

// A Surface on a DIB section; surfaces of one shell copy between each other with BitBlt.
class GdiSurface final : public Surface {
 public:
  GdiSurface(int32_t w, int32_t h) : canvas_(w, h) {}
  bool Valid() const { return canvas_.Valid(); }
  HDC Dc() const { return canvas_.Dc(); }
  const GdiCanvas& Canvas() const { return canvas_; }

  int32_t Width() const override { return canvas_.Width(); }
  int32_t Height() const override { return canvas_.Height(); }
  void Draw(const std::function<void(tovrin::Canvas& canvas)>& draw) override;
  void CopyFrom(const Surface& src, int32_t x, int32_t y) override;

 private:
  GdiCanvas canvas_;
};

}  // namespace tovrin
