/*
 * Checks the file name proposed for a table's CSV and the extension added to the chosen one, first
 * as plain functions, then through the window's save with a faked dialog.
 */
#include "ui/csv_file_name.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "util/numeric.h"
#include "window_shell_fake.h"

namespace tovrin {
namespace {

// Either slash ends the folder part, and just the last extension goes: a.b.jww gives a.b.csv. With
// no file read, a path ending in a slash or a name with | falls back to 表.csv.
TEST(ProposedCsvName, TheDrawingsNameElseTheFileReadWithCsv) {
  struct Case {
    std::u16string drawing;
    std::filesystem::path read;
    std::u16string want;
  } cases[] = {
      // The read file's name as UTF-8: a narrow literal in a path is read in the ANSI code page on Windows.
      {u"C:\\jww\\平面図.jww", "/x/JWC_TEMP.TXT", u"平面図.csv"},
      {u"D:/図面/a.b.jww", "/x/JWC_TEMP.TXT", u"a.b.csv"},
      {u"平面図", "/x/JWC_TEMP.TXT", u"平面図.csv"},
      {u"", "/x/JWC_TEMP.TXT", u"JWC_TEMP.csv"},
      {u"", u8"/x/立面.jww", u"立面.csv"},
      {u"C:\\jww\\", "", u"表.csv"},
      {u"bad|name.jww", "", u"表.csv"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProposedCsvName(c.drawing, c.read), c.want) << ToUtf8(c.drawing);
}

// Case is ignored, so .CSV stays, while .2027 is kept as part of the name. To std::filesystem a
// bare .csv has no extension, so it gets one.
TEST(WithCsvExtension, AddsCsvUnlessTheNameEndsInIt) {
  struct Case {
    const char* given;
    const char* want;
  } cases[] = {
      {"/d/集計.csv", "/d/集計.csv"}, {"/d/集計.CSV", "/d/集計.CSV"}, {"/d/集計", "/d/集計.csv"},
      {"/d/集計.2027", "/d/集計.2027.csv"}, {"/d/.csv", "/d/.csv.csv"},
  };
  for (const Case& c : cases) EXPECT_EQ(WithCsvExtension(c.given), std::filesystem::path(c.want)) << c.given;
}

class CsvDialogTest : public testing::LogicTest {};

TEST_F(CsvDialogTest, ProposesTheDrawingsNameAndWritesUnderANameWithCsv) {
  // The literal is split because \xBF would otherwise take the f of file= as a further hex digit.
  WindowLogic& w = Open("\xEF\xBB\xBF" "file=C:\\jww\\平面図.jww\r\nlg0\r\nly0\r\nlt47\r\n0 0 200 0\r\n");
  shell_.saveAnswer = dir_ / "集計";
  w.SaveTableAsCsv();
  ASSERT_EQ(shell_.dialogNames.size(), 1u);
  EXPECT_EQ(shell_.dialogNames[0], u"平面図.csv");
  EXPECT_TRUE(shell_.warnings.empty());
  EXPECT_FALSE(std::filesystem::exists(dir_ / "集計"));
  std::ifstream in(dir_ / "集計.csv", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), w.PageTableCsv());
}

}  // namespace
}  // namespace tovrin
