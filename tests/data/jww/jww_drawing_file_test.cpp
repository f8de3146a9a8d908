#include "data/jww/jww_drawing_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numbers>
#include <string>

#include "../../test_files.h"
#include "data/extents.h"
#include "data/tally.h"
#include "data/tjg_data.h"
#include "jww_writer.h"

namespace tovrin {
namespace {

using testing::JwwAtt;
using testing::JwwHeaderValues;
using testing::JwwWriter;

constexpr double kPi = std::numbers::pi;

// One drawing in two forms: saved by Jw_cad (paper millimetres, layer group 1 at 1:50) and as
// Jw_cad hands a selection of it to an external transformation (real size).
std::string DrawingAsJww() {
  JwwHeaderValues v;
  v.scales[1] = 50;
  JwwWriter w(v);
  JwwAtt a;
  a.group = 1;
  a.color = 2;
  w.Count(7);
  a.style = 47;
  w.Line(a, 0, 0, 100, 0);
  w.Line(a, 0, 10, 100, 10);
  a.style = 62;
  w.Arc(a, 50, 50, 20, 0, 2 * kPi, 0, 1, true);
  w.Arc(a, 50, 50, 20, 0, kPi / 2, 0, 1, false);
  w.Arc(a, 50, 50, 20, 0, 2 * kPi, 0, 0.5, true);
  a.style = 1;
  w.Line(a, -10, -10, 0, -20);
  JwwAtt dl = a;
  dl.style = 50;
  w.Dimension(a, dl, 0, -30, 100, -30, u"5000");
  w.Count(0);
  w.End();
  return w.bytes;
}

constexpr const char* kDrawingAsSelection =
    "hs 1 50 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n"
    "lg1\r\n"
    "lc2\r\n"
    "lt47\r\n"
    "0 0 5000 0\r\n"
    "0 500 5000 500\r\n"
    "lt62\r\n"
    "ci 2500 2500 1000\r\n"
    "ci 2500 2500 1000 0 90 1 0\r\n"
    "ci 2500 2500 1000 0 360 0.5 0\r\n"
    "lt1\r\n"
    "-500 -500 0 -1000\r\n"
    "msg\r\n"
    "lt50\r\n"
    "0 -1500 5000 -1500\r\n"
    "lt1\r\n"
    "cs 0 -1500 5000 0 \"5000\r\n";

// A drawing and the selection of the same shapes count alike and fit the view alike.
TEST(JwwDrawingFile, CountsAndFitsAsTheSameSelection) {
  TJGdata fromJww, fromSelection;
  ASSERT_TRUE(fromJww.ReadTempBytes(DrawingAsJww()).ok);
  ASSERT_TRUE(fromSelection.ReadTempBytes(kDrawingAsSelection).ok);
  const TLtpTally a = TallyUserLineTypes(fromJww), b = TallyUserLineTypes(fromSelection);
  EXPECT_EQ(a.Counts, b.Counts);
  EXPECT_EQ(a.Totals, b.Totals);
  EXPECT_EQ(a.Totals[6], 6);
  TDrawExtents ea, eb;
  GetMinMaxZahyo(fromJww, ea);
  GetMinMaxZahyo(fromSelection, eb);
  EXPECT_DOUBLE_EQ(ea.MinX, eb.MinX);
  EXPECT_DOUBLE_EQ(ea.MinY, eb.MinY);
  EXPECT_DOUBLE_EQ(ea.MaxX, eb.MaxX);
  EXPECT_DOUBLE_EQ(ea.MaxY, eb.MaxY);
  EXPECT_EQ(fromJww.EntLine.Count(), fromSelection.EntLine.Count());
  EXPECT_EQ(fromJww.EntDim[0].lin.x2, fromSelection.EntDim[0].lin.x2);
}

// A drawing is told by its first bytes whatever its name, and brings its layer tables, hidden
// layers included, and what TJwwInfo keeps.
TEST(JwwDrawingFile, ADrawingUnderAnyNameIsReadAsOne) {
  const testing::TestFolder dir("tovrin_jww");
  JwwHeaderValues v;
  v.scales = {100, 50, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 200};
  v.groupStates[2] = 0;
  v.layerStates[0][5] = 0;
  v.writeGroup = 1;
  v.sxfNames[17] = u"一点鎖線A";
  v.sxfPitch[17] = 4;
  JwwWriter w(v);
  w.Count(1);
  w.Line(JwwAtt{}, 0, 0, 1, 1);
  w.Count(0);
  w.End();
  const std::filesystem::path file = dir.path() / "JWC_TEMP.TXT";
  testing::Spit(file, w.bytes);
  TJGdata jg;
  const ReadStatus st = jg.OpenTempFile(file);
  ASSERT_TRUE(st.ok) << st.error;
  EXPECT_EQ(jg.EntLine.Count(), 1);
  EXPECT_EQ(jg.EntLine[0].x2, 100);
  EXPECT_EQ(jg.LGrpScale[1], 50);
  EXPECT_EQ(jg.LGrpScale[15], 200);
  EXPECT_EQ(jg.LGrpStat[2], 0);
  EXPECT_EQ(jg.LGrpStat[3], 2);
  EXPECT_EQ(jg.LayStat[5], 0);
  EXPECT_EQ(jg.LayStat[6], 2);
  EXPECT_EQ(jg.LGrpName[0], u"平面図");
  EXPECT_EQ(jg.LayName[0], u"通り芯");
  EXPECT_EQ(jg.CurLGrp, 1);
  EXPECT_EQ(jg.Mojisyu[3].H, 3.5);
  EXPECT_EQ(jg.ZumenXsize, 420);
  EXPECT_FALSE(jg.Zusun);
  ASSERT_TRUE(jg.Jww.has_value());
  EXPECT_EQ(jg.Jww->FileName, u"JWC_TEMP.TXT");
  EXPECT_EQ(jg.Jww->Version, 700u);
  EXPECT_EQ(jg.Jww->SxfLineTypes[17].Name, u"一点鎖線A");
  EXPECT_EQ(jg.Jww->SxfLineTypes[17].Pitch[0], 4);
  EXPECT_FALSE(TJGdata().Jww.has_value());
}

// A file is read a window at a time: values and strings that straddle the windows, and a string
// longer than a window, read as they do from memory, and a file cut short stops at the same place.
TEST(JwwDrawingFile, AStreamedFileReadsAsTheSameBytesInMemory) {
  JwwWriter w;
  constexpr int kTexts = 20000;
  w.Count(2 * kTexts + 1);
  for (int i = 0; i < kTexts; ++i) {
    JwwAtt a;
    a.style = static_cast<uint8_t>(47 + i % 16);
    w.Line(a, i, 0, i, 1);
    w.Text(JwwAtt{}, i, 0, i + 1, 0, 1, u"f", std::u16string(static_cast<size_t>(i % 97), u'字'));
  }
  w.Text(JwwAtt{}, 0, 0, 1, 0, 1, u"f", std::u16string(size_t{900000}, u'長'));
  w.Count(0);
  w.End();
  ASSERT_GT(w.bytes.size(), size_t{4} << 20);
  const testing::TestFolder dir("tovrin_jww_stream");
  for (const size_t size : {w.bytes.size(), w.bytes.size() - 1, size_t{2500000}}) {
    const std::string bytes = w.bytes.substr(0, size);
    testing::Spit(dir.path() / "d.jww", bytes);
    TJGdata streamed, inMemory;
    const ReadStatus a = streamed.OpenTempFile(dir.path() / "d.jww");
    const ReadStatus b = inMemory.ReadTempBytes(bytes);
    EXPECT_EQ(a.ok, size == w.bytes.size()) << size;
    EXPECT_EQ(a.ok, b.ok) << size;
    EXPECT_EQ(a.error, b.error) << size;
    ASSERT_EQ(streamed.EntText.Count(), inMemory.EntText.Count()) << size;
    ASSERT_EQ(streamed.EntLine.Count(), inMemory.EntLine.Count()) << size;
    for (int32_t i = 0; i < streamed.EntText.Count(); ++i) {
      ASSERT_EQ(streamed.EntText[static_cast<size_t>(i)].st, inMemory.EntText[static_cast<size_t>(i)].st) << i;
      ASSERT_EQ(streamed.EntText[static_cast<size_t>(i)].x1, inMemory.EntText[static_cast<size_t>(i)].x1) << i;
    }
    EXPECT_EQ(TallyUserLineTypes(streamed).Counts, TallyUserLineTypes(inMemory).Counts);
  }
}

// What could not be read is said, and what was read before it stays.
TEST(JwwDrawingFile, APartReadSaysWhyAndKeepsWhatWasRead) {
  JwwWriter w;
  w.Count(2);
  JwwAtt a;
  a.style = 47;
  w.Line(a, 0, 0, 1, 1);
  w.ObjectTag("CDataFuture", 800);
  w.Raw(std::string(40, '\0'));
  TJGdata jg;
  const ReadStatus st = jg.ReadTempBytes(w.bytes);
  EXPECT_FALSE(st.ok);
  EXPECT_EQ(st.failure, ReadFailure::kCutShort);
  EXPECT_EQ(st.error, "未対応の図形クラス CDataFuture");
  EXPECT_EQ(TallyUserLineTypes(jg).Totals[6], 1);

  JwwHeaderValues old;
  old.version = 100;
  TJGdata none;
  const ReadStatus st2 = none.ReadTempBytes(JwwWriter(old).bytes);
  EXPECT_FALSE(st2.ok);
  EXPECT_EQ(st2.failure, ReadFailure::kBadDrawing);
  EXPECT_EQ(st2.error, "未対応の版 1.00");
}

}  // namespace
}  // namespace tovrin
