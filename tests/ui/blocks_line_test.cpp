#include "ui/blocks_line.h"

#include <gtest/gtest.h>

#include "../data/block_fixtures.h"
#include "../test_files.h"
#include "util/numeric.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

// A selection with references to 窓 and one to a definition the saved drawing lacks, looked at
// through each way its drawing can be (or not be) had.
TEST(BlocksLine, SaysWhatWasLookedAtOrWhyNot) {
  TestFolder dir("tovrin_blocks_line");
  const auto selection = dir.path() / "JWC_TEMP.TXT";
  Spit(dir.path() / u8"平面図.jww", "stands in for a drawing");
  int reads = 0;
  const DrawingReader savedDrawing = [&](const std::filesystem::path& p, TJGdata& jg) {
    ++reads;
    EXPECT_TRUE(p.filename() == std::filesystem::path(u8"平面図.jww"));
    jg = SavedDrawing();
    AddRef(jg, 0, 0, 0);
    return ReadStatus{};
  };
  const DrawingReader broken = [](const std::filesystem::path&, TJGdata&) {
    return ReadStatus{false, "未対応の版 2.00", ReadFailure::kOpen};
  };
  const DrawingReader partly = [](const std::filesystem::path&, TJGdata& jg) {
    jg = SavedDrawing();
    AddRef(jg, 0, 0, 0);
    return ReadStatus{false, "ファイルが途中で終わっています", ReadFailure::kCutShort};
  };
  LocalDateTime at;
  ASSERT_TRUE(FileSavedAt(dir.path() / u8"平面図.jww", at));
  const std::u16string saved = u"（平面図.jww " + SavedAtText(at) + u" 保存の定義）";

  struct Case {
    const char* name;
    std::u16string file;  // the selection's file= line
    int refs;             // references to 窓 at (0, 0)
    bool unknown;         // and one to 無い
    const DrawingReader* reader;
    std::u16string line;
    int64_t notInspected;
  } cases[] = {
      {"no references", u"平面図.jww", 0, false, &savedDrawing, u"", 0},
      {"never saved", u"", 2, false, &savedDrawing, u"ブロック 2 個: 図面が保存されていません（中は検査できません）", 2},
      {"named drawing missing", u"C:\\jww\\無い.jww", 1, false, &savedDrawing,
       u"ブロック 1 個: 図面が保存されていません（中は検査できません）", 1},
      {"found beside the selection by its name", u"C:\\jww\\平面図.jww", 2, false, &savedDrawing,
       u"ブロック 2 個: 中に SXFユーザー線種 2" + saved, 0},
      {"a definition the drawing lacks", (dir.path() / u8"平面図.jww").u16string(), 1, true, &savedDrawing,
       u"ブロック 2 個: 中に SXFユーザー線種 2" + saved + u"。ブロック「無い」は保存された図面にありません", 1},
      {"read in part: what was read is looked into, nothing counts as inspected", u"平面図.jww", 2, false,
       &partly, u"ブロック 2 個: 中に SXFユーザー線種 2" + saved + u"。平面図.jww を最後まで読めません: ファイルが途中で終わっています", 2},
      {"unreadable", u"平面図.jww", 1, false, &broken,
       u"ブロック 1 個: 平面図.jww を読めません: 未対応の版 2.00（中は検査できません）", 1},
  };
  for (const Case& c : cases) {
    TJGdata sel;
    sel.ZumenFile = c.file;
    for (int i = 0; i < c.refs; ++i) AddRef(sel, -1, 0, 0, 1, 1, 0, u"窓");
    if (c.unknown) AddRef(sel, -1, 5, 5, 1, 1, 0, u"無い");
    const TBlocksLook look = LookInsideBlocks(sel, selection, false, *c.reader);
    EXPECT_EQ(ToUtf8(BlocksLineText(look, sel)), ToUtf8(c.line)) << c.name;
    EXPECT_EQ(look.NotInspected(), c.notInspected) << c.name;
  }
  EXPECT_EQ(reads, 2);  // savedDrawing's: only where there were references and a drawing to read
}

// A drawing read whole looks into its own definitions and says so; references placed where the
// saved drawing has none, and definitions that reference themselves, are said too.
TEST(BlocksLine, WholeDrawingsAndWhatWasNotAsSaved) {
  TestFolder dir("tovrin_blocks_whole");
  const auto path = dir.path() / u8"敷地.jww";
  Spit(path, "x");
  LocalDateTime at;
  ASSERT_TRUE(FileSavedAt(path, at));
  TJGdata d = SavedDrawing();
  AddRef(d, 2, 0, 0);  // 自己
  const TBlocksLook whole = LookInsideBlocks(d, path, true, {});
  EXPECT_EQ(ToUtf8(BlocksLineText(whole, d)),
            ToUtf8(u"ブロック 1 個: 中に SXFユーザー線種 1（敷地.jww " + SavedAtText(at) +
                   u" 保存の定義）。ブロック「自己」は自分自身を参照しています（その参照はたどっていません）"));

  Spit(dir.path() / u8"図.jww", "x");
  TJGdata sel;
  sel.ZumenFile = (dir.path() / u8"図.jww").u16string();
  AddRef(sel, -1, 7, 7, 1, 1, 0, u"窓");
  const TBlocksLook moved = LookInsideBlocks(sel, dir.path() / "JWC_TEMP.TXT", false,
                                             [](const std::filesystem::path&, TJGdata& jg) {
                                               jg = SavedDrawing();
                                               AddRef(jg, 0, 0, 0, 2, 2, 1);
                                               return ReadStatus{};
                                             });
  EXPECT_NE(BlocksLineText(moved, sel).find(u"ブロック「窓」は保存された図面の同じ位置に配置がなく"), std::u16string::npos);
  EXPECT_EQ(moved.NotInspected(), 0);
}

TEST(BlocksLine, SavedAtIsZeroPadded) {
  EXPECT_EQ(SavedAtText({2026, 12, 1, 10, 3, 9, 2}), u"2026/12/01 10:03");
}

}  // namespace
}  // namespace tovrin
