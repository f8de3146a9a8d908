// What the window's pictures show: the redraw's picture (the drawing, its grid and marks, the
// selection's rings or the block markers, the notices), what is drawn on screen only, and the
// repaint from the back buffer. The pictures themselves are WindowPictures'.
#include <cmath>
#include <new>

#include "render/current_element.h"
#include "render/marking.h"
#include "render/primitives.h"
#include "render/redraw.h"
#include "render/screen_overlays.h"
#include "ui/window_logic.h"
#include "util/numeric.h"

namespace tovrin {

DrawContext WindowLogic::Context(Canvas& canvas) const {
  return DrawContext{canvas, pictures_.DeviceView(view_.View()), graAttr_, drawing_.notes,
                     [this] { return shell_.AbortRequested(); }};
}

void WindowLogic::DrawOnScreen(const std::function<void(const DrawContext& ctx)>& draw) {
  pictures_.DrawOnScreen([&](Canvas& canvas) { draw(Context(canvas)); });
}

void WindowLogic::DrawRubberBand(const DrawContext& ctx, const TBand& band) {
  tovrin::DrawRubberBand(ctx.C, pictures_.Device(band.x1), pictures_.Device(band.y1), pictures_.Device(band.x2),
                         pictures_.Device(band.y2));
}

void WindowLogic::Render() {
  gestures_.BandGone();  // the new picture has none
  const TJGdata& jg = *drawing_.jg;
  const bool blocks = Source() == SelectionSource::kBlocks;
  const bool inside = Source() == SelectionSource::kInside;
  const auto draw = [&](Canvas& canvas, int32_t w, int32_t h, const std::function<bool()>& abortPoll) {
    DrawContext ctx = Context(canvas);
    ctx.AbortRequested = abortPoll;
    const double ui = pictures_.UiScale();
    // Block references selected: the user-type marks hide and the references get markers.
    const std::vector<TCountedElement> none;
    // The selected elements ringed in the marks' red at every zoom, under the marks so that
    // every number stays readable.
    const auto rings = [&] {
      if (!(view_.View().Scale > 0)) return;
      if (!blocks && HasSelection()) {
        const std::vector<TCountedElement>& selected = selection_.Selected();
        for (size_t i = 0; i < selected.size(); ++i) {
          if (i % 10 == 9 && ctx.AbortRequested()) return;
          RingElement(ctx, selected[i], 3);
        }
      }
      // The element stepped to stands apart, under the marks as the rings are.
      if (current_ && !ctx.AbortRequested()) DrawCurrentElement(ctx, ElementsDrawing(), *current_, ui);
    };
    // What the block references place is drawn in place, with its marks: all of them while nothing
    // is selected, the ブロック内 page's selection alone, none beside another selection.
    const TInsideDrawing placed{&drawing_.blocks.inside.placed,
                                inside ? &selection_.Selected() : HasSelection() || !ReadWhole() ? &none : nullptr};
    // Memory running out part-way (planning the marks of a huge drawing) leaves what was drawn,
    // and the picture says the rest is missing.
    try {
      DrawView(ctx, jg, w, h, &drawing_.grid, blocks || inside ? &none : ShownMarks(), ui, rings, placed);
      if (blocks) DrawBlockSelection(ctx);
    } catch (const std::bad_alloc&) {
      DrawNoticeBox(canvas, w, h, {kNoMemoryToDrawText}, ui);
      return;
    }
    // Without a whole read there are no marks (ShownMarks is empty) and the reason stays in view.
    if (!ReadWhole()) DrawNoticeBox(canvas, w, h, drawing_.failure, ui);
    // A picture that Esc stopped says so where the busy notice was, until the next redraw.
    if (pictures_.Aborted()) DrawNoticeBox(canvas, w, h, {kAbortedText}, ui);
  };
  renderedView_ = view_.View();
  pictures_.Render(draw, [&](Canvas& canvas) { DrawOverlays(canvas); });
}

void WindowLogic::DrawOverlays(Canvas& canvas) {
  // In the view of the picture under it: after a resize the old picture stays, unrendered.
  DrawContext ctx = Context(canvas);
  ctx.view = pictures_.DeviceView(renderedView_);
  if (!pick_ || !(renderedView_.Scale > 0)) return;
  const double t = pick_->half * pictures_.DpiScale() / renderedView_.Scale;
  DrawClickSquare(ctx, kClBlack, pick_->x, pick_->y, t, RoundHalfAway(2 * pictures_.UiScale()));
}

void WindowLogic::ShowOverlays() {
  if (!pictures_.BackBuffer()) return;
  pictures_.RebuildScreen([&](Canvas& canvas, int32_t w, int32_t h) { DrawRepaintFrame(Context(canvas), w, h); });
  pictures_.DrawOnScreen([&](Canvas& canvas) { DrawOverlays(canvas); });
}

void WindowLogic::RepaintFromBackBuffer() {
  gestures_.BandGone();  // the band is gone after a repaint
  if (!Ready()) {
    pictures_.DropScreen();
    return;
  }
  if (!pictures_.BackBuffer()) {
    ZoomAll();  // the first picture after startup
    return;
  }
  // A larger area shows the old picture at the top left inside a blue frame, unrendered; the
  // click's square stays with its labels.
  pictures_.RebuildScreen([&](Canvas& canvas, int32_t w, int32_t h) { DrawRepaintFrame(Context(canvas), w, h); },
                          [&](Canvas& canvas) { DrawOverlays(canvas); });
}

const Surface* WindowLogic::Paint() {
  // While the file is read or a redraw runs, the screen is shown as it is (with its notice).
  try {
    if (pictures_.WantsRebuild() && !loadPending_) RepaintFromBackBuffer();
  } catch (const std::bad_alloc&) {
    // The screen as it was; a paint never lets the shortage out to the window system.
  }
  return pictures_.TakeScreen();
}

const std::vector<TCountedElement>* WindowLogic::ShownMarks() const {
  if (!ReadWhole()) return &selection_.Counted();  // empty: nothing counted, nothing marked
  return HasSelection() ? &selection_.Selected() : nullptr;
}

void WindowLogic::RingElement(const DrawContext& ctx, const TCountedElement& e, double margin) {
  RingCountedElement(ctx, ElementsDrawing(), e, margin * pictures_.DpiScale() / view_.View().Scale,
                     RoundHalfAway(3 * pictures_.UiScale()));
}

void WindowLogic::DrawBlockSelection(const DrawContext& ctx) {
  if (!(ctx.view.Scale > 0)) return;
  GLDrawBlockMarkers(ctx, *drawing_.jg, selection_.Selected(), 10 * pictures_.UiScale() / ctx.view.Scale);
}

std::optional<size_t> WindowLogic::BlockMarkerAt(double x, double y) const {
  const double scale = view_.View().Scale;
  if (Source() != SelectionSource::kBlocks || !(scale > 0)) return std::nullopt;
  // Within the marker's diamond (10 pixels each way at 96 dpi, as the marks) of the clicked view
  // point; the marker drawn last, on top, wins.
  const double reach = 10 * pictures_.DpiScale() / scale;
  const std::vector<TCountedElement>& selected = selection_.Selected();
  for (size_t i = selected.size(); i-- > 0;) {
    double bx = 0, by = 0;
    if (!CountedAnchor(*drawing_.jg, selected[i], true, bx, by)) continue;
    if (std::fabs(bx - x) + std::fabs(by - y) <= reach) return i;
  }
  return std::nullopt;
}

}  // namespace tovrin
