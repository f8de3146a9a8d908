/*
 * Runs ReadJwwDrawing over drawings held in memory and checks the JwwDrawing it fills: top-level
 * records, definitions, resolved references, and where and why the reading stopped. The bytes come
 * from saved samples or from JwwWriter, whose calls must follow the order of the file: a count and
 * that many entities, a count of definitions, each with its own count and entities, then End. A
 * failed reading is judged by Complete, Reason and StoppedAt, so the part already read can be
 * checked as well.
 */
#include "data/jww/jww_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "data/entity_kinds.h"
#include "data/tally.h"
#include "jww_fixtures.h"
#include "jww_writer.h"
#include "../../test_files.h"

namespace tovrin::jww {
namespace {

using testing::JwwAtt;
using testing::JwwHeaderValues;
using testing::JwwWriter;

constexpr double kPi = std::numbers::pi;

using testing::CountsOf;

// Starts from a fresh JwwDrawing, so the default memory budget applies; a test that needs another
// budget has to call ReadJwwDrawing itself. Callers pass temporaries, so the result must own what
// it keeps of the bytes.
JwwDrawing Read(const std::string& bytes) {
  JwwDrawing d;
  ReadJwwDrawing(bytes, d);
  return d;
}

// The drawings Jw_cad saved itself: each is read to its last byte, with these records at the top
// level and in each definition (name, composite-figure kind, records).
TEST(JwwReader, EverySampleIsReadToItsLastByte) {
  struct Def {
    const char16_t* name;
    // The number after the composite-figure suffix of the stored name; the name above is expected
    // without that suffix.
    int32_t kind;
    const char* counts;
  };
  struct Case {
    const char* file;
    uint32_t version;
    const char* top;
    std::vector<Def> defs;
  };
  const Case cases[] = {
      {"Test1.jww", 600, "EntLine=1642 EntArc=4 EntText=36 EntPnt=4", {}},
      {"Test2.jww", 600, "EntLine=38 EntArc=4 EntText=23 EntPnt=6", {}},
      {"Test3.jww", 600, "EntLine=104 EntCirc=1 EntArc=5 EntText=56 EntPnt=33", {}},
      {"Test4.jww", 600, "EntLine=72 EntArc=1 EntText=21 EntPnt=18", {}},
      {"block_regressions__2blocks.jww", 700, "EntBlk=2",
       {{u"2lines", 4, "EntLine=2"}, {u"2circles", 4, "EntCirc=2"}}},
      {"block_regressions__copy-block.jww", 700, "EntBlk=1", {{u"copy-block", 4, "EntLine=8"}}},
      {"block_regressions__non_block.jww", 700, "EntLine=4 EntCirc=2", {}},
      {"block_regressions__out1_in2.jww", 700, "EntLine=1 EntBlk=1", {{u"2lines", 4, "EntLine=2"}}},
      {"サンプル.jww", 600, "EntLine=592 EntCirc=8 EntArc=56 EntText=20 EntPnt=19", {}},
      {"敷地図.jww", 600, "EntLine=9", {}},
      {"木造平面例.jww", 600, "EntLine=751 EntCirc=3 EntArc=17 EntText=9", {}},
  };
  const std::filesystem::path dir(TOVRIN_JWW_SAMPLES);
  // A missing samples folder is reported here by its path, once, before any drawing is tried.
  ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
  for (const Case& c : cases) {
    // The names in the table are UTF-8, some of them Japanese. A path built from plain char would
    // be read in the system's narrow encoding on Windows, so the bytes are handed over as char8_t.
    const std::string bytes = testing::Slurp(dir / std::filesystem::path(std::u8string(
                                                       reinterpret_cast<const char8_t*>(c.file))));
    ASSERT_FALSE(bytes.empty()) << c.file;
    const JwwDrawing d = Read(bytes);
    EXPECT_TRUE(d.Complete) << c.file << ": " << std::string(d.Reason.begin(), d.Reason.end());
    // Complete alone would not show bytes left over at the end of the file, so the stopping place
    // is compared with the size.
    EXPECT_EQ(d.StoppedAt, bytes.size()) << c.file;
    EXPECT_EQ(d.Header.Version, c.version) << c.file;
    EXPECT_EQ(CountsOf(d.Top), c.top) << c.file;
    // The samples of version 700 carry six of these texts and those of version 600 carry none.
    EXPECT_EQ(d.SettingTexts, c.version >= 700 ? 6u : 0u) << c.file;
    ASSERT_EQ(d.Defs.size(), c.defs.size()) << c.file;
    for (size_t i = 0; i < c.defs.size(); ++i) {
      EXPECT_EQ(d.Defs[i].Name, c.defs[i].name) << c.file;
      EXPECT_EQ(d.Defs[i].FigureKind, c.defs[i].kind) << c.file;
      EXPECT_EQ(CountsOf(d.Defs[i].Records), c.defs[i].counts) << c.file;
    }
    // A reference whose definition was not found has a negative def.
    for (const auto& e : d.Top.EntBlk) EXPECT_GE(e.def, 0) << c.file;
  }
}

// Coordinates at real size: the sample drawings hold paper millimetres, which fit their sheets.
TEST(JwwReader, SampleCoordinatesAreRealSize) {
  const std::filesystem::path dir(TOVRIN_JWW_SAMPLES);
  const JwwDrawing d = Read(testing::Slurp(dir / "Test1.jww"));  // A2 at 1:100 in group 0
  ASSERT_EQ(d.Header.Groups[0].Scale, 100);
  // The largest distance of a line end from x = 0. It must fall between 14,850 and 29,700:
  // coordinates left in paper millimetres would stay far below that range, and a scale applied
  // twice would land far above it.
  double maxX = 0;
  for (const auto& e : d.Top.EntLine) {
    // Other layer groups may have other scales, so only lines of group 0 can be held against the
    // 1:100 sheet.
    if (e.att.LGrp == 0) maxX = std::max({maxX, std::fabs(e.x1), std::fabs(e.x2)});
  }
  EXPECT_GT(maxX, 297 * 50.0);   // beyond half the sheet if it were paper
  EXPECT_LT(maxX, 297 * 100.0);  // within half the sheet at 1:100
}

// One drawing with every entity class, in layer group 1 at 1:50.
std::string EveryClass(uint32_t version) {
  JwwHeaderValues v;
  v.version = version;
  // Only group 1 is scaled, and the entities below are put in it, so each paper length must come
  // back multiplied by 50.
  v.scales[1] = 50;
  JwwWriter w(v);
  JwwAtt a;
  a.group = 1;
  a.layer = 3;
  a.color = 5;
  // User types are stored 30 above their number: 47 is type 17, 52 is type 22 and 62 is type 32.
  a.style = 47;  // SXF user line type 17
  a.curve = 9;
  // Must equal the number of entities written before the definitions: one line, four arcs, two
  // points, a text, a dimension, six solids and a reference. Were it one too low, the last entity
  // would be read where the count of definitions belongs.
  w.Count(16);
  w.Line(a, 1, 2, 3, 4);
  w.Arc(a, 10, 20, 2, 0, 2 * kPi, 0, 1, true);          // circle
  // The second angle is a sweep and not an end: starting at a quarter turn and sweeping another
  // quarter, the arc runs from 90 to 180 degrees.
  w.Arc(a, 10, 20, 2, kPi / 2, kPi / 2, 0, 1, false);   // arc
  w.Arc(a, 10, 20, 2, 0, 2 * kPi, kPi / 6, 0.5, true);  // ellipse
  w.Arc(a, 10, 20, 2, 0, kPi, 0, 0.5, false);           // elliptic arc
  JwwAtt p = a;
  p.style = 1;
  w.Point(p, 5, 6);
  // Style 100 turns the point into a mark, and the three further arguments come back in the
  // EntMark record.
  p.style = 100;
  w.Point(p, 7, 8, 3, kPi, 2);
  JwwAtt t = a;
  t.style = 0;
  t.flag = 0x0020;  // vertical
  // The sum is 30004, of which only the 4 may remain in cn; the ten-thousands have to be separated
  // from it.
  w.Text(t, 1, 1, 1, 11, 20000 + 10000 + 4, u"ＭＳ 明朝", u"縦書き");
  JwwAtt dl = a;
  // The dimension's line gets its own style, 52, so that a mix-up with the style 47 of its text
  // would show.
  dl.style = 52;
  w.Dimension(a, dl, 0, 0, 100, 0, u"5,000");
  JwwAtt s = a;
  s.style = 1;
  s.color = 10;
  w.Solid(s, {0, 0, 0, 10, 10, 0, 10, 10}, 0x0000FF);  // 1st, 4th, 2nd, 3rd corner
  s.color = 3;
  w.Solid(s, {0, 0, 0, 0, 5, 5, 5, 5});                // corners 2 = 3 and 4 = 1: a triangle
  s.style = 101;
  // From style 101 on, the eight values are no longer four corners but describe a round solid, and
  // the style picks the record: 101 fills EntSldC, 111 EntSldE, 105 EntSldO and 106 EntSldG.
  w.Solid(s, {1, 2, 3, 0.5, 0.1, 0.2, kPi, 5});
  s.style = 111;
  w.Solid(s, {1, 2, 3, 1, 0, 0, 2 * kPi, 100});
  s.style = 105;
  w.Solid(s, {1, 2, 3, 1, 0, 0, kPi, 2});
  s.style = 106;
  w.Solid(s, {1, 2, 3, 1, 0, 0, kPi, 1});
  // The 7 is the number that the definition below is written with, not a position in the list of
  // definitions.
  w.Reference(a, 30, 40, 2, -1, kPi / 2, 7);
  w.Count(1);
  w.Definition(7, u"窓@@SfigorgFlag@@3");
  w.Count(0);
  w.End();
  return w.bytes;
}

TEST(JwwReader, EveryEntityClassFillsItsRecord) {
  for (uint32_t version : {600u, 700u}) {
    const std::string bytes = EveryClass(version);
    const JwwDrawing d = Read(bytes);
    ASSERT_TRUE(d.Complete) << version << std::string(d.Reason.begin(), d.Reason.end());
    ASSERT_EQ(d.StoppedAt, bytes.size());
    const TJwwRecords& r = d.Top;
    // Of the four arcs written only the full, round one becomes an EntCirc; the tilted ellipse is
    // full too but stays among the arcs. The six solids spread over six different kinds.
    EXPECT_EQ(CountsOf(r),
              "EntLine=1 EntCirc=1 EntArc=3 EntText=1 EntPnt=1 EntMark=1 EntDim=1 EntBlk=1 EntSld3=1 EntSld4=1 "
              "EntSldC=1 EntSldE=1 EntSldO=1 EntSldG=1");
    const TJwwEntLine& l = r.EntLine[0];
    EXPECT_EQ((std::vector<double>{l.x1, l.y1, l.x2, l.y2}), (std::vector<double>{50, 100, 150, 200}));
    EXPECT_EQ(l.att.LGrp, 1);
    EXPECT_EQ(l.att.Lay, 3);
    EXPECT_EQ(l.att.Col, 5);
    EXPECT_EQ(l.att.Ltp, 47);
    EXPECT_EQ(l.CrvNo, 9);
    EXPECT_EQ(r.EntCirc[0].cr, 100);
    EXPECT_EQ(r.EntCirc[0].cx, 500);
    // The arcs are told apart as the tally tells a selection's apart.
    EXPECT_EQ(TallyColumnOfArc(r.EntArc[0]), kTallyArc);
    // Angles of arcs are turned from radians into degrees, which is not exact in floating point,
    // hence the tolerance.
    EXPECT_NEAR(r.EntArc[0].sa, 90, 1e-9);
    EXPECT_NEAR(r.EntArc[0].ea, 180, 1e-9);
    EXPECT_EQ(TallyColumnOfArc(r.EntArc[1]), kTallyEllipse);
    EXPECT_NEAR(r.EntArc[1].ka, 30, 1e-9);
    EXPECT_EQ(TallyColumnOfArc(r.EntArc[2]), kTallyEllipticArc);
    EXPECT_EQ(r.EntArc[2].he, 0.5);
    EXPECT_EQ(r.EntPnt[0].px, 250);
    const TJwwEntMark& m = r.EntMark[0];
    EXPECT_EQ(m.cod, 3);
    EXPECT_NEAR(m.ang, 180, 1e-9);
    // Stays 2: the layer group's scale moves the mark to 350 but does not enlarge this value.
    EXPECT_EQ(m.bai, 2);
    EXPECT_EQ(m.px, 350);
    const TJwwEntText& t = r.EntText[0];
    EXPECT_EQ(t.no, 1);
    EXPECT_EQ(t.cn, 4);
    EXPECT_EQ(t.x1, 50);
    // The text was written from (1, 1) to (1, 11), so the difference is 0 across and 10 up, and 10
    // times 50 gives 500.
    EXPECT_EQ(t.x2, 0);
    EXPECT_EQ(t.y2, 500);  // the baseline vector, at real size
    EXPECT_EQ(t.mh, 3.5);  // text sizes stay on paper
    EXPECT_EQ(t.att.Col, 5);
    // Japanese strings are compared from version 700 only. In the older form they do not survive
    // the test writer, as the question mark expected below for the definition's name shows.
    if (version >= 700) {
      EXPECT_EQ(t.st, u"縦書き");
      EXPECT_EQ(t.fo, u"ＭＳ 明朝!/");
    }
    const TJwwEntDim& dim = r.EntDim[0];
    EXPECT_EQ(dim.lin.att.Ltp, 52);
    EXPECT_EQ(dim.lin.x2, 5000);
    EXPECT_EQ(dim.txt.no, 2);
    EXPECT_EQ(dim.txt.st, u"5,000");
    const TJwwEntSld4& s4 = r.EntSld4[0];
    EXPECT_EQ(s4.Color, 0x0000FF);
    EXPECT_EQ(s4.att.Col, 10);
    // The written pairs (0,0), (0,10), (10,0), (10,10) are corners 1, 4, 2 and 3. Put in that
    // order and multiplied by 50 they run around the square; left in file order they would cross
    // it.
    EXPECT_EQ((std::vector<double>{s4.x1, s4.y1, s4.x2, s4.y2, s4.x3, s4.y3, s4.x4, s4.y4}),
              (std::vector<double>{0, 0, 500, 0, 500, 500, 0, 500}));
    EXPECT_EQ(r.EntSld3[0].x2, 250);
    EXPECT_EQ(r.EntSldC[0].fl, 5);
    EXPECT_EQ(r.EntSldC[0].cr, 150);
    EXPECT_EQ(r.EntSldC[0].he, 0.5);
    // Unlike the angles of arcs, those of solids stay in radians as written, so they are compared
    // exactly.
    EXPECT_EQ(r.EntSldC[0].ka, 0.1);
    EXPECT_EQ(r.EntSldC[0].sa, 0.2);
    EXPECT_EQ(r.EntSldC[0].da, kPi);
    // The last value of the solid is scaled for some kinds only: 100 stays 100 here and 5 stayed 5
    // above, while the 2 and the 1 below become 100 and 50.
    EXPECT_EQ(r.EntSldE[0].fl, 100);
    EXPECT_EQ(r.EntSldO[0].ri, 100);
    EXPECT_EQ(r.EntSldG[0].ri, 50);
    const TJwwEntBlk& b = r.EntBlk[0];
    EXPECT_EQ(b.px, 1500);
    EXPECT_EQ(b.sx, 2);
    EXPECT_EQ(b.sy, -1);
    EXPECT_EQ(b.rot, kPi / 2);
    // Number 7 has been resolved to position 0 in Defs.
    EXPECT_EQ(b.def, 0);
    ASSERT_EQ(d.Defs.size(), 1u);
    EXPECT_EQ(d.Defs[0].Name, version >= 700 ? u"窓" : u"?");
    // The reference carries the definition's name with the suffix already taken off.
    EXPECT_EQ(b.nam, d.Defs[0].Name);
    EXPECT_EQ(d.Defs[0].FigureKind, 3);
  }
}

// The fields each version gate of the entities adds: the pen width from 3.51, marks from 2.52, the
// SXF members of dimensions from 4.20.
TEST(JwwReader, EveryVersionGateOfTheEntities) {
  // Each gate is tried from both sides: 251 and 252, 350 and 351, 419 and 420.
  for (uint32_t version : {230u, 251u, 252u, 350u, 351u, 419u, 420u, 600u, 700u}) {
    JwwHeaderValues v;
    v.version = version;
    JwwWriter w(v);
    JwwAtt a;
    a.style = 50;
    a.width = 7;
    w.Count(3);
    w.Line(a, 1, 2, 3, 4);
    JwwAtt m;
    // Before 2.52 there are no marks, so the same point is written with the style of a plain one
    // and must be counted in EntPnt.
    m.style = version >= 252 ? 100 : 1;
    w.Point(m, 1, 1, 2, 0, 1);
    w.Dimension(a, a, 0, 0, 10, 0, u"10");
    w.Count(0);
    w.End();
    const JwwDrawing d = Read(w.bytes);
    ASSERT_TRUE(d.Complete) << version << ": " << std::string(d.Reason.begin(), d.Reason.end());
    EXPECT_EQ(d.StoppedAt, w.bytes.size()) << version;
    EXPECT_EQ(d.Top.EntLine[0].att.Wid, version >= 351 ? 7 : 0) << version;
    // The coordinates follow the attributes, so a pen width read where none was written, or left
    // unread, would shift this value.
    EXPECT_EQ(d.Top.EntLine[0].y2, 4) << version;
    EXPECT_EQ(d.Top.EntMark.Count(), version >= 252 ? 1 : 0) << version;
    EXPECT_EQ(d.Top.EntPnt.Count(), version >= 252 ? 0 : 1) << version;
    ASSERT_EQ(d.Top.EntDim.Count(), 1) << version;
    EXPECT_EQ(d.Top.EntDim[0].lin.att.Ltp, 50) << version;
  }
}

// SXF user line types inside definitions, a definition referenced from another, and the
// references' definitions found by number whatever order the definitions come in.
TEST(JwwReader, NestedDefinitionsKeepTheirUserLineTypes) {
  JwwWriter w;
  JwwAtt a;
  w.Count(2);
  // The references come before the definitions in the file and name them by number. The
  // definitions follow as 10 and then 20, so number 20 has to resolve to position 1 and number 10
  // to position 0.
  w.Reference(a, 0, 0, 1, 1, 0, 20);
  w.Reference(a, 100, 0, 1, 1, 0, 10);
  w.Count(2);
  w.Definition(10, u"inner");
  w.Count(2);
  a.style = 62;  // user type 32
  w.Line(a, 0, 0, 1, 0);
  a.style = 47;
  w.Arc(a, 0, 0, 1, 0, 2 * kPi, 0, 1, true);
  w.Definition(20, u"outer@@SfigorgFlag@@1");
  w.Count(2);
  a.style = 55;
  w.Line(a, 0, 0, 0, 1);
  w.Reference(JwwAtt{}, 5, 5, 1, 1, 0, 10);
  w.End();
  const JwwDrawing d = Read(w.bytes);
  ASSERT_TRUE(d.Complete) << std::string(d.Reason.begin(), d.Reason.end());
  ASSERT_EQ(d.Defs.size(), 2u);
  EXPECT_EQ(d.Top.EntBlk[0].def, 1);
  EXPECT_EQ(d.Top.EntBlk[0].nam, u"outer");
  EXPECT_EQ(d.Top.EntBlk[1].def, 0);
  EXPECT_EQ(d.Defs[1].FigureKind, 1);
  // A name without the suffix gets the constant for no kind, which keeps it apart from a
  // definition that has one.
  EXPECT_EQ(d.Defs[0].FigureKind, TBlockDef::kNoFigureKind);
  EXPECT_EQ(d.Defs[1].Records.EntBlk[0].def, 0);
  EXPECT_EQ(d.Defs[0].Records.EntLine[0].att.Ltp, 62);
  EXPECT_EQ(d.Defs[0].Records.EntCirc[0].att.Ltp, 47);
  EXPECT_EQ(d.Defs[1].Records.EntLine[0].att.Ltp, 55);
  EXPECT_TRUE(d.CyclicDefs.empty());
}

// A definition that leads back to itself is said, and the reference that closes the loop names no
// definition, so that following definitions always ends.
TEST(JwwReader, SelfReferencingDefinitionsAreCut) {
  struct Case {
    const char* name;
    std::vector<std::vector<uint32_t>> refs;  // per definition (numbers 1, 2, ...), what it references
    std::vector<int32_t> cyclic;
  };
  // Only definitions that lie on a loop are listed. In "a chain into a loop" 1 leads to 2, 2 to 3
  // and 3 to itself, so position 2 alone is cyclic. In "shared, no loop" number 3 is reached along
  // two ways, which is no loop and must leave the drawing complete.
  const Case cases[] = {
      {"itself", {{1}}, {0}},
      {"through another", {{2}, {1}}, {0, 1}},
      {"through two, beside a plain one", {{2}, {3}, {1}, {}}, {0, 1, 2}},
      {"a chain into a loop", {{2}, {3}, {3}}, {2}},
      {"shared, no loop", {{2, 3}, {3}, {}}, {}},
  };
  for (const Case& c : cases) {
    JwwWriter w;
    w.Count(1);
    w.Reference(JwwAtt{}, 0, 0, 1, 1, 0, 1);
    w.Count(c.refs.size());
    for (size_t i = 0; i < c.refs.size(); ++i) {
      // Names are d1, d2 and so on, made from a single character, which holds for up to nine
      // definitions.
      w.Definition(static_cast<uint32_t>(i + 1), u"d" + std::u16string(1, static_cast<char16_t>(u'1' + i)));
      w.Count(c.refs[i].size());
      for (uint32_t to : c.refs[i]) w.Reference(JwwAtt{}, 1, 1, 1, 1, 0, to);
    }
    w.End();
    const JwwDrawing d = Read(w.bytes);
    EXPECT_EQ(d.CyclicDefs, c.cyclic) << c.name;
    // A loop makes the drawing incomplete even though its bytes were written in full up to End.
    EXPECT_EQ(d.Complete, c.cyclic.empty()) << c.name;
    if (!c.cyclic.empty()) {
      EXPECT_NE(d.Reason.find(u"自分自身を参照"), std::u16string::npos) << c.name;
    }
    // Following the definitions from every reference ends within as many steps as there are.
    for (size_t i = 0; i < d.Defs.size(); ++i) {
      std::vector<int32_t> todo{static_cast<int32_t>(i)};
      size_t steps = 0;
      // The steps count visits, so a shared definition counts each time it is reached: from
      // position 0 of the last case the walk takes four steps for three definitions. The cap makes
      // a loop that was not cut fail the test instead of hanging it.
      while (!todo.empty() && steps <= 100) {
        const int32_t k = todo.back();
        todo.pop_back();
        ++steps;
        for (const auto& e : d.Defs[static_cast<size_t>(k)].Records.EntBlk) {
          if (e.def >= 0) todo.push_back(e.def);
        }
      }
      EXPECT_LE(steps, 100u) << c.name;
    }
  }
}

// Every cut of a drawing stops where the bytes end, keeps what came before and says so; only the
// whole file reads clean.
TEST(JwwReader, EveryCutShortFileSaysSo) {
  const std::string bytes = EveryClass(700);
  // A writer to which nothing has been added holds the header alone, so its size tells where the
  // entities begin.
  const size_t header = JwwWriter().bytes.size();
  size_t lastLines = 0;
  // Every byte of the entities and definitions; the header's fixed fields at a stride.
  for (size_t n = 0; n < bytes.size(); n += n + 64 < header ? 61 : 1) {
    const JwwDrawing d = Read(bytes.substr(0, n));
    ASSERT_FALSE(d.Complete) << n;
    ASSERT_FALSE(d.Reason.empty()) << n;
    ASSERT_LE(d.StoppedAt, n);
    // The cuts grow longer, so the number of top-level records may never fall from one to the
    // next. The count is taken from EntNo, which covers records of every kind and not just lines.
    ASSERT_GE(static_cast<size_t>(d.Top.EntNo.Count()), lastLines) << n;
    lastLines = static_cast<size_t>(d.Top.EntNo.Count());
  }
  EXPECT_TRUE(Read(bytes).Complete);
}

// Each list takes its records a block at a time: thousands of definitions of a line each would ask
// for far more memory than the file's bytes, so the reading stops at its budget and says so.
TEST(JwwReader, ManySmallDefinitionsStopAtTheMemoryBudget) {
  JwwWriter w;
  w.Count(0);
  constexpr uint32_t kDefs = 1500;
  w.Count(kDefs);
  for (uint32_t i = 1; i <= kDefs; ++i) {
    w.Definition(i, u"d");
    w.Count(1);
    w.Line(JwwAtt{}, 0, 0, 1, 1);
  }
  w.End();
  JwwDrawing d;
  // Has to be set before the reading starts. For 1500 definitions not to fit in 32 MiB, each must
  // be charged more than about 22 KB on average, though its line takes far fewer bytes in the
  // file.
  d.RecordBudget = uint64_t{32} << 20;
  ReadJwwDrawing(w.bytes, d);
  EXPECT_FALSE(d.Complete);
  EXPECT_EQ(d.Reason, u"メモリが足りません: ブロック定義が多すぎます");
  // The definitions read before the budget ran out are kept, and a reader that gave up almost at
  // once would fail here.
  EXPECT_GT(d.Defs.size(), 100u);
  EXPECT_LT(d.Defs.size(), kDefs);
  // Within the budget, all of them.
  JwwDrawing all;
  ReadJwwDrawing(w.bytes, all);
  EXPECT_TRUE(all.Complete);
  EXPECT_EQ(all.Defs.size(), kDefs);
}

TEST(JwwReader, HostileFilesGiveAReason) {
  // Writes a header of the given version and lets the caller append whatever breaks the rules,
  // including leaving out End.
  auto withLines = [](uint32_t version, auto&& tail) {
    JwwHeaderValues v;
    v.version = version;
    JwwWriter w(v);
    tail(w);
    return w.bytes;
  };
  struct Case {
    const char* name;
    std::string bytes;
    std::u16string reason;
    int32_t records;  // kept at the top level
  };
  const Case cases[] = {
      {"not a drawing", "JwwDat", u"Jw_cad の図面ではありません", 0},
      {"unknown class", withLines(700, [](JwwWriter& w) {
         // Three entities are announced, but the second has a class the reader does not know and
         // so cannot step over. It stops there and keeps the one line.
         w.Count(3);
         w.Line(JwwAtt{}, 0, 0, 1, 1);
         w.ObjectTag("CDataHatch", 700);
         w.Raw(std::string(64, '\0'));
       }),
       u"未対応の図形クラス CDataHatch", 1},
      {"definition among the entities", withLines(700, [](JwwWriter& w) {
         w.Count(1);
         w.Definition(1, u"x");
         w.Count(0);
       }),
       u"ブロック定義が図形の並びの中にあります", 0},
      {"entity among the definitions", withLines(700, [](JwwWriter& w) {
         w.Count(0);
         w.Count(1);
         w.Line(JwwAtt{}, 0, 0, 1, 1);
       }),
       u"ブロック定義の並びに CDataSen があります", 0},
      {"count beyond the bytes", withLines(700, [](JwwWriter& w) {
         // The count is refused against the bytes left before any entity is read, so even the
         // valid line after it is not kept.
         w.Count(0xFFFFFFF0u);
         w.Line(JwwAtt{}, 0, 0, 1, 1);
       }),
       u"要素の数がファイルの残りを超えています", 0},
      {"reference to no definition", withLines(700, [](JwwWriter& w) {
         w.Count(1);
         // The reference itself stays as a record; only its definition is missing.
         w.Reference(JwwAtt{}, 0, 0, 1, 1, 0, 99);
         w.Count(0);
         w.End();
       }),
       u"ブロック定義 99 がありません", 1},
      {"unknown round solid", withLines(700, [](JwwWriter& w) {
         JwwAtt s;
         s.style = 120;
         w.Count(1);
         w.Solid(s, {0, 0, 1, 1, 0, 0, 1, 0});
         w.Count(0);
         w.End();
       }),
       u"未対応のソリッドの形 120", 0},
      {"a newer version", withLines(800, [](JwwWriter& w) {
         // Versions are stored in hundredths, so 800 is reported as 8.00, and an otherwise empty
         // drawing is refused for its version alone.
         w.Count(0);
         w.Count(0);
         w.End();
       }),
       u"未対応の版 8.00", 0},
      {"an older version", withLines(200, [](JwwWriter&) {}), u"未対応の版 2.00", 0},
  };
  for (const Case& c : cases) {
    const JwwDrawing d = Read(c.bytes);
    EXPECT_FALSE(d.Complete) << c.name;
    EXPECT_EQ(d.Reason, c.reason) << c.name;
    EXPECT_EQ(d.Top.EntNo.Count(), c.records) << c.name;
  }
}

}  // namespace
}  // namespace tovrin::jww
