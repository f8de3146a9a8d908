// How the window looks, decided once for both shells: its colours, its font, which controls it
// has and where each one goes at 96 dpi, the side panel's pages and the tables' shapes. The Qt and
// the Win32 shell create their controls from these rows and place them where WindowRects says
// (Qt through its layouts and splitters, with the sizes given here); neither holds a colour, a
// size or a caption of its own. The first-run layout (settings.h) sums the same sizes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "ui/keys.h"
#include "ui/settings.h"
#include "ui/side_tables.h"
#include "ui/window_shell.h"
#include "ui/window_texts.h"

namespace tovrin {

// ---- colours ----
struct TRgb {
  uint8_t r = 0, g = 0, b = 0;
  // As a Win32 COLORREF: 0x00BBGGRR.
  constexpr uint32_t Colorref() const { return uint32_t{r} | uint32_t{g} << 8 | uint32_t{b} << 16; }
};
inline constexpr TRgb kWindowColour{192, 220, 192};    // the window's face, Delphi's money green
inline constexpr TRgb kNoteColour{187, 235, 244};      // the note under the table
inline constexpr TRgb kFileStripColour{255, 255, 255};  // the strip with the drawing's name
inline constexpr TRgb kPaintAreaColour{255, 255, 255};  // the paint area where no picture covers it
inline constexpr TRgb kBlocksLineColour{0, 0, 192};     // the text of the line about block references
// Rows of the table of every line type that need the client's agreement (TypesRowStandsOut).
inline constexpr TRgb kStandOutRowColour{255, 224, 224};

// ---- the controls' font ----
struct TUiFont {
  std::u16string_view face;
  // Faces to try where the first one is missing (Linux); Windows links Tahoma to its Japanese face.
  std::array<std::u16string_view, 1> fallbacks;
  int32_t pixelSize = 0;  // the character height at 96 dpi
};
inline constexpr TUiFont kUiFont{u"Tahoma", {u"IPAPGothic"}, 13};

// ---- the push buttons, in tab order ----
struct TButtonSpec {
  TButton id;
  std::u16string_view caption;  // "&" marks the Alt key's letter
  TPixelRect at;                // in the button panel, at 96 dpi
  bool shown = true;            // キャンセル exists for the dialog's habits but is never shown
  bool isDefault = false;       // pressed by Enter when no button has the focus
};
inline constexpr TButtonSpec kButtons[] = {
    {TButton::Ok, kOkCaption, {4, 4, 85, 35}, true, true},
    {TButton::Cancel, kCancelCaption, {100, 4, 130, 35}, false, false},
    {TButton::Previous, kPreviousCaption, {240, 4, 60, 35}, true, false},
    {TButton::Next, kNextCaption, {304, 4, 60, 35}, true, false},
    {TButton::ShowAll, kShowAllCaption, {368, 4, 80, 35}, true, false},
};
// The row's margin right of its last shown button.
inline constexpr int32_t kButtonsMargin = 4;
constexpr int32_t ButtonsRight() {
  int32_t right = 0;
  for (const TButtonSpec& b : kButtons)
    if (b.shown && b.at.x + b.at.w > right) right = b.at.x + b.at.w;
  return right + kButtonsMargin;
}
// Where the row of buttons ends, with its margin: the window is never narrower.
inline constexpr int32_t kButtonsRight = ButtonsRight();

// ---- the side panel's pages, in tab order ----
struct TPageSpec {
  SidePage page;
  std::u16string_view caption;
  // Column 0 names the rows (the user types' numbers): the Qt table shows it as its row header.
  // The Win32 grid keeps the first column in place on every page when it scrolls sideways.
  bool rowHeaders = false;
};
inline constexpr TPageSpec kPages[] = {
    {SidePage::kUserTypes, kUserTypesPageCaption, true},
    {SidePage::kAllTypes, kAllTypesPageCaption, false},
    {SidePage::kInsideBlocks, kInsideBlocksPageCaption, true},
};
const TPageSpec& PageSpec(SidePage page);

// The user-type table's shape, headers included: a header row, the sixteen types and 計; a header
// column, the six kinds and 計.
inline constexpr int32_t kUserTableRows = 18;
inline constexpr int32_t kUserTableCols = 8;

// ---- the table's menu ----
enum class TTableAction { Copy, SaveCsv, Print };
struct TTableMenuItem {
  TTableAction action;
  std::u16string_view caption;
};
inline constexpr TTableMenuItem kTableMenu[] = {
    {TTableAction::Copy, kCopyTableItem},
    {TTableAction::SaveCsv, kSaveCsvItem},
    {TTableAction::Print, kPrintItem},
};

// ---- fixed sizes at 96 dpi (ScaledSize takes them to the window's density) ----
// kButtonPanelH, kLabelH, kFilePanelH and kSplitterW: settings.h; kPageTabsH, kBlocksLineH here.
inline constexpr int32_t kPageTabsH = 24;     // the page tabs above the table
inline constexpr int32_t kBlocksLineH = 20;   // the line about block references below it
inline constexpr int32_t kPanelFrame = 1;     // a raised panel's frame, and its margin inside
inline constexpr TPixelRect kFileCaptionAt{0, 0, 0, kLabelH};   // "図面ファイル名：" in the strip
inline constexpr TPixelRect kFileNameAt{8, 19, 0, kLabelH};      // the name under it
inline constexpr int32_t kLabelTextMargin = 4;  // what a one-line label keeps free of its width
inline constexpr int32_t kBlocksLineIndent = 2;  // the blocks line's text from the panel's edge
inline constexpr int32_t kPageTabsMargin = 4;    // the room right of the last tab (Win32)
inline constexpr TPixelRect kCellTextInset{2, 2, 1, 1};  // a cell's text from its left, top, right, bottom
// The client area the Win32 window is made with, before the settings place it.
inline constexpr int32_t kInitialClientW = 499;
inline constexpr int32_t kInitialClientH = 393;

// ---- where every control goes ----
// Each control's rectangle in the client area of w x h pixels at `dpi`, the side panel `p3w` wide
// and its table part `p4h` high (as FitPanels fits them): what the Win32 shell moves its controls
// to, and what the Qt shell's layouts give. Sizes are never negative.
struct TWindowRects {
  std::vector<TPixelRect> buttons;  // kButtons' rows, in order
  TPixelRect paint, splitter1, sidePanel, labelM;
  TPixelRect fileStrip, fileCaption, fileName;
  std::vector<TPixelRect> pageTabs;  // kPages' rows, in order
  TPixelRect table, blocksLine, splitter2, note, labelN;
  TPanelSizes panels;
};
TWindowRects WindowRects(int32_t w, int32_t h, int32_t p3w, int32_t p4h, int32_t dpi);

// The table part's height (what the settings keep as p4h) of a table `tableH` high.
int32_t TablePartHeight(int32_t tableH, int32_t dpi);

}  // namespace tovrin
