#include "render/marking.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/entity_scale.h"
#include "data/line_types.h"
#include "render/view.h"
#include "render/polled_records.h"
#include "render/primitives.h"
#include "render/text/glyphs.h"
#include "util/geometry.h"
#include "util/numeric.h"
#include "util/text.h"

namespace tovrin {
namespace {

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
  if (!IsUserLtp(e.att.Ltp) || !UsableScale(jg, e.att, s)) return false;
  MarkAnchorOf(e, s, x, y);
  return std::isfinite(x) && std::isfinite(y);
}

// "×N" to the right of a mark, red on a white ground.
void DrawStackCount(const DrawContext& ctx, int32_t n, double x, double y, double mr) {
  const std::u16string text = u"×" + IntToText(n);
  // The sign is full-width (mr), each digit half (mr / 2).
  const double w = mr + 0.5 * mr * static_cast<double>(text.size() - 1);
  const double left = x + 1.2 * mr;
  SetCanvasPen(ctx.C, kClWhite, 0, 1);
  SetCanvasBrush(ctx.C, kClWhite, 1);
  DrawWorldRect(ctx, left - 0.1 * mr, y - 0.6 * mr, left + w + 0.1 * mr, y + 0.6 * mr);
  SetCanvasPen(ctx.C, kClRed, 0, 1);
  DrawTextRun(ctx, 0, kMarkFont, left, y - 0.5 * mr, 0, mr, mr, 0, text);
}

// A mark that later marks cover completely shows nothing: on a raster it costs its whole circle
// for no pixel, and an SVG or PDF would grow with the number of marks rather than with what can
// be seen. Marks are opaque and drawn over the whole drawing, so only later marks can hide one:
// walking the drawn marks backwards over a bitmap of what later marks cover finds the hidden
// ones and sets their count to 0. Both sides are conservative (a mark's extent, its stack count
// included, is taken a little large, what it covers a pixel small), so a mark with a pixel in
// sight always stays. A mark wholly off the page is hidden too.
void HideCoveredMarks(const TViewWindow& v, const std::vector<MarkSpot>& spots, double mr,
                      std::vector<int32_t>& counts, QuietPoller& poll) {
  const double pixels = mr * v.Scale;
  if (v.PixW <= 0 || v.PixH <= 0 || !(pixels > 0) || pixels > 4096) return;
  // The circle's pen reaches 1.5 pixels beyond its radius; the square covers 0.8 mr each way; a
  // count "×N" reaches 1.3 mr + (1 + digits / 2) mr to the right.
  const auto reach = static_cast<int64_t>(std::ceil(pixels * 1.2 + 3));
  const auto cover = static_cast<int64_t>(std::floor(pixels * 0.8)) - 1;
  const int64_t w = v.PixW;
  const int64_t h = v.PixH;
  std::vector<bool> covered(static_cast<size_t>(w * h), false);
  for (size_t k = spots.size(); k-- > 0;) {
    if (!poll.Go()) return;
    if (counts[k] == 0) continue;
    PixelPoint c;
    if (!MapToScreen(v, spots[k].x, spots[k].y, c)) {
      counts[k] = 0;
      continue;
    }
    const int64_t digits = static_cast<int64_t>(IntToText(counts[k]).size());
    const int64_t right = counts[k] > 1 ? static_cast<int64_t>(std::ceil(pixels * (2.4 + 0.5 * digits) + 3)) : reach;
    const int64_t x0 = std::max<int64_t>(c.x - reach, 0), x1 = std::min<int64_t>(c.x + right, w - 1);
    const int64_t y0 = std::max<int64_t>(c.y - reach, 0), y1 = std::min<int64_t>(c.y + reach, h - 1);
    bool seen = false;
    for (int64_t y = y0; y <= y1 && !seen; ++y)
      for (int64_t x = x0; x <= x1 && !seen; ++x) seen = !covered[static_cast<size_t>(y * w + x)];
    if (!seen) {
      counts[k] = 0;
      continue;
    }
    for (int64_t y = std::max<int64_t>(c.y - cover, 0); y <= std::min<int64_t>(c.y + cover, h - 1); ++y)
      for (int64_t x = std::max<int64_t>(c.x - cover, 0); x <= std::min<int64_t>(c.x + cover, w - 1); ++x)
        covered[static_cast<size_t>(y * w + x)] = true;
  }
}

// What each spot draws, in drawing order: 0 nothing (an earlier mark took its pixel, or later
// marks hide it where shapes are kept), 1 its mark, N its mark with "×N" beside it.
// Polls as it goes; a plan that the poll stopped is incomplete (poll.Stopped()).
std::vector<int32_t> PlanMarks(const DrawContext& ctx, const std::vector<MarkSpot>& spots, double mr,
                               QuietPoller& poll) {
  MarkStacks stacks(ctx.view);
  std::vector<int32_t> counts;
  for (const MarkSpot& s : spots) {
    if (!poll.Go()) return counts;
    stacks.Add(s.x, s.y);
  }
  counts.reserve(spots.size());
  for (const MarkSpot& s : spots) {
    if (!poll.Go()) return counts;
    counts.push_back(stacks.Take(s.x, s.y));
  }
  HideCoveredMarks(ctx.view, spots, mr, counts, poll);
  return counts;
}

// The plan of the spots, kept from the drawing before where the context keeps plans; false when
// the poll stopped its making (and nothing is kept).
bool PlanOf(const DrawContext& ctx, const std::vector<MarkSpot>& spots, double mr, QuietPoller& poll,
            std::vector<int32_t>& counts) {
  if (ctx.markPlans == nullptr) {
    counts = PlanMarks(ctx, spots, mr, poll);
  } else {
    counts = ctx.markPlans->Counts(ctx.view, spots, mr, [&] { return PlanMarks(ctx, spots, mr, poll); });
    if (poll.Stopped()) ctx.markPlans->DropLast();
  }
  return !poll.Stopped();
}

void DrawPlanned(const DrawContext& ctx, const MarkSpot& s, int32_t n, double mr) {
  if (n == 0) return;
  DrawUserLtypeMark(ctx, IntToText(MarkNumberOf(s.ltp)), s.x, s.y, mr);
  if (n > 1) DrawStackCount(ctx, n, s.x, s.y, mr);
}

template <class T>
bool SpotOf(const TJGdata& jg, const T& e, MarkSpot& s) {
  s.ltp = e.att.Ltp;
  return MarkPlace(jg, e, s.x, s.y);
}

}  // namespace

