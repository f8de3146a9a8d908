// The check record's page: its texts, its tables and where they go.
#include "ui/check_record.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "attr/gra_attribute.h"
#include "data/extents.h"
#include "data/line_types.h"
#include "data/tally.h"
#include "render/draw_context.h"
#include "render/offset_canvas.h"
#include "render/redraw.h"
#include "render/view_navigation.h"
#include "render/view_ops.h"
#include "ui/blocks_line.h"
#include "ui/inside_page.h"
#include "ui/side_tables.h"
#include "ui/window_description.h"
#include "ui/window_texts.h"
#include "util/numeric.h"

namespace tovrin {
namespace {

// A Japanese face every build has (the IPA fonts stand in for it where Windows' own is missing).
constexpr char16_t kRecordFace[] = u"ＭＳ ゴシック";
constexpr uint8_t kShiftJisCharset = 128;
constexpr TColor kHeaderCellColour = 0xE8E8E8;
// A share of the full size: at 96 dpi the body type goes from 13 pixels down to 7 (6.5 rounded
// up).
constexpr double kSmallestType = 0.5;

// Full sizes at 96 dpi, in pixels: the window's type is 13.
constexpr double kBodyPx = 13;
constexpr double kTitlePx = 19;
constexpr double kVerdictPx = 16;

using Rows = std::vector<std::vector<std::u16string>>;

RecordBlock Text(RecordBlock::Kind kind, std::u16string text) {
  RecordBlock b;
  b.kind = kind;
  b.text = std::move(text);
  return b;
}

RecordBlock Table(Rows rows) {
  RecordBlock b;
  b.kind = RecordBlock::Kind::kTable;
  b.rows = std::move(rows);
  return b;
}

// Row 0 and the rows `keep` takes among the others.
template <class Keep>
Rows RowsWhere(const Rows& all, Keep keep) {
  // `keep` is given the index in `all`, not in the result, so a caller can compare it with the
  // source rows.
  Rows out;
  for (size_t i = 0; i < all.size(); ++i) {
    if (i == 0 || keep(i)) out.push_back(all[i]);
  }
  return out;
}

// Turns sizes given in screen pixels into device pixels. The layout and the drawing must use the
// same Metrics, or text measured to fit would be drawn at another size.
struct Metrics {
  double k = 1;  // device pixels per screen pixel
  double f = 1;  // the type's size against the full size
  // At 300 dpi k is 3.125, so 13 pixels become 41 at full size and 20 at half size. The lower
  // bound of 1 keeps fonts and rows from vanishing at a very low resolution.
  int32_t Px(double screenPx) const { return std::max<int32_t>(1, static_cast<int32_t>(std::lround(screenPx * k * f))); }
};

FontRequest Font(int32_t height, bool bold) {
  FontRequest font;
  font.face = kRecordFace;
  font.height = height;
  font.weight = bold ? 700 : 400;
  font.charset = kShiftJisCharset;
  return font;
}

// Both Lay and Draw take their font height from here, which keeps the measured lines equal to the
// drawn ones.
int32_t BlockFontPx(RecordBlock::Kind kind, const Metrics& m) {
  switch (kind) {
    case RecordBlock::Kind::kTitle:
      return m.Px(kTitlePx);
    case RecordBlock::Kind::kVerdict:
      return m.Px(kVerdictPx);
    default:
      return m.Px(kBodyPx);
  }
}

bool BlockBold(RecordBlock::Kind kind) {
  return kind == RecordBlock::Kind::kTitle || kind == RecordBlock::Kind::kVerdict ||
         kind == RecordBlock::Kind::kCaption;
}

TColor BlockColour(RecordBlock::Kind kind) {
  return kind == RecordBlock::Kind::kBlocksLine ? static_cast<TColor>(kBlocksLineColour.Colorref()) : kClBlack;
}

// The text broken into lines no wider than `width`, at character boundaries (a surrogate pair
// stays whole); a line always takes one character at least.
std::vector<std::u16string> Wrap(Canvas& c, const std::u16string& text, int32_t width) {
  // Widths are measured in the font the canvas has at the moment, so the caller sets the block's
  // font first.
  std::vector<std::u16string> lines;
  std::u16string line;
  for (size_t i = 0; i < text.size();) {
    size_t n = 1;
    if (i + 1 < text.size() && text[i] >= 0xD800 && text[i] < 0xDC00) n = 2;
    // The whole candidate line is measured again rather than adding up character widths, so the
    // width tested is that of the string that will be drawn.
    std::u16string next = line + text.substr(i, n);
    if (!line.empty() && c.TextWidth(next) > width) {
      lines.push_back(line);
      line = text.substr(i, n);
    } else {
      line = std::move(next);
    }
    i += n;
  }
  // An empty text still gives one empty line, so its block keeps its place in the flow.
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

// One line of the flow: a line of text, or a row of a table.
struct FlowLine {
  // Points into the caller's block vector; DrawRow works out the table's index from this address.
  const RecordBlock* block = nullptr;
  std::u16string text;
  int32_t row = -1;  // the table's row; -1 for text
  int32_t height = 0;
  // Dropped when the line comes first in a column.
  int32_t gapBefore = 0;
};

struct PlacedLine {
  // Points into SideFlow's lines_, which must not change once lines are being placed.
  const FlowLine* line = nullptr;
  int32_t x = 0, y = 0;
  bool header = false;  // a table's header row repeated at the top of a column
};

struct Column {
  int32_t x = 0, y = 0, w = 0, h = 0;
};

// Kept per block, so that a block's index finds its widths; the entry of a text block stays empty.
struct TableGeometry {
  std::vector<int32_t> widths;
};

// Lays the side's blocks out into `columns` at the type size `m`; false when they do not all fit.
// With `force`, lines that do not fit are left out and counted in `leftOut`.
class SideFlow {
 public:
  // Blocks and columns are held by reference: both vectors must outlive the flow and stay
  // unchanged while it is in use.
  SideFlow(Canvas& c, const std::vector<RecordBlock>& blocks, const std::vector<Column>& columns, const Metrics& m)
      : c_(c), blocks_(blocks), columns_(columns), m_(m) {}

  // Works in two passes: the blocks are first cut into lines with known heights, then the lines
  // are poured down one column after another. Nothing is drawn here, so a failed attempt leaves no
  // trace on the page except the canvas's font.
  bool Lay(bool force) {
    lines_.clear();
    placed_.clear();
    tables_.assign(blocks_.size(), {});
    leftOut_ = 0;
    // Texts are wrapped before it is known which column they land in, so the columns must share
    // one width.
    const int32_t colW = columns_.empty() ? 0 : columns_[0].w;
    const int32_t rowH = RowHeight();
    for (size_t b = 0; b < blocks_.size(); ++b) {
      const RecordBlock& block = blocks_[b];
      const int32_t gap = b == 0 ? 0 : rowH / 2;
      if (block.kind == RecordBlock::Kind::kTable) {
        // Set before measuring, and the same font that DrawRow writes the cells in.
        c_.SetFont(Font(m_.Px(kBodyPx), false));
        std::vector<int32_t> w = ColumnWidthsFor(
            block.rows, [this](std::u16string_view t) { return c_.TextWidth(std::u16string(t)); }, m_.Px(8),
            m_.Px(18));
        int64_t total = 0;
        for (int32_t x : w) total += x;
        // Too wide a table fails the attempt, so that the caller can try a wider column or smaller
        // type. When forced, the columns shrink in proportion: 300 and 100 in a width of 200
        // become 150 and 50. Rounding down keeps their sum within the column.
        if (total > colW) {
          if (!force) return false;
          for (int32_t& x : w) x = static_cast<int32_t>(x * static_cast<double>(colW) / total);
        }
        tables_[b].widths = std::move(w);
        for (size_t r = 0; r < block.rows.size(); ++r) {
          lines_.push_back({&block, u"", static_cast<int32_t>(r), rowH, r == 0 ? gap : 0});
        }
      } else {
        const int32_t px = BlockFontPx(block.kind, m_);
        c_.SetFont(Font(px, BlockBold(block.kind)));
        const std::vector<std::u16string> wrapped = Wrap(c_, block.text, colW);
        for (size_t i = 0; i < wrapped.size(); ++i) {
          // A 13-pixel font gives a line of 18 pixels (17.55 rounded). The gap goes to the first
          // wrapped line alone, so the lines of one text stay together.
          lines_.push_back({&block, wrapped[i], -1, static_cast<int32_t>(std::lround(px * 1.35)), i == 0 ? gap : 0});
        }
      }
    }
    size_t col = 0;
    int32_t y = columns_.empty() ? 0 : columns_[0].y;
    for (size_t i = 0; i < lines_.size(); ++i) {
      const FlowLine& line = lines_[i];
      const bool continues = line.row > 0;  // a table row: its header comes first in a new column
      // With rows of 18 pixels and a gap of 9, the first row of a table needs 27 in the middle of
      // a column but 18 at its top.
      int32_t need = line.height + (y == columns_[col].y ? 0 : line.gapBefore);
      if (y + need > columns_[col].y + columns_[col].h) {
        if (++col >= columns_.size()) {
          if (!force) return false;
          // Counts this line and those after it; MakeRoomForLeftOut then adds what it has to take
          // back.
          leftOut_ = static_cast<int64_t>(lines_.size() - i);
          MakeRoomForLeftOut();
          return true;
        }
        y = columns_[col].y;
        // A table broken between columns repeats its header; a break just before row 0 needs no
        // repeat, as that row is the header itself.
        if (continues) {
          placed_.push_back({&HeaderOf(i), columns_[col].x, y, true});
          y += line.height;
        }
        // The gap counted for the old column no longer applies at the top of the new one.
        need = line.height;
      }
      // Skips the gap, if there is one, so that y is the line's own top.
      y += need - line.height;
      placed_.push_back({&line, columns_[col].x, y, false});
      y += line.height;
    }
    return true;
  }

  // Needs a Lay that returned true before it, since it draws from the placed lines and the stored
  // table widths.
  void Draw() {
    for (const PlacedLine& p : placed_) {
      const FlowLine& line = *p.line;
      if (line.row < 0) {
        c_.SetFont(Font(BlockFontPx(line.block->kind, m_), BlockBold(line.block->kind)));
        c_.SetFontColor(BlockColour(line.block->kind));
        // Centres the text in its line, which is taller than the font.
        c_.TextOut(p.x, p.y + (line.height - c_.TextHeight(line.text)) / 2, line.text);
        continue;
      }
      DrawRow(p);
    }
    if (leftOut_ > 0 && !columns_.empty()) {
      const Column& last = columns_.back();
      c_.SetFont(Font(m_.Px(kBodyPx), false));
      c_.SetFontColor(kClRed);
      // Stands in the bottom row of the last column, which MakeRoomForLeftOut has cleared.
      c_.TextOut(last.x, last.y + last.h - RowHeight(), RecordRowsLeftOut(leftOut_));
    }
  }

  int64_t LeftOut() const { return leftOut_; }

 private:
  // At 96 dpi and full size this is 18 pixels (13 times 1.4, rounded).
  int32_t RowHeight() const { return m_.Px(kBodyPx * 1.4); }

  // `i` must be a table row: a table's lines lie together from row 0 on, so walking back from one
  // of them ends at its own header. From a text line, whose row is -1, the walk would leave its
  // block.
  const FlowLine& HeaderOf(size_t i) const {
    while (lines_[i].row != 0) --i;
    return lines_[i];
  }

  // The line that says how much was left out takes the last column's last row.
  void MakeRoomForLeftOut() {
    const Column& last = columns_.back();
    const int32_t limit = last.y + last.h - RowHeight();
    // Goes back from the bottom until the last line ends above the notice. Comparing x stops it at
    // the top of the last column, so that earlier columns stay as they are.
    while (!placed_.empty() && placed_.back().x == last.x && placed_.back().y + placed_.back().line->height > limit) {
      placed_.pop_back();
      ++leftOut_;
    }
  }

  void DrawRow(const PlacedLine& p) {
    const FlowLine& line = *p.line;
    // The block's distance from the start of the vector is its index, which is also the index of
    // its widths.
    const size_t b = static_cast<size_t>(line.block - blocks_.data());
    const std::vector<int32_t>& widths = tables_[b].widths;
    const std::vector<std::u16string>& cells = line.block->rows[static_cast<size_t>(line.row)];
    const bool header = line.row == 0;
    // Pen, brush and font are set afresh for the row, because the drawing and the text lines
    // between tables leave their own settings on the canvas.
    c_.SetPenColor(kClBlack);
    // The rule follows the resolution but not the type size: 3 pixels at 300 dpi, even when the
    // type is halved.
    c_.SetPenWidth(std::max<int32_t>(1, static_cast<int32_t>(std::lround(m_.k))));
    c_.SetPenStyle(PenStyle::Solid);
    c_.SetPenMode(PenMode::Copy);
    c_.SetBrushStyle(BrushStyle::Solid);
    c_.SetBrushColor(header ? kHeaderCellColour : kClWhite);
    c_.SetFont(Font(m_.Px(kBodyPx), false));
    c_.SetFontColor(kClBlack);
    int32_t x = p.x;
    // Runs over the widths, not the cells, so a row with fewer cells still gets its full set of
    // boxes.
    for (size_t i = 0; i < widths.size(); ++i) {
      // The extra pixel carries the box onto the next cell's left edge and the next row's top
      // edge, so that neighbours share a rule instead of doubling it.
      c_.Rectangle(x, p.y, x + widths[i] + 1, p.y + line.height + 1);
      if (i < cells.size() && !cells[i].empty()) {
        c_.TextOut(x + m_.Px(4), p.y + (line.height - c_.TextHeight(cells[i])) / 2, cells[i]);
      }
      x += widths[i];
    }
  }

  Canvas& c_;
  const std::vector<RecordBlock>& blocks_;
  const std::vector<Column>& columns_;
  Metrics m_;
  std::vector<FlowLine> lines_;
  std::vector<PlacedLine> placed_;
  std::vector<TableGeometry> tables_;
  int64_t leftOut_ = 0;
};

// 10 mm at 300 dpi is 118 pixels (118.11 rounded).
int32_t Mm(double mm, double dpi) { return static_cast<int32_t>(std::lround(mm / 25.4 * dpi)); }

}  // namespace

void PaperMillimetres(PaperSize paper, PageOrientation orientation, double& w, double& h) {
  // Paper other than kA3 takes the A4 sides, 210 by 297.
  const double shortSide = paper == PaperSize::kA3 ? 297 : 210;
  const double longSide = paper == PaperSize::kA3 ? 420 : 297;
  const bool portrait = orientation == PageOrientation::kPortrait;
  w = portrait ? shortSide : longSide;
  h = portrait ? longSide : shortSide;
}

// A4 portrait at 300 dpi gives 2480 by 3508 pixels.
RecordPage PageOf(PaperSize paper, PageOrientation orientation, double dpi) {
  double w = 0, h = 0;
  PaperMillimetres(paper, orientation, w, h);
  return {Mm(w, dpi), Mm(h, dpi), dpi};
}

std::u16string RecordRowsLeftOut(int64_t rows) {
  return u"（紙面に入らない " + IntToText(rows) + u" 行を省きました）";
}

std::u16string RecordVerdictText(const TVerdict& v) {
  std::u16string text = VerdictSentence(v);
  // An empty caveat is skipped together with its full stop.
  for (const std::u16string& caveat : {SkippedLinesCaveat(v.in.read), CutShortCaveat(v.in.read)}) {
    if (!caveat.empty()) text += u"。" + caveat;
  }
  return text;
}

std::vector<RecordBlock> RecordHeaderBlocks(const CheckRecord& r) {
  std::vector<RecordBlock> out;
  out.push_back(Text(RecordBlock::Kind::kTitle, kRecordTitle));
  std::u16string file = std::u16string(kFileCaption) + r.drawingFile;
  if (!r.drawingSavedAt.empty()) file += u"（" + r.drawingSavedAt + u" " + kRecordSavedCaption + u"）";
  out.push_back(Text(RecordBlock::Kind::kText, file));
  out.push_back(Text(RecordBlock::Kind::kText, kRecordCheckedFileCaption + r.checkedFile));
  out.push_back(Text(RecordBlock::Kind::kText,
                     kRecordCheckedAtCaption + SavedAtText(r.checkedAt) + u"　Tovrin " + r.version));
  out.push_back(Text(RecordBlock::Kind::kVerdict, r.verdict));
  return out;
}

std::vector<RecordBlock> RecordSideBlocks(const CheckRecord& r) {
  std::vector<RecordBlock> out;
  const TJGdata& jg = *r.jg;
  out.push_back(Text(RecordBlock::Kind::kCaption, kUserTypesPageCaption));
  // A drawing that was not read whole shows uncounted cells rather than a tally that would be too
  // low.
  out.push_back(Table(ToTableCells(r.readWhole ? TallyCellTexts(TallyUserLineTypes(jg)) : UncountedCells())));

  out.push_back(Text(RecordBlock::Kind::kCaption, kRecordAgreementCaption));
  const std::vector<TLineTypeRow> types = r.readWhole ? TallyEveryLineType(jg) : std::vector<TLineTypeRow>{};
  const Rows agreement = RowsWhere(TypesCellTexts(types), [&](size_t i) {
    // Row 0 holds the headings, so the types take rows 1 to types.size(); later rows are not
    // passed to TypesRowStandsOut.
    return i <= types.size() && TypesRowStandsOut(types, static_cast<int32_t>(i));
  });
  // RowsWhere keeps the heading row regardless, so a size of 1 means that no type stood out.
  if (agreement.size() > 1) {
    out.push_back(Table(agreement));
  } else {
    out.push_back(Text(RecordBlock::Kind::kText, kRecordNoAgreementRows));
  }

  // Without a look at the insides, the line is made from the number of references alone.
  const std::u16string blocksLine =
      r.look != nullptr ? BlocksLineText(*r.look, jg) : BlocksLineText(BlockReferenceCount(jg));
  if (!blocksLine.empty()) out.push_back(Text(RecordBlock::Kind::kBlocksLine, blocksLine));

  if (r.look != nullptr && r.look->state == TBlocksLook::State::kLooked && r.look->inside.Any()) {
    const Rows inside = InsideCellTexts(r.look->inside);
    out.push_back(Text(RecordBlock::Kind::kCaption, kRecordInsideCaption));
    // The types found inside and the totals; then one row per definition.
    Rows tally = RowsWhere(inside, [&](size_t i) {
      // Above the definitions' heading, the last row stays whatever it holds; the others need a
      // count in cell 7 that is neither empty nor "0". The size test comes first, so that a short
      // row is not read past its end.
      return i < static_cast<size_t>(kInsideDefHeaderRow) &&
             (i + 1 == static_cast<size_t>(kInsideDefHeaderRow) || (inside[i].size() > 7 && inside[i][7] != u"0" && !inside[i][7].empty()));
    });
    out.push_back(Table(std::move(tally)));
    Rows defs;
    // Starts at the definitions' own heading, which becomes row 0 of the new table and so is the
    // row repeated after a column break.
    for (size_t i = kInsideDefHeaderRow; i < inside.size(); ++i) {
      defs.emplace_back(inside[i].begin(), inside[i].begin() + std::min<size_t>(4, inside[i].size()));
    }
    if (defs.size() > 1) out.push_back(Table(std::move(defs)));
  }
  return out;
}

// Paints the sheet and header, lays out the side, then draws the picture and the side. The layout
// must come before the picture, because the arrangement that holds the tables decides how much
// room the picture gets. r.jg must be set, while r.look and r.view may be null.
RecordLayout DrawCheckRecord(Canvas& c, const RecordPage& page, const CheckRecord& r, MarkPlans* plans) {
  RecordLayout layout;
  const double k = page.dpi / 96.0;
  c.SetPenMode(PenMode::Copy);
  // No outline, so the fill leaves no frame around the sheet.
  c.SetPenStyle(PenStyle::Clear);
  c.SetBrushStyle(BrushStyle::Solid);
  c.SetBrushColor(kClWhite);
  c.Rectangle(0, 0, page.w, page.h);

  const int32_t margin = Mm(10, page.dpi);
  const int32_t gap = Mm(4, page.dpi);
  const Column content{margin, margin, std::max(1, page.w - 2 * margin), std::max(1, page.h - 2 * margin)};

  // The header across the page, in full-size type.
  const std::vector<RecordBlock> header = RecordHeaderBlocks(r);
  int32_t y = content.y;
  // The header keeps full-size type even when the tables have to shrink.
  const Metrics full{k, 1};
  for (const RecordBlock& b : header) {
    const int32_t px = BlockFontPx(b.kind, full);
    c.SetFont(Font(px, BlockBold(b.kind)));
    c.SetFontColor(BlockColour(b.kind));
    for (const std::u16string& line : Wrap(c, b.text, content.w)) {
      const int32_t lineH = static_cast<int32_t>(std::lround(px * 1.35));
      // The limit is a third of the content height; the lines of this block that do not fit are
      // dropped.
      if (y + lineH > content.y + content.h / 3) break;  // a header never takes the drawing's place
      c.TextOut(content.x, y + (lineH - c.TextHeight(line)) / 2, line);
      y += lineH;
    }
  }
  y += gap;
  const int32_t bodyH = std::max(1, content.y + content.h - y);

  // The drawing beside the tables (landscape) or above them (portrait: under it two columns, or
  // one across the page where a table is too wide for half of it); the drawing gives up some of
  // its room before the type shrinks.
  struct Arrangement {
    int32_t drawW = 0, drawH = 0;
    std::vector<Column> columns;
  };
  // In order of preference: at a given type size the first arrangement that holds the side is
  // taken, and the last one also serves as the forced fallback.
  std::vector<Arrangement> arrangements;
  if (page.w > page.h) {
    for (const double share : {0.38, 0.46}) {
      // A4 landscape at 96 dpi has a content width of 1047 pixels and a gap of 15: a share of 0.38
      // gives the tables 397 and the drawing 635.
      const int32_t sideW = static_cast<int32_t>(content.w * share);
      const int32_t drawW = std::max(1, content.w - sideW - gap);
      arrangements.push_back({drawW, bodyH, {{content.x + drawW + gap, y, sideW, bodyH}}});
    }
  } else {
    for (const double share : {0.5, 0.4}) {
      const int32_t drawH = std::max(1, static_cast<int32_t>(bodyH * share));
      const int32_t colY = y + drawH + gap;
      const int32_t colW = std::max(1, (content.w - gap) / 2);
      const int32_t colH = std::max(1, content.y + content.h - colY);
      arrangements.push_back({content.w, drawH, {{content.x, colY, colW, colH}, {content.x + colW + gap, colY, colW, colH}}});
      arrangements.push_back({content.w, drawH, {{content.x, colY, content.w, colH}}});
    }
  }

  // The side in the largest type that holds all of it.
  const std::vector<RecordBlock> side = RecordSideBlocks(r);
  std::optional<SideFlow> flow;
  const Arrangement* chosen = nullptr;
  // Tries 1, 0.9 and so on down to 0.5, with the arrangements in turn at each size. The steps
  // gather rounding errors, so anything below 0.55 counts as the last size and is set to exactly
  // 0.5.
  for (double f = 1; !flow; f -= 0.1) {
    const bool last = f < kSmallestType + 0.05;
    const Metrics m{k, last ? kSmallestType : f};
    for (size_t a = 0; a < arrangements.size() && !flow; ++a) {
      // A forced Lay returns true, so the loop ends here at the latest and `chosen` is set.
      const bool force = last && a + 1 == arrangements.size();
      flow.emplace(c, side, arrangements[a].columns, m);
      if (flow->Lay(force)) {
        chosen = &arrangements[a];
        layout.typeScale = m.f;
        layout.rowsLeftOut = flow->LeftOut();
      } else {
        flow.reset();
      }
    }
  }
  layout.drawX = content.x;
  layout.drawY = y;
  layout.drawW = chosen->drawW;
  layout.drawH = chosen->drawH;

  {
    TDrawExtents ext;
    // Elements found inside blocks count towards the extents, so that those lying outside the
    // drawing's own elements are still in the picture.
    if (r.look != nullptr && r.look->state == TBlocksLook::State::kLooked) {
      GetMinMaxZahyo(*r.jg, r.look->inside.placed, ext);
    } else {
      GetMinMaxZahyo(*r.jg, ext);
    }
    TViewWindow view = ZoomAll(ext, layout.drawW, layout.drawH);
    // A usable window view replaces the fit to the whole drawing. ZoomToRect reads the paint size
    // that ZoomAll has put into `view`, so it has to come second.
    if (r.view != nullptr && r.view->Scale > 0) ZoomToRect(view, r.view->X1, r.view->Y1, r.view->X2, r.view->Y2);
    // The view maps to pixels counted from the corner of the drawing's area; this moves them to
    // its place on the page.
    OffsetCanvas at(c, layout.drawX, layout.drawY);
    TgraAttribute attr;
    DrawContext ctx{at, view, attr, r.notes};
    ctx.markPlans = plans;
    TInsideDrawing inside;
    if (r.look != nullptr && r.look->state == TBlocksLook::State::kLooked) inside.placed = &r.look->inside.placed;
    DrawView(ctx, *r.jg, layout.drawW, layout.drawH, nullptr, nullptr, k, {}, inside);
  }
  // Drawn after the picture, so that the filled table cells lie over anything reaching past its
  // area.
  flow->Draw();
  return layout;
}

}  // namespace tovrin
