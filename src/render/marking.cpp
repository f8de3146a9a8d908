#include "render/marking.h"

#include <cmath>
#include <string>
#include <unordered_map>

#include "render/entity_scale.h"
#include "render/view.h"
#include "render/polled_records.h"
#include "render/primitives.h"
#include "render/text/glyphs.h"
#include "util/geometry.h"
#include "util/numeric.h"

namespace tovrin {
namespace {

constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kRed = 0x0000FF;  // $00BBGGRR
constexpr std::u16string_view kMarkFont = u"ＭＳ ゴシック";

// Counted elements whose marks fall on the same pixel share one mark with their count beside it.
// Only marks within reach of the paint area are stacked; the rest cannot be seen anyway.
class MarkStacks {
 public:
  explicit MarkStacks(const TViewWindow& view) : view_(view) {}

  void Add(double x, double y) {
    if (uint64_t key = 0; KeyOf(x, y, key)) ++counts_[key];
  }
  // The number of marks stacked on this one's pixel when it is the first of them to be drawn, 0
  // when that pixel's mark is already drawn.
  int32_t Take(double x, double y) {
    uint64_t key = 0;
    if (!KeyOf(x, y, key)) return 1;
    const auto it = counts_.find(key);
    if (it == counts_.end()) return 1;  // not added: drawn on its own
    const int32_t n = it->second;
    it->second = 0;
    return n;
  }

 private:
  bool KeyOf(double x, double y, uint64_t& key) const {
    PixelPoint p;
    if (!MapToScreen(view_, x, y, p)) return false;
    constexpr int32_t kReach = 64;
    if (p.x < -kReach || p.y < -kReach || p.x > view_.PixW + kReach || p.y > view_.PixH + kReach)
      return false;
    key = (static_cast<uint64_t>(static_cast<uint32_t>(p.x)) << 32) | static_cast<uint32_t>(p.y);
    return true;
  }

  TViewWindow view_;
  std::unordered_map<uint64_t, int32_t> counts_;
};

// The view point of a record's mark: false when it is not of a user line type, or when the
// drawing leaves it out (a layer-group scale of 0) or its anchor is out of range.
template <class T>
bool MarkPlace(const TJGdata& jg, const T& e, double& x, double& y) {
  double s = 1;
  if (!IsUserLtype(e.att.Ltp) || !UsableScale(jg, e.att, s)) return false;
  MarkAnchorOf(e, s, x, y);
  return std::isfinite(x) && std::isfinite(y);
}

// "×N" to the right of a mark, red on a white ground.
void DrawStackCount(const DrawContext& ctx, int32_t n, double x, double y, double mr) {
  const std::u16string text = u"×" + IntToText(n);
  // The sign is full-width (mr), each digit half (mr / 2).
  const double w = mr + 0.5 * mr * static_cast<double>(text.size() - 1);
  const double left = x + 1.2 * mr;
  SetCanvasPen(ctx.C, kWhite, 0, 1);
  SetCanvasBrush(ctx.C, kWhite, 1);
  DrawWorldRect(ctx, left - 0.1 * mr, y - 0.6 * mr, left + w + 0.1 * mr, y + 0.6 * mr);
  SetCanvasPen(ctx.C, kRed, 0, 1);
  DrawTextRun(ctx, 0, kMarkFont, left, y - 0.5 * mr, 0, mr, mr, 0, text);
}

// Marks one element at view point (x, y) unless an earlier mark took its pixel.
void MarkAt(const DrawContext& ctx, MarkStacks& stacks, int32_t ltp, double x, double y,
            double mr) {
  const int32_t n = stacks.Take(x, y);
  if (n == 0) return;
  DrawUserLtypeMark(ctx, IntToText(ltp - kUserLtypeNumberOffset), x, y, mr);
  if (n > 1) DrawStackCount(ctx, n, x, y, mr);
}

template <class T>
void AddMark(const TJGdata& jg, MarkStacks& stacks, const T& e) {
  if (double x = 0, y = 0; MarkPlace(jg, e, x, y)) stacks.Add(x, y);
}

template <class T>
void Mark(const DrawContext& ctx, const TJGdata& jg, MarkStacks& stacks, const T& e, double mr) {
  if (double x = 0, y = 0; MarkPlace(jg, e, x, y)) MarkAt(ctx, stacks, e.att.Ltp, x, y, mr);
}

}  // namespace

void DrawUserLtypeMark(const DrawContext& ctx, std::u16string_view text, double x, double y,
                       double mr) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(mr)) return;
  SetCanvasPen(ctx.C, kWhite, 0, 1);
  SetCanvasBrush(ctx.C, kWhite, 1);
  DrawWorldRect(ctx, x - 0.8 * mr, y - 0.8 * mr, x + 0.8 * mr, y + 0.8 * mr);
  SetCanvasPen(ctx.C, kRed, 0, 3);
  DrawWorldEllipse(ctx, x, y, mr, 1, 0);
  DrawTextRun(ctx, 0, kMarkFont, x - 0.5 * mr, y - 0.5 * mr, 0, mr, mr, 0, text);
}

void GLDrawMarking5(const DrawContext& ctx, const TJGdata& jg, double mr) {
  // The host polls twice before the first kind.
  if (Aborted(ctx)) return;
  if (Aborted(ctx)) return;

  // First where the marks fall, so that the first of a stack is drawn with its count.
  MarkStacks stacks(ctx.view);
  for (const auto& e : ValidRecords(jg.EntLine, jg.EntLineN)) AddMark(jg, stacks, e);
  for (const auto& e : ValidRecords(jg.EntCirc, jg.EntCircN)) AddMark(jg, stacks, e);
  for (const auto& e : ValidRecords(jg.EntArc, jg.EntArcN)) AddMark(jg, stacks, e);
  for (const auto& e : ValidRecords(jg.EntDim, jg.EntDimN)) AddMark(jg, stacks, e.lin);

  auto mark = [&](const auto& e) { Mark(ctx, jg, stacks, e, mr); };
  if (!ForEachPolled(ctx, jg.EntLine, jg.EntLineN, mark)) return;
  if (Aborted(ctx)) return;
  if (!ForEachPolled(ctx, jg.EntCirc, jg.EntCircN, mark)) return;
  if (Aborted(ctx)) return;
  if (!ForEachPolled(ctx, jg.EntArc, jg.EntArcN, mark)) return;
  if (Aborted(ctx)) return;
  // A dimension is marked by the line type of its dimension line, not by its own attributes.
  if (!ForEachPolled(ctx, jg.EntDim, jg.EntDimN, [&](const TJwwEntDim& e) { mark(e.lin); }))
    return;
  (void)Aborted(ctx);
}

void GLDrawMarkingOf(const DrawContext& ctx, const TJGdata& jg,
                     const std::vector<TCountedElement>& elements, double mr) {
  if (Aborted(ctx)) return;
  MarkStacks stacks(ctx.view);
  for (const TCountedElement& e : elements) {
    if (double x = 0, y = 0; CountedAnchor(jg, e, true, x, y)) stacks.Add(x, y);
  }
  size_t i = 0;
  for (const TCountedElement& e : elements) {
    if (double x = 0, y = 0; CountedAnchor(jg, e, true, x, y)) MarkAt(ctx, stacks, e.ltp, x, y, mr);
    if (i++ % 10 == 0 && Aborted(ctx)) return;
  }
}

}  // namespace tovrin
