// The Win32 window's redraws of a large drawing, on the platform-free window logic with the GDI
// surfaces the window uses: the time from Home (fit) to its picture copied out, and from a 10x
// wheel zoom about the middle to its picture, in processor time, best of three. No window system
// is needed: the paint area is a DIB section the picture is copied into as WM_PAINT copies it.
//   bench_window_gdi DIR     (DIR holds the drawing as JWC_TEMP.TXT)
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "cpu_time.h"
#include "platform/win32/win32_window.h"
#include "render/draw_context.h"
#include "render/redraw.h"
#include "ui/window_logic.h"

namespace {

using tovrin::bench::CpuOf;
constexpr int kW = 1200, kH = 800;

class BenchShell final : public tovrin::WindowShell {
 public:
  tovrin::WindowLogic* logic = nullptr;

  std::unique_ptr<tovrin::Surface> MakeSurface(int32_t w, int32_t h) override {
    // As the window makes them: white, from a fresh canvas.
    auto surface = std::make_unique<tovrin::GdiSurface>(w, h);
    if (!surface->Valid()) return nullptr;
    surface->Draw([&](tovrin::Canvas& c) {
      c.SetPenStyle(tovrin::PenStyle::Clear);
      c.Rectangle(0, 0, w + 1, h + 1);
    });
    return surface;
  }
  void InvalidatePaintArea() override { invalid_ = true; }
  int32_t PaintWidth() const override { return kW; }
  int32_t PaintHeight() const override { return kH; }
  double DevicePixelRatio() const override { return 1; }
  std::optional<tovrin::PixelPoint> CursorPos() const override { return tovrin::PixelPoint{kW / 2, kH / 2}; }
  tovrin::TPixelRect SidePanelRect() const override { return {kW + 3, 0, 185, kH}; }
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
  bool AbortRequested() override { return false; }
  void SchedulePending() override { pending_ = true; }
  void PaintNow() override { Paint(); }
  tovrin::TUiMetrics UiMetrics() override { return {}; }
  int32_t UiTextWidth(std::u16string_view text) override { return static_cast<int32_t>(text.size()) * 13; }
  tovrin::TScreenArea WorkAreaAt(int32_t, int32_t) override { return {}; }
  void PlaceWindow(const tovrin::TSettings&) override {}
  void TextsChanged() override {}
  void CloseWindow() override {}

  // Runs the pending work and paints until nothing is left, as the window's message loop would.
  void Settle() {
    while ((pending_ || invalid_) && logic != nullptr) {
      if (pending_) {
        pending_ = false;
        logic->RunPending();
      }
      if (invalid_) Paint();
    }
  }

 private:
  void Paint() {
    invalid_ = false;
    const auto* surface = static_cast<const tovrin::GdiSurface*>(logic->Paint());
    if (surface != nullptr && surface->Valid()) {
      BitBlt(screen_.Dc(), 0, 0, surface->Width(), surface->Height(), surface->Dc(), 0, 0, SRCCOPY);
      GdiFlush();
    }
  }

  tovrin::GdiCanvas screen_{kW, kH};
  bool pending_ = false;
  bool invalid_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_window_gdi DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  BenchShell shell;
  tovrin::WindowLogic::Options options;
  options.programPath = dir / "tovrin";
  options.tempFile = dir / "JWC_TEMP.TXT";
  tovrin::WindowLogic logic(shell, options);
  shell.logic = &logic;
  logic.Show();
  shell.Settle();
  if (logic.JG() == nullptr) return 3;

  double home = 1e30, zoom = 1e30;
  for (int rep = 0; rep < 3; ++rep) {
    home = std::min(home, CpuOf([&] {
      logic.ZoomAll();
      shell.Settle();
    }));
    zoom = std::min(zoom, CpuOf([&] {
      logic.ZoomAtPoint(kW / 2.0, kH / 2.0, 10);
      shell.Settle();
    }));
  }
  std::printf("window_home %.1f\nwindow_zoom10 %.1f\n", home * 1e3, zoom * 1e3);
  return 0;
}
