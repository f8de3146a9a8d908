/*
 * Computes every control's rectangle afresh from the client size, the wished panel sizes and the
 * density. WindowRects takes the button panel and labelM off the bottom, has FitPanels share out
 * the rest, then stacks the side panel's parts from what it granted. TablePartHeight goes the
 * other way, from a table's height to the p4h that holds it.
 */
#include "ui/window_description.h"

#include <algorithm>

namespace tovrin {

// A page without a row in kPages gets the first row, so the reference is valid for any value.
const TPageSpec& PageSpec(SidePage page) {
  for (const TPageSpec& p : kPages)
    if (p.page == page) return p;
  return kPages[0];
}

namespace {

// Only sizes are cut to 0; in a very low window a position can still be negative.
TPixelRect Rect(int32_t x, int32_t y, int32_t w, int32_t h) { return {x, y, std::max(w, 0), std::max(h, 0)}; }

}  // namespace

TWindowRects WindowRects(int32_t w, int32_t h, int32_t p3w, int32_t p4h, int32_t dpi) {
  const auto S = [dpi](int32_t px) { return ScaledSize(px, dpi); };
  const int32_t buttonPanelH = S(kButtonPanelH), labelH = S(kLabelH), labelMH = S(kLabelMH),
                labelNH = S(kLabelNH), splitter = S(kSplitterW);
  const int32_t fileH = S(kFilePanelH), tabsH = S(kPageTabsH), blocksH = S(kBlocksLineH);
  TWindowRects r;
  // The button panel at the bottom; above it the drawing's panel, which ends in labelM.
  const int32_t buttonsTop = h - buttonPanelH;
  for (const TButtonSpec& b : kButtons) r.buttons.push_back(Rect(S(b.at.x), buttonsTop + S(b.at.y), S(b.at.w), S(b.at.h)));
  const int32_t drawingPanelH = std::max(h - buttonPanelH, 0);
  r.labelM = Rect(0, drawingPanelH - labelMH, w, labelMH);
  const int32_t roomH = std::max(drawingPanelH - labelMH, 0);
  // The side panel: the table part, the second splitter, the note, labelN at the bottom.
  const int32_t sideRoomH = std::max(roomH - labelNH - splitter, 0);
  const TPanelSizes z = FitPanels(p3w, p4h, std::max(w - splitter, 0), sideRoomH);
  r.panels = z;
  r.paint = Rect(0, 0, z.drawingW, roomH);
  r.splitter1 = Rect(z.drawingW, 0, splitter, roomH);
  const int32_t x3 = z.drawingW + splitter;
  r.sidePanel = Rect(x3, 0, z.p3w, roomH);
  // The table part: the file strip, the page tabs, the table, the blocks line.
  r.fileStrip = Rect(x3, 0, z.p3w, fileH);
  r.fileCaption = Rect(x3 + S(kFileCaptionAt.x), S(kFileCaptionAt.y), z.p3w - S(kFileCaptionAt.x), labelH);
  r.fileName = Rect(x3 + S(kFileNameAt.x), S(kFileNameAt.y), z.p3w - S(kFileNameAt.x), labelH);
  const int32_t pages = static_cast<int32_t>(std::size(kPages));
  // Whole division: at 96 dpi a panel 185 wide gives (185 - 4) / 3 = 60 a tab, the leftover pixel
  // staying at the right.
  const int32_t tabW = std::max((z.p3w - S(kPageTabsMargin)) / pages, 0);
  for (int32_t i = 0; i < pages; ++i) r.pageTabs.push_back(Rect(x3 + i * tabW, fileH, tabW, tabsH));
  r.table = Rect(x3, fileH + tabsH, z.p3w, z.p4h - fileH - tabsH - blocksH);
  r.blocksLine = Rect(x3 + S(kBlocksLineIndent), z.p4h - blocksH, z.p3w - S(kBlocksLineIndent), blocksH);
  r.splitter2 = Rect(x3, z.p4h, z.p3w, splitter);
  r.note = Rect(x3, z.p4h + splitter, z.p3w, z.memoH);
  r.labelN = Rect(x3, roomH - labelNH, z.p3w, labelNH);
  return r;
}

// Scales each part before adding, as WindowRects does: at 110 dpi 46 + 28 + 23 = 97, while scaling
// the sum 84 would give 96 and cost the table a pixel.
int32_t TablePartHeight(int32_t tableH, int32_t dpi) {
  return ScaledSize(kFilePanelH, dpi) + ScaledSize(kPageTabsH, dpi) + tableH + ScaledSize(kBlocksLineH, dpi);
}

}  // namespace tovrin
