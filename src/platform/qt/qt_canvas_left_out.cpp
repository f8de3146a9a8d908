// What QtCanvas leaves out on a vector device: a figure written again unchanged, and (after a
// survey of the picture) a figure that later ones paint over whole.
#include <QPaintDevice>
#include <algorithm>
#include <limits>

#include "platform/qt/qt_canvas.h"

namespace tovrin {

// The guard and every choice of figure are those of a vector device of that size, so that the
// figures are numbered as they will be when written.
QtCanvas::QtCanvas(int32_t width, int32_t height, VectorCover& survey) : survey_(&survey) {
  const double margin = 64;
  guard_ = QRectF(-margin, -margin, width + 2 * margin, height + 2 * margin);
}

FigureKey QtCanvas::PenKey(uint32_t kind) const {
  FigureKey key(kind);
  key.Mix(static_cast<uint64_t>(static_cast<uint32_t>(penColor_)))
      .Mix(static_cast<uint64_t>(penWidth_))
      .Mix(static_cast<uint64_t>(penStyle_) << 8 | static_cast<uint64_t>(penMode_));
  return key;
}

FigureKey QtCanvas::BrushKey(uint32_t kind) const {
  FigureKey key = PenKey(kind);
  key.Mix(static_cast<uint64_t>(static_cast<uint32_t>(brushColor_)) << 8 | static_cast<uint64_t>(brushStyle_));
  return key;
}

// The pixels a figure's pen may reach beyond its points.
DeviceBox QtCanvas::PenBox(DeviceBox box) const { return box.Grown(std::max(penWidth_, 1) / 2 + 1); }

// On a vector device, whether the figure was written before with nothing over it since (it is
// then left out); otherwise it is recorded as written. XOR figures are always written: twice is
// not once on the image they stand for.
bool QtCanvas::WrittenBefore(const FigureKey& key, const DeviceBox& box) {
  if (!repeats_) return false;
  if (penMode_ == PenMode::Xor) {
    repeats_->Touch(box);
    return false;
  }
  return repeats_->WrittenUnchanged(key.Value(), box);
}

bool QtCanvas::OpaquePen() const {
  return PenVisible() && penMode_ != PenMode::Xor && (!ThinPen() || PatternOf(penStyle_).period == 0);
}

// Numbers the next figure, which reaches no pixel outside `footprint` and paints the pixels of the
// `opaque` boxes whole. Surveying, records those and leaves the figure out, as nothing is written;
// after a survey, leaves it out when later figures paint over all of its footprint. XOR figures
// neither hide nor are hidden.
bool QtCanvas::LeftOut(std::span<const DeviceBox> footprint, std::span<const DeviceBox> opaque) {
  if (figures_ == std::numeric_limits<uint32_t>::max()) return survey_ != nullptr;  // past counting
  ++figures_;
  if (survey_ != nullptr) {
    if (penMode_ != PenMode::Xor) {
      for (const DeviceBox& box : opaque) survey_->Cover(figures_, box);
    }
    return true;
  }
  if (hidden_ == nullptr || penMode_ == PenMode::Xor || footprint.empty()) return false;
  for (const DeviceBox& box : footprint) {
    if (!hidden_->HiddenAfter(figures_, box)) return false;
  }
  return true;
}

DeviceBox QtCanvas::FrameReach(const DeviceBox& border) const {
  return ThinPen() || !PenVisible() ? border : PenBox(border);
}

void DrawWithoutHidden(QPaintDevice& device, const std::function<void(QtCanvas&)>& draw) {
  VectorCover cover(device.width(), device.height());
  {
    QtCanvas survey(device.width(), device.height(), cover);
    draw(survey);
  }
  cover.Seal();
  QtCanvas canvas(device, &cover);
  draw(canvas);
  canvas.Finish();
}

}  // namespace tovrin
