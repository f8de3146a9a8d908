/*
 * Draws the one-page record of a checked selection on a canvas that records its calls, then judges
 * the page from those calls and the returned layout. Sample fills a record from plan.txt, Draw
 * turns a page and that record into calls and layout, and the helpers search the calls for
 * positions, texts and red numbers. The tests of paper sizes, side blocks and the verdict's
 * wording call their functions directly, without a canvas.
 */
#include "ui/check_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "attr/gra_attribute.h"
#include "data/extents.h"
#include "render/draw_context.h"
#include "render/recording_canvas.h"
#include "render/redraw.h"
#include "render/view_ops.h"
#include "util/numeric.h"

namespace tovrin {
namespace {

// record.jg points at the jg beside it, so a Sample has to stay where it was built: the record in
// a copy would still point at the first one's jg, and dangle once that one is gone.
struct Sample {
  TJGdata jg;
  CheckRecord record;
  Sample() {
    jg.OpenTempFile(std::string(TOVRIN_SAMPLES) + "/plan.txt");
    record.jg = &jg;
    record.checkedFile = u"JWC_TEMP.TXT";
    record.drawingFile = jg.ZumenFile;
    record.drawingSavedAt = u"2026/12/01 10:23";
    record.checkedAt = {2027, 1, 3, 10, 20, 5, 0};
    record.version = u"9.8.7";
    record.verdict = u"SXFユーザー線種の図形が 9 個あります";
  }
};

struct Drawn {
  std::vector<CanvasCall> calls;
  RecordLayout layout;
};

Drawn Draw(const RecordPage& page, const CheckRecord& r) {
  RecordingCanvas c;
  Drawn d;
  d.layout = DrawCheckRecord(c, page, r);
  d.calls = c.Calls();
  return d;
}

// Every point a call draws at, and every text's box as the canvas measured it, lies on the page
// (the first call, the white page itself, aside). Returns the first call off it.
std::string FirstOffThePage(const Drawn& d, const RecordPage& page) {
  // Draws nothing and only measures. Each SetFont is replayed on it so that a text is measured in
  // the font in force when it was written.
  RecordingCanvas measure;
  const auto on = [&](int64_t x, int64_t y) { return x >= 0 && y >= 0 && x <= page.w && y <= page.h; };
  // With no calls the result is the same empty string as for a good page, so a test also needs a
  // check that something was drawn.
  for (size_t i = 1; i < d.calls.size(); ++i) {
    const CanvasCall& call = d.calls[i];
    bool ok = true;
    switch (call.kind) {
      case CanvasCallKind::SetFont:
        measure.SetFont(call.font);
        break;
      case CanvasCallKind::MoveTo:
      case CanvasCallKind::LineTo:
      case CanvasCallKind::SetPixel:
        ok = on(call.ints[0], call.ints[1]);
        break;
      case CanvasCallKind::Rectangle:
        ok = on(call.ints[0], call.ints[1]) && on(call.ints[2], call.ints[3]);
        break;
      case CanvasCallKind::Polyline:
      case CanvasCallKind::Polygon:
        for (const PixelPoint& p : call.points) ok = ok && on(p.x, p.y);
        break;
      case CanvasCallKind::TextOut:
        // The position is taken as the text's top left corner, and its measured width and height
        // give the opposite one. Widening to int64_t first keeps the sums from overflowing a
        // narrower type.
        ok = on(call.ints[0], call.ints[1]) &&
             on(int64_t{call.ints[0]} + measure.TextWidth(call.text), int64_t{call.ints[1]} + measure.TextHeight(call.text));
        break;
      // Call kinds not named above pass without a check, so a new kind that draws at a point needs
      // a case of its own.
      default:
        break;
    }
    if (!ok) return call.ToString() + " " + ToUtf8(call.text);
  }
  return "";
}

std::vector<std::u16string> Texts(const Drawn& d) {
  std::vector<std::u16string> out;
  for (const CanvasCall& c : d.calls) {
    if (c.kind == CanvasCallKind::TextOut) out.push_back(c.text);
  }
  return out;
}

// The part has to lie within one TextOut call; words split over two calls are not found.
bool HasText(const Drawn& d, std::u16string_view part) {
  const std::vector<std::u16string> t = Texts(d);
  return std::any_of(t.begin(), t.end(), [&](const std::u16string& s) { return s.find(part) != std::u16string::npos; });
}

// The red texts (the marks' numbers) and where they are written.
std::vector<std::pair<PixelPoint, std::u16string>> RedTexts(const std::vector<CanvasCall>& calls) {
  std::vector<std::pair<PixelPoint, std::u16string>> out;
  // A colour holds until the next SetFontColor, so it is carried from call to call; text before
  // the first one counts as not red.
  bool red = false;
  for (const CanvasCall& c : calls) {
    if (c.kind == CanvasCallKind::SetFontColor) red = c.ints[0] == kClRed;
    if (c.kind == CanvasCallKind::TextOut && red) out.push_back({{c.ints[0], c.ints[1]}, c.text});
  }
  return out;
}

struct PageCase {
  const char* name;
  PaperSize paper;
  PageOrientation orientation;
  double dpi;
};
constexpr PageCase kPages[] = {
    {"A4 portrait 96 dpi", PaperSize::kA4, PageOrientation::kPortrait, 96},
    {"A4 landscape 96 dpi", PaperSize::kA4, PageOrientation::kLandscape, 96},
    {"A3 portrait 600 dpi", PaperSize::kA3, PageOrientation::kPortrait, 600},
    {"A3 landscape 192 dpi", PaperSize::kA3, PageOrientation::kLandscape, 192},
};

// 254 dpi is ten pixels to the millimetre, so the sizes can be read off: A4 is 210 by 297 mm,
// giving 2100 by 2970, and A3 on its side is 420 by 297 mm, giving 4200 by 2970.
TEST(CheckRecord, PaperSizesInPixelsFollowTheOrientation) {
  EXPECT_EQ(PageOf(PaperSize::kA4, PageOrientation::kPortrait, 254).w, 2100);
  EXPECT_EQ(PageOf(PaperSize::kA4, PageOrientation::kPortrait, 254).h, 2970);
  EXPECT_EQ(PageOf(PaperSize::kA3, PageOrientation::kLandscape, 254).w, 4200);
  EXPECT_EQ(PageOf(PaperSize::kA3, PageOrientation::kLandscape, 254).h, 2970);
}

TEST(CheckRecord, EveryPageShowsTheWholeRecordInsideThePage) {
  Sample s;
  for (const PageCase& pc : kPages) {
    const RecordPage page = PageOf(pc.paper, pc.orientation, pc.dpi);
    const Drawn d = Draw(page, s.record);
    EXPECT_EQ(FirstOffThePage(d, page), "") << pc.name;
    EXPECT_EQ(d.layout.rowsLeftOut, 0) << pc.name;
    for (const std::u16string_view want :
         {std::u16string_view(u"平面図 1階.jww"), std::u16string_view(u"2026/12/01 10:23 保存"),
          std::u16string_view(u"JWC_TEMP.TXT"), std::u16string_view(u"2027/01/03 10:20"),
          std::u16string_view(u"Tovrin 9.8.7"), std::u16string_view(u"SXFユーザー線種の図形が 9 個あります"),
          std::u16string_view(kRecordAgreementCaption)}) {
      EXPECT_TRUE(HasText(d, want)) << pc.name << ": " << ToUtf8(want);
    }
    // The drawing's area lies between the margins, clear of the side.
    EXPECT_GT(d.layout.drawW, page.w / 3) << pc.name;
    EXPECT_GT(d.layout.drawH, page.h / 4) << pc.name;
  }
}

// The marks are where the window's drawing of the same view puts them, moved to the drawing's
// place on the page, and as large for the page's resolution as on the screen.
TEST(CheckRecord, MarksSitOnTheirElementsAndGrowWithTheResolution) {
  Sample s;
  for (const PageCase& pc : kPages) {
    const RecordPage page = PageOf(pc.paper, pc.orientation, pc.dpi);
    const Drawn d = Draw(page, s.record);
    TDrawExtents ext;
    GetMinMaxZahyo(s.jg, ext);
    RecordingCanvas alone;
    TgraAttribute attr;
    // The view is fitted to the drawing area that the page's layout reported; another size could
    // give another scale and move the marks.
    DrawContext ctx{alone, ZoomAll(ext, d.layout.drawW, d.layout.drawH), attr, s.record.notes};
    // pc.dpi is a double, so the factor keeps its fraction: 96 dpi gives 1, 192 gives 2 and 600
    // gives 6.25.
    DrawView(ctx, s.jg, d.layout.drawW, d.layout.drawH, nullptr, nullptr, pc.dpi / 96);
    std::vector<std::pair<PixelPoint, std::u16string>> want = RedTexts(alone.Calls());
    ASSERT_GE(want.size(), 9u) << pc.name;
    for (auto& [p, text] : want) p = {p.x + d.layout.drawX, p.y + d.layout.drawY};
    // Compares order as well as place and number, over the whole page: red text elsewhere, in the
    // side for instance, would also fail here.
    EXPECT_EQ(RedTexts(d.calls), want) << pc.name;
  }
}

TEST(CheckRecord, TheSideHoldsTheTallyAndOnlyTheLineTypesThatNeedAgreement) {
  Sample s;
  const std::vector<RecordBlock> side = RecordSideBlocks(s.record);
  // Sizes and kinds are asserted before the indexing that relies on them: block 1 is the tally and
  // block 3 the line types.
  ASSERT_GE(side.size(), 4u);
  ASSERT_EQ(side[1].kind, RecordBlock::Kind::kTable);
  EXPECT_EQ(side[1].rows.size(), 18u);
  EXPECT_EQ(side[1].rows[17][7], u"9");  // the grand total
  ASSERT_EQ(side[3].kind, RecordBlock::Kind::kTable);
  std::vector<std::u16string> codes;
  for (size_t i = 1; i < side[3].rows.size(); ++i) codes.push_back(side[3].rows[i][0]);
  EXPECT_EQ(codes, (std::vector<std::u16string>{u"47", u"48", u"49", u"50", u"53"}));
}

// Many block definitions: the side's type shrinks until they fit; past half its size the rows
// that still do not fit are left out, and the page says how many. Nothing leaves the page.
TEST(CheckRecord, ManyRowsShrinkTheTypeThenAreLeftOutAndCounted) {
  struct Case {
    const char* name;
    PaperSize paper;
    int32_t defs;
    bool shrinks;
    bool leavesOut;
  };
  const Case cases[] = {
      {"a few on A3", PaperSize::kA3, 3, false, false},
      {"more than the full type holds", PaperSize::kA4, 30, true, false},
      {"more than the smallest type holds", PaperSize::kA4, 600, true, true},
  };
  for (const Case& c : cases) {
    Sample s;
    TBlocksLook look;
    look.state = TBlocksLook::State::kLooked;
    look.references = c.defs;
    look.fileName = u"平面図.jww";
    for (int32_t i = 0; i < c.defs; ++i) {
      look.inside.defs.push_back({i, u"部品" + IntToText(i), 1, 1, 0});
    }
    s.record.look = &look;
    const RecordPage page = PageOf(c.paper, PageOrientation::kPortrait, 300);
    const Drawn d = Draw(page, s.record);
    EXPECT_EQ(FirstOffThePage(d, page), "") << c.name;
    EXPECT_EQ(d.layout.typeScale < 1, c.shrinks) << c.name;
    EXPECT_EQ(d.layout.rowsLeftOut > 0, c.leavesOut) << c.name;
    // The last name is the one expected to go missing: 部品599 when 600 do not fit. No earlier name
    // contains it, so the search by part cannot mistake another for it.
    EXPECT_EQ(HasText(d, u"部品" + IntToText(c.defs - 1)), !c.leavesOut) << c.name;
    if (c.leavesOut) {
      EXPECT_TRUE(HasText(d, RecordRowsLeftOut(d.layout.rowsLeftOut))) << c.name;
    }
  }
}

// The page says what the window says: the one verdict's sentence and what could not be read.
TEST(CheckRecord, TheVerdictIsTheOneVerdictWithWhatWasNotRead) {
  ReadStatus skipped;
  skipped.skippedLines = 3;
  skipped.firstSkippedLine = 5;
  struct Case {
    const char* name;
    // In the cases the third value is the number found and the fourth what was not looked into: 4,
    // 0, 2 must not read as none found, though the number found is 0.
    TVerdictInputs in;
    std::u16string says;
  } cases[] = {
      {"found", {ReadStatus{}, 4, 2, 0}, u"SXFユーザー線種の図形が 2 個あります"},
      {"none", {ReadStatus{}, 4, 0, 0}, u"SXFユーザー線種はありません"},
      {"blocks not looked into", {ReadStatus{}, 4, 0, 2}, u"検査できなかった所があります"},
      {"skipped lines", {skipped, 4, 0, 0}, u"読めない行 3（最初は 5 行目）"},
      {"found, lines skipped", {skipped, 4, 1, 0}, u"読めない行 3"},
  };
  for (const Case& c : cases) {
    const TVerdict v = MakeVerdict(c.in);
    const std::u16string text = RecordVerdictText(v);
    EXPECT_TRUE(text.starts_with(VerdictSentence(v))) << c.name;
    EXPECT_NE(text.find(c.says), std::u16string::npos) << c.name << ": " << ToUtf8(text);
  }
}

}  // namespace
}  // namespace tovrin