void DrawUserLtypeMark(const DrawContext& ctx, std::u16string_view text, double x, double y,
                       double mr) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(mr)) return;
  SetCanvasPen(ctx.C, kClWhite, 0, 1);
  SetCanvasBrush(ctx.C, kClWhite, 1);
  DrawWorldRect(ctx, x - 0.8 * mr, y - 0.8 * mr, x + 0.8 * mr, y + 0.8 * mr);
  // Three pixels for the window's mark of 10; a larger mark (a dense screen) a thicker pen.
  const double pixels = mr * ctx.view.Scale;
  // (The mark's pixels come through a division and a product: 15 may be 14.999999999999998.)
  const int32_t pen =
      std::isfinite(pixels) && pixels > 10 + 1e-9 ? std::min(RoundHalfAway(0.3 * pixels + 1e-9), 64) : 3;
  SetCanvasPen(ctx.C, kClRed, 0, pen);
  DrawWorldEllipse(ctx, x, y, mr, 1, 0);
  // Centred: half-width digits advance mr / 2 each, so two start half a radius left of the centre.
  const double half = 0.25 * mr * static_cast<double>(text.size());
  DrawTextRun(ctx, 0, kMarkFont, x - half, y - 0.5 * mr, 0, mr, mr, 0, text);
}

void DrawBlockMarker(const DrawContext& ctx, std::u16string_view name, double x, double y,
                     double mr) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(mr)) return;
  const TGraph_Point diamond[] = {{x, y + mr}, {x + mr, y}, {x, y - mr}, {x - mr, y}, {x, y + mr}};
  SetCanvasPen(ctx.C, kClBlue, 0, 2);
  SetCanvasBrush(ctx.C, kClWhite, 1);
  FillWorldPolygon(ctx, diamond);
  SetCanvasPen(ctx.C, kClBlue, 0, 1);
  SetCanvasBrush(ctx.C, kClBlue, 1);
  const double c = 0.3 * mr;
  const TGraph_Point core[] = {{x, y + c}, {x + c, y}, {x, y - c}, {x - c, y}, {x, y + c}};
  FillWorldPolygon(ctx, core);
  if (name.empty()) return;
  // The name to the right, blue on a white ground, in the marks' font and size.
  double w = 0;
  for (char16_t ch : name) w += IsHalfWidth(ch) ? 0.5 * mr : mr;
  const double left = x + 1.3 * mr;
  SetCanvasPen(ctx.C, kClWhite, 0, 1);
  SetCanvasBrush(ctx.C, kClWhite, 1);
  DrawWorldRect(ctx, left - 0.1 * mr, y - 0.6 * mr, left + w + 0.1 * mr, y + 0.6 * mr);
  SetCanvasPen(ctx.C, kClBlue, 0, 1);
  DrawTextRun(ctx, 0, kMarkFont, left, y - 0.5 * mr, 0, mr, mr, 0, name);
}

