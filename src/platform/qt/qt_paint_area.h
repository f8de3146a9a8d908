// The paint area of the main window: shows the window logic's picture and hands it the mouse.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "ui/window_logic.h"

namespace tovrin {

class QtPaintArea : public QWidget {
  Q_OBJECT

 public:
  explicit QtPaintArea(QWidget* parent = nullptr);
  ~QtPaintArea() override;

  // The logic that decides what the area shows; the window owns it and sets it once.
  void SetLogic(WindowLogic* logic) { logic_ = logic; }
  // Called after each paint (the window waits for its first one before reading the file).
  void SetPaintedCallback(std::function<void()> painted) { painted_ = std::move(painted); }

  // ---- read by tests ----
  const TViewWindow& ViewWindow() const { return logic_->ViewWindow(); }
  const TViewWindow& PrevViewWindow() const { return logic_->PrevViewWindow(); }
  const TDrawExtents& DrawExtents() const { return logic_->DrawExtents(); }
  const TGridSettings& Grid() const { return logic_->Grid(); }
  // What the paint area shows now, and the back buffer of the last redraw (null before it).
  const QImage& Screen() const;
  const QImage& RepBmp() const;
  bool HasWrkBmp() const { return logic_->HasPanSnapshot(); }
  // How many full renders have run; a repaint only copies and does not count.
  int64_t RedrawCount() const { return logic_->RedrawCount(); }
  // Zooms by m about the screen point `globalPos`, as a wheel notch there does.
  void ZoomAtPoint(QPoint globalPos, double m);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  WindowLogic* logic_ = nullptr;
  std::function<void()> painted_;
};

// The mouse buttons held according to a Qt event, as the window logic counts them.
uint32_t HeldButtons(Qt::MouseButtons buttons);

}  // namespace tovrin
