// A window shell without a window system: surfaces that log what is drawn on them, a paint area
// of a set size, a cursor the test places, and a clipboard, a file dialog and message boxes that
// keep what they were given.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "render/recording_canvas.h"
#include "ui/window_logic.h"

namespace tovrin::testing {

class FakeSurface final : public Surface {
 public:
  FakeSurface(int32_t w, int32_t h, int id) : id(id), w_(w), h_(h) {}
  int32_t Width() const override { return w_; }
  int32_t Height() const override { return h_; }
  void Draw(const std::function<void(Canvas& canvas)>& draw) override {
    RecordingCanvas c;
    draw(c);
    for (const auto& line : c.Lines()) log.push_back(line);
  }
  void CopyFrom(const Surface& src, int32_t x, int32_t y) override {
    // A copy that covers the whole picture leaves nothing of what was drawn before.
    if (x <= 0 && y <= 0 && x + src.Width() >= w_ && y + src.Height() >= h_) log.clear();
    log.push_back("CopyFrom #" + std::to_string(static_cast<const FakeSurface&>(src).id) + " " +
                  std::to_string(x) + " " + std::to_string(y));
  }
  // How many logged lines start with `prefix`.
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const auto& l : log) n += l.starts_with(prefix) ? 1 : 0;
    return n;
  }

  const int id;  // made as the id-th surface of its shell
  std::vector<std::string> log;

 private:
  int32_t w_, h_;
};

class FakeShell final : public WindowShell {
 public:
  int32_t paintW = 400, paintH = 300;
  double ratio = 1;
  // The cursor: in the middle of the paint area, of the side panel right of it, or away from
  // both; `cursorAt` (paint-area pixels) overrides them.
  bool overPaint = true, overSide = false;
  std::optional<PixelPoint> cursorAt;
  bool tableFocus = false;
  std::u16string clipboard;
  std::optional<std::filesystem::path> saveAnswer;  // what the file dialog answers
  std::vector<std::u16string> dialogNames;          // the names it was asked to propose
  std::vector<std::u16string> dialogTitles;
  std::vector<std::pair<std::u16string, std::u16string>> warnings;  // title, text
  std::vector<std::u16string> printed;  // the document names PrintPage was asked to print
  PrintOutcome printAnswer = PrintOutcome::kPrinted;
  std::u16string printFailure;
  RecordingCanvas printCanvas;  // the page last printed
  bool abort = false;
  bool surfacesFail = false;
  TScreenArea workArea;  // empty: unknown
  std::optional<TSettings> placed;
  int textsChanged = 0, closes = 0, invalidates = 0, surfacesMade = 0;
  // The logic to run pending work on: at once when asked, or when the test says (`deferPending`).
  WindowLogic* logic = nullptr;
  bool deferPending = false;
  int schedules = 0;
  // What each PaintNow() put on screen: the screen's log then.
  std::vector<std::vector<std::string>> paintedNow;
  std::vector<int> surfacesAtPaintNow;  // how many surfaces had been made at each PaintNow()
  std::function<void()> onAbortPoll;    // runs on every abort poll
  TUiMetrics metrics;

