/*
 * Turns figures into boxes of whole pixels and keeps, per pixel, the number of the last figure
 * painted over it, to tell which figures end up hidden. The geometry errs in two directions: what
 * a figure paints is rounded inwards, what a ring may touch is rounded outwards, so doubt leaves a
 * figure visible. Painted boxes go to Cover in drawing order, Seal then condenses each tile to its
 * least number, and HiddenAfter compares against that before it looks at single pixels. Box edges
 * are inclusive throughout.
 */
#include "platform/qt/vector_cover.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tovrin {

// Empty boxes are dropped here, so a frame one or two pixels across needs no case of its own, and
// no branch adds more than the four boxes the array holds.
FramePaints::FramePaints(const DeviceBox& border, const DeviceBox& inside, bool filled, bool stroked) {
  const auto add = [&](const DeviceBox& box) {
    if (!box.Empty()) boxes_[n_++] = box;
  };
  const int64_t l = border.left, t = border.top, r = border.right, b = border.bottom;
  if (filled && stroked) {
    // Two overlapping boxes make a cross that lacks just the corners: a border of 0,0 to 4,3 gives
    // 1,0 to 3,3 and 0,1 to 4,2.
    add({l + 1, t, r - 1, b});
    add({l, t + 1, r, b - 1});
  } else if (filled) {
    add(inside);
  } else if (stroked) {
    add({l + 1, t, r - 1, t});
    add({l + 1, b, r - 1, b});
    add({l, t + 1, l, b - 1});
    add({r, t + 1, r, b - 1});
  }
}

SegmentPaints::SegmentPaints(PixelPoint a, PixelPoint b) {
  // A slanted segment leaves box_ empty, so Boxes() returns an empty span; equal end points pass
  // and give one pixel.
  if (a.x != b.x && a.y != b.y) return;
  box_.Add(a.x, a.y);
  box_.Add(b.x, b.y);
}

std::vector<DeviceBox> PolylinePaints(std::span<const PixelPoint> p) {
  std::vector<DeviceBox> out;
  for (size_t i = 1; i < p.size(); ++i) {
    const PixelPoint& a = p[i - 1];
    const PixelPoint& b = p[i];
    if (a.x != b.x && a.y != b.y) continue;
    DeviceBox box;
    box.Add(a.x, a.y);
    box.Add(b.x, b.y);
    // Both ends are cut off because they may be joints. For (0,0), (5,0), (5,3) the inner runs are
    // x 1 to 4 and y 1 to 2; the two ends are added below and the joint (5,0) stays out.
    const DeviceBox inner = a.y == b.y ? DeviceBox{box.left + 1, box.top, box.right - 1, box.bottom}
                                       : DeviceBox{box.left, box.top + 1, box.right, box.bottom - 1};
    if (!inner.Empty()) out.push_back(inner);
    if (i == 1) out.push_back({a.x, a.y, a.x, a.y});
    if (i + 1 == p.size()) out.push_back({b.x, b.y, b.x, b.y});
  }
  return out;
}

std::vector<DeviceBox> RingPaints(double cx, double cy, double r, double width) {
  std::vector<DeviceBox> out;
  const double slack = 0.25 + std::abs(r) * 1e-3;
  const double outer = std::abs(r) + width / 2 - slack;
  const double inner = std::abs(r) - width / 2 + slack;
  // Written as !(outer > 0) so that a NaN radius or width is refused too. The limits bound the
  // number of rows and keep the casts to int64_t in range; an empty result merely claims no cover.
  if (!(outer > 0) || outer > 1e5 || !std::isfinite(cx) || !std::isfinite(cy) || std::abs(cx) > 1e9 ||
      std::abs(cy) > 1e9) {
    return out;
  }
  for (auto y = static_cast<int64_t>(std::floor(cy - outer)); static_cast<double>(y) + 1 <= cy + outer; ++y) {
    const double top = static_cast<double>(y) - cy;
    const double bottom = top + 1;
    // A pixel of this row lies within the outer circle when its farthest corner does, and outside
    // the inner one when its nearest point does.
    const double farY = std::max(std::abs(top), std::abs(bottom));
    // The first row may stick out of the circle; skipping it also keeps the square root below from
    // a negative argument.
    if (farY > outer) continue;
    const double reachX = std::sqrt(outer * outer - farY * farY);
    // Pixel x spans x to x + 1, so the left edge rounds up and the right edge down, less one. With
    // cx 5.5 and reachX 2.2 the span 3.3 to 7.7 holds pixels 4 to 6.
    const auto first = static_cast<int64_t>(std::ceil(cx - reachX));
    const auto last = static_cast<int64_t>(std::floor(cx + reachX)) - 1;
    if (first > last) continue;
    const double nearY = top <= 0 && bottom >= 0 ? 0 : std::min(std::abs(top), std::abs(bottom));
    // The hole misses this row, or there is none: a pen wider than the ring's diameter can make
    // inner negative.
    if (inner <= nearY) {
      out.push_back({first, y, last, y});
      continue;
    }
    const double holeX = std::sqrt(inner * inner - nearY * nearY);
    // The hole is taken at nearY, where it is widest within the row, so no pixel of either run
    // dips into it.
    const int64_t leftEnd = std::min(last, static_cast<int64_t>(std::floor(cx - holeX)) - 1);
    const int64_t rightStart = std::max(first, static_cast<int64_t>(std::ceil(cx + holeX)));
    if (first <= leftEnd) out.push_back({first, y, leftEnd, y});
    if (rightStart <= last) out.push_back({rightStart, y, last, y});
  }
  return out;
}

