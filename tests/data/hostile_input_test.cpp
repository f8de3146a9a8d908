// Files no host would write: what the reader makes of them, field by field.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <algorithm>
#include <vector>
#include <string>

#include "data/extents.h"
#include "data/tally.h"
#include "data/entity_kinds.h"
#include "data/selection_reader.h"
#include "util/numeric.h"

#include "hostile_fixture.h"

namespace tovrin {
namespace {

using testing::ReadHostile;

// The same double, bit for bit: -0 is not 0, and a subnormal is not rounded away.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

int32_t KindCountSum(const TJGdata& jg) {
  int32_t sum = 0;
  ForEachKind(jg, [&](const auto&, const auto& list) { sum += list.Count(); });
  return sum;
}

TEST(HostileFiles, NothingButSeparatorsLeavesAnEmptyDrawingWithDefaults) {
  for (const char* name : {"empty.txt", "whitespace_only.txt"}) {
    SCOPED_TRACE(name);
    const auto jg = ReadHostile(name);
    EXPECT_EQ(jg->EntNo.Count(), 0);
    EXPECT_EQ(KindCountSum(*jg), 0);
    EXPECT_TRUE(jg->EntLine.empty());
    EXPECT_FALSE(jg->MojiCode);
    TJGdata again;
    SelectionReader reader(again);
    // Read to the end, but nothing in it is a selection.
    ASSERT_EQ(reader.ReadFile(testing::kHostileData / name).failure, ReadFailure::kNotASelection);
    EXPECT_TRUE(reader.State.w_FlgCol && reader.State.w_FlgLtp && reader.State.w_FlgLGrp && reader.State.w_FlgMjs);
    EXPECT_EQ(jg->CurCol, 1);
    EXPECT_EQ(jg->CurLtp, 1);
    EXPECT_EQ(jg->IPointN, 0);
    EXPECT_EQ(jg->ZumenFile, u"");
    EXPECT_EQ(jg->LGrpScale[0], 1);
    TDrawExtents ext;
    GetMinMaxZahyo(*jg, ext);
    EXPECT_EQ(ext.MinX, -100);
    EXPECT_EQ(ext.MaxY, 100);
  }
}

TEST(HostileFiles, LongLinesKeepWhatTheirFormsTakeAndTheNextLineIsRead) {
  auto jg = ReadHostile("blank_line_100000_then_segment.txt");
  ASSERT_EQ(jg->EntLine.Count(), 1);
  EXPECT_EQ(jg->EntLine[0].att.Ltp, 47);
  EXPECT_EQ(jg->EntLine[0].x2, 100);

  // 10,000 values: the first 399 after the key are read, the rest of the line is not.
  jg = ReadHostile("tokens_10000_on_a_line.txt");
  EXPECT_EQ(jg->RGBN, 356);
  EXPECT_EQ(jg->RGB[0], 1);
  EXPECT_EQ(jg->RGB[355], 356);
  const std::u16string& name = jg->LGrpName[0];
  EXPECT_EQ(name.substr(0, 9), u"n1 n2 n3 ");
  EXPECT_EQ(name.substr(name.size() - 10), u" n399 n400");
  EXPECT_EQ(std::count(name.begin(), name.end(), u' '), 399);
  // A line of four numbers and 9,997 more is no segment; an arc takes its first seven values.
  ASSERT_EQ(jg->EntArc.Count(), 1);
  EXPECT_EQ(jg->EntArc[0].cr, 10);
  EXPECT_EQ(jg->EntArc[0].ea, 90);
  EXPECT_EQ(jg->EntArc[0].ka, 0);
  ASSERT_EQ(jg->EntLine.Count(), 1);
  EXPECT_EQ(jg->EntLine[0].x1, 1);
  EXPECT_EQ(jg->EntLine[0].y2, 4);
  EXPECT_EQ(jg->EntNo.Count(), 2);
}

TEST(HostileFiles, NulBytesAreDroppedLikeOtherControlCharacters) {
  struct Case {
    const char* file;
    std::vector<std::u16string> texts;
  } cases[] = {
      // A lead byte followed by NUL has no trail: U+FFFD, and the byte after the NUL stays.
      {"nul_bytes_sjis.txt", {u"abcd", u"図面", u"\uFFFD}"}},
      {"nul_bytes_utf8.txt", {u"abcd", u"図面"}},
      {"nul_bytes_utf16le.txt", {u"abcd", u"図面"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const auto jg = ReadHostile(c.file);
    ASSERT_EQ(jg->EntLine.Count(), 1);  // NUL inside the key "lt47" and inside the number 100
    EXPECT_EQ(jg->EntLine[0].att.Ltp, 47);
    EXPECT_EQ(jg->EntLine[0].x2, 100);
    ASSERT_EQ(jg->EntText.Count(), static_cast<int32_t>(c.texts.size()));
    for (size_t k = 0; k < c.texts.size(); ++k) EXPECT_EQ(jg->EntText[k].st, c.texts[k]);
    ASSERT_EQ(jg->EntCirc.Count(), 1);  // NULs around a whole line
    EXPECT_EQ(jg->EntCirc[0].cr, 5);
    EXPECT_EQ(jg->EntNo.Count(), 2 + jg->EntText.Count());
  }
}

TEST(HostileFiles, CutShortEncodingsEndInAReplacementAndLoseNoLine) {
  auto jg = ReadHostile("utf16le_truncated_odd_byte.txt");
  ASSERT_EQ(jg->EntLine.Count(), 1);
  EXPECT_EQ(jg->EntLine[0].att.Ltp, 47);
  ASSERT_EQ(jg->EntText.Count(), 1);
  EXPECT_EQ(jg->EntText[0].st, u"ab\uFFFD");

  // The odd byte after the last line end is a line of its own: U+FFFD alone, no form.
  jg = ReadHostile("utf16be_truncated_odd_byte.txt");
  EXPECT_EQ(jg->EntLine.Count(), 1);
  ASSERT_EQ(jg->EntText.Count(), 1);
  EXPECT_EQ(jg->EntText[0].st, u"ab");
  EXPECT_EQ(jg->EntNo.Count(), 2);

  // A high surrogate as the last unit stays in the text as it is.
  jg = ReadHostile("utf16le_high_surrogate_last.txt");
  ASSERT_EQ(jg->EntText.Count(), 1);
  EXPECT_EQ(jg->EntText[0].st, std::u16string(u"x") + char16_t(0xD83D));
  ASSERT_EQ(jg->EntCirc.Count(), 1);
  EXPECT_EQ(jg->EntCirc[0].att.Ltp, 48);

  // A Shift-JIS lead byte never takes the CR or LF after it as its trail byte.
  jg = ReadHostile("sjis_lead_byte_before_crlf_and_at_end.txt");
  ASSERT_EQ(jg->EntText.Count(), 2);
  EXPECT_EQ(jg->EntText[0].st, u"末\uFFFD");
  EXPECT_EQ(jg->EntText[1].st, u"末\uFFFD");
  ASSERT_EQ(jg->EntLine.Count(), 2);
  EXPECT_EQ(jg->EntLine[0].x2, 100);
  EXPECT_EQ(jg->EntLine[0].y2, 0);  // "5" and a stray lead byte is a malformed number
  EXPECT_EQ(jg->EntLine[0].att.Ltp, 49);
  EXPECT_EQ(jg->EntLine[1].x1, 1);
  EXPECT_EQ(jg->EntLine[1].y2, 4);
}

// One number text in every integer field and every real field of the file.
TEST(HostileNumbers, EveryFieldReadsTheNumberTextAlike) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  struct Case {
    const char* text;
    int32_t asInt;
    double asReal;
  } cases[] = {
      {"1e308", 0, 1e308},
      {"1e-320", 0, 1e-320},  // a subnormal, kept
      {"-0", 0, -0.0},
      {"1e999", 0, 0},  // beyond the double range
      {"0x7FFFFFFF", 2147483647, 0},
      {"2147483648", 0, 2147483648.0},
      {"-2147483648", kMin, -2147483648.0},
      {"99999999999", 0, 99999999999.0},
      {"nan", 0, 0},
      {"inf", 0, 0},
      {"1e", 0, 0},
      {"--1", 0, 0},
      {"+5", 5, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string n = c.text;
    auto times = [&](int k) {
      std::string s;
      for (int i = 0; i < k; ++i) s += " " + n;
      return s;
    };
    const std::string file =
        "hk " + n + "\nhzs" + times(2) + "\nhn" + times(4) + "\nhs" + times(16) +
        "\nhcw" + times(10) + "\nhch" + times(10) + "\nhcd" + times(10) + "\nhcc" + times(10) +
        "\nhrgb" + times(8) +
        "\nlg1 " + n + "\nly2 " + n + "\nlc" + n + "\nlt" + n + "\nlw" + n + "\npn" + n +
        "\nhp" + n + " 1 2\nhp1" + times(2) +
        "\nhhp" + n + "\n" + n + times(3) +          // segment
        "\nci" + times(3) + "\nci" + times(7) +     // circle, arc
        "\npt" + times(2) + "\npt" + times(5) +     // point, mark
        "\nBL" + times(2) + " b" +                  // block
        "\ncn1\nch" + times(4) + " \"t" +           // text of size 1
        "\ncn" + n + "\nch 0 0 0 0 \"u" +           // text of size n
        "\ncn0" + times(4) + "\nch 0 0 0 0 \"v" +   // text of the free size n
        "\nlc10 " + n + "\nsl" + times(4) + "\nsc" + times(8) + "\nso 0 0 1 1 0 0 1 " + n + "\n";
    TJGdata jg;
    jg.ReadTempBytes(file);

    auto real = [&](double v, const char* field) {
      EXPECT_TRUE(SameBits(v, c.asReal)) << field << " holds " << v;
    };
    auto integer = [&](int32_t v, const char* field) { EXPECT_EQ(v, c.asInt) << field; };

    real(jg.Jikukaku, "Jikukaku");
    real(jg.ZumenXsize, "ZumenXsize");
    real(jg.AreaY2, "AreaY2");
    for (double s : jg.LGrpScale) real(s, "LGrpScale");
    for (size_t k = 1; k <= 10; ++k) {
      real(jg.Mojisyu[k].W, "Mojisyu.W");
      real(jg.Mojisyu[k].D, "Mojisyu.D");
      integer(jg.Mojisyu[k].C, "Mojisyu.C");
    }
    ASSERT_EQ(jg.RGBN, 8);
    for (int32_t k = 0; k < 8; ++k) integer(jg.RGB[static_cast<size_t>(k)], "RGB");
    integer(jg.LGrpStat[1], "LGrpStat");
    integer(jg.LayStat[1 * 16 + 2], "LayStat");
    const bool validPointNumber = c.asInt >= 1 && c.asInt <= 99;
    EXPECT_EQ(jg.IPointN, validPointNumber ? 2 : 1);
    if (validPointNumber) {
      EXPECT_EQ(jg.IPoints[static_cast<size_t>(c.asInt)].y, 2);
    }
    real(jg.IPoints[1].x, "IPoints.x");

    ASSERT_EQ(jg.EntLine.Count(), 1);
    const TJwwEntLine& l = jg.EntLine[0];
    integer(l.att.Col, "Col");
    integer(l.att.Ltp, "Ltp");
    integer(l.att.Wid, "Wid");
    integer(l.att.IPNo, "IPNo");
    EXPECT_EQ(l.att.LGrp, 1);
    EXPECT_EQ(l.att.Lay, 2);
    real(l.x1, "x1");
    real(l.y2, "y2");
    ASSERT_EQ(jg.EntCirc.Count(), 1);
    real(jg.EntCirc[0].cr, "cr");
    ASSERT_EQ(jg.EntArc.Count(), 1);
    real(jg.EntArc[0].sa, "sa");
    real(jg.EntArc[0].he, "he");
    real(jg.EntArc[0].ka, "ka");
    ASSERT_EQ(jg.EntPnt.Count(), 1);
    integer(jg.EntPnt[0].att.Col, "point Col");
    real(jg.EntPnt[0].py, "py");
    ASSERT_EQ(jg.EntMark.Count(), 1);
    real(jg.EntMark[0].bai, "bai");
    real(jg.EntMark[0].ang, "ang");
    integer(jg.EntMark[0].cod, "cod");
    ASSERT_EQ(jg.EntBlk.Count(), 1);
    real(jg.EntBlk[0].px, "block px");

    ASSERT_EQ(jg.EntText.Count(), 3);
    const TJwwEntText& sized = jg.EntText[0];
    real(sized.x1, "text x1");
    real(sized.y2, "text y2");
    real(sized.mw, "text mw");
    real(sized.md, "text md");
    integer(sized.att.Col, "text Col");
    integer(jg.EntText[1].cn, "text cn");
    const TJwwEntText& free = jg.EntText[2];
    EXPECT_EQ(free.cn, 0);
    real(free.mh, "free mh");
    integer(free.att.Col, "free Col");

    // Solids stored under colour 10 take the direct colour n.
    ASSERT_EQ(jg.EntSld2.Count(), 1);
    integer(jg.EntSld2[0].Color, "solid Color");
    real(jg.EntSld2[0].x2, "solid x2");
    ASSERT_EQ(jg.EntSldC.Count(), 1);
    real(jg.EntSldC[0].da, "solid da");
    integer(jg.EntSldC[0].fl, "solid fl");
    ASSERT_EQ(jg.EntSldO.Count(), 1);
    real(jg.EntSldO[0].ri, "ring ri");
    EXPECT_EQ(jg.EntNo.Count(), KindCountSum(jg));
  }
}

TEST(HostileNumbers, IndicatedPointsStayInsideTheirTable) {
  const auto jg = ReadHostile("indicated_points_99_and_out_of_range.txt");
  ASSERT_EQ(jg->IPoints.size(), 100u);
  EXPECT_FALSE(jg->IPoints[0].flg);
  for (int k = 1; k <= 99; ++k) {
    const TJwwIndPoint& p = jg->IPoints[static_cast<size_t>(k)];
    ASSERT_TRUE(p.flg) << k;
    if (k == 5 || k == 99) continue;
    EXPECT_EQ(p.x, k);
    EXPECT_EQ(p.y, -k);
    EXPECT_EQ(p.sta, 0);
  }
  // hp$63 is point 99 written in hexadecimal; hp+5ln is point 5 with a sign.
  EXPECT_EQ(jg->IPoints[99].x, 1e308);
  EXPECT_EQ(jg->IPoints[99].y, -1e308);
  EXPECT_EQ(jg->IPoints[5].x, 5.5);
  EXPECT_TRUE(std::signbit(jg->IPoints[5].y));
  EXPECT_EQ(jg->IPoints[5].sta, 2);
  // Numbers 0, 100, -1, 2^31 - 1, 2^31, -2^31, 99999999999 and 1e308 are ignored.
  EXPECT_EQ(jg->IPointN, 101);

  ASSERT_EQ(jg->EntLine.Count(), 3);
  EXPECT_EQ(jg->EntLine[0].att.IPNo, 0);  // out of the integer range
  EXPECT_EQ(jg->EntLine[1].att.IPNo, 2147483647);
  EXPECT_EQ(jg->EntLine[2].att.IPNo, -5);
}

// Billions of "pl" or "hp" lines (gigabytes of file) would carry these numbers past 2^31 - 1;
// the state is set at the limit here instead of writing such a file.
TEST(HostileNumbers, RunningNumbersStopAtTheIntegerLimitInsteadOfWrapping) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  TJGdata jg;
  SelectionReader reader(jg);
  reader.State.w_CrvNo = kMax - 1;
  jg.IPointN = kMax;
  reader.ReadBytes("pl\n0 0 1 1\npl\n0 0 2 2\npl\n0 0 3 3\nhp1 5 6\nhp2 7 8\n");
  ASSERT_EQ(jg.EntLine.Count(), 3);
  EXPECT_EQ(jg.EntLine[0].CrvNo, kMax);
  EXPECT_EQ(jg.EntLine[1].CrvNo, kMax);
  EXPECT_EQ(jg.EntLine[2].CrvNo, kMax);
  EXPECT_EQ(jg.IPointN, kMax);
  EXPECT_EQ(jg.IPoints[2].x, 7);
}

TEST(HostileTexts, LongAndBrokenTextsAreKeptAsWritten) {
  auto jg = ReadHostile("text_100000_chars.txt");
  ASSERT_EQ(jg->EntText.Count(), 1);
  const std::u16string& st = jg->EntText[0].st;
  ASSERT_EQ(st.size(), 100000u);
  EXPECT_EQ(st.substr(0, 3), u"abc");
  EXPECT_EQ(st.back(), u'a' + 99999 % 26);
  ASSERT_EQ(jg->EntLine.Count(), 1);
  EXPECT_EQ(jg->EntLine[0].att.Ltp, 47);

  // 100,000 full-width characters in a UTF-16 file, more than one read of the file apart.
  std::string bytes = "\xFF\xFE";
  for (char c : std::string("ch 0 0 10 0 \"")) bytes += std::string{c, '\0'};
  for (int k = 0; k < 100000; ++k) bytes += "\x73\x56";  // U+5673
  for (char c : std::string("\r\n1 2 3 4")) bytes += std::string{c, '\0'};
  TJGdata wide;
  wide.ReadTempBytes(bytes);
  ASSERT_EQ(wide.EntText.Count(), 1);
  EXPECT_EQ(wide.EntText[0].st, std::u16string(100000, u'\u5673'));
  ASSERT_EQ(wide.EntLine.Count(), 1);
  EXPECT_EQ(wide.EntLine[0].y2, 4);

  // Lone surrogates stay in texts and names; a token made of one is a malformed number.
  jg = ReadHostile("utf16le_unpaired_surrogates.txt");
  ASSERT_EQ(jg->EntText.Count(), 4);
  EXPECT_EQ(jg->EntText[0].st, std::u16string(u"a") + char16_t(0xD800) + u"b");
  EXPECT_EQ(jg->EntText[1].st, std::u16string(1, char16_t(0xDC00)));
  EXPECT_EQ(jg->EntText[2].st, (std::u16string{char16_t(0xDC00), char16_t(0xD800)}));
  EXPECT_EQ(jg->EntText[3].st, u"\U0001F600");
  ASSERT_EQ(jg->EntBlk.Count(), 1);
  EXPECT_EQ(jg->EntBlk[0].nam, std::u16string(1, char16_t(0xD800)));
  ASSERT_EQ(jg->EntLine.Count(), 2);
  EXPECT_EQ(jg->EntLine[1].x1, 0);
  EXPECT_EQ(jg->EntLine[1].x2, 100);
  const TLtpTally t = TallyUserLineTypes(*jg);
  EXPECT_EQ(t.Counts[0][kTallySegment], 2);
  EXPECT_EQ(t.Counts[1][kTallyCircle], 1);
  EXPECT_EQ(t.Totals[6], 3);
}

TEST(HostileTexts, ImageReferencesWithThousandsOfCommas) {
  const auto jg = ReadHostile("image_ref_10000_commas.txt");
  ASSERT_EQ(jg->EntText.Count(), 2);
  const std::u16string& sized = jg->EntText[0].st;
  EXPECT_EQ(sized.size(), 15u + 9998u);
  EXPECT_EQ(sized.substr(0, 16), u"^@BMa.bmp,30,20,");
  EXPECT_EQ(jg->EntText[1].st, u"^@BM" + std::u16string(10000, u','));
  // The picture of 30 x 20 at the origin is the extents; the one without a size adds nothing.
  TDrawExtents ext;
  GetMinMaxZahyo(*jg, ext);
  EXPECT_EQ(ext.MinX, 0);
  EXPECT_EQ(ext.MinY, 0);
  EXPECT_EQ(ext.MaxX, 30);
  EXPECT_EQ(ext.MaxY, 20);
}

}  // namespace
}  // namespace tovrin
