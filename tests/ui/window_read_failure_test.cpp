// A selection the window could not read, or not to its end, must never look like a clean one: the
// table shows no counts (empty cells, not zeros), the drawing no marks, and the paint area says why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ui/window_logic.h"
#include "util/numeric.h"
#include "util/text.h"
#include "window_shell_fake.h"

namespace tovrin::testing {
namespace {

using WindowReadFailureTest = LogicTest;

// The reader the window would use, stopped after the first line with `failure`.
WindowLogic::Options StoppedAfterFirstLine(ReadFailure failure, int osError) {
  WindowLogic::Options o;
  o.read = [=](TJGdata& jg, const std::filesystem::path&) {
    jg.ReadTempBytes("lt47\r\n0 0 100 0\r\n");
    return ReadStatus{false, "Input/output error", failure, osError};
  };
  return o;
}

bool Logged(const FakeSurface& s, const std::string& text) {
  for (const auto& line : s.log) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST_F(WindowReadFailureTest, NoCountsNoMarksAndTheReasonInTheDrawing) {
  struct Case {
    const char* name;
    std::function<std::filesystem::path(const std::filesystem::path& dir)> file;  // empty: JWC_TEMP.TXT
    WindowLogic::Options options;
    const char16_t* says;  // the first line of the notice
  } cases[] = {
      {"missing", [](const auto& d) { return d / "none" / "JWC_TEMP.TXT"; }, {},
       u"JWC_TEMP.TXT を読めません: ファイルがありません"},
      {"a folder of that name",
       [](const auto& d) {
         std::filesystem::create_directories(d / "JWC_TEMP.TXT");
         return d / "JWC_TEMP.TXT";
       },
       {}, u"JWC_TEMP.TXT を読めません: フォルダです"},
#ifndef _WIN32  // (links need rights that Windows gives few users)
      {"a file that does not open: the system's words",
       [](const auto& d) {
         std::filesystem::create_symlink("loop.txt", d / "loop.txt");  // a link to itself
         return d / "loop.txt";
       },
       [] {
         WindowLogic::Options o;
         o.systemWords = [](int code) { return u"system error " + IntToText(code); };
         return o;
       }(),
       nullptr},
#endif
#ifdef __linux__
      // A regular file whose first read fails.
      {"a read that fails", [](const auto&) { return std::filesystem::path("/proc/self/mem"); }, {},
       u"mem を最後まで読めません: Input/output error"},
#endif
      {"read cut short", {}, StoppedAfterFirstLine(ReadFailure::kCutShort, 0),
       u"JWC_TEMP.TXT を最後まで読めません: Input/output error"},
      {"not enough memory", {}, StoppedAfterFirstLine(ReadFailure::kNoMemory, 0),
       u"メモリが足りません: JWC_TEMP.TXT を最後まで読めません"},
      {"too many elements", {}, StoppedAfterFirstLine(ReadFailure::kTooMany, 0),
       u"JWC_TEMP.TXT を最後まで読めません: 要素が多すぎます"},
  };
  shell_.paintW = 800;  // room for the longest reason without shortening it
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    options_ = c.options;
    if (c.file) options_.tempFile = c.file(dir_);
    // The file the window is started on holds a counted segment: none of it may show.
    WindowLogic& w = Open(std::string("lt47\r\n0 0 100 0\r\n") + kTwoSegments);
    ASSERT_FALSE(w.LoadStatus().ok);

    // Headers stay; every count and every total is empty.
    const TallyCells& cells = w.Texts().cells;
    EXPECT_EQ(cells[0][1], u"線分");
    EXPECT_EQ(cells[1][0], u"17");
    EXPECT_EQ(cells[17][0], u"計");
    for (int r = 1; r < 18; ++r) {
      for (int c2 = 1; c2 < 8; ++c2) EXPECT_EQ(cells[r][c2], u"") << r << "," << c2;
    }
    // Nothing to step through or select.
    EXPECT_TRUE(w.StepList().empty());
    w.CellClicked(SidePage::kUserTypes, 17, 7);
    EXPECT_FALSE(w.HasSelection());

    // The picture: no mark (the marks' three-pixel pen), the reason in words, and it stays
    // through a redraw.
    ASSERT_NE(BackBuffer(), nullptr);
    for (int pass = 0; pass < 2; ++pass) {
      EXPECT_EQ(BackBuffer()->Count("SetPenWidth 3"), 0) << pass;
      const std::string first =
          c.says != nullptr ? ToUtf8(c.says) : "loop.txt を読めません: system error " + std::to_string(w.LoadStatus().osError);
      EXPECT_TRUE(Logged(*BackBuffer(), first)) << first << " pass " << pass << "\n" << BackBuffer()->log[BackBuffer()->log.size() - 2] << "\n" << BackBuffer()->log.back();
      w.ZoomAtPoint(10, 10, 2);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_ / "JWC_TEMP.TXT", ec);
    options_ = {};
  }
}

TEST_F(WindowReadFailureTest, AWholeReadCountsAsBefore) {
  WindowLogic& w = Open();
  EXPECT_TRUE(w.LoadStatus().ok);
  EXPECT_EQ(w.Texts().cells[1][1], u"1");
  EXPECT_EQ(w.Texts().cells[2][7], u"0");
  EXPECT_GT(BackBuffer()->Count("SetPenWidth 3"), 0);
  EXPECT_FALSE(Logged(*BackBuffer(), "読めません"));
}

TEST(ReadFailureLines, ALongLineLosesItsMiddleAndKeepsItsEnds) {
  const auto width = [](std::u16string_view t) { return static_cast<int32_t>(t.size()); };
  EXPECT_EQ(ElideMiddle(u"short", 10, width), u"short");
  const std::u16string cut = ElideMiddle(u"C:\\very\\long\\folder\\name\\JWC_TEMP.TXT", 20, width);
  EXPECT_LE(cut.size(), 20u);
  EXPECT_TRUE(cut.starts_with(u"C:\\")) << ToUtf8(cut);
  EXPECT_TRUE(cut.ends_with(u"TEMP.TXT")) << ToUtf8(cut);
  EXPECT_NE(cut.find(u'…'), std::u16string::npos);
  // A pair of surrogates is kept whole or left out whole.
  const std::u16string pairs = u"𠮷𠮷𠮷𠮷𠮷𠮷";
  for (int32_t room = 1; room < 12; ++room) {
    const std::u16string e = ElideMiddle(pairs, room, width);
    for (size_t i = 0; i < e.size(); ++i) {
      if (e[i] >= 0xD800 && e[i] <= 0xDBFF) {
        ASSERT_LT(i + 1, e.size()) << room;
        EXPECT_TRUE(e[i + 1] >= 0xDC00 && e[i + 1] <= 0xDFFF) << room;
      }
      if (e[i] >= 0xDC00 && e[i] <= 0xDFFF) {
        EXPECT_TRUE(i > 0 && e[i - 1] >= 0xD800 && e[i - 1] <= 0xDBFF) << room;
      }
    }
  }
}

}  // namespace
}  // namespace tovrin::testing
