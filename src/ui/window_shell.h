// What the window logic needs from the platform: pictures, a few queries and the window itself.
//
// How a shell uses the layer (Qt widgets, Win32, a test):
//   - It implements WindowShell and Surface, creates one WindowLogic with itself as the shell,
//     and builds its controls from window_description.h: the paint area, the side panel with the
//     file strip, one page tab per kPages row over the page's table, the blocks line, the note
//     (NoteLines()), the two labels and one push button per kButtons row, in the colours and
//     the font given there, placed where WindowRects says.
//   - It turns events into calls, nothing more:
//       first show               -> Show()  (reads the settings, lays out through PlaceWindow)
//       window moved or resized  -> Resize(frame width, frame height)
//       key down (key preview)   -> KeyDown(key, mods, focused button); true: the key is consumed
//       wheel over the window    -> Wheel(delta, x, y) with x, y in paint-area pixels; true:
//                                   handled, false: leave the event to others
//       paint area mouse         -> MouseDown(buttons held after the press, x, y),
//                                   MouseMove(x, y), MouseUp(x, y)
//       paint area paint         -> Paint(): show the surface it returns, scaled by
//                                   1 / DevicePixelRatio(), or white when it returns null
//       a push button clicked    -> Press(its kButtons id); OK asks back with CloseWindow()
//       a page tab clicked       -> ShowSidePage(its kPages page)
//       a click on a table cell  -> CellClicked(page, row, col), headers included
//       the table's menu         -> TableAction(its kTableMenu action); 印刷… asks back with
//                                   PrintPage()
//       the blocks line clicked  -> BlocksLineClicked()
//       window closing (any way) -> Close(placement now)
//       SchedulePending() asked  -> RunPending(), once, when the input already waiting is
//                                   handled and the window has been painted
//   - It shows what the layer says: Texts(), Page(), Cells(page), HighlightedCell(page) and
//     RowStandsOut(page, row) after TextsChanged(), the surface after InvalidatePaintArea(), both
//     at once on PaintNow(). It decides nothing about the view, the tables, the settings or what
//     the window says; it sizes the tables' rows as TableGeometry() and their columns as
//     ColumnWidths(page) say.
//   - Window positions and sizes are the window's own, frame included, in screen pixels.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "render/canvas.h"
#include "ui/check_record.h"
#include "ui/settings.h"
#include "ui/window_texts.h"

namespace tovrin {

// An off-screen picture of device pixels made by the shell (a QImage, a DIB section). All the
// surfaces one shell hands out are of its own kind, so CopyFrom may look inside `src`.
class Surface {
 public:
  virtual ~Surface() = default;
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  // Runs `draw` with a canvas on this picture; the canvas lives for the call only.
  virtual void Draw(const std::function<void(Canvas& canvas)>& draw) = 0;
  // Copies all of `src` with its top-left corner at (x, y) of this picture, clipped to it.
  virtual void CopyFrom(const Surface& src, int32_t x, int32_t y) = 0;
};

// Where the window is when it closes: position and size as the settings file keeps them.
struct TWindowPlacement {
  int32_t x = 0, y = 0, w = 0, h = 0;  // the window's left, top, width and height, frame included
  int32_t p3w = 0;  // the side panel's width
  int32_t p4h = 0;  // the height of its table part
};

// A rectangle of w x h pixels with its top-left corner at (x, y).
struct TPixelRect {
  int32_t x = 0, y = 0, w = 0, h = 0;
};

// What the file dialog of a save asks for.
struct TSaveDialog {
  std::u16string_view title;
  std::u16string_view filterName;     // "CSV (*.csv)"
  std::u16string_view filterPattern;  // "*.csv"
  std::u16string_view extension;      // added to a name given without one
  std::u16string_view proposedName;   // the name the dialog starts with ("平面図.csv")
};

struct TOpenDialog {
  std::u16string_view title;
  std::u16string_view filterName;     // "Jw_cad の図面・選択範囲 (*.jww *.JWW *.txt *.TXT)"
  std::u16string_view filterPattern;  // "*.jww;*.txt"
};

class WindowShell {
 public:
  virtual ~WindowShell() = default;

