// The window's settings: eight lines of layout and grid values in a file beside the program.
// Parsing, formatting, the limits and the first-run layout live here; reading the file and its
// safe write (through util/file_output's atomic replace of each platform) are ui/settings_file.h's.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tovrin {

struct TSettings {
  int32_t Fmx = 50;  // window left
  int32_t Fmy = 50;  // window top
  int32_t Fmw = 480;  // window width, at least 320 when read
  int32_t Fmh = 480;  // window height, at least 320 when read
  int32_t grd = 0;    // grid switch, 1 = on
  double grdn = 10;   // grid spacing in view units
  int32_t p3w = 185;  // width of the right-hand panel, at least 100 when read
  int32_t p4h = 200;  // height of the table part of that panel, at least 100 when read
  // False when a line of the file held no number of its form (it then read as 0): such a file
  // was damaged or edited by hand and gives no layout to trust. Not written.
  bool readable = true;
  bool operator==(const TSettings&) const = default;
};

// The settings file beside the program: its path with the extension replaced by ".dat".
std::filesystem::path DatFileOf(const std::filesystem::path& programPath);

// Sets the fields from the decoded text, line by line: lines beyond the eighth are ignored, missing
// lines keep their defaults, a malformed one gives 0 (and clears `readable`); then the four limits
// are applied.
TSettings ParseSettings(std::u16string_view text);
// Decodes the file's bytes as the selection is decoded (a byte-order mark selects UTF-8 or
// UTF-16, else code page 932) and parses them.
TSettings ParseSettingsBytes(std::string_view bytes);
// The eight lines as written: UTF-8 with a byte-order mark, CR LF after every line.
std::string FormatSettings(const TSettings& s);

// The work area of a screen (without task bars), in pixels.
struct TScreenArea {
  int32_t x = 0, y = 0, w = 0, h = 0;
};
// The window's size shrunk to the area and its position moved so that the window lies inside it:
// a file written on a larger screen or edited by hand must not open a window the user cannot
// reach. An empty area changes nothing.
TSettings FitToScreen(TSettings s, const TScreenArea& area);

// The sizes the two splitters give their panels, from the settings and the room they split.
struct TPanelSizes {
  int32_t drawingW = 1;  // the paint area left of the side panel
  int32_t p3w = 1;       // the side panel
  int32_t p4h = 1;       // the table part of the side panel
  int32_t memoH = 1;     // the note below it
};
// A panel size from a hand-edited file may exceed the window: the side panel leaves the drawing
// at least 100 pixels, the table part leaves the note at least one. `roomW` is the width the
// first splitter shares out, `roomH` the height the second one does (handles already taken off).
TPanelSizes FitPanels(int32_t p3w, int32_t p4h, int32_t roomW, int32_t roomH);

// A size of the layout given for 96 dpi, at `dpi` (as the system's MulDiv rounds: half away from 0).
int32_t ScaledSize(int32_t pixels, int32_t dpi);

// The layout's fixed sizes at 96 dpi, as both shells place their controls (scaled by ScaledSize);
// the rest of the window's description is window_description.h's.
inline constexpr int32_t kButtonPanelH = 41;  // the bottom panel with the buttons
inline constexpr int32_t kLabelH = 16;        // one line of text (the file's caption and name)
// labelM under the drawing and the side panel has two lines, so that what a click found wraps
// rather than loses its middle; labelN under the note gives it its line (the window says
// everything in labelM, which is as wide as the window), so that the layout keeps its heights.
inline constexpr int32_t kLabelMH = 2 * kLabelH;
inline constexpr int32_t kLabelNH = 0;
inline constexpr int32_t kFilePanelH = 40;    // the white strip with the file name
inline constexpr int32_t kSplitterW = 3;

// Sizes the shell measures in its controls and window, in pixels.
struct TUiMetrics {
  int32_t lineHeight = 16;  // one line of the controls' font (the note's line spacing)
  int32_t tableFrame = 2;   // the table's frame, on each side
  int32_t noteChrome = 12;  // the note's frame and margins, top and bottom together
  // The density the shell scales the layout's fixed sizes to (ScaledSize); 96 where the window
  // system scales the whole window itself (Qt: logical pixels).
  int32_t dpi = 96;
  // What the window's frame and title bar add to the client area's width and height.
  int32_t frameW = 0;
  int32_t frameH = 0;
  // The least height a table row needs for its text in the shell's cells (the font, the cell's
  // margins and grid line); 0: a line of the font.
  int32_t rowMin = 0;
  // The width of a table's vertical scroll bar.
  int32_t scrollBarW = 0;
  // What each of the shell's nested panels (the drawing's panel, the side panel, its table part)
  // adds to its contents' width and height: its frames and margins on both sides.
  int32_t panelChrome = 0;
};

// The table's cell sizes: the first column, the others, every row.
struct TTableGeometry {
  int32_t col0W = 24;
  int32_t colW = 44;
  int32_t rowH = 24;
};

// Cells wide enough for the widest header and a six-digit count (`textWidth` measures a text),
// never narrower than the host's 24 and 44 (at the metrics' density); rows a line of the font and
// `rowPad` (given for 96 dpi) high, never lower than the shell's cells need (rowMin).
TTableGeometry TableGeometryFor(const TUiMetrics& m, int32_t rowPad,
                                const std::function<int32_t(std::u16string_view)>& textWidth);

// The layout of a first run (no settings file): the window just large enough that the whole
// table and the note show without scrolling, the drawing beside them a little wider than high;
// its size is the window's, frame included.
// Rows lose their padding as far as needed to fit `area` (a 1366 x 768 screen included), then the
// note its lines down to three; the position stays the default one, FitToScreen moves it inside.
// `noteWidth` is the widest line
// of the note. Also gives the table geometry it has chosen.
// Every fixed size is taken at the metrics' density, as the shell lays the window out.
TSettings FirstRunSettings(const TUiMetrics& m, int32_t noteWidth, const TScreenArea& area,
                           const std::function<int32_t(std::u16string_view)>& textWidth,
                           TTableGeometry& table);

// The height the side panel's table part needs to show the whole user types' table (its 計 row
// included) between the file strip and page tabs above and the blocks line below.
int32_t TablePartNeeds(const TUiMetrics& m, const TTableGeometry& table);

// The least window the shells let the user make, frame included: the whole row of buttons, and
// the height the settings file reads at least.
int32_t MinWindowWidth(const TUiMetrics& m);
inline constexpr int32_t kMinWindowH = 320;
// The least side panel and table part the settings file reads, and the shells let the splitters
// make.
inline constexpr int32_t kMinPanel = 100;

// Whether settings read from a file give a layout to keep: every field readable and the window
// no smaller than the shells let it be made (MinWindowWidth at the metrics' density). Every
// layout the window can make is kept; a file that is not is not trusted for the layout, and the
// window opens as on a first run.
bool SettingsUsable(const TSettings& s, const TUiMetrics& m);

// A kept layout at the density of `m`: the table part made tall enough for the whole table
// (TablePartNeeds), the rest as it was.
TSettings WithWholeTable(TSettings s, const TUiMetrics& m, const TTableGeometry& table);

}  // namespace tovrin
