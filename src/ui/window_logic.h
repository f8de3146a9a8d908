// Everything the main window decides, without a window system: a façade over its parts, which
// it owns and wires together. Itself it keeps the startup sequence and what it shows, the settings
// kept and saved on OK, the keys, the click inspection and what a redraw draws
// (window_logic_drawing.cpp). The parts: the selection and stepping (window_selection.h), the view
// and its history (window_view.h), the mouse and wheel gestures (window_gestures.h) and the
// pictures (window_pictures.h). A shell (window_shell.h says how) feeds it events and shows its
// pictures; how the window looks is window_description.h's.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "attr/gra_attribute.h"
#include "data/blocks_look.h"
#include "data/counted_elements.h"
#include "data/extents.h"
#include "data/tjg_data.h"
#include "data/verdict.h"
#include "render/draw_context.h"
#include "render/text/notation_values.h"
#include "render/view_grid.h"
#include "render/view_window.h"
#include "ui/keys.h"
#include "ui/settings.h"
#include "ui/side_tables.h"
#include "ui/window_description.h"
#include "ui/window_gestures.h"
#include "ui/window_pictures.h"
#include "ui/window_selection.h"
#include "ui/window_shell.h"
#include "ui/window_texts.h"
#include "ui/window_view.h"

namespace tovrin {

class WindowLogic {
 public:
  struct Options {
    // The settings file is this path with ".dat".
    std::filesystem::path programPath;
    // The selection to read; empty: JWC_TEMP.TXT in the program's folder.
    std::filesystem::path tempFile;
    // The clock that times redraws (tests pass their own); empty: the steady clock.
    std::function<std::chrono::steady_clock::time_point()> clock;
    // The system's own words for one of its error codes (ReadStatus::osError); empty, or an
    // empty answer: the C library's words that the status carries.
    std::function<std::u16string(int osError)> systemWords;
    // Reads the selection into the drawing; empty: TJGdata::OpenTempFile. Tests pass one that
    // stops part-way.
    std::function<ReadStatus(TJGdata& jg, const std::filesystem::path& file)> read;
  };

  WindowLogic(WindowShell& shell, Options options);
  ~WindowLogic();
  WindowLogic(const WindowLogic&) = delete;
  WindowLogic& operator=(const WindowLogic&) = delete;

  // ---- events ----
  // The first showing: settings and layout; the file is read by the RunPending() that this
  // asks for, after the window has been painted with "読み込み中…". Runs once.
  void Show();
  // The work the shell was asked to run (SchedulePending): reading the file after the first
  // showing (grid, notation values, texts, the view), then the one redraw that the view
  // commands since the last run have asked for.
  void RunPending();
  // The window's size changed, frame included (as the settings keep it); the paint area's new
  // size is asked of the shell.
  void Resize(int32_t windowW, int32_t windowH);
  // True when the key was handled and goes no further. `focused`: the button that has the
  // keyboard focus; Enter presses it, and OK (the default button) when none has it, as a
  // Windows dialog does.
  bool KeyDown(TKey key, uint32_t mods, TButton focused = TButton::None);
  // A push button clicked, or pressed with Enter or Space while it has the focus.
  void Press(TButton button);
  // `delta`: 120 per notch, positive away from the user; (x, y): the event's paint-area pixel.
  // True when the wheel belongs to the drawing (the event is then consumed).
  bool Wheel(int32_t delta, int32_t x, int32_t y);
  // `held`: the TMouseButtons down after the press.
  void MouseDown(uint32_t held, int32_t x, int32_t y);
  void MouseMove(int32_t x, int32_t y);
  void MouseUp(int32_t x, int32_t y);
  // What the paint area shows now; null before the drawing is loaded (paint it white).
  const Surface* Paint();
  // OK (its button, Enter, Alt+Y): the settings are saved when the window then closes.
  void OkClicked();
  void CancelClicked();
  // The window closes, by OK or by its close box; saves the settings only after OK.
  void Close(const TWindowPlacement& now);

