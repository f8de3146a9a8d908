// The tool's one window: the drawing on the left, the tally table and the note on the right,
// OK at the bottom. It loads the selection when first shown and saves its layout only on OK.
#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/settings_file.h"
#include "attr/gra_attribute.h"
#include "data/tjg_data.h"
#include "render/text/notation_values.h"

#include <QFrame>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTableWidget;

namespace tovrin {

class DrawingView;
class EscapeKeyState;

class TForm1 : public QWidget {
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
  QPushButton* Button1() const { return button1_; }
  QPushButton* Button2() const { return button2_; }
  QLabel* Label2() const { return label2_; }
  QLabel* LabelM() const { return labelM_; }
  QLabel* LabelN() const { return labelN_; }
  // The text of cell (col, row) of the 8 x 18 table, headers included.
  QString CellText(int col, int row) const;
  const TJGdata* JG() const { return jg_.get(); }
  const TSettings& Settings() const { return s_; }
  const NotationValues& Notes() const { return notes_; }
  const std::filesystem::path& DatFile() const { return datFile_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Key preview and the wheel: the window sees them before the control they are meant for.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLayout();
  void FormShow();
  void FormClose();
  void FormResize();
  void Button1Click();
  void Button2Click();
  // True when the key was handled (and goes no further).
  bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
  // True when the wheel zoomed.
  bool FormMouseWheel(const QWheelEvent& event);
  bool CursorOver(const QWidget* w) const;
  bool BelongsHere(QObject* watched) const;
  void SetGridHeadersAndTally();
  void SetCell(int col, int row, const QString& text);
  // The current layer group's scale that turns the spacing between view and drawing units.
  double GridScale() const;

  Options options_;
  std::filesystem::path datFile_;
  TSettings s_;
  bool okFlag_ = false;
  bool shown_ = false;
  bool closed_ = false;
  int wheelRest_ = 0;  // wheel turn below one notch, kept for the next event

  TgraAttribute graAttr_;
  std::unique_ptr<TJGdata> jg_;
  NotationValues notes_;
  EscapeKeyState* escape_ = nullptr;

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
  QPlainTextEdit* memo1_ = nullptr;
  QPushButton* button1_ = nullptr;
  QPushButton* button2_ = nullptr;
};

// Opens the window on `file` (empty: JWC_TEMP.TXT beside the program) and runs until it closes.
// Creates the application object unless there is one; returns the event loop's exit code.
int RunMainWindow(int argc, char** argv, const std::filesystem::path& file);

}  // namespace tovrin
