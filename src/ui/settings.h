// The window's settings: eight lines of layout and grid values in a file beside the program.
// Parsing, formatting and the limits live here; reading and the safe write of the file are the
// shell's (see window_shell.h), so that each platform writes it its own atomic way.
#pragma once

#include <cstdint>
#include <filesystem>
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
  bool operator==(const TSettings&) const = default;
};

// The settings file beside the program: its path with the extension replaced by ".dat".
std::filesystem::path DatFileOf(const std::filesystem::path& programPath);

// Sets the fields from the decoded text, line by line: lines beyond the eighth are ignored, missing
// lines keep their defaults, a malformed one gives 0; then the four limits are applied.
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

}  // namespace tovrin
