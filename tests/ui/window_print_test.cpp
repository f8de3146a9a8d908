/*
 * Tests printing the check record through the fake shell. Each test opens a drawing, triggers
 * printing by key or table action, then reads what the shell kept: document names, the recorded
 * page and warnings. The helpers search that page's calls in drawing order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ui/window_description.h"
#include "window_shell_fake.h"
#include "util/numeric.h"

namespace tovrin::testing {
namespace {

using PrintTest = LogicTest;

// Read in binary so the sample's line ends and bytes reach the reader unchanged; a file that does
// not open gives an empty string.
std::string Plan() {
  std::ifstream in(std::string(TOVRIN_SAMPLES) + "/plan.txt", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// `part` must lie within one TextOut call; words split over two calls are not found.
bool Printed(const RecordingCanvas& c, std::u16string_view part) {
  for (const CanvasCall& call : c.CallsOf(CanvasCallKind::TextOut)) {
    if (call.text.find(part) != std::u16string::npos) return true;
  }
  return false;
}

// The font colour holds until the next SetFontColor, so red, text, text, black, text gives 2. Text
// before the first colour call is not counted.
size_t RedTexts(const RecordingCanvas& c) {
  size_t n = 0;
  bool red = false;
  for (const CanvasCall& call : c.Calls()) {
    if (call.kind == CanvasCallKind::SetFontColor) red = call.ints[0] == kClRed;
    if (call.kind == CanvasCallKind::TextOut && red) ++n;
  }
  return n;
}

// Ctrl+P and the table menu's 印刷… print the record of what the window shows: its drawing's name,
// its verdict, its marks, the program's version.
TEST_F(PrintTest, CtrlPAndTheMenuEntryPrintTheCheckRecord) {
  WindowLogic& w = Open(Plan());
  EXPECT_TRUE(w.KeyDown(TKey::P, kModCtrl, TButton::None));
  ASSERT_EQ(shell_.printed.size(), 1u);
  EXPECT_EQ(shell_.printed[0], kRecordTitle);
  for (const std::u16string_view want :
       {std::u16string_view(u"平面図 1階.jww"), std::u16string_view(u"SXFユーザー線種の図形が 9 個あります"),
        std::u16string_view(u"JWC_TEMP.TXT"), std::u16string_view(u"Tovrin ")}) {
    EXPECT_TRUE(Printed(shell_.printCanvas, want)) << ToUtf8(want);
  }
  EXPECT_GE(RedTexts(shell_.printCanvas), 8u) << "the marks' numbers";
  EXPECT_TRUE(shell_.warnings.empty());

  bool inMenu = false;
  for (const TTableMenuItem& item : kTableMenu) inMenu = inMenu || (item.action == TTableAction::Print && item.caption == std::u16string_view(kPrintItem));
  EXPECT_TRUE(inMenu);
  w.TableAction(TTableAction::Print);
  EXPECT_EQ(shell_.printed.size(), 2u);
  EXPECT_FALSE(w.KeyDown(TKey::P, kModNone, TButton::None)) << "P alone is no command";
  EXPECT_EQ(shell_.printed.size(), 2u);
}

TEST_F(PrintTest, APrinterThatFailsIsSaidAndACancelIsNot) {
  WindowLogic& w = Open(Plan());
  shell_.printAnswer = WindowShell::PrintOutcome::kCancelled;
  w.TableAction(TTableAction::Print);
  EXPECT_TRUE(shell_.warnings.empty());
  shell_.printAnswer = WindowShell::PrintOutcome::kFailed;
  shell_.printFailure = u"用紙がありません";
  w.TableAction(TTableAction::Print);
  // One warning after both attempts: the cancel added none, the failure one, ending in the shell's
  // reason.
  ASSERT_EQ(shell_.warnings.size(), 1u);
  EXPECT_EQ(shell_.warnings[0].second, u"印刷できません：用紙がありません");
}

}  // namespace
}  // namespace tovrin::testing