void GLDrawBlockMarkers(const DrawContext& ctx, const TJGdata& jg,
                        const std::vector<TCountedElement>& blocks, double mr) {
  for (size_t i = 0; i < blocks.size(); ++i) {
    const TCountedElement& e = blocks[i];
    double x = 0, y = 0;
    if (e.etp == kEntBlk && CountedAnchor(jg, e, true, x, y)) {
      DrawBlockMarker(ctx, jg.EntBlk[static_cast<size_t>(e.index)].nam, x, y, mr);
    }
    if (i % 10 == 0 && Aborted(ctx)) return;
  }
}

void GLDrawMarking5(const DrawContext& ctx, const TJGdata& jg, double mr) {
  // The host polls twice before the first kind.
  if (Aborted(ctx)) return;
  if (Aborted(ctx)) return;

  // First where the marks fall, so that the first of a stack is drawn with its count. A walk over
  // every record that draws nothing: it polls too, or Esc would wait for it on a large drawing.
  QuietPoller poll(ctx);
  std::vector<MarkSpot> spots;
  MarkSpot spot;
  const auto collect = [&](const auto& arr, const auto& attrOf) {
    for (const auto& e : arr) {
      if (!poll.Go()) return false;
      if (SpotOf(jg, attrOf(e), spot)) spots.push_back(spot);
    }
    return true;
  };
  const auto self = [](const auto& e) -> const auto& { return e; };
  if (!collect(jg.EntLine, self) || !collect(jg.EntCirc, self) || !collect(jg.EntArc, self) ||
      !collect(jg.EntDim, [](const TJwwEntDim& e) -> const TJwwEntLine& { return e.lin; }))
    return;
  std::vector<int32_t> counts;
  if (!PlanOf(ctx, spots, mr, poll, counts)) return;

  size_t next = 0;  // the spots met so far, in the order they were collected
  auto mark = [&](const auto& e) {
    if (MarkSpot s; SpotOf(jg, e, s) && next < counts.size()) DrawPlanned(ctx, s, counts[next++], mr);
  };
  if (!ForEachPolled(ctx, jg.EntLine, mark)) return;
  if (Aborted(ctx)) return;
  if (!ForEachPolled(ctx, jg.EntCirc, mark)) return;
  if (Aborted(ctx)) return;
  if (!ForEachPolled(ctx, jg.EntArc, mark)) return;
  if (Aborted(ctx)) return;
  // A dimension is marked by the line type of its dimension line, not by its own attributes.
  if (!ForEachPolled(ctx, jg.EntDim, [&](const TJwwEntDim& e) { mark(e.lin); }))
    return;
  (void)Aborted(ctx);
}

void GLDrawMarkingOf(const DrawContext& ctx, const TJGdata& jg,
                     const std::vector<TCountedElement>& elements, double mr) {
  if (Aborted(ctx)) return;
  QuietPoller poll(ctx);
  std::vector<MarkSpot> spots;
  std::vector<bool> placed;
  for (const TCountedElement& e : elements) {
    if (!poll.Go()) return;
    MarkSpot s{e.ltp, 0, 0};
    placed.push_back(CountedAnchor(jg, e, true, s.x, s.y));
    if (placed.back()) spots.push_back(s);
  }
  std::vector<int32_t> counts;
  if (!PlanOf(ctx, spots, mr, poll, counts)) return;
  size_t next = 0;
  for (size_t i = 0; i < elements.size(); ++i) {
    if (placed[i]) {
      DrawPlanned(ctx, spots[next], counts[next], mr);
      ++next;
    }
    if (i % 10 == 0 && Aborted(ctx)) return;
  }
}

}  // namespace tovrin
