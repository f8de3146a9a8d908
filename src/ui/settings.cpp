#include "ui/settings.h"

#include "ui/window_description.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "data/tally.h"
#include "util/decode.h"
#include "util/numeric.h"

namespace tovrin {

namespace {

// The least width the side panel leaves to the drawing when the window opens.
constexpr int32_t kMinDrawingWidth = 100;

std::vector<std::u16string_view> TextLines(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == u'\r' || text[i] == u'\n') {
      lines.push_back(text.substr(start, i - start));
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// Whether a line that read as 0 says 0: blanks, a sign, then only zeros (in decimal or after a
// hexadecimal prefix) or, for a real, zeros with a point and an exponent. Anything else was no
// number of its form.
bool SaysZero(std::u16string_view v, bool real) {
  size_t i = 0;
  while (i < v.size() && v[i] == u' ') ++i;
  if (i < v.size() && (v[i] == u'+' || v[i] == u'-')) ++i;
  if (!real) {
    if (v.substr(i).starts_with(u"0x") || v.substr(i).starts_with(u"0X")) {
      i += 2;
    } else if (i < v.size() && (v[i] == u'$' || v[i] == u'x' || v[i] == u'X')) {
      ++i;
    }
  }
  bool zero = false;
  for (; i < v.size(); ++i) {
    if (v[i] == u'0') {
      zero = true;
    } else if (!(real && (v[i] == u'.' || v[i] == u'e' || v[i] == u'E' || v[i] == u'+' || v[i] == u'-'))) {
      return false;
    }
  }
  return zero;
}

}  // namespace

int32_t ScaledSize(int32_t pixels, int32_t dpi) {
  const int64_t p = int64_t{pixels} * dpi;
  const int64_t r = p >= 0 ? (p + 48) / 96 : -((-p + 48) / 96);
  return static_cast<int32_t>(std::clamp<int64_t>(r, INT32_MIN, INT32_MAX));
}

std::filesystem::path DatFileOf(const std::filesystem::path& programPath) {
  std::filesystem::path p = programPath;
  p.replace_extension(".dat");
  return p;
}

TSettings ParseSettings(std::u16string_view text) {
  TSettings s;
  const auto lines = TextLines(text);
  const size_t n = std::min<size_t>(lines.size(), 8);
  for (size_t k = 0; k < n; ++k) {
    const std::u16string_view v = lines[k];
    const auto integer = [&](int32_t& field) {
      field = StrToIntZ(v);
      if (field == 0 && !SaysZero(v, false)) s.readable = false;
    };
    switch (k) {
      case 0: integer(s.Fmx); break;
      case 1: integer(s.Fmy); break;
      case 2: integer(s.Fmw); break;
      case 3: integer(s.Fmh); break;
      case 4: integer(s.grd); break;
      case 5:
        s.grdn = StrToFloatZ(v);
        if (s.grdn == 0 && !SaysZero(v, true)) s.readable = false;
        break;
      case 6: integer(s.p3w); break;
      case 7: integer(s.p4h); break;
      default: break;
    }
  }
  s.Fmw = std::max(s.Fmw, kMinWindowH);
  s.Fmh = std::max(s.Fmh, kMinWindowH);
  s.p3w = std::max(s.p3w, kMinPanel);
  s.p4h = std::max(s.p4h, kMinPanel);
  return s;
}

TSettings ParseSettingsBytes(std::string_view bytes) { return ParseSettings(DecodeText(bytes)); }

std::string FormatSettings(const TSettings& s) {
  const std::u16string lines[8] = {IntToText(s.Fmx), IntToText(s.Fmy), IntToText(s.Fmw),
                                   IntToText(s.Fmh), IntToText(s.grd), FloatToText(s.grdn),
                                   IntToText(s.p3w), IntToText(s.p4h)};
  std::string out = "\xEF\xBB\xBF";
  for (const auto& line : lines) {
    out += ToUtf8(line);
    out += "\r\n";
  }
  return out;
}

TSettings FitToScreen(TSettings s, const TScreenArea& area) {
  if (area.w <= 0 || area.h <= 0) return s;
  s.Fmw = std::clamp(s.Fmw, 1, area.w);
  s.Fmh = std::clamp(s.Fmh, 1, area.h);
  // In 64 bits: the area's far edge may lie beyond the 32-bit range of a hand-made value.
  const auto inside = [](int32_t v, int32_t start, int32_t areaSize, int32_t size) {
    const int64_t last = int64_t{start} + areaSize - size;
    return static_cast<int32_t>(std::clamp<int64_t>(v, start, std::max<int64_t>(start, last)));
  };
  s.Fmx = inside(s.Fmx, area.x, area.w, s.Fmw);
  s.Fmy = inside(s.Fmy, area.y, area.h, s.Fmh);
  return s;
}

TPanelSizes FitPanels(int32_t p3w, int32_t p4h, int32_t roomW, int32_t roomH) {
  TPanelSizes z;
  z.p3w = std::max(1, std::min(p3w, std::max(1, roomW - kMinDrawingWidth)));
  z.drawingW = std::max(1, roomW - z.p3w);
  z.p4h = std::max(1, std::min(p4h, std::max(1, roomH - 1)));
  z.memoH = std::max(1, roomH - z.p4h);
  return z;
}

TTableGeometry TableGeometryFor(const TUiMetrics& m, int32_t rowPad,
                                const std::function<int32_t(std::u16string_view)>& textWidth) {
  // A text never touches the grid lines: two pixels before it, three after.
  const int32_t cellPad = ScaledSize(5, m.dpi);
  const TallyCells headers = TallyCellTexts(TLtpTally{});
  TTableGeometry g;
  g.col0W = ScaledSize(g.col0W, m.dpi);
  g.colW = ScaledSize(g.colW, m.dpi);
  for (const auto& row : headers) g.col0W = std::max(g.col0W, textWidth(row[0]) + cellPad);
  int32_t widest = textWidth(u"999999");
  for (const auto& text : headers[0]) widest = std::max(widest, textWidth(text));
  g.colW = std::max(g.colW, widest + cellPad);
  g.rowH = std::max({1, m.rowMin, m.lineHeight + std::max(0, ScaledSize(rowPad, m.dpi))});
  return g;
}

int32_t TablePartNeeds(const TUiMetrics& m, const TTableGeometry& table) {
  const auto S = [&](int32_t px) { return ScaledSize(px, m.dpi); };
  return S(kFilePanelH) + S(kPageTabsH) + kUserTableRows * table.rowH + 2 * m.tableFrame + S(kBlocksLineH) +
         m.panelChrome;
}

int32_t MinWindowWidth(const TUiMetrics& m) { return ScaledSize(kButtonsRight, m.dpi) + m.frameW; }

TSettings WithWholeTable(TSettings s, const TUiMetrics& m, const TTableGeometry& table) {
  s.p4h = std::max(s.p4h, TablePartNeeds(m, table));
  return s;
}

namespace {

// The width the table of every line type needs for a drawing of up to 99999 elements of a kind:
// a row of every code a drawing can name, its columns as the window measures them (a larger count
// widens its column once read), a scroll bar beside them.
int32_t TypesTableWidth(const TUiMetrics& m, const std::function<int32_t(std::u16string_view)>& textWidth) {
  std::vector<TLineTypeRow> rows;
  for (int32_t code = 0; code <= 63; ++code) rows.push_back({code, {99999, 99999, 99999, 99999, 99999, 99999}, 99999});
  int32_t w = 2 * m.tableFrame + m.scrollBarW;
  for (int32_t c : ColumnWidthsFor(TypesCellTexts(rows), textWidth, kTypesCellPad, 0)) w += c;
  return w;
}

}  // namespace

TSettings FirstRunSettings(const TUiMetrics& m, int32_t noteWidth, const TScreenArea& area,
                           const std::function<int32_t(std::u16string_view)>& textWidth,
                           TTableGeometry& table) {
  // The host layout's fixed parts (window_description.h), each scaled to the screen's density as
  // the shell scales it, and the frames and margins of the panels nested around the table and
  // the note: the drawing's panel, the side panel and the table part, as the shell measures them.
  const auto S = [&](int32_t px) { return ScaledSize(px, m.dpi); };
  const int32_t frames = 2 * m.panelChrome;
  constexpr int32_t kNoteLines = 12;
  const TSettings defaults;
  TSettings s;
  s.p3w = S(defaults.p3w);
  const int32_t noteH = kNoteLines * m.lineHeight + m.noteChrome;
  for (int32_t rowPad : {8, 6, 4, 2, 0}) {
    table = TableGeometryFor(m, rowPad, textWidth);
    const int32_t tableW = table.col0W + 7 * table.colW + 2 * m.tableFrame;
    // The side panel shows every page's columns whole: the user types' and every line type's,
    // the latter as far as it leaves the drawing half the screen (beyond, that page scrolls).
    const int32_t typesW = TypesTableWidth(m, textWidth) + frames;
    s.p3w = std::max({s.p3w, tableW + frames, noteWidth + m.noteChrome + frames,
                      area.w > 0 ? std::min(typesW, area.w / 2) : typesW});
    // The table part holds the whole table and nothing more: no empty band above the note.
    s.p4h = TablePartNeeds(m, table);
    const int32_t clientH = S(kButtonPanelH) + S(kLabelMH) + s.p4h + S(kSplitterW) + noteH + S(kLabelNH) + frames;
    s.Fmh = clientH + m.frameH;
    // The drawing a third wider than high, as a screen is.
    s.Fmw = s.p3w + S(kSplitterW) + clientH * 4 / 3 + frames + m.frameW;
    if (area.h <= 0 || s.Fmh <= area.h) break;
  }
  // Still too high (150 % on a 1366 x 768 screen): the note gives up what it must, all of it if
  // need be, and scrolls; the table keeps every row, its 計 row included.
  if (area.h > 0 && s.Fmh > area.h) {
    const int32_t cut = std::min(s.Fmh - area.h, noteH - 1);
    if (cut > 0) {
      s.Fmh -= cut;
      s.Fmw = s.p3w + S(kSplitterW) + (s.Fmh - m.frameH) * 4 / 3 + frames + m.frameW;
    }
  }
  // A narrow screen narrows the drawing, as far as the side panel leaves it room.
  if (area.w > 0) s.Fmw = std::min(s.Fmw, std::max(area.w, s.p3w + S(kSplitterW) + S(100) + frames + m.frameW));
  s.Fmw = std::max({s.Fmw, S(defaults.Fmw), MinWindowWidth(m)});
  s.Fmh = std::max(s.Fmh, std::min(S(defaults.Fmh), area.h > 0 ? area.h : S(defaults.Fmh)));
  return s;
}

bool SettingsUsable(const TSettings& s, const TUiMetrics& m) {
  return s.readable && s.Fmw >= MinWindowWidth(m) && s.Fmh >= kMinWindowH;
}

}  // namespace tovrin