  // ---- pictures ----
  // A white picture of w x h device pixels, or null when it cannot be made (out of memory).
  virtual std::unique_ptr<Surface> MakeSurface(int32_t w, int32_t h) = 0;
  // The paint area is to be painted again (from Paint()) soon; not at once.
  virtual void InvalidatePaintArea() = 0;

  // ---- queries ----
  // The paint area's size in the pixels mouse events use.
  virtual int32_t PaintWidth() const = 0;
  virtual int32_t PaintHeight() const = 0;
  // Device pixels per event pixel (1 where events come in device pixels).
  virtual double DevicePixelRatio() const = 0;
  // Where the mouse cursor is now (the system's cursor, not an event's position), in paint-area
  // pixels from the paint area's top-left corner, inside it or not; nothing when unknown.
  virtual std::optional<PixelPoint> CursorPos() const = 0;
  // The side panel in the same pixels.
  virtual TPixelRect SidePanelRect() const = 0;
  // Whether the keyboard focus is on the table.
  virtual bool TableHasFocus() const = 0;
  // Whether Esc is held down now; a redraw waits (for a bounded time) until it is released.
  virtual bool EscapeHeld() = 0;
  // Polled by drawing passes after every tenth element; true stops them. May answer from a
  // cache of a few milliseconds.
  virtual bool AbortRequested() = 0;

  // ---- work that waits for the event loop ----
  // RunPending() is to run once, soon: after the input events already waiting have been handled
  // (so that view commands that queued up behind a long redraw all take effect before the next
  // one starts) and not before the window has been painted once (so that it is seen before a
  // long file is read). Requests made before it runs make one run.
  virtual void SchedulePending() = 0;
  // Shows the window's changes before returning: the paint area as Paint() has it and the texts.
  // The layer is busy and the event loop does not run, so a later paint would come too late.
  virtual void PaintNow() = 0;

  // ---- primitives the logic fills ----
  // Puts `text` on the clipboard as Unicode text.
  virtual void SetClipboardText(std::u16string_view text) = 0;
  // The system's dialog for the name of a file to write; nothing when the user cancels.
  virtual std::optional<std::filesystem::path> AskSaveFileName(const TSaveDialog& dialog) = 0;
  // The platform's dialog that names an existing file to open; none when cancelled.
  virtual std::optional<std::filesystem::path> AskOpenFileName(const TOpenDialog& dialog) = 0;
  // A message box with a warning sign and an OK button.
  virtual void ShowWarning(std::u16string_view title, std::u16string_view text) = 0;
  // The platform's print dialog; on the printer (or file) chosen there, one page drawn by `draw`
  // on a canvas over the whole sheet, given in the printer's pixels. kFailed sets `reason`.
  enum class PrintOutcome { kPrinted, kCancelled, kFailed };
  virtual PrintOutcome PrintPage(std::u16string_view documentName,
                                 const std::function<void(Canvas& canvas, const RecordPage& page)>& draw,
                                 std::u16string& reason) = 0;

  // ---- measures of the controls' font, for the first-run layout ----
  virtual TUiMetrics UiMetrics() = 0;
  // The width of `text` in the controls' font, in pixels.
  virtual int32_t UiTextWidth(std::u16string_view text) = 0;

  // ---- the window ----
  // The work area of the screen under (x, y) (else the window's screen): what the window, frame
  // included, may fill. Empty when unknown.
  virtual TScreenArea WorkAreaAt(int32_t x, int32_t y) = 0;
  // Puts the window, frame included, at (Fmx, Fmy) with size Fmw x Fmh, and gives the panels the
  // sizes FitPanels(p3w, p4h, ...) makes of the room the layout leaves; afterwards PaintWidth()
  // and PaintHeight() answer the new size.
  virtual void PlaceWindow(const TSettings& s) = 0;
  // The labels, the table cells of Texts() or the HighlightedCell() have changed.
  virtual void TextsChanged() = 0;
  // Closes the window (it then calls Close()).
  virtual void CloseWindow() = 0;
};

}  // namespace tovrin