  // ---- the side panel's tables, one API for every page ----
  // A click on the cell (row, col) of the page's table, headers included: the drawing marks only
  // what the cell stands for and rings those elements; the same cell again shows all. The user
  // types' table: TableCellFilter; every line type's: TypesCellFilter, numbered by their SXF type
  // or code.
  void CellClicked(SidePage page, int32_t row, int32_t col);
  // The cell the page's table shows highlighted: the one whose selection is on (a header's too),
  // none while that table selects nothing.
  std::optional<TTableCell> HighlightedCell(SidePage page) const;
  // The page's table, headers in row 0, as the window shows it and the clipboard and a CSV file
  // take it.
  TableCells Cells(SidePage page) const;
  // The width of each column of the page's table, measured in the controls' font at the density
  // of UiMetrics() (the first the user types' col0W, every other its colW).
  std::vector<int32_t> ColumnWidths(SidePage page) const;
  // Whether row `row` of the page's table is shown on kStandOutRowColour.
  bool RowStandsOut(SidePage page, int32_t row) const;
  // An entry of the tables' menu (kTableMenu).
  void TableAction(TTableAction action);
  // 印刷… (and Ctrl+P): the check record of the view shown, through the platform's print dialog.
  void Print();
  // Ctrl+O's dialog, or a file dropped on the window: reads that drawing or selection in place of
  // the one shown (told apart by its first bytes), the label naming it; a file that cannot be
  // read says why as a first start does.
  void OpenFile(const std::filesystem::path& file);
  // "全て表示": all marks again, nothing selected.
  void ShowAll();
  // The table's menu: the whole table the side panel shows, with its headers, to the clipboard as
  // tab-separated lines (also Ctrl+C on the table), or to a CSV file the user names; a file that
  // cannot be written says why in a message box.
  void CopyTable();
  void SaveTableAsCsv();
  // Writes the table as CSV to `file`, replacing it only when complete; the message to show
  // when that fails, else empty.
  std::u16string SaveTableAsCsvTo(const std::filesystem::path& file) const;
  // "次へ" / "前へ" (F3 / Shift+F3): the next or previous element of the selection (of every
  // counted element when nothing is selected), wrapping around; the view shows it and it is
  // ringed once.
  void StepNext();
  void StepPrevious();
  // The side panel's page (kPages). Only what the panel shows changes; the selection stays.
  void ShowSidePage(SidePage page);
  SidePage Page() const { return selection_.Page(); }
  const std::vector<TLineTypeRow>& TypeRows() const { return selection_.TypeRows(); }
  // The table of the page shown, as copy and CSV take it. (Windows text on its clipboard wants
  // CR LF line ends.)
  TableCells PageCells() const { return Cells(Page()); }
  // The page's table with the verdict's rows after it (what could not be inspected, the
  // sentence), as the clipboard and the CSV take it: a pasted or saved table says what it says.
  std::u16string PageTableTsv(std::u16string_view lineEnd = u"\n") const {
    return TableAsTsv(WithVerdictRows(PageCells()), lineEnd);
  }
  std::string PageTableCsv() const { return TableAsCsv(WithVerdictRows(PageCells())); }
  // The one verdict of the selection, as every output gives it.
  const TVerdict& Verdict() const { return drawing_.verdict; }
  // A click on the line about block references: the user-type marks hide and each reference's
  // insertion point gets a marker; the steps go through the references. Again: all shown.
  void BlocksLineClicked();
  // Where the selection came from; none when nothing is selected.
  using SelectionSource = WindowSelection::Source;
  SelectionSource Source() const { return selection_.From(); }
  bool HasSelection() const { return selection_.HasSelection(); }
  const TCountedFilter& Selection() const { return selection_.Filter(); }
  // The elements the steps go through, in their order.
  const std::vector<TCountedElement>& StepList() const { return selection_.StepList(); }
  // The position in StepList() of the element stepped to last, from 1; 0 before the first step.
  size_t StepPosition() const { return selection_.StepPosition(); }

  // ---- view operations: each saves the view, changes it and redraws ----
  // (px, py): a paint-area pixel that stays on the same world point.
  void ZoomAtPoint(double px, double py, double m);
  void ZoomAll();
  void ZoomToRect(double x1, double y1, double x2, double y2);
  void ZoomOutRect(double x1, double y1, double x2, double y2);
  void CenterOn(double x, double y);
  // Insert and End: the drawing's centre at the current scale.
  void CenterDrawing();
  // Arrow keys: dx, dy in -1..1; a tenth of the window with `fine`, else half.
  void PanWindow(int32_t dx, int32_t dy, bool fine);
  void PreviousView();
  // Asks for a full render into a new back buffer (RunPending makes it): commands that arrive
  // before it runs are drawn once, at the last view.
  void RedrawView();

  // ---- state ----
  bool FirstDrawFlag() const { return firstDrawFlag_; }
  bool OkFlag() const { return okFlag_; }
  const TJGdata* JG() const { return drawing_.jg.get(); }
  // What lies inside the drawing's block references (the ブロック内 page, the blocks line).
  const TBlocksLook& Blocks() const { return drawing_.blocks; }
  // How the selection was read; when not ok the table has no counts, the drawing has no marks
  // and the paint area says why (ReadFailureLines).
  const ReadStatus& LoadStatus() const { return drawing_.status; }
  const TSettings& Settings() const { return s_; }
  const TGridSettings& Grid() const { return drawing_.grid; }
  const NotationValues& Notes() const { return drawing_.notes; }
  const std::filesystem::path& DatFile() const { return datFile_; }
  const WindowTexts& Texts() const { return texts_; }
  const TViewWindow& ViewWindow() const { return view_.View(); }
  const TViewWindow& PrevViewWindow() const { return view_.Previous(); }
  const TDrawExtents& DrawExtents() const { return view_.Extents(); }
  // The back buffer of the last redraw (null before it) and what the paint area shows.
  const Surface* BackBuffer() const { return pictures_.BackBuffer(); }
  const Surface* Screen() const { return pictures_.Screen(); }
  // The first-run choice of the table's cell sizes (the host's 24 / 44 / 24 otherwise).
  const TTableGeometry& TableGeometry() const { return table_; }
  // Whether the file is still to be read, a redraw still to be made.
  bool LoadPending() const { return loadPending_; }
  bool RedrawPending() const { return pictures_.RedrawPending(); }
  bool HasPanSnapshot() const { return pictures_.HasSnapshot(); }
  // How many full renders have run; a repaint only copies and does not count.
  int64_t RedrawCount() const { return pictures_.Redraws(); }

