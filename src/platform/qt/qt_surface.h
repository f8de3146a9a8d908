// The window logic's pictures as 32-bit QImages, drawn through QtCanvas.
#pragma once

#include <QImage>

#include "ui/window_shell.h"

namespace tovrin {

class QtSurface final : public Surface {
 public:
  // A white image of w x h pixels; IsNull() when it could not be allocated.
  QtSurface(int32_t w, int32_t h);

  bool IsNull() const { return image_.isNull(); }
  const QImage& Image() const { return image_; }

  int32_t Width() const override { return image_.width(); }
  int32_t Height() const override { return image_.height(); }
  void Draw(const std::function<void(Canvas& canvas)>& draw) override;
  void CopyFrom(const Surface& src, int32_t x, int32_t y) override;

  // The factory a Qt shell hands the window logic: null when the image cannot be made.
  static std::unique_ptr<Surface> Make(int32_t w, int32_t h);

 private:
  QImage image_;
};

}  // namespace tovrin
