#include "ui/settings.h"

#include "ui/side_tables.h"

#include <algorithm>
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

}  // namespace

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
    switch (k) {
      case 0: s.Fmx = StrToIntZ(v); break;
      case 1: s.Fmy = StrToIntZ(v); break;
      case 2: s.Fmw = StrToIntZ(v); break;
      case 3: s.Fmh = StrToIntZ(v); break;
      case 4: s.grd = StrToIntZ(v); break;
      case 5: s.grdn = StrToFloatZ(v); break;
      case 6: s.p3w = StrToIntZ(v); break;
      case 7: s.p4h = StrToIntZ(v); break;
      default: break;
    }
  }
  s.Fmw = std::max(s.Fmw, 320);
  s.Fmh = std::max(s.Fmh, 320);
  s.p3w = std::max(s.p3w, 100);
  s.p4h = std::max(s.p4h, 100);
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
  constexpr int32_t kCellPad = 5;
  const TallyCells headers = TallyCellTexts(TLtpTally{});
  TTableGeometry g;
  for (const auto& row : headers) g.col0W = std::max(g.col0W, textWidth(row[0]) + kCellPad);
  int32_t widest = textWidth(u"999999");
  for (const auto& text : headers[0]) widest = std::max(widest, textWidth(text));
  g.colW = std::max(g.colW, widest + kCellPad);
  g.rowH = std::max(1, m.lineHeight + std::max(0, rowPad));
  return g;
}

TSettings FirstRunSettings(const TUiMetrics& m, int32_t noteWidth, const TScreenArea& area,
                           const std::function<int32_t(std::u16string_view)>& textWidth,
                           TTableGeometry& table) {
  // The host layout's fixed parts: buttons 41, each label 16, the file strip 40, splitters 3;
  // and the frames and margins of the panels nested around the table and the note (two
  // panels of a pixel's frame and a pixel's margin on each side), with a pixel to spare.
  constexpr int32_t kPanel2H = 41, kLabelH = 16, kPanel5H = 40, kSplitter = 3, kFrames = 10;
  constexpr int32_t kNoteLines = 12, kRows = 18;
  TSettings s;
  for (int32_t rowPad : {8, 6, 4, 2, 0}) {
    table = TableGeometryFor(m, rowPad, textWidth);
    const int32_t tableW = table.col0W + 7 * table.colW + 2 * m.tableFrame;
    const int32_t tableH = kRows * table.rowH + 2 * m.tableFrame;
    s.p3w = std::max({s.p3w, tableW + kFrames, noteWidth + m.noteChrome + kFrames});
    // The page tabs above the table and the line about block references below it.
    s.p4h = std::max(TSettings{}.p4h, kPanel5H + kPageTabsH + tableH + kBlocksLineH + kFrames);
    const int32_t noteH = kNoteLines * m.lineHeight + m.noteChrome;
    const int32_t clientH = kPanel2H + kLabelH + s.p4h + kSplitter + noteH + kLabelH + kFrames;
    s.Fmh = clientH + m.frameH;
    // The drawing a third wider than high, as a screen is.
    s.Fmw = s.p3w + kSplitter + clientH * 4 / 3 + kFrames + m.frameW;
    if (area.h <= 0 || s.Fmh <= area.h) break;
  }
  s.Fmw = std::max(s.Fmw, TSettings{}.Fmw);
  s.Fmh = std::max(s.Fmh, TSettings{}.Fmh);
  return s;
}

}  // namespace tovrin