 private:
  // The drawing read, and what its pictures need beside it.
  struct LoadedDrawing {
    std::unique_ptr<TJGdata> jg;
    ReadStatus status;
    std::vector<std::u16string> failure;  // what the paint area says when the read failed
    NotationValues notes;
    TGridSettings grid;
    TBlocksLook blocks;  // what lies inside its block references, and where that was looked for
    TVerdict verdict;    // the one verdict of what was read
    bool opened = false;  // the file was opened in the window (Ctrl+O, a drop), not given at start
  };

  // Whether the drawing is loaded and shown: before that, nothing reacts and nothing is drawn.
  bool Ready() const { return drawing_.jg && firstDrawFlag_; }
  TableCells WithVerdictRows(TableCells cells) const;
  // What follows Load's read; memory running out in it leaves the window saying so, uncounted.
  void CountAndFit(const std::filesystem::path& file);
  void NoMemoryAfterRead(const std::filesystem::path& file);
  // Whether the selection was read whole; what was not is never counted.
  bool ReadWhole() const { return drawing_.status.ok; }
  // The records the selected elements index: what the block references place for the ブロック内
  // page's selection, else the drawing's own.
  const TJGdata& ElementsDrawing() const;
  bool ViewKey(TKey key, uint32_t mods);
  // Where the system's cursor is: over the paint area, over the side panel. Both bounds
  // inclusive, one pixel beyond the right and bottom edges counting, as the host tests it.
  bool CursorOverPaintArea() const;
  bool CursorOverSidePanel() const;
  void Load();
  // The selection or drawing the window reads: the one given, else JWC_TEMP.TXT beside the program.
  std::filesystem::path ReadFile() const;
  void PickAt(double x, double y);
  // The counted element whose mark (as the picture shows the marks) lies under the view point.
  std::optional<TCountedElement> MarkAt(double x, double y) const;
  // What is drawn over the picture on screen only (the click's square) goes.
  void ClearOverlays();
  // The screen from the back buffer with what is drawn on it only, shown at the next paint.
  void ShowOverlays();
  void DrawOverlays(Canvas& canvas);
  void Step(int32_t direction);
  void SelectionChanged();
  // Saves the view, lets `change` alter a copy (after taking the paint size if `refreshSize`),
  // keeps the copy when usable and redraws.
  void ChangeView(bool refreshSize, const std::function<void(TViewWindow& next)>& change);

  // ---- what the pictures show (window_logic_drawing.cpp) ----
  DrawContext Context(Canvas& canvas) const;
  // Draws on the screen only (the band, the pan preview, the pick square, the rings).
  void DrawOnScreen(const std::function<void(const DrawContext& ctx)>& draw);
  void DrawRubberBand(const DrawContext& ctx, const TBand& band);
  void Render();
  void RepaintFromBackBuffer();
  // The marks the picture shows: all (null), the selection's, or none (an empty list) when the
  // selection was not read whole.
  const std::vector<TCountedElement>* ShownMarks() const;
  // A ring of `margin` pixels (at 96 dpi) around the element's box, in the highlight pen.
  void RingElement(const DrawContext& ctx, const TCountedElement& e, double margin);
  // Marks the block references of the selection (when they are what is selected).
  void DrawBlockSelection(const DrawContext& ctx);
  // The block marker under the paint-area pixel (x, y) of a view point, when the references are
  // selected: its index in the selection.
  std::optional<size_t> BlockMarkerAt(double x, double y) const;

  WindowShell& shell_;
  Options options_;
  std::filesystem::path datFile_;
  TSettings s_;
  bool shown_ = false;
  bool okFlag_ = false;
  bool firstDrawFlag_ = false;
  bool loadPending_ = false;

  TgraAttribute graAttr_;
  LoadedDrawing drawing_;
  WindowTexts texts_;
  TTableGeometry table_;
  // Each page's column widths (kPages order), wide enough for every text the page shows.
  std::vector<std::vector<int32_t>> pageWidths_;

  WindowSelection selection_;
  WindowView view_;
  WindowGestures gestures_;
  WindowPictures pictures_;
  // The element a step has moved to, drawn apart from the rest of the selection.
  std::optional<TCountedElement> current_;
  // The square of the last click, at a view point, its half size in 96-dpi pixels: drawn over
  // every picture for as long as the labels say what the click found.
  struct TPickSquare {
    double x = 0, y = 0, half = 5;
  };
  std::optional<TPickSquare> pick_;
  TViewWindow renderedView_;  // the view of the back buffer's picture
};

// What one wheel notch, Page Up and Page Down zoom by: wheel down and Page Up zoom in.
inline constexpr double kZoomStep = 1.5;

}  // namespace tovrin
