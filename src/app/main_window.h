// The tool's one window: the drawing on the left, the tally table and the note on the right,
// OK at the bottom. It loads the selection when first shown and saves its layout only on OK.
#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/settings_file.h"
#include "app/window_entry.h"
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

class DrawingView;
class EscapeKeyState;

// The Qt shell of the window logic: it builds the controls, turns events into the logic's calls
// and shows its texts and pictures.
class TForm1 : public QWidget, private WindowShell {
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

  explicit TForm1(Options options);
  ~TForm1() override;

  // ---- read by tests ----
  DrawingView* PaintBox1() const { return paintBox1_; }
  QWidget* Panel3() const { return panel3_; }
  QWidget* Panel4() const { return panel4_; }
  QPlainTextEdit* Memo1() const { return memo1_; }
  QTableWidget* StringGrid1() const { return stringGrid1_; }
  QTableWidget* TypesGrid() const { return typesGrid_; }
  QTabBar* PageTabs() const { return pageTabs_; }
  QPushButton* BlocksLine() const { return blocksLine_; }
  QPushButton* Button1() const { return button1_; }
  QPushButton* Button2() const { return button2_; }
  QPushButton* PrevButton() const { return prevButton_; }
  QPushButton* NextButton() const { return nextButton_; }
  QPushButton* ShowAllButton() const { return showAllButton_; }
  QLabel* Label2() const { return label2_; }
  QLabel* LabelM() const { return labelM_; }
  QLabel* LabelN() const { return labelN_; }
  // The text of cell (col, row) of the 8 x 18 table, headers included.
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
  // Key preview and the wheel: the window sees them before the control they are meant for.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLayout();
  bool CursorOver(const QWidget* w) const;
  bool BelongsHere(QObject* watched) const;
  void SetCell(int col, int row, const QString& text);
  void CopyTable();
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
  bool CursorOverPaintArea() const override;
  bool CursorOverSidePanel() const override;
  bool EscapeHeld() override;
  bool AbortRequested() override;
  void SchedulePending() override;
  void PaintNow() override;
  TUiMetrics UiMetrics() override;
  int32_t UiTextWidth(std::u16string_view text) override;
  std::optional<TSettings> ReadSettings(const std::filesystem::path& datFile) override;
  bool WriteSettings(const std::filesystem::path& datFile, const TSettings& s) override;
  TScreenArea WorkAreaAt(int32_t x, int32_t y) override;
  void PlaceWindow(const TSettings& s) override;
  void TextsChanged() override;
  void CloseWindow() override;

  void ApplyTableGeometry();
  // The table of every line type, rebuilt from the logic's cells.
  void FillTypesGrid();
  void SaveTableAsCsv();

  Options options_;
  bool closed_ = false;
  // Pending work waits for the first paint, then runs from a zero timer: after the input
  // events already queued.
  bool painted_ = false;
  bool pendingAsked_ = false;
  bool timerSet_ = false;
  std::unique_ptr<WindowLogic> logic_;
  EscapeKeyState* escape_ = nullptr;
  std::function<bool()> abortCheck_;

  QFrame* panel1_ = nullptr;
  QFrame* panel2_ = nullptr;
  QFrame* panel3_ = nullptr;
  QFrame* panel4_ = nullptr;
  QFrame* panel5_ = nullptr;
  QSplitter* splitter1_ = nullptr;
  QSplitter* splitter2_ = nullptr;
  DrawingView* paintBox1_ = nullptr;
  QLabel* labelM_ = nullptr;
  QLabel* labelN_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QLabel* corner_ = nullptr;
  QTableWidget* stringGrid1_ = nullptr;
  QTabBar* pageTabs_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QTableWidget* typesGrid_ = nullptr;
  QPushButton* blocksLine_ = nullptr;
  QPlainTextEdit* memo1_ = nullptr;
  QPushButton* button1_ = nullptr;
  QPushButton* button2_ = nullptr;
  QPushButton* prevButton_ = nullptr;
  QPushButton* nextButton_ = nullptr;
  QPushButton* showAllButton_ = nullptr;
};

}  // namespace tovrin
