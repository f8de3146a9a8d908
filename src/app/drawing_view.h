// The paint area of the main window: the drawing rendered into an off-screen image, the view
// operations of the keys, wheel and mouse gestures, and the click that marks an element.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "attr/gra_attribute.h"
#include "data/extents.h"
#include "data/tjg_data.h"
#include "render/draw_context.h"
#include "render/text/notation_values.h"
#include "render/view_grid.h"
#include "render/view_window.h"

namespace tovrin {

class DrawingView : public QWidget {
  Q_OBJECT

 public:
  explicit DrawingView(QWidget* parent = nullptr);
  ~DrawingView() override;

  // What the view draws; the window owns all of it and sets it once the file has been read.
  void SetDrawing(const TJGdata* jg, const TgraAttribute* attr, const NotationValues* notes);
  // Polled between drawing steps; true stops a long redraw.
  void SetAbortCheck(std::function<bool()> abort) { abort_ = std::move(abort); }
  // Whether Esc is held now; a redraw waits (for a bounded time) until it is released.
  void SetEscapeHeld(std::function<bool()> held) { escHeld_ = std::move(held); }

  // The view code does nothing until the window has loaded the drawing.
  bool FirstDrawFlag = false;
  TGridSettings grid;
  // Wheel direction switch (0: wheel down and Page Up zoom in) and the zoom step.
  int32_t mwheel1 = 0;
  double mwheel2 = 1.5;

  // ---- view operations: each saves the view, changes it and redraws ----
  void ZoomAtPoint(QPoint globalPos, double m);
  void ZoomAll();
  void ZoomToRect(double x1, double y1, double x2, double y2);
  void ZoomOutRect(double x1, double y1, double x2, double y2);
  void CenterOn(double x, double y);
  // Insert and End: the drawing's centre at the current scale.
  void CenterDrawing();
  // Arrow keys: dx, dy in -1..1; a tenth of the window with `fine`, else half.
  void PanWindow(int32_t dx, int32_t dy, bool fine);
  void PreviousView();
  // Full render into a new back buffer, shown at once.
  void RedrawView();
  // The window has a new paint size: keep centre and scale, no redraw.
  void ResizeView();

  const TViewWindow& ViewWindow() const { return view_; }
  const TViewWindow& PrevViewWindow() const { return prev_; }
  const TDrawExtents& DrawExtents() const { return extents_; }
  // What the paint area shows now, and the back buffer of the last redraw (null before it).
  const QImage& Screen() const { return screen_; }
  const QImage& RepBmp() const { return repBmp_; }
  bool HasWrkBmp() const { return wrkBmpFlag_; }
  // How many full renders have run; a repaint only copies and does not count.
  int64_t RedrawCount() const { return redraws_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // Runs `draw` with a canvas on the shown picture, then shows it without a repaint from the
  // back buffer (the band, the pan preview and the pick square are drawn on screen only).
  void DrawOnScreen(const std::function<void(const DrawContext& ctx)>& draw);
  // The view in device pixels of the images (equal to the view on a screen of ratio 1).
  TViewWindow DeviceView() const;
  double Ratio() const;
  int32_t Device(double logical) const;
  QSize DeviceSize() const;
  void DrawRubberBand(const DrawContext& ctx);
  void PickAt(double x, double y);
  // Keeps the new view when it is usable; an overflowing zoom leaves the old one.
  bool Commit(const TViewWindow& next);
  // Saves the view, lets `change` alter a copy (after taking the paint size if `refreshSize`),
  // commits the copy and redraws.
  void ChangeView(bool refreshSize, const std::function<void(TViewWindow& next)>& change);
  void SaveView();
  void RefreshPaintSize();
  void RepaintFromBackBuffer();

  const TJGdata* jg_ = nullptr;
  const TgraAttribute* attr_ = nullptr;
  const NotationValues* notes_ = nullptr;
  std::function<bool()> abort_ = [] { return false; };
  std::function<bool()> escHeld_ = [] { return false; };

  TViewWindow view_;
  TViewWindow prev_;
  TDrawExtents extents_;

  int32_t mouseBtnState_ = 0;  // 1 left, 2 right, 4 middle, since the last release
  int32_t mouseBtnX_ = 0, mouseBtnY_ = 0;
  bool drawRB1_ = false;
  int32_t drawRBx1_ = 0, drawRBy1_ = 0, drawRBx2_ = 0, drawRBy2_ = 0;

  QImage repBmp_;  // the last full redraw
  QImage wrkBmp_;  // the snapshot a middle-button pan moves
  bool wrkBmpFlag_ = false;
  QImage screen_;  // what the paint area shows
  // The next paint shows `screen_` as drawn instead of rebuilding it from the back buffer.
  bool showScreen_ = false;
  int64_t redraws_ = 0;
};

}  // namespace tovrin
