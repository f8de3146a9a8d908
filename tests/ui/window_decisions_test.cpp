// What the window decides for both shells: where the cursor counts as over the drawing or the
// side panel, the table's copy and CSV save with the message of a failed one, which cell the
// table highlights, and the texts the shells show before and after loading.
#include <gtest/gtest.h>

#include "ui/window_logic.h"
#include "util/text.h"
#include "window_shell_fake.h"

namespace tovrin::testing {
namespace {

using WindowDecisionsTest = LogicTest;

TEST_F(WindowDecisionsTest, TheCursorIsOverAnAreaUpToOnePixelBeyondItsRightAndBottomEdges) {
  struct Case {
    const char* name;
    PixelPoint at;
    bool overPaint;  // the wheel zooms and an arrow pans
    bool overSide;   // Page Up goes to the table
  } cases[] = {
      {"top-left corner", {0, 0}, true, false},
      {"right and bottom edges, inclusive", {400, 300}, true, false},
      {"one pixel left", {-1, 10}, false, false},
      {"one pixel above", {10, -1}, false, false},
      {"two pixels right", {401, 10}, false, false},
      {"two pixels below", {10, 301}, false, false},
      {"the side panel's left edge", {403, 10}, false, true},
      {"the side panel's far corner, inclusive", {403 + 185, 300}, false, true},
      {"beyond the side panel", {403 + 186, 10}, false, false},
  };
  WindowLogic& w = Open();
  for (const auto& c : cases) {
    shell_.cursorAt = c.at;
    EXPECT_EQ(w.Wheel(-kWheelNotch, 10, 10), c.overPaint) << c.name;
    EXPECT_EQ(w.KeyDown(TKey::Left, kModNone), c.overPaint) << c.name;
    EXPECT_EQ(w.KeyDown(TKey::PageUp, kModNone), !c.overSide) << c.name;
  }
  shell_.cursorAt.reset();
  shell_.overPaint = false;
  shell_.overSide = false;
  EXPECT_FALSE(w.Wheel(-kWheelNotch, 10, 10));
}

TEST_F(WindowDecisionsTest, CtrlCOnTheTableAndTheMenuCopyTheWholeTable) {
  WindowLogic& w = Open();
  const std::u16string table = w.PageTableTsv();
  EXPECT_TRUE(table.starts_with(u"No.\t線分\t"));
  EXPECT_FALSE(w.KeyDown(TKey::C, kModCtrl));  // the focus elsewhere: not the table's key
  EXPECT_TRUE(shell_.clipboard.empty());
  shell_.tableFocus = true;
  EXPECT_FALSE(w.KeyDown(TKey::C, kModNone));
  EXPECT_TRUE(shell_.clipboard.empty());
  EXPECT_TRUE(w.KeyDown(TKey::C, kModCtrl));
  EXPECT_EQ(shell_.clipboard, table);
  shell_.clipboard.clear();
  w.CopyTable();
  EXPECT_EQ(shell_.clipboard, table);
}

TEST_F(WindowDecisionsTest, TheCsvSaveWritesTheTableOrSaysWhyNot) {
  WindowLogic& w = Open();
  // Cancelled: nothing is written or said.
  w.SaveTableAsCsv();
  EXPECT_EQ(shell_.dialogTitles, std::vector<std::u16string>{kSaveCsvTitle});
  EXPECT_TRUE(shell_.warnings.empty());

  shell_.saveAnswer = dir_ / "table.csv";
  w.SaveTableAsCsv();
  EXPECT_TRUE(shell_.warnings.empty());
  std::ifstream in(*shell_.saveAnswer, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
            w.PageTableCsv());

  // A folder that is not there: the file's name and the system's reason, under the dialog's title.
  shell_.saveAnswer = dir_ / "missing" / "table.csv";
  w.SaveTableAsCsv();
  ASSERT_EQ(shell_.warnings.size(), 1u);
  EXPECT_EQ(shell_.warnings[0].first, kSaveCsvTitle);
  const std::u16string said = PathText(*shell_.saveAnswer) + u" に保存できません: ";
  EXPECT_TRUE(shell_.warnings[0].second.starts_with(said));
  EXPECT_GT(shell_.warnings[0].second.size(), said.size());  // and why
}

TEST_F(WindowDecisionsTest, TheTableHighlightsTheCellWhoseSelectionIsOnHeadersIncluded) {
  WindowLogic& w = Open();
  const int changes = shell_.textsChanged;
  EXPECT_EQ(w.HighlightedCell(SidePage::kUserTypes), std::nullopt);
  struct Step {
    const char* name;
    std::function<void()> act;
    std::optional<TTableCell> highlighted;
  } steps[] = {
      {"a count cell", [&] { w.CellClicked(SidePage::kUserTypes, 1, 1); }, TTableCell{1, 1}},
      {"a column header", [&] { w.CellClicked(SidePage::kUserTypes, 0, 3); }, TTableCell{0, 3}},
      {"a row header", [&] { w.CellClicked(SidePage::kUserTypes, 5, 0); }, TTableCell{5, 0}},
      {"the corner", [&] { w.CellClicked(SidePage::kUserTypes, 0, 0); }, TTableCell{0, 0}},
      {"the same cell again", [&] { w.CellClicked(SidePage::kUserTypes, 0, 0); }, std::nullopt},
      {"a total", [&] { w.CellClicked(SidePage::kUserTypes, 17, 7); }, TTableCell{17, 7}},
      {"全て表示", [&] { w.ShowAll(); }, std::nullopt},
      {"outside the table", [&] { w.CellClicked(SidePage::kUserTypes, 18, 0); }, std::nullopt},
  };
  for (const auto& s : steps) {
    s.act();
    EXPECT_EQ(w.HighlightedCell(SidePage::kUserTypes), s.highlighted) << s.name;
    EXPECT_EQ(w.HasSelection(), s.highlighted.has_value()) << s.name;
  }
  EXPECT_GT(shell_.textsChanged, changes);  // the shells are told to show it
}

TEST_F(WindowDecisionsTest, TheFileLabelSaysNewBeforeLoadingAndWithoutAFileName) {
  WindowLogic::Options options;
  options.programPath = dir_ / "tovrin";
  WindowLogic before(shell_, std::move(options));
  EXPECT_EQ(before.Texts().label2, u"(新規)");
  EXPECT_EQ(Open().Texts().label2, kNewFileLabel);
  EXPECT_EQ(Open("file=C:\\jww\\a.jww\r\n").Texts().label2, u"C:\\jww\\a.jww");
}

TEST_F(WindowDecisionsTest, AFirstRunSizesTheWindowWithItsFrame) {
  shell_.workArea = {0, 0, 1920, 1040};
  Open();
  const TSettings bare = *shell_.placed;
  shell_.metrics.frameW = 16;
  shell_.metrics.frameH = 39;
  logic_.reset();
  Open();
  EXPECT_EQ(shell_.placed->Fmw, bare.Fmw + 16);
  EXPECT_EQ(shell_.placed->Fmh, bare.Fmh + 39);
  EXPECT_EQ(shell_.placed->p3w, bare.p3w);
  EXPECT_EQ(shell_.placed->p4h, bare.p4h);
}

}  // namespace
}  // namespace tovrin::testing