std::vector<DeviceBox> RingReach(double cx, double cy, double r, double width, double margin) {
  std::vector<DeviceBox> out;
  const double outer = std::abs(r) + width / 2 + margin;
  const double inner = std::abs(r) - width / 2 - margin;
  if (!(outer > 0) || outer > 1e5 || !std::isfinite(cx) || !std::isfinite(cy) || std::abs(cx) > 1e9 ||
      std::abs(cy) > 1e9) {
    // With unusable numbers the ring is said to reach everywhere, so it counts as hidden only if
    // the whole picture is painted over later. Halving the limits leaves room for arithmetic on
    // the edges.
    out.push_back({std::numeric_limits<int64_t>::min() / 2, std::numeric_limits<int64_t>::min() / 2,
                   std::numeric_limits<int64_t>::max() / 2, std::numeric_limits<int64_t>::max() / 2});
    return out;
  }
  for (auto y = static_cast<int64_t>(std::floor(cy - outer)); static_cast<double>(y) <= cy + outer; ++y) {
    const double top = static_cast<double>(y) - cy;
    const double bottom = top + 1;
    // A pixel of this row is reached when its nearest point lies within the outer circle, unless
    // its farthest corner lies within the inner one.
    const double nearY = top <= 0 && bottom >= 0 ? 0 : std::min(std::abs(top), std::abs(bottom));
    if (nearY > outer) continue;
    const double reachX = std::sqrt(outer * outer - nearY * nearY);
    // Rounded the opposite way to RingPaints: the span 3.3 to 7.7 gives pixels 3 to 7, partly
    // touched ones included.
    const auto first = static_cast<int64_t>(std::ceil(cx - reachX)) - 1;
    const auto last = static_cast<int64_t>(std::floor(cx + reachX));
    const double farY = std::max(std::abs(top), std::abs(bottom));
    if (inner <= farY) {
      out.push_back({first, y, last, y});
      continue;
    }
    // Here the hole is measured at farY, where it is narrowest within the row, so only pixels
    // wholly inside it are left out.
    const double holeX = std::sqrt(inner * inner - farY * farY);
    const auto holeFirst = static_cast<int64_t>(std::ceil(cx - holeX));
    const auto holeLast = static_cast<int64_t>(std::floor(cx + holeX)) - 1;
    if (holeFirst > holeLast) {
      out.push_back({first, y, last, y});
      continue;
    }
    out.push_back({first, y, holeFirst - 1, y});
    out.push_back({holeLast + 1, y, last, y});
  }
  return out;
}

// Expects four corners in order without a repeated closing point, starting along either a level or
// an upright side. A rectangle without width or height returns false, though `frame` has been
// overwritten by then.
bool IsUprightRectangle(std::span<const PixelPoint> p, DeviceBox& frame) {
  if (p.size() != 4) return false;
  const bool across = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
  const bool down = p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y;
  if (!across && !down) return false;
  frame = {};
  for (const PixelPoint& q : p) frame.Add(q.x, q.y);
  return frame.left < frame.right && frame.top < frame.bottom;
}

