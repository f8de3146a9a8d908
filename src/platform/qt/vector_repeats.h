// What a vector canvas need not write again: a figure identical to one already written (the same
// shape, pens and place) with nothing written over its place since adds nothing to the picture.
// Drawings repeat figures a lot where they are seen small: a thousand circles zoomed out to one
// pixel, image frames laid one upon another. The file then grows with what can be seen, not
// with what was drawn.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "render/canvas.h"

namespace tovrin {

// Device pixels covered, inclusive on every side.
struct DeviceBox {
  int64_t left = 0;
  int64_t top = 0;
  int64_t right = -1;
  int64_t bottom = -1;
  bool Empty() const { return right < left || bottom < top; }
  void Add(int64_t x, int64_t y);
  DeviceBox Grown(int64_t by) const { return {left - by, top - by, right + by, bottom + by}; }
};

// A figure's identity: its kind, pens and every number of its shape, hashed. Two figures with the
// same key are taken for the same (a 64-bit hash: a false match is far less likely than a
// hardware fault).
class FigureKey {
 public:
  explicit FigureKey(uint32_t kind) { Mix(uint64_t{kind}); }
  FigureKey& Mix(uint64_t v);
  FigureKey& Mix(double v);
  FigureKey& Mix(std::span<const PixelPoint> points);
  uint64_t Value() const { return h_; }

 private:
  uint64_t h_ = 0x243F6A8885A308D3u;
};

class VectorRepeats {
 public:
  // For a picture of `width` x `height` pixels; figures reach `margin` pixels beyond it.
  VectorRepeats(int32_t width, int32_t height, int32_t margin);

  // True when a figure of this key was written over this box and nothing was written over the box
  // since: it need not be written again. Otherwise records it as written now and returns false.
  bool WrittenUnchanged(uint64_t key, DeviceBox box);
  // Records something written over the box that is never repeated (a text, a picture).
  void Touch(DeviceBox box);

 private:
  struct Covered {
    uint32_t seq;
    DeviceBox box;
  };
  // The box in tiles, cut to the grid; false when it lies wholly outside.
  bool Tiles(const DeviceBox& box, int64_t& x0, int64_t& y0, int64_t& x1, int64_t& y1) const;
  bool ChangedSince(uint32_t seq, const DeviceBox& box) const;
  void Record(const DeviceBox& box);

  int32_t margin_;
  int64_t cols_;
  int64_t rows_;
  uint32_t seq_ = 0;
  // The last figure written over each tile of 16 x 16 pixels, for figures of a few tiles.
  std::vector<uint32_t> tiles_;
  // Larger figures in the order written, each with its box: stamping all their tiles would cost
  // more than looking through the few written since a figure that repeats.
  std::vector<Covered> large_;
  std::unordered_map<uint64_t, uint32_t> written_;
};

}  // namespace tovrin
