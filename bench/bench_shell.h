// The window logic in a bare paint area for benchmarks: no side panel, no settings file, an abort
// check the benchmark sets.
#pragma once

#include <QApplication>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/qt/qt_surface.h"
#include "ui/window_logic.h"
#include "ui/window_shell.h"

namespace tovrin::bench {

class BenchShell final : public tovrin::WindowShell {
 public:
  explicit BenchShell(QWidget& area) : area_(area) {}
  std::function<bool()> abort = [] { return false; };
  tovrin::WindowLogic* logic = nullptr;

  std::unique_ptr<tovrin::Surface> MakeSurface(int32_t w, int32_t h) override {
    return tovrin::QtSurface::Make(w, h);
  }
  void InvalidatePaintArea() override { area_.update(); }
  int32_t PaintWidth() const override { return area_.width(); }
  int32_t PaintHeight() const override { return area_.height(); }
  double DevicePixelRatio() const override { return area_.devicePixelRatioF(); }
  std::optional<tovrin::PixelPoint> CursorPos() const override { return tovrin::PixelPoint{area_.width() / 2, area_.height() / 2}; }
  tovrin::TPixelRect SidePanelRect() const override { return {area_.width() + 3, 0, 185, area_.height()}; }
  bool TableHasFocus() const override { return false; }
  void SetClipboardText(std::u16string_view) override {}
  std::optional<std::filesystem::path> AskSaveFileName(const tovrin::TSaveDialog&) override { return {}; }
  std::optional<std::filesystem::path> AskOpenFileName(const tovrin::TOpenDialog&) override { return {}; }
  void ShowWarning(std::u16string_view, std::u16string_view) override {}
  PrintOutcome PrintPage(std::u16string_view, const std::function<void(tovrin::Canvas&, const tovrin::RecordPage&)>&,
                         std::u16string&) override {
    return PrintOutcome::kCancelled;
  }
  bool EscapeHeld() override { return false; }
  bool AbortRequested() override { return abort(); }
  // Pending work runs in Settle, as the window's zero timer runs it once the queued events are
  // handled: run from inside a paint, it would paint again from there.
  void SchedulePending() override { pending_ = true; }
  // Handles the queued events and runs the pending work they leave until none is left: a command
  // then has its picture on the screen.
  void Settle() {
    QApplication::processEvents();
    while (pending_ && logic != nullptr) {
      pending_ = false;
      logic->RunPending();
      QApplication::processEvents();
    }
  }
  void PaintNow() override { area_.repaint(); }
  tovrin::TUiMetrics UiMetrics() override { return {}; }
  int32_t UiTextWidth(std::u16string_view text) override { return static_cast<int32_t>(text.size()) * 13; }
  tovrin::TScreenArea WorkAreaAt(int32_t, int32_t) override { return {}; }
  void PlaceWindow(const tovrin::TSettings&) override {}
  void TextsChanged() override {}
  void CloseWindow() override {}

 private:
  QWidget& area_;
  bool pending_ = false;
};

}  // namespace tovrin::bench