// Partial tiles at the right and bottom count as whole ones: 130 pixels take (130 + 63) / 64 = 3
// columns. A negative size becomes an empty picture without tiles.
VectorCover::VectorCover(int32_t width, int32_t height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      cols_((width_ + kTile - 1) / kTile),
      rows_((height_ + kTile - 1) / kTile),
      tiles_(static_cast<size_t>(cols_) * static_cast<size_t>(rows_)) {}

bool VectorCover::OnPicture(const DeviceBox& box, int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1) const {
  // Tested in 64 bits before the casts below, which then only see values within the picture; the
  // outputs are left unset on false.
  if (box.Empty() || box.right < 0 || box.bottom < 0 || box.left >= width_ || box.top >= height_) return false;
  x0 = static_cast<int32_t>(std::max<int64_t>(box.left, 0));
  y0 = static_cast<int32_t>(std::max<int64_t>(box.top, 0));
  x1 = static_cast<int32_t>(std::min<int64_t>(box.right, width_ - 1));
  y1 = static_cast<int32_t>(std::min<int64_t>(box.bottom, height_ - 1));
  return true;
}

// Plain overwriting keeps the last figure only because numbers arrive in increasing order. A box
// spanning x 60 to 70 fills columns 60 to 63 of tile 0 and 0 to 6 of tile 1.
void VectorCover::Cover(uint32_t seq, const DeviceBox& box) {
  int32_t x0, y0, x1, y1;
  if (!OnPicture(box, x0, y0, x1, y1)) return;
  for (int32_t ty = y0 >> kTileBits; ty <= y1 >> kTileBits; ++ty) {
    for (int32_t tx = x0 >> kTileBits; tx <= x1 >> kTileBits; ++tx) {
      auto& tile = tiles_[static_cast<size_t>(ty) * cols_ + tx];
      if (!tile) tile = std::make_unique<uint32_t[]>(kTile * kTile);  // zeroed: covered by none
      const int32_t left = std::max(x0, tx * kTile) - tx * kTile;
      const int32_t right = std::min(x1, tx * kTile + kTile - 1) - tx * kTile;
      const int32_t top = std::max(y0, ty * kTile) - ty * kTile;
      const int32_t bottom = std::min(y1, ty * kTile + kTile - 1) - ty * kTile;
      for (int32_t y = top; y <= bottom; ++y) {
        std::fill(tile.get() + y * kTile + left, tile.get() + y * kTile + right + 1, seq);
      }
    }
  }
}

void VectorCover::Seal() {
  least_.assign(tiles_.size(), 0);
  for (int32_t ty = 0; ty < rows_; ++ty) {
    for (int32_t tx = 0; tx < cols_; ++tx) {
      const size_t i = static_cast<size_t>(ty) * cols_ + tx;
      // A tile never painted keeps 0, which is below every figure number and so hides nothing.
      if (!tiles_[i]) continue;
      // Only the tile's pixels on the picture count: those past its edge are never covered.
      const int32_t w = std::min(kTile, width_ - tx * kTile);
      const int32_t h = std::min(kTile, height_ - ty * kTile);
      uint32_t least = std::numeric_limits<uint32_t>::max();
      for (int32_t y = 0; y < h; ++y) {
        const uint32_t* row = tiles_[i].get() + y * kTile;
        least = std::min(least, *std::min_element(row, row + w));
      }
      least_[i] = least;
    }
  }
}

bool VectorCover::HiddenAfter(uint32_t seq, const DeviceBox& box) const {
  // Before Seal the sizes differ and nothing is reported hidden, unless the picture has no tiles.
  if (least_.size() != tiles_.size()) return false;
  int32_t x0, y0, x1, y1;
  if (!OnPicture(box, x0, y0, x1, y1)) return true;
  for (int32_t ty = y0 >> kTileBits; ty <= y1 >> kTileBits; ++ty) {
    for (int32_t tx = x0 >> kTileBits; tx <= x1 >> kTileBits; ++tx) {
      const size_t i = static_cast<size_t>(ty) * cols_ + tx;
      // Even the tile's earliest pixel was painted after `seq`, so the whole tile is settled at
      // once.
      if (least_[i] > seq) continue;
      if (!tiles_[i]) return false;
      const int32_t left = std::max(x0, tx * kTile) - tx * kTile;
      const int32_t right = std::min(x1, tx * kTile + kTile - 1) - tx * kTile;
      const int32_t top = std::max(y0, ty * kTile) - ty * kTile;
      const int32_t bottom = std::min(y1, ty * kTile + kTile - 1) - ty * kTile;
      for (int32_t y = top; y <= bottom; ++y) {
        const uint32_t* row = tiles_[i].get() + y * kTile;
        for (int32_t x = left; x <= right; ++x) {
          // Equality counts as visible, since a figure does not hide itself: for figure 5, a pixel
          // holding 5 shows and one holding 6 is covered.
          if (row[x] <= seq) return false;
        }
      }
    }
  }
  return true;
}

}  // namespace tovrin
