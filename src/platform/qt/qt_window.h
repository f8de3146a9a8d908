// The tool's one window on Qt: the drawing on the left, the tally table and the note on the
// right, OK at the bottom. The Qt shell of the window logic, as Win32Window is the Win32 one.
#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/window_description.h"
#include "ui/window_logic.h"

#include <QFrame>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTabBar;
class QTableWidget;

namespace tovrin {

class QtPaintArea;
class EscapeKeyState;

// The Qt shell of the window logic: it builds the controls, turns events into the logic's calls
// and shows its texts and pictures.
class QtWindow : public QWidget, private WindowShell {
  Q_OBJECT

 public:
  struct Options {
    // The settings file is this path with ".dat".
    std::filesystem::path programPath;
    // The selection to read; empty: JWC_TEMP.TXT in the program's folder.
    std::filesystem::path tempFile;
    // Where the mouse cursor is, in screen coordinates (the key and wheel handlers ask it).
    std::function<QPoint()> cursorPos;
  };

  explicit QtWindow(Options options);
  ~QtWindow() override;

  // ---- read by tests ----
  QtPaintArea* PaintArea() const { return paint_; }
  QWidget* SidePanel() const { return sidePanel_; }
  QWidget* TablePart() const { return tablePart_; }
  QPlainTextEdit* Memo() const { return memo_; }
  // The tables of the user types' page and of every line type's.
  QTableWidget* Grid() const;
  QTableWidget* TypesGrid() const;
  QTabBar* PageTabs() const { return pageTabs_; }
  QPushButton* BlocksLine() const { return blocksLine_; }
  // The push button of kButtons' row `id`.
  QPushButton* Button(TButton id) const;
  QPushButton* Ok() const { return Button(TButton::Ok); }
  QPushButton* Cancel() const { return Button(TButton::Cancel); }
  QPushButton* Previous() const { return Button(TButton::Previous); }
  QPushButton* Next() const { return Button(TButton::Next); }
  QPushButton* ShowAll() const { return Button(TButton::ShowAll); }
  QLabel* Label2() const { return label2_; }
  QLabel* LabelM() const { return labelM_; }
  QLabel* LabelN() const { return labelN_; }
  // The text of cell (col, row) of the user types' table, headers included.
  QString CellText(int col, int row) const;
  const TJGdata* JG() const { return logic_->JG(); }
  const TSettings& Settings() const { return logic_->Settings(); }
  const NotationValues& Notes() const { return logic_->Notes(); }
  const std::filesystem::path& DatFile() const { return logic_->DatFile(); }
  WindowLogic& Logic() { return *logic_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  // Key preview and the wheel: the window sees them before the control they are meant for.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // A file dropped on the window opens in it.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // A page's table: its row headers (column 0 of its cells) in the vertical header and their
  // corner in a label, where the page has them.
  struct PageTable {
    SidePage page;
    bool rowHeaders = false;
    QTableWidget* table = nullptr;
    QLabel* corner = nullptr;
  };
  void BuildLayout();
  QTableWidget* MakePageTable(const TPageSpec& spec);
  const PageTable* TableOf(SidePage page) const;
  // The page whose corner label `watched` is.
  std::optional<SidePage> CornerPage(const QObject* watched) const;
  bool BelongsHere(QObject* watched) const;
  // The page's cells from the logic, made when their number changes.
  void FillTable(const PageTable& page);
  // Shows the logic's highlighted cell: a count cell selected, a header's section or the corner
  // in the selection's colours.
  void ShowHighlight(const PageTable& page);
  void AllowForFrame();
  // The push button that has the keyboard focus (`focus`), which Enter presses.
  TButton FocusedButton(const QWidget* focus) const;
  // The two labels' texts, each fitted to its label's one line.
  void ShowLabels();

  // ---- WindowShell ----
  std::unique_ptr<Surface> MakeSurface(int32_t w, int32_t h) override;
  void InvalidatePaintArea() override;
  int32_t PaintWidth() const override;
  int32_t PaintHeight() const override;
  double DevicePixelRatio() const override;
  std::optional<PixelPoint> CursorPos() const override;
  TPixelRect SidePanelRect() const override;
  bool TableHasFocus() const override;
  void SetClipboardText(std::u16string_view text) override;
  std::optional<std::filesystem::path> AskSaveFileName(const TSaveDialog& dialog) override;
  std::optional<std::filesystem::path> AskOpenFileName(const TOpenDialog& dialog) override;
  void ShowWarning(std::u16string_view title, std::u16string_view text) override;
  PrintOutcome PrintPage(std::u16string_view documentName,
                         const std::function<void(Canvas& canvas, const RecordPage& page)>& draw,
                         std::u16string& reason) override;  // qt_print.cpp
  bool EscapeHeld() override;
  bool AbortRequested() override;
  void SchedulePending() override;
  void PaintNow() override;
  TUiMetrics UiMetrics() override;
  int32_t UiTextWidth(std::u16string_view text) override;
  TScreenArea WorkAreaAt(int32_t x, int32_t y) override;
  void PlaceWindow(const TSettings& s) override;
  void TextsChanged() override;
  void CloseWindow() override;

  // Row heights and column widths of every page's table, as the logic measured them.
  void ApplyTableGeometry();

  Options options_;
  bool closed_ = false;
  // The placement asked for, kept until the window manager's frame is known and can be allowed for.
  std::optional<TSettings> placed_;
  // Pending work waits for the first paint, then runs from a zero timer: after the input
  // events already queued.
  bool painted_ = false;
  bool pendingAsked_ = false;
  bool timerSet_ = false;
  std::unique_ptr<WindowLogic> logic_;
  EscapeKeyState* escape_ = nullptr;
  std::function<bool()> abortCheck_;

  QFrame* drawingPanel_ = nullptr;
  QFrame* buttonPanel_ = nullptr;
  QFrame* sidePanel_ = nullptr;
  QFrame* tablePart_ = nullptr;
  QFrame* fileStrip_ = nullptr;
  QSplitter* splitter1_ = nullptr;
  QSplitter* splitter2_ = nullptr;
  QtPaintArea* paint_ = nullptr;
  QLabel* labelM_ = nullptr;
  QLabel* labelN_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  std::vector<PageTable> tables_;  // kPages' rows
  QTabBar* pageTabs_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QPushButton* blocksLine_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
  std::vector<QPushButton*> buttons_;  // kButtons' rows
};

// Opens the window on `file` (empty: JWC_TEMP.TXT beside the program) and runs until it closes.
// Creates the application object unless there is one; without a display to open the window on,
// writes `noDisplayText` (whole lines, in the user's language) to stderr and returns
// `noDisplayExit`. Otherwise the event loop's exit code.
int RunQtWindow(int argc, char** argv, const std::filesystem::path& file, int noDisplayExit,
                const std::string& noDisplayText);

}  // namespace tovrin
