// Marks on every element drawn in an SXF user line type (codes 47..62, shown as 17..32): a white
// square, a red circle and the number, on top of the drawing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/counted_elements.h"
#include "data/tjg_data.h"
#include "render/draw_context.h"

namespace tovrin {

// One counted element's mark: its line type and its view point.
struct MarkSpot {
  int32_t ltp = 0;
  double x = 0;
  double y = 0;
  bool operator==(const MarkSpot&) const = default;
};

// Which marks a drawing drew and with what count, kept so that the same picture drawn again (at
// the same view, the same marks) does not plan them again: the plan weighs every mark against
// the later ones, a good part of the marks' work. Rewind before each drawing; a plan that does
// not fit what the drawing finds (another view, other marks) is made again.
class MarkPlans {
 public:
  void Rewind() { next_ = 0; }
  // The counts of the drawing's next plan: those kept when they were made for this view, these
  // spots and this radius, else what make() gives, kept for the next drawing.
  template <class Make>
  const std::vector<int32_t>& Counts(const TViewWindow& view, const std::vector<MarkSpot>& spots,
                                     double mr, Make&& make) {
    const size_t i = next_++;
    if (i < plans_.size()) {
      const Plan& p = plans_[i];
      if (p.view == view && p.mr == mr && p.spots == spots) return p.counts;
    } else {
      plans_.resize(i + 1);
    }
    plans_[i] = Plan{view, mr, spots, make()};
    return plans_[i].counts;
  }
  // Forgets the plan Counts gave last: its making was stopped part-way.
  void DropLast() {
    if (next_ > 0 && next_ <= plans_.size()) plans_.resize(--next_);
  }

 private:
  struct Plan {
    TViewWindow view;
    double mr = 0;
    std::vector<MarkSpot> spots;
    std::vector<int32_t> counts;
  };
  std::vector<Plan> plans_;
  size_t next_ = 0;
};

// Marks every line segment, circle, arc and dimension of a user line type, in that order of
// kinds and in array order. `mr` is the mark radius in view units (the window passes 10 pixels'
// worth, 10 / Scale). Anchors are divided by the element's layer-group scale as the drawing is,
// so each mark sits on its element. Stops early when ctx.AbortRequested() turns true.
// Marks that fall on the same pixel are drawn once, the first of them, with "×N" beside it.
void GLDrawMarking5(const DrawContext& ctx, const TJGdata& jg, double mr);

// The marks of the given counted elements only (a selection from the table), in their order,
// stacked as above; polls after every tenth element.
void GLDrawMarkingOf(const DrawContext& ctx, const TJGdata& jg,
                     const std::vector<TCountedElement>& elements, double mr);

// One mark centred on the view point (x, y): a white square of side 1.6 mr, a red circle of
// radius mr (a pen of 3 pixels, or 0.3 mr where the mark is larger than 10 pixels) and the
// number text, mr high, centred.
void DrawUserLtypeMark(const DrawContext& ctx, std::u16string_view text, double x, double y,
                       double mr);

// A block reference's marker on its insertion point (x, y): a blue diamond of radius mr around a
// small solid one, and the block's name to its right, blue on white. Not the marks' red: a block
// is not a counted element, only a place the counts could not look into.
void DrawBlockMarker(const DrawContext& ctx, std::u16string_view name, double x, double y,
                     double mr);
// The markers of the given block references (etp kEntBlk), in their order; polls after every
// tenth.
void GLDrawBlockMarkers(const DrawContext& ctx, const TJGdata& jg,
                        const std::vector<TCountedElement>& blocks, double mr);

}  // namespace tovrin
