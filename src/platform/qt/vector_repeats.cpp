#include "platform/qt/vector_repeats.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace tovrin {
namespace {

constexpr int64_t kTile = 16;
// A figure over more tiles than this is kept in the list of large ones.
constexpr int64_t kSmallTiles = 9;
// Beyond these a repeat is not looked for: the figure is written again, which is always right.
constexpr int64_t kMostTilesLookedAt = 4096;
constexpr int kMostLargeLookedAt = 256;
constexpr size_t kMostLarge = 1 << 16;
constexpr size_t kMostKeys = 1 << 20;

bool Overlap(const DeviceBox& a, const DeviceBox& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

}  // namespace

void DeviceBox::Add(int64_t x, int64_t y) {
  if (Empty()) {
    left = right = x;
    top = bottom = y;
    return;
  }
  left = std::min(left, x);
  right = std::max(right, x);
  top = std::min(top, y);
  bottom = std::max(bottom, y);
}

FigureKey& FigureKey::Mix(uint64_t v) {
  // splitmix64's finaliser over the running value: every bit of v reaches every bit of the key.
  uint64_t x = h_ ^ (v + 0x9E3779B97F4A7C15u + (h_ << 6) + (h_ >> 2));
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
  h_ = x ^ (x >> 31);
  return *this;
}

FigureKey& FigureKey::Mix(double v) { return Mix(std::bit_cast<uint64_t>(v == 0 ? 0.0 : v)); }

FigureKey& FigureKey::Mix(std::span<const PixelPoint> points) {
  Mix(static_cast<uint64_t>(points.size()));
  for (const PixelPoint& p : points) {
    Mix((static_cast<uint64_t>(static_cast<uint32_t>(p.x)) << 32) | static_cast<uint32_t>(p.y));
  }
  return *this;
}

VectorRepeats::VectorRepeats(int32_t width, int32_t height, int32_t margin)
    : margin_(margin),
      cols_((int64_t{std::max(width, 0)} + 2 * margin + kTile - 1) / kTile),
      rows_((int64_t{std::max(height, 0)} + 2 * margin + kTile - 1) / kTile),
      tiles_(static_cast<size_t>(cols_ * rows_), 0) {}

bool VectorRepeats::Tiles(const DeviceBox& box, int64_t& x0, int64_t& y0, int64_t& x1, int64_t& y1) const {
  if (box.Empty() || cols_ <= 0 || rows_ <= 0) return false;
  const auto tile = [](int64_t v, int64_t margin) {
    // Far coordinates are cut before the division, which then cannot overflow.
    const int64_t cut = std::clamp<int64_t>(v, -(int64_t{1} << 40), int64_t{1} << 40) + margin;
    return cut < 0 ? -1 : cut / kTile;
  };
  x0 = std::max<int64_t>(tile(box.left, margin_), 0);
  y0 = std::max<int64_t>(tile(box.top, margin_), 0);
  x1 = std::min<int64_t>(tile(box.right, margin_), cols_ - 1);
  y1 = std::min<int64_t>(tile(box.bottom, margin_), rows_ - 1);
  return x0 <= x1 && y0 <= y1;
}

bool VectorRepeats::ChangedSince(uint32_t seq, const DeviceBox& box) const {
  int64_t x0, y0, x1, y1;
  if (Tiles(box, x0, y0, x1, y1)) {
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMostTilesLookedAt) return true;
    for (int64_t y = y0; y <= y1; ++y) {
      const uint32_t* row = tiles_.data() + y * cols_;
      for (int64_t x = x0; x <= x1; ++x) {
        if (row[x] > seq) return true;
      }
    }
  }
  int looked = 0;
  for (auto it = large_.rbegin(); it != large_.rend() && it->seq > seq; ++it) {
    if (++looked > kMostLargeLookedAt || Overlap(it->box, box)) return true;
  }
  return false;
}

void VectorRepeats::Record(const DeviceBox& box) {
  if (seq_ == std::numeric_limits<uint32_t>::max()) {
    // Four billion figures later every record starts anew.
    std::fill(tiles_.begin(), tiles_.end(), 0);
    large_.clear();
    written_.clear();
    seq_ = 0;
  }
  ++seq_;
  int64_t x0, y0, x1, y1;
  if (!Tiles(box, x0, y0, x1, y1)) return;
  if ((x1 - x0 + 1) * (y1 - y0 + 1) <= kSmallTiles) {
    for (int64_t y = y0; y <= y1; ++y) {
      uint32_t* row = tiles_.data() + y * cols_;
      for (int64_t x = x0; x <= x1; ++x) row[x] = seq_;
    }
    return;
  }
  if (large_.size() >= kMostLarge) {
    // What was written before can no longer be matched: the list may start again.
    large_.clear();
    written_.clear();
  }
  large_.push_back({seq_, box});
}

bool VectorRepeats::WrittenUnchanged(uint64_t key, DeviceBox box) {
  const auto it = written_.find(key);
  if (it != written_.end() && !ChangedSince(it->second, box)) return true;
  Record(box);
  if (written_.size() >= kMostKeys) written_.clear();
  written_[key] = seq_;
  return false;
}

void VectorRepeats::Touch(DeviceBox box) { Record(box); }

}  // namespace tovrin
