// The window gives the one verdict every output gives: the line under the table, the copied and
// saved table's closing rows; it says when OK could not save; and memory running out anywhere in
// reading, counting or drawing leaves it open, saying so, never stuck on "読み込み中…".
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "ui/window_logic.h"
#include "util/numeric.h"
#include "window_shell_fake.h"

// Allocation failures on demand: the armed count of allocations goes by, then one fails.
namespace {
std::atomic<long> gAllocationsUntilFailure{-1};  // -1: never fail
std::atomic<bool> gFailed{false};
}  // namespace

void* operator new(std::size_t n) {
  const long left = gAllocationsUntilFailure.load(std::memory_order_relaxed);
  if (left >= 0) {
    if (left == 0) {
      gAllocationsUntilFailure.store(-1, std::memory_order_relaxed);
      gFailed.store(true, std::memory_order_relaxed);
      throw std::bad_alloc();
    }
    gAllocationsUntilFailure.store(left - 1, std::memory_order_relaxed);
  }
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return operator new(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
// Every delete that goes with the news above frees what malloc gave, itself: AddressSanitizer
// replaces the standard library's and would call a malloc'd block freed by delete a mismatch. Not
// inlined: g++ would then see free() given what operator new returned and warn of the pair.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace tovrin::testing {
namespace {

using WindowVerdictTest = LogicTest;

bool Logged(const FakeSurface* s, std::u16string_view text) {
  if (s == nullptr) return false;
  const std::string t = ToUtf8(text);
  for (const auto& line : s->log) {
    if (line.find(t) != std::string::npos) return true;
  }
  return false;
}

TEST_F(WindowVerdictTest, TheLineUnderTheTableTheCopyAndTheCsvCarryTheVerdict) {
  struct Case {
    const char* name;
    std::string selection;
    VerdictKind kind;
    std::u16string under;  // the line under the table
    std::u16string lastRow;  // the copied table's last row, its first cell
  } cases[] = {
      {"none", "hq\r\nlt1\r\n0 0 10 0\r\n", VerdictKind::kNoneFound, u"SXFユーザー線種はありません",
       u"SXFユーザー線種はありません"},
      {"found", kTwoSegments, VerdictKind::kFound, u"SXFユーザー線種の図形が 1 個あります",
       u"SXFユーザー線種の図形が 1 個あります"},
      {"no element", "hq\r\n", VerdictKind::kNoneFound, u"選択図形がありません", u"選択図形がありません"},
      {"blocks only", "hq\r\nBL 0 0 \"A\r\nBL 5 5 \"B\r\n", VerdictKind::kIncomplete,
       u"ブロック 2 個: 図面が保存されていません（中は検査できません）　SXFユーザー線種は見つかりませんが、検査できなかった所があります",
       u"SXFユーザー線種は見つかりませんが、検査できなかった所があります"},
      {"skipped lines", "hq\r\nlt47\r\n0 0 100 0 \r\n0 0 0 100\t\r\n", VerdictKind::kIncomplete,
       u"読めない行 2（最初は 3 行目）", u"読めない行 2（最初は 3 行目）"},
      {"cut short", "hq\r\nlt47\r\n0 0 100 0\r\n0 0 5", VerdictKind::kIncomplete,
       u"読めない行 1（最初は 4 行目）　最後まで読めませんでした: ファイルが行の途中で終わっています",
       u"最後まで読めませんでした: ファイルが行の途中で終わっています"},
      {"not a selection", "# notes\r\nThe quick brown fox\r\n", VerdictKind::kUnreadable,
       u"JWC_TEMP.TXT は Jw_cad の選択図形ファイルではありません",
       u"JWC_TEMP.TXT は Jw_cad の選択図形ファイルではありません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowLogic& w = Open(c.selection);
    EXPECT_EQ(w.Verdict().kind, c.kind);
    EXPECT_EQ(w.Texts().UnderTableLine(), c.under);
    const std::u16string tsv = w.PageTableTsv();
    EXPECT_TRUE(tsv.ends_with(c.lastRow + u"\t\t\t\t\t\t\t\n")) << ToUtf8(tsv);
    EXPECT_NE(w.PageTableCsv().find(ToUtf8(c.lastRow) + ",,,,,,,\r\n"), std::string::npos);
  }
  // Not a selection: no counts, and the drawing says so as for a file that does not open.
  WindowLogic& w = Open("\x89PNG\r\n\x1a\n");
  EXPECT_EQ(w.Texts().cells[17][7], u"");
  // (a notice line too long for the paint area loses its middle to "…")
  EXPECT_TRUE(Logged(BackBuffer(), u"図形ファイルではありません"));
}

TEST_F(WindowVerdictTest, OkSaysWhenItCannotSaveAndStillCloses) {
  std::filesystem::create_directories(DatFile() / "x");  // the settings' name taken by a folder
  WindowLogic& w = Open();
  w.OkClicked();
  w.Close({10, 20, 500, 400, 185, 216});
  ASSERT_EQ(shell_.warnings.size(), 1u);
  // The reason is the system's own words: "Is a directory" here, "Access denied." on Windows.
  const std::u16string said = shell_.warnings[0].second;
  const std::u16string lead = u"設定を保存できません: ";
  EXPECT_TRUE(said.starts_with(lead) && said.size() > lead.size()) << ToUtf8(said);
  EXPECT_EQ(shell_.closes, 1);
  // Saved where it can be: nothing to say.
  std::filesystem::remove_all(DatFile());
  WindowLogic& again = Open();
  again.OkClicked();
  again.Close({10, 20, 500, 400, 185, 216});
  EXPECT_EQ(shell_.warnings.size(), 1u);
  EXPECT_TRUE(ReadDat().has_value());
}

// Every allocation of reading, counting, fitting, planning the marks and drawing fails in turn,
// one run each: the window never lets the failure out, never stays on its loading notice, and
// either shows what a clean run shows or says that memory ran out.
TEST_F(WindowVerdictTest, MemoryRunningOutAnywhereLeavesTheWindowSayingSo) {
  shell_.deferPending = true;
  WindowLogic& clean = Open();
  shell_.RunPending();
  clean.Paint();
  shell_.RunPending();
  const TallyCells cleanCells = clean.Texts().cells;
  ASSERT_EQ(cleanCells[17][7], u"1");

  int failures = 0, noMemorySaid = 0;
  for (long k = 0; k < 200000; ++k) {
    WindowLogic& w = Open(kTwoSegments, false);
    gFailed = false;
    gAllocationsUntilFailure = k;
    int stage = 0;
    try {
      shell_.RunPending();
      stage = 1;
      w.Paint();
      stage = 2;
      shell_.RunPending();
    } catch (const std::bad_alloc&) {
      gAllocationsUntilFailure = -1;
      FAIL() << "memory ran out out of the window's hands at allocation " << k << " in stage " << stage;
    }
    gAllocationsUntilFailure = -1;
    if (!gFailed) break;  // the whole start ran without reaching allocation k
    ++failures;
    // A repaint after the shortage shows a picture, never the loading notice.
    w.Paint();
    shell_.RunPending();
    EXPECT_FALSE(w.LoadPending()) << k;
    ASSERT_NE(w.JG(), nullptr) << k;
    EXPECT_FALSE(Logged(Screen(), kLoadingText)) << k;
    const bool said = w.Texts().verdictLine.starts_with(u"メモリが足りません") ||
                      Logged(BackBuffer(), u"メモリが足りません") || Logged(Screen(), u"メモリが足りません");
    noMemorySaid += said ? 1 : 0;
    if (!said) {
      // Nothing lost: the table and the verdict are the clean run's.
      EXPECT_EQ(w.Texts().cells, cleanCells) << k;
      EXPECT_EQ(w.Verdict().kind, VerdictKind::kFound) << k;
    } else if (w.Texts().verdictLine.starts_with(u"メモリが足りません")) {
      EXPECT_EQ(w.Texts().cells[17][7], u"") << k;  // no counts
      EXPECT_EQ(w.Verdict().kind, VerdictKind::kUnreadable) << k;
    }
  }
  EXPECT_GT(failures, 100);
  EXPECT_GT(noMemorySaid, 10);
}

}  // namespace
}  // namespace tovrin::testing
