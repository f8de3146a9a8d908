/*
 * Checks how the text of a drawing becomes tokens, entities and settings. The first tests split
 * single lines; the later ones feed short texts to a fresh reader and look at the drawing it
 * fills. Read passes the text as UTF-8 bytes and ReadDecodedLines passes it line by line as
 * UTF-16; RunCases holds both results to the same checks. The reader's state is copied out after
 * the last line, so a check can tell what was stored in the drawing from what was merely carried
 * to the next entity.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "data/reader_tokens.h"
#include "data/selection_reader.h"
#include "util/numeric.h"

namespace tovrin {
namespace {

// A drawing as read, with the state the reader carried past its last line.
struct ReadDrawing : TJGdata {
  // Filled after the last line, because the reader that owns the running state is gone by the time
  // the checks look at it.
  SelectionReaderState State;
};

// Reads `text` (lines separated by LF) through the whole reader, as a UTF-8 file would be.
std::unique_ptr<ReadDrawing> Read(std::u16string_view text) {
  // The drawing is made before the reader and outlives it: the reader fills it through the
  // reference, and only the drawing is returned.
  auto jg = std::make_unique<ReadDrawing>();
  SelectionReader reader(*jg);
  // The three bytes are the UTF-8 byte order mark, which goes before the text. Several tests pass
  // text without a closing LF, so ReadBytes must also take an unfinished last line.
  reader.ReadBytes("\xEF\xBB\xBF" + ToUtf8(text));
  jg->State = reader.State;
  return jg;
}

// Copies every token into a string of its own, since t ends with this function and the caller
// compares the result later.
std::vector<std::u16string> Tokens(std::u16string_view line) {
  LineTokens t;
  t.Tokenize(line);
  std::vector<std::u16string> out;
  for (int i = 0; i < t.Count(); ++i) out.emplace_back(t[i]);
  return out;
}

// The expected lists show when a token closes. In the row with a quote inside a token, the blank
// closes "a", "b" is collected, the quote is dropped and starts the tail, and from there blanks
// and further quotes are plain characters, which gives "bc", a blank, a quote and "d" as one
// token.
TEST(Tokenize, SplitsAsTheHostWritesLines) {
  using V = std::vector<std::u16string>;
  struct Case {
    const char* name;
    const char16_t* line;
    V want;
  } cases[] = {
      {"blank runs count once, leading ones ignored", u"  0  0\t\t100 0", {u"0", u"0", u"100", u"0"}},
      {"a trailing blank makes an empty last token", u"0 0 100 0 ", {u"0", u"0", u"100", u"0", u""}},
      {"the quote starts a verbatim tail and is dropped", u"ch 0 0 30 0 \"two words",
       {u"ch", u"0", u"0", u"30", u"0", u"two words"}},
      {"a quote inside a token joins the tail to it", u"a b\"c \"d", {u"a", u"bc \"d"}},
      {"= is kept and starts a verbatim tail", u"file=C:\\My Drawings\\a b.jww", {u"file=C:\\My Drawings\\a b.jww"}},
      {"control characters are dropped, tabs in the tail too", u"a\x01" u"b \"x\ty\x1Fz", {u"ab", u"xyz"}},
      {"full-width characters never separate", u"図\u3000面 ｱ ｲ", {u"図\u3000面", u"ｱ", u"ｲ"}},
      {"a line of separators is nothing", u" \t \x02 ", {}},
      {"an empty line is nothing", u"", {}},
      {"a quote alone gives one empty token", u"\"", {}},
  };
  // The row name goes into the failure message, as the tokens alone would not tell which rule
  // broke.
  for (const auto& c : cases) EXPECT_EQ(Tokens(c.line), c.want) << c.name;
}

// The line holds the numbers 0 to 409, each followed by a blank. Token 399 must read "399": the
// limit cuts off the end of the line and neither shifts nor merges what comes before it.
TEST(Tokenize, KeepsAtMost400TokensAndEndsTheLineThere) {
  std::u16string line;
  for (int k = 0; k < 410; ++k) line += IntToText(k) + u" ";
  LineTokens t;
  t.Tokenize(line);
  // Stops the test on a wrong count, before the indexes below are used.
  ASSERT_EQ(t.Count(), 400);
  EXPECT_EQ(t[399], u"399");
  EXPECT_EQ(t[400], u"");  // past the end reads as empty, never out of bounds
  EXPECT_EQ(t.Float(400), 0);
}

// One behaviour per row: a few lines, then what they must leave in the drawing.
struct LineCase {
  const char* name;
  const char16_t* text;
  // A row may also give a lambda that takes a plain TJGdata, since ReadDrawing derives from it;
  // rows that look at State need the full type.
  std::function<void(const ReadDrawing&)> check;
};

// The same text given line by line as decoded text: a line of ASCII alone is read from the file
// without decoding, so both ways must leave the same drawing.
std::unique_ptr<ReadDrawing> ReadDecodedLines(std::u16string_view text) {
  auto jg = std::make_unique<ReadDrawing>();
  SelectionReader reader(*jg);
  size_t start = 0;
  while (start < text.size()) {
    // Without a further LF, find gives npos, and min turns that into the end of the text, so the
    // last line needs no LF.
    const size_t end = std::min(text.find(u'\n', start), text.size());
    reader.ReadLine(text.substr(start, end - start));
    // Steps over the LF. For a text of 4 characters ending in LF, end is 3 and start becomes 4, so
    // the loop stops without passing on an extra empty line.
    start = end + 1;
  }
  jg->State = reader.State;
  return jg;
}

// Reads each text twice, into two separate drawings. A failed ASSERT leaves just the row's lambda,
// so the second reading and the remaining rows still run; the traces name the row and, for the
// second reading, the way it was read.
void RunCases(const std::vector<LineCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.check(*Read(c.text));
    SCOPED_TRACE("read as decoded lines");
    c.check(*ReadDecodedLines(c.text));
  }
}

// The number of tokens picks the form as much as the key does, so several rows differ by a single
// value or blank. A line that fits no form leaves nothing behind and does not stop the reading.
TEST(ReadLine, EntityForms) {
  RunCases({
      {"empty file keeps every default", u"",
       [](const ReadDrawing& jg) {
         EXPECT_EQ(jg.EntNo.Count(), 0);
         EXPECT_TRUE(jg.EntLine.empty());
         // The default font lives in the reader's state, while CurFont in the drawing stays empty
         // until a font line is read.
         EXPECT_EQ(jg.State.w_Font, u"<ＭＳ ゴシック>");
         EXPECT_TRUE(jg.CurFont.empty());
         EXPECT_EQ(jg.LGrpScale[15], 1);
       }},
      {"blank lines only", u"\n  \n\t\n",
       [](const TJGdata& jg) { EXPECT_EQ(jg.EntNo.Count(), 0); }},
      {"segment takes the line type; a trailing blank makes 5 tokens and no segment",
       u"lt47\n0 0 100 0\n0 0 100 0 \n",
       [](const TJGdata& jg) {
         ASSERT_EQ(jg.EntLine.Count(), 1);
         EXPECT_EQ(jg.EntLine[0].att.Ltp, 47);
         EXPECT_EQ(jg.EntLine[0].x2, 100);
         EXPECT_EQ(jg.EntLine[0].CrvNo, 0);
       }},
      {"defaults without attribute lines", u"1 2 3 4\n",
       [](const TJGdata& jg) {
         const TJwwEntAttr& a = jg.EntLine[0].att;
         EXPECT_EQ(a.Col, 1);
         EXPECT_EQ(a.Ltp, 1);
         EXPECT_EQ(a.Wid, 0);
         EXPECT_EQ(a.LGrp, 0);
         EXPECT_EQ(a.Lay, 0);
       }},
      {"a tab separates like a blank", u"1\t2\t3\t4\n",
       [](const TJGdata& jg) { ASSERT_EQ(jg.EntLine.Count(), 1); EXPECT_EQ(jg.EntLine[0].y2, 4); }},
      {"a malformed number reads as 0 and the line still counts", u"1 x 3 4\n",
       [](const TJGdata& jg) { ASSERT_EQ(jg.EntLine.Count(), 1); EXPECT_EQ(jg.EntLine[0].y1, 0); }},
      {"ci: 3 values circle, 7 arc, 5 nothing", u"ci 0 0 10\nci 0 0 10 0 90 1 0\nci 0 0 10 0 90\n",
       [](const TJGdata& jg) {
         ASSERT_EQ(jg.EntCirc.Count(), 1);
         EXPECT_EQ(jg.EntCirc[0].cr, 10);
         ASSERT_EQ(jg.EntArc.Count(), 1);
         EXPECT_EQ(jg.EntArc[0].ea, 90);
         EXPECT_EQ(jg.EntArc[0].he, 1);
         // Two entries for three lines: the ci line with 5 values left no trace in the reading
         // order either.
         EXPECT_EQ(jg.EntNo.Count(), 2);
       }},
      {"pt: point with 2 values, mark with 5, both in the point colour", u"pn5\npt 1 2\npt 3 4 2 45 7\n",
       [](const TJGdata& jg) {
         ASSERT_EQ(jg.EntPnt.Count(), 1);
         EXPECT_EQ(jg.EntPnt[0].att.Col, 5);
         ASSERT_EQ(jg.EntMark.Count(), 1);
         EXPECT_EQ(jg.EntMark[0].att.Col, 5);
         EXPECT_EQ(jg.EntMark[0].bai, 2);
         EXPECT_EQ(jg.EntMark[0].ang, 45);
         EXPECT_EQ(jg.EntMark[0].cod, 7);
       }},
      {"a known key with four tokens falls through to the segment form", u"pt 1 2 3\n",
       [](const TJGdata& jg) {
         ASSERT_EQ(jg.EntLine.Count(), 1);
         // All four tokens are taken as coordinates: "pt" is no number and reads as 0 for x1, then
         // 1, 2 and 3 follow, so y2 is 3.
         EXPECT_EQ(jg.EntLine[0].x1, 0);
         EXPECT_EQ(jg.EntLine[0].y2, 3);
       }},
      {"block reference keeps its name, unscaled, unturned, its definition unknown", u"BL 5 6 \"部品 A\n",
       [](const TJGdata& jg) {
         ASSERT_EQ(jg.EntBlk.Count(), 1);
         const TJwwEntBlk& b = jg.EntBlk[0];
         // The quote makes the rest of the line one token, so the blank inside the name survives
         // and the line still counts four tokens.
         EXPECT_EQ(b.nam, u"部品 A");
         EXPECT_EQ(b.py, 6);
         EXPECT_EQ(b.sx, 1);
         EXPECT_EQ(b.sy, 1);
         EXPECT_EQ(b.rot, 0);
         EXPECT_EQ(b.def, TJwwEntBlk::kUnresolved);
         EXPECT_TRUE(jg.BlockDefs.empty());
       }},
      {"curve solids and rings", u"lc10 255\nsc 1 2 3 0.5 0.1 0 6.28 2\nse 1 2 3 0.5 0.1 0 1 3\n"
                                 u"so 1 2 3 1 0 0 1 9\nsg 1 2 3 1 0 0 1 8\n",
       [](const TJGdata& jg) {
         ASSERT_EQ(jg.EntSldC.Count(), 1);
         EXPECT_EQ(jg.EntSldC[0].da, 6.28);
         // The eighth value goes to fl for sc and se, but to ri for so and sg, so the same
         // position means a different field depending on the key.
         EXPECT_EQ(jg.EntSldC[0].fl, 2);
         // Comes from the value after lc10, not from the sc line, and is still in effect for the
         // sg line at the end of the text.
         EXPECT_EQ(jg.EntSldC[0].Color, 255);
         EXPECT_EQ(jg.EntSldC[0].att.Col, 10);
         ASSERT_EQ(jg.EntSldE.Count(), 1);
         EXPECT_EQ(jg.EntSldE[0].fl, 3);
         ASSERT_EQ(jg.EntSldO.Count(), 1);
         EXPECT_EQ(jg.EntSldO[0].ri, 9);
         ASSERT_EQ(jg.EntSldG.Count(), 1);
         EXPECT_EQ(jg.EntSldG[0].ri, 8);
         EXPECT_EQ(jg.EntSldG[0].Color, 255);
       }},
      {"entity order interleaves kinds", u"0 0 1 1\nch 0 0 1 0 \"a\n2 2 3 3\n",
       [](const TJGdata& jg) {
         ASSERT_EQ(jg.EntNo.Count(), 3);
         EXPECT_EQ(jg.EntNo[0].yn, kEntLine);
         EXPECT_EQ(jg.EntNo[1].yn, kEntText);
         // no is the index within the list of its own kind, not the position in the reading order:
         // the text is second in the file but first among texts, and the last segment is number 1
         // among segments.
         EXPECT_EQ(jg.EntNo[1].no, 0);
         EXPECT_EQ(jg.EntNo[2].yn, kEntLine);
         EXPECT_EQ(jg.EntNo[2].no, 1);
       }},
  });
}

TEST(ReadLine, TextsAndDimensions) {
  RunCases({
      {"the quote keeps both words; without it only the first", u"ch 0 0 30 0 \"two words\nch 0 0 30 0 two words\n",
       [](const TJGdata& jg) {
         ASSERT_EQ(jg.EntText.Count(), 2);
         EXPECT_EQ(jg.EntText[0].st, u"two words");
         // Without the quote the line has seven tokens; the text is the sixth and the seventh is
         // left out.
         EXPECT_EQ(jg.EntText[1].st, u"two");
         EXPECT_EQ(jg.EntText[0].x2, 30);
       }},
      {"text kind from the key; size and colour from the size table", u"hcw 1 2 3 4 5 6 7 8 9 10\n"
                                                                    u"hcc 1 2 3 4 5 6 7 8 9 10\n"
                                                                    u"lc7\ncn4\ncc5\ncz 0 0 1 0 \"x\n",
       [](const TJGdata& jg) {
         // cn4 picks the fourth entry of the size table, so the width 4 comes from the hcw line
         // and the colour 4 from the hcc line. No line in this text sets heights.
         const TJwwEntText& t = jg.EntText[0];
         EXPECT_EQ(t.no, 8);
         EXPECT_EQ(t.cn, 4);
         EXPECT_EQ(t.mw, 4);
         EXPECT_EQ(t.mh, 3);  // the default height
         EXPECT_EQ(t.att.Col, 4);  // not the pen colour 7
         EXPECT_EQ(t.cc, 5);
       }},
      {"a free size number takes the free values of the last cn0 line", u"cn0 4 5 0.5 6\ncn11\nch 0 0 1 0 \"x\n",
       [](const TJGdata& jg) {
         // 11 lies past the ten table entries, so the text takes the four values of the cn0 line
         // in order: width 4, height 5, then 0.5 for md and 6 for the colour.
         const TJwwEntText& t = jg.EntText[0];
         EXPECT_EQ(t.cn, 11);
         EXPECT_EQ(t.mw, 4);
         EXPECT_EQ(t.mh, 5);
         EXPECT_EQ(t.md, 0.5);
         EXPECT_EQ(t.att.Col, 6);
         // The cn0 line came first, so the later cn11 changes the size of the text but not the
         // number kept in the drawing.
         EXPECT_EQ(jg.CurMjs, 0);
         EXPECT_EQ(jg.CurMjsC, 6);
       }},
      {"font line sets the font; the first is kept", u"cn\"$<ＭＳ 明朝>\ncn\"$Arial\nch 0 0 1 0 \"x\n",
       [](const TJGdata& jg) {
         // The drawing keeps the first font while the text takes the one last set before it, so
         // the two differ on purpose.
         EXPECT_EQ(jg.CurFont, u"<ＭＳ 明朝>");
         EXPECT_EQ(jg.EntText[0].fo, u"Arial");
       }},
      {"base point out of 0..8 becomes 0", u"cc9\nch 0 0 1 0 \"x\n",
       [](const TJGdata& jg) { EXPECT_EQ(jg.EntText[0].cc, 0); }},
      {"msg, a line, cs: one dimension and no segment", u"lt2\nmsg\n0 0 100 0\nlt3\ncs 0 5 100 0 \"100\n",
       [](const ReadDrawing& jg) {
         // While a dimension is open, a segment line goes into the dimension instead of the
         // segment list, and the cs line adds its text there too. The reading order gets one entry
         // for the whole.
         EXPECT_EQ(jg.EntLine.Count(), 0);
         EXPECT_EQ(jg.EntText.Count(), 0);
         ASSERT_EQ(jg.EntDim.Count(), 1);
         ASSERT_EQ(jg.EntNo.Count(), 1);
         EXPECT_EQ(jg.EntNo[0].yn, kEntDim);
         const TJwwEntDim& d = jg.EntDim[0];
         EXPECT_EQ(d.lin.x2, 100);
         EXPECT_EQ(d.lin.att.Ltp, 2);  // in effect when its line was read
         EXPECT_EQ(d.att.Ltp, 3);
         EXPECT_EQ(d.txt.att.Ltp, 3);
         EXPECT_EQ(d.txt.no, 2);
         EXPECT_EQ(d.txt.st, u"100");
         EXPECT_EQ(d.txt.y1, 5);
         // The cs line closes the dimension; otherwise the next segment would be swallowed as
         // well.
         EXPECT_FALSE(jg.State.w_DimFl);
       }},
      {"msg then ch gives a plain text and ends the dimension", u"msg\nch 0 0 1 0 \"a\n0 0 1 0\ncs 0 0 1 0 \"b\n",
       [](const TJGdata& jg) {
         // The ch line closes what msg opened, so the segment after it is an ordinary one, and cs
         // finds no open dimension and becomes a plain text of kind 2.
         EXPECT_EQ(jg.EntDim.Count(), 0);
         EXPECT_EQ(jg.EntText.Count(), 2);
         EXPECT_EQ(jg.EntLine.Count(), 1);
         EXPECT_EQ(jg.EntText[1].no, 2);
       }},
      {"a dimension without its line takes the default line", u"msg\ncs 0 0 1 0 \"b\n",
       [](const TJGdata& jg) {
         ASSERT_EQ(jg.EntDim.Count(), 1);
         EXPECT_EQ(jg.EntDim[0].lin.x2, 1);
         EXPECT_EQ(jg.EntDim[0].lin.att.Col, 1);
       }},
  });
}

TEST(ReadLine, CarriedStateAndResets) {
  RunCases({
      {"pl shares one polyline number until an attribute line", u"pl\n0 0 1 0\n1 0 1 1\n1 1 0 0\nlc3\n0 0 2 2\npl\n5 5 6 6\n",
       [](const TJGdata& jg) {
         ASSERT_EQ(jg.EntLine.Count(), 5);
         // The first pl gives number 1 to the three segments after it. The lc3 line ends the run,
         // so the fourth segment has 0, and the second pl goes on with 2 instead of using 1 again.
         EXPECT_EQ(jg.EntLine[0].CrvNo, 1);
         EXPECT_EQ(jg.EntLine[2].CrvNo, 1);
         EXPECT_EQ(jg.EntLine[3].CrvNo, 0);
         EXPECT_EQ(jg.EntLine[4].CrvNo, 2);
       }},
      {"z lines set attribute bits once, the next entity takes them", u"z1\nz1\nz5\n0 0 1 1\n0 0 1 1\n",
       [](const TJGdata& jg) {
         // z1 stands for 1 and z5 for 16, together 17. The repeated z1 adds nothing, as the bits
         // are combined and not summed. The first segment uses them up, so the second has 0.
         EXPECT_EQ(jg.EntLine[0].att.Attr, 17);
         EXPECT_EQ(jg.EntLine[1].att.Attr, 0);
       }},
      {"hhp numbers the next entity only", u"hhp12\nci 0 0 1\nci 0 0 2\nhhp7ln\n0 0 1 1\nhhp3ci\nhhp\npt 0 0\n",
       [](const TJGdata& jg) {
         EXPECT_EQ(jg.EntCirc[0].att.IPNo, 12);
         EXPECT_EQ(jg.EntCirc[1].att.IPNo, 0);
         // The digits are read up to the first letter, so the "ln" after the 7 does no harm.
         EXPECT_EQ(jg.EntLine[0].att.IPNo, 7);
         // The bare hhp replaces the waiting 3 with 0 before any entity could take it.
         EXPECT_EQ(jg.EntPnt[0].att.IPNo, 0);
       }},
      {"layer group and layer keys carry one hex digit; others give 0",
       u"lgA 1\nlyF 3\n0 0 1 1\nlgZ\nly\n0 0 1 1\n",
       [](const TJGdata& jg) {
         EXPECT_EQ(jg.EntLine[0].att.LGrp, 10);
         EXPECT_EQ(jg.EntLine[0].att.Lay, 15);
         EXPECT_EQ(jg.LGrpStat[10], 1);
         // The digit in the key picks the layer and the value is its status. Layers are stored
         // flat, 16 to a group: group A is 10 and layer F is 15, so the index is 10 * 16 + 15 =
         // 175.
         EXPECT_EQ(jg.LayStat[10 * 16 + 15], 3);
         EXPECT_EQ(jg.EntLine[1].att.LGrp, 0);
         EXPECT_EQ(jg.EntLine[1].att.Lay, 0);
         // The later lgZ and ly lines put the second segment on 0 and 0, but the drawing keeps the
         // first group and layer it was given.
         EXPECT_EQ(jg.CurLGrp, 10);
         EXPECT_EQ(jg.CurLay, 15);
       }},
      {"first values are kept, later ones only carried", u"lg2\nlc3\nlt4\nlw5\ncn6\nlg1\nlc7\nlt8\nlw9\ncn2\n0 0 1 1\n",
       [](const TJGdata& jg) {
         // Each key appears twice: the drawing holds on to the first value, and the segment, read
         // after both, takes the second.
         EXPECT_EQ(jg.CurLGrp, 2);
         EXPECT_EQ(jg.CurCol, 3);
         EXPECT_EQ(jg.CurLtp, 4);
         EXPECT_EQ(jg.CurWid, 5);
         EXPECT_EQ(jg.CurMjs, 6);
         EXPECT_TRUE(jg.WidF);
         const TJwwEntAttr& a = jg.EntLine[0].att;
         EXPECT_EQ(a.LGrp, 1);
         EXPECT_EQ(a.Col, 7);
         EXPECT_EQ(a.Ltp, 8);
         EXPECT_EQ(a.Wid, 9);
       }},
      {"a malformed line type gives 0", u"ltx\n0 0 1 1\n",
       [](const TJGdata& jg) { EXPECT_EQ(jg.EntLine[0].att.Ltp, 0); }},
      {"colour 10 sets the solid colour, other colours do not", u"lc10 255\nsl 0 0 1 1\nlc2 99\nsl 0 0 1 1\n",
       [](const TJGdata& jg) {
         ASSERT_EQ(jg.EntSld2.Count(), 2);
         EXPECT_EQ(jg.EntSld2[0].Color, 255);
         // lc2 99 changes the pen colour to 2, but its value 99 is not taken, so 255 from the lc10
         // line still applies.
         EXPECT_EQ(jg.EntSld2[1].Color, 255);
         EXPECT_EQ(jg.EntSld2[1].att.Col, 2);
       }},
      {"layer names: rest of the key and the values", u"lg3\nlgn外構 図\nly4\nlynA B\n",
       [](const TJGdata& jg) {
         // These lines have no quote, so the name is split at the blank and must be joined again
         // from the key's rest and the later tokens. It goes to the group and layer last selected,
         // here 3 and 4, which is index 52.
         EXPECT_EQ(jg.LGrpName[3], u"外構 図");
         EXPECT_EQ(jg.LayName[3 * 16 + 4], u"A B");
       }},
  });
}

TEST(ReadLine, FileSettings) {
  RunCases({
      {"file= keeps blanks", u"file=C:\\図面 集\\plan a.jww\n",
       [](const TJGdata& jg) { EXPECT_EQ(jg.ZumenFile, u"C:\\図面 集\\plan a.jww"); }},
      {"file= anywhere in the key, also after a quote, never in a value",
       u"xfile=C:\\a b.jww\n\"file=D:\\c.jww\nlc2 file=E:\\d.jww\n",
       [](const ReadDrawing& jg) {
         // A later file= line replaces an earlier one, unlike the first-value rule for colours and
         // line types. The third line has the key lc2, so its file= does not count.
         EXPECT_EQ(jg.ZumenFile, u"D:\\c.jww");
         EXPECT_EQ(jg.State.w_Col, 2) << "a value holding file= leaves the line's own form";
       }},
      {"file= in a key of ASCII alone and of Japanese text read alike",
       u"lgn図 file=x\nhk 1\nfile=\n",
       [](const TJGdata& jg) {
         // Only the first token is the key, and here it ends before the blank; file=x is therefore
         // part of the name, which goes to group 0 as no lg line came before.
         EXPECT_EQ(jg.LGrpName[0], u"図 file=x");
         EXPECT_EQ(jg.ZumenFile, u"");
       }},
      {"scales need all 16 values", u"hs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 1e+06\nhs 9 9\n",
       [](const TJGdata& jg) {
         // The second hs line has 2 values and is skipped as a whole; if it were taken in part,
         // this would read 9.
         EXPECT_EQ(jg.LGrpScale[0], 1);
         EXPECT_EQ(jg.LGrpScale[15], 1e6);
       }},
      {"paper size, paper coordinates, area, axis angle", u"hzs 420 297\nbz\nhn 1 2 3 4\nhk 30\n",
       [](const TJGdata& jg) {
         EXPECT_EQ(jg.ZumenXsize, 420);
         EXPECT_EQ(jg.ZumenYsize, 297);
         // bz has no values; the line itself switches the flag on.
         EXPECT_TRUE(jg.Zusun);
         EXPECT_EQ(jg.AreaY2, 4);
         EXPECT_EQ(jg.Jikukaku, 30);
       }},
      {"text size table in the host's wide columns", u"hcd 0 0 0.5 0.5 0.5 1 1 1 1 1\nhcc      1      1      2      2      3      3      4      4      5      2\n",
       [](const TJGdata& jg) {
         EXPECT_EQ(jg.Mojisyu[3].D, 0.5);
         // Entries are numbered from 1, so the tenth value lands in entry 10. The wide runs of
         // blanks must count as one separator each, or the values would land elsewhere.
         EXPECT_EQ(jg.Mojisyu[10].C, 2);
         EXPECT_EQ(jg.Mojisyu[9].C, 5);
       }},
      {"hrgb with too few values is ignored", u"hrgb 1 2 3 4 5 6 7\n",
       [](const TJGdata& jg) { EXPECT_EQ(jg.RGBN, 0); }},
  });
}

// Gives 360 values, 4 more than are kept. Value k lands at index k - 1, so the last one kept is
// 356 at index 355, and RGBN counts the stored values, not the given ones.
TEST(ReadLine, HrgbKeepsAtMost356Values) {
  std::u16string line = u"hrgb";
  for (int k = 1; k <= 360; ++k) line += u" " + IntToText(k);
  const auto jg = Read(line);
  EXPECT_EQ(jg->RGBN, 356);
  EXPECT_EQ(jg->RGB[0], 1);
  EXPECT_EQ(jg->RGB[355], 356);
}

// The key carries a number from 1 to 99 and an optional suffix that sets sta: nothing 0, "-" 1,
// "ln" 2, "ci" 3, "ch" 4. A number outside that range, a key without one or a missing coordinate
// stores nothing.
TEST(ReadLine, IndicatedPoints) {
  struct Case {
    const char16_t* line;
    int k;  // 0: nothing stored
    int32_t sta;
  } cases[] = {
      {u"hp1 10 20", 1, 0},    {u"hp1-  10 20", 1, 1}, {u"hp2ln 10 20", 2, 2}, {u"hp12ci 10 20", 12, 3},
      {u"hp3ch 10 20", 3, 4},  {u"hp99 10 20", 99, 0}, {u"hp100 10 20", 0, 0}, {u"hp0 10 20", 0, 0},
      {u"hp- 10 20", 0, 0},    {u"hp5 10", 0, 0},      {u"hpx 10 20", 0, 0},
  };
  for (const auto& c : cases) {
    const auto jg = Read(c.line);
    SCOPED_TRACE(ToUtf8(c.line));
    if (c.k == 0) {
      EXPECT_EQ(jg->IPointN, 0);
      continue;
    }
    EXPECT_EQ(jg->IPointN, 1);
    // A point sits at the index equal to its own number, so IPoints has to reach index 99 and
    // entry 0 stays unused.
    const TJwwIndPoint& p = jg->IPoints[static_cast<size_t>(c.k)];
    EXPECT_TRUE(p.flg);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 20);
    EXPECT_EQ(p.sta, c.sta);
  }
  // A repeated number overwrites and still counts.
  const auto jg = Read(u"hp1 1 1\nhp1 2 2\n");
  // IPointN counts the accepted lines, so it can exceed the number of distinct points: here it is
  // 2 with a single point stored.
  EXPECT_EQ(jg->IPointN, 2);
  EXPECT_EQ(jg->IPoints[1].x, 2);
}

// Points that coincide are dropped, and the solid becomes the kind that fits what is left. With P3
// equal to P1 in "sl 0 0 5 0 0 0 5 5", P1, P2 and P4 remain and make a three-point solid. Two,
// three and four points need 5, 7 and 9 tokens.
TEST(ReadLine, SolidReductions) {
  struct Case {
    const char* name;
    const char16_t* line;
    // The expected entity kind, or 0 when the line must store nothing.
    int kind;
    std::vector<double> points;  // x1 y1 x2 y2 ... of the stored solid
  } cases[] = {
      {"2 points", u"sl 0 0 5 5", kEntSld2, {0, 0, 5, 5}},
      {"3: P1=P2", u"sl 0 0 0 0 5 5", kEntSld2, {0, 0, 5, 5}},
      {"3: P2=P3", u"sl 0 0 5 5 5 5", kEntSld2, {0, 0, 5, 5}},
      {"3: within 1e-12 counts as equal", u"sl 0 0 1e-13 0 5 5", kEntSld2, {0, 0, 5, 5}},
      {"3: distinct", u"sl 0 0 5 0 5 5", kEntSld3, {0, 0, 5, 0, 5, 5}},
      {"4: P1=P2=P3", u"sl 1 1 1 1 1 1 5 5", kEntSld2, {1, 1, 5, 5}},
      {"4: P2=P3=P4", u"sl 1 1 5 5 5 5 5 5", kEntSld2, {1, 1, 5, 5}},
      {"4: P1=P2 and P3=P4", u"sl 1 1 1 1 5 5 5 5", kEntSld2, {1, 1, 5, 5}},
      {"4: P4=P1", u"sl 0 0 5 0 5 5 0 0", kEntSld3, {0, 0, 5, 0, 5, 5}},
      {"4: P4=P2", u"sl 0 0 5 0 5 5 5 0", kEntSld3, {0, 0, 5, 0, 5, 5}},
      {"4: P2=P3 keeps P4", u"sl 0 0 5 0 5 0 5 5", kEntSld3, {0, 0, 5, 0, 5, 5}},
      {"4: P3=P1 keeps P4", u"sl 0 0 5 0 0 0 5 5", kEntSld3, {0, 0, 5, 0, 5, 5}},
      {"4: P1=P2 alone", u"sl 0 0 0 0 5 0 5 5", kEntSld3, {0, 0, 5, 0, 5, 5}},
      {"4: distinct", u"sl 0 0 5 0 5 5 0 5", kEntSld4, {0, 0, 5, 0, 5, 5, 0, 5}},
      {"6 or 8 tokens are nothing", u"sl 0 0 5 0 5", 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto jg = Read(c.line);
    if (c.kind == 0) {
      EXPECT_EQ(jg->EntNo.Count(), 0);
      continue;
    }
    // Both ASSERTs guard the code below, which reads element 0 of the list that the expected kind
    // names.
    ASSERT_EQ(jg->EntNo.Count(), 1);
    ASSERT_EQ(jg->EntNo[0].yn, c.kind);
    std::vector<double> got;
    if (c.kind == kEntSld2) {
      const auto& s = jg->EntSld2[0];
      got = {s.x1, s.y1, s.x2, s.y2};
    } else if (c.kind == kEntSld3) {
      const auto& s = jg->EntSld3[0];
      got = {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3};
    } else {
      const auto& s = jg->EntSld4[0];
      got = {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4};
    }
    // Compares exactly, without a tolerance. In the 1e-13 row this also proves that P1 is the one
    // kept of the two equal points, since P2 would give 1e-13 instead of 0.
    EXPECT_EQ(got, c.points);
  }
}

// Line by line past a block of records: each list and the reading order stay in step.
TEST(ReadLine, ManyLinesOneByOne) {
  std::u16string text;
  // Each segment carries its own number in y2, so a lost, doubled or swapped record shows up as a
  // wrong value and not just as a wrong count.
  for (int k = 0; k < 1025; ++k) text += u"0 0 1 " + IntToText(k) + u"\n";
  const auto jg = ReadDecodedLines(text);
  ASSERT_EQ(jg->EntLine.Count(), 1025);
  ASSERT_EQ(jg->EntNo.Count(), 1025);
  EXPECT_EQ(jg->EntLine[1024].y2, 1024);
  EXPECT_EQ(jg->EntNo[1024].no, 1024);
  EXPECT_EQ(jg->EntNo[1024].yn, kEntLine);
}

}  // namespace
}  // namespace tovrin