  std::unique_ptr<Surface> MakeSurface(int32_t w, int32_t h) override {
    if (surfacesFail) return nullptr;
    return std::make_unique<FakeSurface>(w, h, ++surfacesMade);
  }
  void InvalidatePaintArea() override { ++invalidates; }
  int32_t PaintWidth() const override { return paintW; }
  int32_t PaintHeight() const override { return paintH; }
  double DevicePixelRatio() const override { return ratio; }
  std::optional<PixelPoint> CursorPos() const override {
    if (cursorAt) return cursorAt;
    const TPixelRect side = SidePanelRect();
    if (overSide) return PixelPoint{side.x + side.w / 2, side.y + side.h / 2};
    if (overPaint) return PixelPoint{paintW / 2, paintH / 2};
    return PixelPoint{-50, -50};
  }
  // Right of the paint area, beyond a 3-pixel splitter.
  TPixelRect SidePanelRect() const override { return {paintW + 3, 0, 185, paintH}; }
  bool TableHasFocus() const override { return tableFocus; }
  void SetClipboardText(std::u16string_view text) override { clipboard = text; }
  std::optional<std::filesystem::path> AskSaveFileName(const TSaveDialog& d) override {
    dialogTitles.emplace_back(d.title);
    dialogNames.emplace_back(d.proposedName);
    return saveAnswer;
  }
  std::optional<std::filesystem::path> AskOpenFileName(const TOpenDialog& d) override {
    dialogTitles.emplace_back(d.title);
    return openAnswer;
  }
  std::optional<std::filesystem::path> openAnswer;  // what Ctrl+O's dialog answers
  void ShowWarning(std::u16string_view title, std::u16string_view text) override {
    warnings.emplace_back(title, text);
  }
  // Draws the page on a recording canvas of an A4 sheet at 96 dpi, or answers as told.
  PrintOutcome PrintPage(std::u16string_view name, const std::function<void(Canvas&, const RecordPage&)>& draw,
                         std::u16string& reason) override {
    printed.emplace_back(name);
    if (printAnswer != PrintOutcome::kPrinted) {
      reason = printFailure;
      return printAnswer;
    }
    printCanvas.Clear();
    draw(printCanvas, PageOf(PaperSize::kA4, PageOrientation::kLandscape, 96));
    return PrintOutcome::kPrinted;
  }
  bool EscapeHeld() override { return false; }
  bool AbortRequested() override {
    if (onAbortPoll) onAbortPoll();
    return abort;
  }
  void SchedulePending() override {
    ++schedules;
    pending_ = true;
    if (!deferPending) RunPending();
  }
  // Runs the work asked for, as the event loop would when it is idle.
  void RunPending() {
    if (running_ || logic == nullptr) return;
    running_ = true;
    while (pending_) {
      pending_ = false;
      logic->RunPending();
    }
    running_ = false;
  }
  bool Pending() const { return pending_; }
  void PaintNow() override {
    const auto* shown = logic != nullptr ? static_cast<const FakeSurface*>(logic->Paint()) : nullptr;
    paintedNow.push_back(shown != nullptr ? shown->log : std::vector<std::string>{});
    surfacesAtPaintNow.push_back(surfacesMade);
  }
  TUiMetrics UiMetrics() override { return metrics; }
  // Half-width characters 7 pixels wide, the others 13.
  int32_t UiTextWidth(std::u16string_view text) override {
    int32_t w = 0;
    for (char16_t ch : text) w += ch < 0x100 ? 7 : 13;
    return w;
  }
  TScreenArea WorkAreaAt(int32_t, int32_t) override { return workArea; }
  void PlaceWindow(const TSettings& s) override { placed = s; }
  void TextsChanged() override { ++textsChanged; }
  void CloseWindow() override { ++closes; }

 private:
  bool pending_ = false;  // work asked for and not run yet
  bool running_ = false;
};

// A selection from (0, 0) to (200, 100) in view units: a segment of line type 1 and one of the
// first SXF user line type, at layer-group scale 1.
inline constexpr const char* kTwoSegments =
    "lg0\r\nly0\r\nlc1\r\nlt1\r\n0 0 200 0\r\nlt47\r\n200 0 200 100\r\n";

// One window logic over a fake shell, on a selection written into a folder of its own.
class LogicTest : public ::testing::Test {
 public:
  LogicTest() {
    dir_ = std::filesystem::temp_directory_path() /
           ("tovrin_logic_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  ~LogicTest() override {
    shell_.logic = nullptr;
    logic_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Starts the window on `selection` and paints it once, as a first showing does.
  WindowLogic& Open(std::string_view selection = kTwoSegments, bool paint = true) {
    std::ofstream(dir_ / "JWC_TEMP.TXT", std::ios::binary) << selection;
    shell_.logic = nullptr;
    WindowLogic::Options options = options_;
    options.programPath = dir_ / "tovrin";
    options.clock = clock_;
    logic_ = std::make_unique<WindowLogic>(shell_, std::move(options));
    shell_.logic = logic_.get();
    logic_->Show();
    if (paint) logic_->Paint();
    return *logic_;
  }

  // The settings file beside the program: written before a start, read after OK.
  std::filesystem::path DatFile() const { return dir_ / "tovrin.dat"; }
  void WriteDat(const std::string& bytes) { std::ofstream(DatFile(), std::ios::binary) << bytes; }
  std::optional<std::string> ReadDat() const {
    if (!std::filesystem::exists(DatFile())) return std::nullopt;
    std::ifstream in(DatFile(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  const FakeSurface* Screen() const { return static_cast<const FakeSurface*>(logic_->Screen()); }
  const FakeSurface* BackBuffer() const {
    return static_cast<const FakeSurface*>(logic_->BackBuffer());
  }

  FakeShell shell_;
  std::function<std::chrono::steady_clock::time_point()> clock_;  // empty: the steady clock
  WindowLogic::Options options_;  // the rest of the logic's options (file, reader, words)
  std::unique_ptr<WindowLogic> logic_;
  std::filesystem::path dir_;
};

}  // namespace tovrin::testing
