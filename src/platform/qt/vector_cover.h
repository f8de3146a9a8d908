// What later figures paint over on a vector picture. A drawing seen small piles thousands of
// figures onto the same few pixels, and the last ones drawn there hide the others whole: a mark's
// white square over a zoomed-out drawing, dots of one pixel over dots of the same pixel. A first
// pass of the drawing records, for each pixel, the last figure that paints all of it opaquely;
// the pass that writes the file then leaves out every figure whose every pixel is painted over
// by a later one. That is exact at any scale, not only at the picture's: what is left out lies
// wholly under opaque paint.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/qt/vector_repeats.h"

namespace tovrin {

// The pixels a figure on a vector device paints whole, with an opaque pen or brush.
// A frame stroked through the centres of the pixels of `border` and filled over `inside`: with
// both, all of the border box; with the brush alone, `inside`; with the pen alone, the border's
// four sides. The corner pixels are left out: some renderers bevel a corner that the file asks
// to be mitred.
class FramePaints {
 public:
  FramePaints() = default;
  FramePaints(const DeviceBox& border, const DeviceBox& inside, bool filled, bool stroked);
  std::span<const DeviceBox> Boxes() const { return {boxes_, n_}; }

 private:
  DeviceBox boxes_[4];
  size_t n_ = 0;
};

// A segment stroked between the centres of two pixels: when level or upright, every pixel from
// one end to the other, under the caps; otherwise none whole.
class SegmentPaints {
 public:
  SegmentPaints(PixelPoint a, PixelPoint b);
  std::span<const DeviceBox> Boxes() const { return {&box_, box_.Empty() ? 0u : 1u}; }

 private:
  DeviceBox box_;
};

// A polyline: the pixels its level and upright segments run through between their ends, and its
// first and last pixels, under the caps, where the segment there is level or upright. (A joint's
// pixel depends on the joint.)
std::vector<DeviceBox> PolylinePaints(std::span<const PixelPoint> points);

// A circle of radius `r` about (cx, cy) stroked by a pen `width` wide: the pixels wholly within
// its ring, in runs along rows. The ring is taken narrower by a quarter pixel and a thousandth of
// the radius, for the Béziers that stand for the circle and the segments renderers flatten
// them into.
std::vector<DeviceBox> RingPaints(double cx, double cy, double r, double width);

// The pixels that any paint of that ring may touch: those within `margin` pixels of it, in runs
// along rows.
std::vector<DeviceBox> RingReach(double cx, double cy, double r, double width, double margin);

// Whether the polygon is an upright rectangle; `frame` then holds its corners.
bool IsUprightRectangle(std::span<const PixelPoint> p, DeviceBox& frame);

class VectorCover {
 public:
  // For a picture of `width` x `height` pixels; nothing outside it is ever seen.
  VectorCover(int32_t width, int32_t height);

  // Records that figure `seq` (numbered from 1 in drawing order) paints every pixel of `box`
  // opaquely. Figures are recorded in increasing order.
  void Cover(uint32_t seq, const DeviceBox& box);
  // Ends the recording; call before asking what is hidden.
  void Seal();
  // Whether every pixel of `box` that lies on the picture is painted over by a figure after `seq`
  // (true for a box wholly off the picture).
  bool HiddenAfter(uint32_t seq, const DeviceBox& box) const;

 private:
  static constexpr int32_t kTileBits = 6;
  static constexpr int32_t kTile = 1 << kTileBits;
  // The box cut to the picture; false when nothing of it is on the picture.
  bool OnPicture(const DeviceBox& box, int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1) const;

  int32_t width_;
  int32_t height_;
  int32_t cols_;
  int32_t rows_;
  // Tiles of kTile x kTile pixels, each made when first painted over: the last covering figure of
  // each pixel, 0 for none.
  std::vector<std::unique_ptr<uint32_t[]>> tiles_;
  // After Seal, the least of each tile's pixels: a tile wholly covered after a figure is known
  // without looking at its pixels.
  std::vector<uint32_t> least_;
};

}  // namespace tovrin
