// What a Windows user meets in the window: a layout at the screen's density, a settings file that
// cannot give a window to work in replaced by the first-run layout, Enter on the focused button,
// the marks readable over outlines and rings, and a picture stopped with Esc that says so.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ui/window_logic.h"
#include "window_shell_fake.h"

namespace tovrin::testing {
namespace {

using WindowHabitsTest = LogicTest;

std::string Sample() {
  std::ifstream in(std::string(TOVRIN_SAMPLES) + "/plan.txt", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

int FindLast(const std::vector<std::string>& log, const std::string& prefix) {
  for (size_t i = log.size(); i-- > 0;) {
    if (log[i].starts_with(prefix)) return static_cast<int>(i);
  }
  return -1;
}

bool Has(const std::vector<std::string>& log, const std::string& text) {
  for (const auto& l : log) {
    if (l.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST_F(WindowHabitsTest, MarksPickSquareAndRingsKeepTheirSizeOnADenseScreen) {
  struct Case {
    const char* name;
    int32_t dpi;   // the Win32 shell: events in device pixels at this density
    double ratio;  // the Qt shell: logical pixels, this many device pixels each
    int32_t markH, markPen, squarePen, ringPen;
  } cases[] = {
      {"96 dpi, as the host", 96, 1, 10, 3, 2, 3},
      {"120 dpi (125 %)", 120, 1, 12, 4, 3, 4},  // a mark 12.5 high: the cell rounds to even
      {"144 dpi (150 %)", 144, 1, 15, 5, 3, 5},
      {"Qt at a ratio of 1.5", 96, 1.5, 15, 5, 3, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    shell_.metrics.dpi = c.dpi;
    shell_.ratio = c.ratio;
    WindowLogic& w = Open(Sample());
    const std::string markFont = "SetFont \"ＭＳ ゴシック\" h=" + std::to_string(c.markH) + " ";
    EXPECT_TRUE(Has(BackBuffer()->log, markFont)) << markFont;
    EXPECT_GT(BackBuffer()->Count("SetPenWidth " + std::to_string(c.markPen)), 0);

    // The click square: 5 pixels each way at 96 dpi, hit within as many.
    const TViewWindow v = w.ViewWindow();
    const double x = 0, y = 0;  // a corner of the sample's frame
    w.MouseDown(kButtonLeft, static_cast<int32_t>((x - v.X1) * v.Scale + 3 * c.dpi / 96.0),
                static_cast<int32_t>((v.Y2 - y) * v.Scale));
    w.MouseUp(0, 0);
    const int pen = FindLast(Screen()->log, "SetPenWidth");
    ASSERT_GE(pen, 0);
    EXPECT_EQ(Screen()->log[static_cast<size_t>(pen)], "SetPenWidth " + std::to_string(c.squarePen));

    // A selection's rings.
    w.CellClicked(SidePage::kUserTypes, 17, 7);
    EXPECT_GT(BackBuffer()->Count("SetPenWidth " + std::to_string(c.ringPen)), 0);
    logic_.reset();
  }
}

// Where the highlight rings are drawn (a red three-pixel pen, a clear brush, a rectangle) and
// where the marks' digits are written (red text; the sample's own texts are black).
std::vector<int> Rings(const std::vector<std::string>& log) {
  std::vector<int> at;
  for (size_t i = 3; i + 2 < log.size(); ++i) {
    if (log[i] == "SetBrushColor $000000" && log[i - 2] == "SetPenWidth 3" && log[i - 3] == "SetPenColor $0000FF" &&
        log[i + 2].starts_with("Rectangle"))
      at.push_back(static_cast<int>(i));
  }
  return at;
}

std::vector<int> MarkNumbers(const std::vector<std::string>& log) {
  std::vector<int> at;
  for (size_t i = 2; i < log.size(); ++i) {
    if (log[i].starts_with("TextOut ") && log[i - 2] == "SetFontColor $0000FF") at.push_back(static_cast<int>(i));
  }
  return at;
}

TEST_F(WindowHabitsTest, RingsAndTheSteppedElementLieUnderTheMarks) {
  WindowLogic& w = Open(Sample());
  w.CellClicked(SidePage::kUserTypes, 17, 7);  // every counted element: ringed and marked
  const std::vector<int> rings = Rings(BackBuffer()->log);
  const std::vector<int> numbers = MarkNumbers(BackBuffer()->log);
  ASSERT_EQ(rings.size(), w.StepList().size());
  ASSERT_FALSE(numbers.empty());
  EXPECT_LT(rings.back(), numbers.front()) << "a ring drawn over a mark";

  // A step draws its element apart, in orange, into the picture and under every mark.
  w.StepNext();
  const int orange = FindLast(BackBuffer()->log, "SetPenColor $008CFF");
  ASSERT_GE(orange, 0);
  EXPECT_LT(orange, MarkNumbers(BackBuffer()->log).front()) << "the stepped element drawn over a mark";
  EXPECT_FALSE(Rings(BackBuffer()->log).empty()) << "the others in view keep their rings";
}

TEST_F(WindowHabitsTest, EnterPressesTheFocusedButtonAndOkOtherwise) {
  struct Case {
    const char* name;
    TButton focused;
    int closes;
    size_t stepPosition;  // after two steps forward to position 2
    bool selection;
  } cases[] = {
      {"no button focused: OK", TButton::None, 1, 2, true},
      {"OK focused", TButton::Ok, 1, 2, true},
      {"次へ focused", TButton::Next, 0, 3, true},
      {"前へ focused", TButton::Previous, 0, 1, true},
      {"全て表示 focused", TButton::ShowAll, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    shell_.closes = 0;
    WindowLogic& w = Open(Sample());
    w.CellClicked(SidePage::kUserTypes, 17, 7);
    w.StepNext();
    w.StepNext();
    ASSERT_EQ(w.StepPosition(), 2u);
    EXPECT_TRUE(w.KeyDown(TKey::Return, kModNone, c.focused));
    EXPECT_EQ(shell_.closes, c.closes);
    EXPECT_EQ(w.OkFlag(), c.closes == 1);
    EXPECT_EQ(w.StepPosition(), c.stepPosition);
    EXPECT_EQ(w.HasSelection(), c.selection);
    logic_.reset();
  }
}

TEST_F(WindowHabitsTest, ARedrawStoppedWithEscSaysSoUntilTheNextOne) {
  WindowLogic& w = Open(Sample());
  EXPECT_FALSE(Has(BackBuffer()->log, "中止しました"));
  shell_.abort = true;
  w.ZoomAtPoint(200, 150, 2);
  EXPECT_TRUE(Has(BackBuffer()->log, "中止しました（Homeで再描画）"));
  EXPECT_TRUE(Has(Screen()->log, "CopyFrom"));
  shell_.abort = false;
  w.ZoomAll();
  EXPECT_FALSE(Has(BackBuffer()->log, "中止しました"));
}

TEST_F(WindowHabitsTest, ASettingsFileThatGivesNoWindowToWorkInOpensTheFirstRunLayout) {
  shell_.workArea = {0, 0, 1360, 698};
  Open();
  const TSettings firstRun = *shell_.placed;
  struct Case {
    const char* name;
    std::string file;
    bool firstRunLayout;
    int32_t grd;  // the grid switch kept (a damaged file keeps none of its values)
  } cases[] = {
      {"a readable, usable file is kept", FormatSettings({120, 130, 640, 520, 1, 5, 210, 160}), false, 1},
      {"a damaged file", std::string("\x01\x02\xff garbage\r\n"), true, 0},
      {"one unreadable line", "50\r\n50\r\n640\r\n480x\r\n1\r\n10\r\n185\r\n200\r\n", true, 0},
      {"the buttons would be cut off", FormatSettings({0, 0, 320, 320, 1, 10, 185, 200}), true, 1},
      {"a table part dragged to the bottom is kept", FormatSettings({50, 50, 640, 480, 1, 10, 210, 420}), false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteDat(c.file);
    logic_.reset();
    WindowLogic& w = Open();
    ASSERT_TRUE(shell_.placed.has_value());
    if (c.firstRunLayout) {
      EXPECT_EQ(shell_.placed->Fmw, firstRun.Fmw);
      EXPECT_EQ(shell_.placed->Fmh, firstRun.Fmh);
      EXPECT_EQ(shell_.placed->p3w, firstRun.p3w);
      EXPECT_EQ(shell_.placed->p4h, firstRun.p4h);
    } else {
      EXPECT_EQ(shell_.placed->Fmw, 640);
      EXPECT_EQ(shell_.placed->p3w, 210);
    }
    EXPECT_EQ(w.Grid().grd, c.grd);
  }
}

}  // namespace
}  // namespace tovrin::testing
