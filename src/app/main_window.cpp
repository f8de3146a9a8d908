#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QCloseEvent>
#include <QCursor>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/commands.h"
#include "app/drawing_view.h"
#include "platform/file_output.h"
#include "platform/qt/key_state.h"
#include "platform/qt/qt_surface.h"
#include "platform/qt/qt_text.h"

namespace tovrin {

namespace {

const QColor kMoneyGreen(192, 220, 192);
const QColor kMemoColour(187, 235, 244);

QFrame* MakePanel(QWidget* parent) {
  auto* p = new QFrame(parent);
  p->setFrameStyle(QFrame::Panel | QFrame::Raised);
  p->setLineWidth(1);
  return p;
}

QVBoxLayout* ColumnLayout(QWidget* w, int margin) {
  auto* l = new QVBoxLayout(w);
  l->setContentsMargins(margin, margin, margin, margin);
  l->setSpacing(0);
  return l;
}

// Fills `panel` with a splitter over a centred label 16 pixels high; returns the splitter.
QSplitter* SplitterAboveLabel(QWidget* panel, Qt::Orientation orientation, const QString& text,
                              QLabel*& label) {
  auto* l = ColumnLayout(panel, 1);
  auto* splitter = new QSplitter(orientation, panel);
  splitter->setHandleWidth(3);
  splitter->setChildrenCollapsible(false);
  label = new QLabel(text, panel);
  label->setFixedHeight(16);
  label->setAlignment(Qt::AlignCenter);
  l->addWidget(splitter, 1);
  l->addWidget(label);
  return splitter;
}

// A table header whose sections keep `sectionSize` and whose texts sit left.
void FixedHeader(QHeaderView* h, int sectionSize) {
  h->setDefaultSectionSize(sectionSize);
  h->setMinimumSectionSize(1);
  h->setSectionResizeMode(QHeaderView::Fixed);
  h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  h->setHighlightSections(false);
}

TKey ToKey(int key) {
  switch (key) {
    case Qt::Key_PageUp: return TKey::PageUp;
    case Qt::Key_PageDown: return TKey::PageDown;
    case Qt::Key_Insert: return TKey::Insert;
    case Qt::Key_End: return TKey::End;
    case Qt::Key_Home: return TKey::Home;
    case Qt::Key_Left: return TKey::Left;
    case Qt::Key_Up: return TKey::Up;
    case Qt::Key_Right: return TKey::Right;
    case Qt::Key_Down: return TKey::Down;
    case Qt::Key_Delete: return TKey::Delete;
    case Qt::Key_Escape: return TKey::Escape;
    case Qt::Key_Return:
    case Qt::Key_Enter: return TKey::Return;
    case Qt::Key_F3: return TKey::F3;
    default: return TKey::Other;
  }
}

uint32_t ToMods(Qt::KeyboardModifiers m) {
  uint32_t mods = kModNone;
  if (m & Qt::ShiftModifier) mods |= kModShift;
  if (m & Qt::ControlModifier) mods |= kModCtrl;
  if (m & Qt::AltModifier) mods |= kModAlt;
  return mods;
}

}  // namespace

TForm1::TForm1(Options options) : options_(std::move(options)) {
  if (!options_.cursorPos) options_.cursorPos = [] { return QCursor::pos(); };
  WindowLogic::Options logicOptions;
  logicOptions.programPath = options_.programPath;
  logicOptions.tempFile = options_.tempFile;
  logic_ = std::make_unique<WindowLogic>(static_cast<WindowShell&>(*this), std::move(logicOptions));
  setWindowTitle(ToQString(kWindowTitle));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kMoneyGreen);
  setPalette(pal);
  setAutoFillBackground(true);
  QFont f = font();
  f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("IPAPGothic")});
  f.setPixelSize(13);
  setFont(f);
  BuildLayout();
  // Key preview: the window's filter sees keys before the focused control. The Esc watcher is
  // installed after it, so it runs first and sees the Esc that the key handler then swallows.
  qApp->installEventFilter(this);
  escape_ = new EscapeKeyState(this);
  abortCheck_ = escape_->AbortCheck();
  paintBox1_->SetLogic(logic_.get());
  paintBox1_->SetPaintedCallback([this] {
    if (painted_) return;
    painted_ = true;
    if (pendingAsked_) SchedulePending();
  });
}

TForm1::~TForm1() { qApp->removeEventFilter(this); }

void TForm1::BuildLayout() {
  auto* outer = ColumnLayout(this, 0);
  panel1_ = MakePanel(this);
  panel2_ = MakePanel(this);
  panel2_->setFixedHeight(41);
  outer->addWidget(panel1_, 1);
  outer->addWidget(panel2_);

  button1_ = new QPushButton(QStringLiteral("ＯＫ (&Y)"), panel2_);
  button1_->setGeometry(4, 4, 85, 35);
  button1_->setDefault(true);
  connect(button1_, &QPushButton::clicked, this, [this] { logic_->OkClicked(); });
  button2_ = new QPushButton(QStringLiteral("キャンセル (&N)"), panel2_);
  button2_->setGeometry(100, 4, 130, 35);
  button2_->setFocusPolicy(Qt::ClickFocus);
  button2_->setVisible(false);
  connect(button2_, &QPushButton::clicked, this, [this] { logic_->CancelClicked(); });
  // Stepping through the counted elements, and back to all of them. A button clicked or tabbed
  // to keeps the focus and Enter presses it, OK when no button has it (the logic decides).
  const auto addButton = [this](const QString& text, int x, int w, std::function<void()> click) {
    auto* b = new QPushButton(text, panel2_);
    b->setGeometry(x, 4, w, 35);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, std::move(click));
    return b;
  };
  prevButton_ = addButton(QStringLiteral("前へ"), 240, 60, [this] { logic_->StepPrevious(); });
  nextButton_ = addButton(QStringLiteral("次へ"), 304, 60, [this] { logic_->StepNext(); });
  showAllButton_ = addButton(QStringLiteral("全て表示"), 368, 80, [this] {
    logic_->ShowAll();
    stringGrid1_->clearSelection();
  });

  splitter1_ = SplitterAboveLabel(panel1_, Qt::Horizontal, QStringLiteral("LabelM"), labelM_);

  paintBox1_ = new DrawingView(splitter1_);
  panel3_ = MakePanel(splitter1_);
  splitter1_->addWidget(paintBox1_);
  splitter1_->addWidget(panel3_);
  // The drawing takes what the window gains or loses; the side panel keeps its width.
  splitter1_->setStretchFactor(0, 1);
  splitter1_->setStretchFactor(1, 0);

  splitter2_ = SplitterAboveLabel(panel3_, Qt::Vertical, QStringLiteral("LabelN"), labelN_);

  panel4_ = MakePanel(splitter2_);
  memo1_ = new QPlainTextEdit(splitter2_);
  splitter2_->addWidget(panel4_);
  splitter2_->addWidget(memo1_);
  splitter2_->setStretchFactor(0, 0);
  splitter2_->setStretchFactor(1, 1);

  memo1_->setReadOnly(true);
  memo1_->setFocusPolicy(Qt::ClickFocus);
  // The note wraps at the panel's width, so that no line is cut on the right.
  memo1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  QPalette mp = memo1_->palette();
  mp.setColor(QPalette::Base, kMemoColour);
  memo1_->setPalette(mp);
  QStringList note;
  for (const char16_t* line : NoteLines()) note << ToQString(line);
  memo1_->setPlainText(note.join(QLatin1Char('\n')));

  auto* l4 = ColumnLayout(panel4_, 1);
  panel5_ = MakePanel(panel4_);
  panel5_->setFixedHeight(40);
  QPalette wp = panel5_->palette();
  wp.setColor(QPalette::Window, Qt::white);
  panel5_->setPalette(wp);
  panel5_->setAutoFillBackground(true);
  label1_ = new QLabel(QStringLiteral("図面ファイル名："), panel5_);
  label1_->move(0, 0);
  label2_ = new QLabel(QStringLiteral("（新規）"), panel5_);
  label2_->move(8, 19);

  // Row 0 and column 0 of the table are the headers, so that they stay while the cells scroll.
  stringGrid1_ = new QTableWidget(17, 7, panel4_);
  stringGrid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  stringGrid1_->setSelectionMode(QAbstractItemView::SingleSelection);
  stringGrid1_->setShowGrid(true);
  stringGrid1_->setCornerButtonEnabled(false);
  FixedHeader(stringGrid1_->horizontalHeader(), 44);
  stringGrid1_->horizontalHeader()->setFixedHeight(24);
  FixedHeader(stringGrid1_->verticalHeader(), 24);
  stringGrid1_->verticalHeader()->setFixedWidth(44);
  for (int c = 0; c < 7; ++c) stringGrid1_->setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
  for (int r = 0; r < 17; ++r) {
    stringGrid1_->setVerticalHeaderItem(r, new QTableWidgetItem(QString()));
    for (int c = 0; c < 7; ++c) stringGrid1_->setItem(r, c, new QTableWidgetItem(QString()));
  }
  // Cell (0, 0) sits where the two headers meet.
  corner_ = new QLabel(stringGrid1_);
  corner_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  corner_->setIndent(2);
  corner_->setGeometry(stringGrid1_->frameWidth(), stringGrid1_->frameWidth(), 44, 24);
  // The whole table to the clipboard (also Ctrl+C on it) or to a CSV file.
  stringGrid1_->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* copy = new QAction(QStringLiteral("表をコピー"), stringGrid1_);
  connect(copy, &QAction::triggered, this, [this] { CopyTable(); });
  auto* save = new QAction(QStringLiteral("CSVで保存…"), stringGrid1_);
  connect(save, &QAction::triggered, this, [this] { SaveTableAsCsv(); });
  stringGrid1_->addAction(copy);
  stringGrid1_->addAction(save);
  // A cell, a row header or a column header selects what it counts.
  // The table shows a cell selected only while the logic has that cell's selection: a header's
  // selection leaves no cell highlighted, and clicking the selected cell again clears it.
  connect(stringGrid1_, &QTableWidget::cellClicked, this, [this](int r, int c) {
    logic_->TableCellClicked(r + 1, c + 1);
    if (!logic_->HasSelection()) stringGrid1_->clearSelection();
  });
  connect(stringGrid1_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
    logic_->TableCellClicked(0, c + 1);
    stringGrid1_->clearSelection();
  });
  connect(stringGrid1_->verticalHeader(), &QHeaderView::sectionClicked, this, [this](int r) {
    logic_->TableCellClicked(r + 1, 0);
    stringGrid1_->clearSelection();
  });
  // The second page: every line type the drawing uses. Rows that need the client's agreement
  // stand out; a cell or a header selects as on the first page.
  typesGrid_ = new QTableWidget(0, 0, panel4_);
  typesGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  typesGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
  typesGrid_->verticalHeader()->setVisible(false);
  FixedHeader(typesGrid_->horizontalHeader(), 44);
  FixedHeader(typesGrid_->verticalHeader(), 24);
  typesGrid_->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* copy2 = new QAction(copy->text(), typesGrid_);
  connect(copy2, &QAction::triggered, this, [this] { CopyTable(); });
  auto* save2 = new QAction(save->text(), typesGrid_);
  connect(save2, &QAction::triggered, this, [this] { SaveTableAsCsv(); });
  typesGrid_->addAction(copy2);
  typesGrid_->addAction(save2);
  connect(typesGrid_, &QTableWidget::cellClicked, this, [this](int r, int c) {
    logic_->TypesCellClicked(r + 1, c);
    if (!logic_->HasSelection()) typesGrid_->clearSelection();
  });
  connect(typesGrid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
    logic_->TypesCellClicked(0, c);
    typesGrid_->clearSelection();
  });
  pages_ = new QStackedWidget(panel4_);
  pages_->addWidget(stringGrid1_);
  pages_->addWidget(typesGrid_);
  pageTabs_ = new QTabBar(panel4_);
  pageTabs_->addTab(ToQString(kUserTypesPageCaption));
  pageTabs_->addTab(ToQString(kAllTypesPageCaption));
  pageTabs_->setExpanding(false);
  pageTabs_->setDrawBase(false);
  pageTabs_->setFocusPolicy(Qt::NoFocus);
  pageTabs_->setFixedHeight(kPageTabsH);
  connect(pageTabs_, &QTabBar::currentChanged, this, [this](int page) {
    logic_->ShowSidePage(page == 1 ? SidePage::kAllTypes : SidePage::kUserTypes);
  });
  // What the counts could not look into: a click marks the block references.
  blocksLine_ = new QPushButton(panel4_);
  blocksLine_->setFlat(true);
  blocksLine_->setFocusPolicy(Qt::NoFocus);
  blocksLine_->setFixedHeight(kBlocksLineH);
  blocksLine_->setStyleSheet(QStringLiteral("text-align: left; color: #0000c0; padding-left: 2px;"));
  blocksLine_->setCursor(Qt::PointingHandCursor);
  connect(blocksLine_, &QPushButton::clicked, this, [this] { logic_->BlocksLineClicked(); });
  l4->addWidget(panel5_);
  l4->addWidget(pageTabs_);
  l4->addWidget(pages_, 1);
  l4->addWidget(blocksLine_);

  // Panels shrink as far as the splitters and the settings take them, whatever their contents.
  for (QWidget* w : std::initializer_list<QWidget*>{paintBox1_, panel3_, panel4_, memo1_, stringGrid1_, typesGrid_, pages_})
    w->setMinimumSize(1, 1);
  for (QWidget* w : std::initializer_list<QWidget*>{panel5_, labelM_, labelN_, pageTabs_, blocksLine_}) w->setMinimumWidth(1);
}

QString TForm1::CellText(int col, int row) const {
  if (col == 0 && row == 0) return corner_->text();
  if (row == 0) return stringGrid1_->horizontalHeaderItem(col - 1)->text();
  if (col == 0) return stringGrid1_->verticalHeaderItem(row - 1)->text();
  return stringGrid1_->item(row - 1, col - 1)->text();
}

void TForm1::SetCell(int col, int row, const QString& text) {
  if (col == 0 && row == 0) {
    corner_->setText(text);
  } else if (row == 0) {
    stringGrid1_->horizontalHeaderItem(col - 1)->setText(text);
  } else if (col == 0) {
    stringGrid1_->verticalHeaderItem(row - 1)->setText(text);
  } else {
    stringGrid1_->item(row - 1, col - 1)->setText(text);
  }
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  logic_->Show();
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  logic_->Resize(width(), height());
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (!closed_) {
    closed_ = true;
    logic_->Close({x(), y(), width(), height(), panel3_->width(), panel4_->height()});
  }
  event->accept();
}

// ---- the shell's part ----

std::unique_ptr<Surface> TForm1::MakeSurface(int32_t w, int32_t h) { return QtSurface::Make(w, h); }

void TForm1::InvalidatePaintArea() { paintBox1_->update(); }

int32_t TForm1::PaintWidth() const { return paintBox1_->width(); }

int32_t TForm1::PaintHeight() const { return paintBox1_->height(); }

double TForm1::DevicePixelRatio() const { return paintBox1_->devicePixelRatioF(); }

bool TForm1::CursorOverPaintArea() const { return CursorOver(paintBox1_); }

bool TForm1::CursorOverSidePanel() const { return CursorOver(panel3_); }

bool TForm1::EscapeHeld() { return escape_->IsHeld(); }

bool TForm1::AbortRequested() { return abortCheck_(); }

std::optional<TSettings> TForm1::ReadSettings(const std::filesystem::path& datFile) {
  std::error_code ec;
  if (!std::filesystem::exists(datFile, ec)) return std::nullopt;
  return OpenDatFile(datFile);
}

void TForm1::SchedulePending() {
  pendingAsked_ = true;
  if (!painted_ || timerSet_) return;
  timerSet_ = true;
  // A zero timer fires once the window system's events already queued have been handled.
  QTimer::singleShot(0, this, [this] {
    timerSet_ = false;
    pendingAsked_ = false;
    logic_->RunPending();
  });
}

void TForm1::PaintNow() {
  // The busy logic does not return to the event loop before it is done: paint the drawing now
  // (the window's own repaint() leaves its children to the next update) and send it to the
  // window system now (the loop would only send it when it next waits).
  paintBox1_->repaint();
  QGuiApplication::sync();
}

TUiMetrics TForm1::UiMetrics() {
  TUiMetrics m;
  m.lineHeight = QFontMetrics(memo1_->font()).lineSpacing();
  m.tableFrame = stringGrid1_->frameWidth();
  // The document's margin on both sides and the frame around it.
  m.noteChrome = static_cast<int32_t>(std::ceil(2 * memo1_->document()->documentMargin())) + 2 * memo1_->frameWidth() + 2;
  return m;
}

int32_t TForm1::UiTextWidth(std::u16string_view text) {
  return QFontMetrics(stringGrid1_->font()).horizontalAdvance(ToQString(text));
}

bool TForm1::WriteSettings(const std::filesystem::path& datFile, const TSettings& s) {
  return SaveDatFile(datFile, s);
}

TScreenArea TForm1::WorkAreaAt(int32_t x, int32_t y) {
  // The screen under the saved top-left corner, else this window's own.
  const QScreen* onScreen = QGuiApplication::screenAt(QPoint(x, y));
  if (onScreen == nullptr) onScreen = screen();
  if (onScreen == nullptr) return {};
  // The frame as far as it is known now (a window manager may add it only later).
  const QRect a = onScreen->availableGeometry();
  const QSize frame = frameGeometry().size() - size();
  return {a.x(), a.y(), a.width() - std::max(0, frame.width()), a.height() - std::max(0, frame.height())};
}

void TForm1::PlaceWindow(const TSettings& s) {
  // Width and height are those of the client area: the frame the window manager adds is not
  // known before the window is mapped, and the same measure is saved on OK.
  move(s.Fmx, s.Fmy);
  resize(s.Fmw, s.Fmh);
  layout()->activate();
  const TPanelSizes z = FitPanels(s.p3w, s.p4h, splitter1_->width() - splitter1_->handleWidth(),
                                  splitter2_->height() - splitter2_->handleWidth());
  splitter1_->setSizes({z.drawingW, z.p3w});
  splitter2_->setSizes({z.p4h, z.memoH});
  ApplyTableGeometry();
}

TButton TForm1::FocusedButton(const QWidget* focus) const {
  if (focus == button1_) return TButton::Ok;
  if (focus == prevButton_) return TButton::Previous;
  if (focus == nextButton_) return TButton::Next;
  if (focus == showAllButton_) return TButton::ShowAll;
  return TButton::None;
}

void TForm1::ShowLabels() {
  const WindowTexts& t = logic_->Texts();
  for (const auto& [label, text] : {std::pair{labelM_, &t.labelM}, std::pair{labelN_, &t.labelN}}) {
    // One line: a text wider than the label loses its middle, never its end (the coordinates).
    const QFontMetrics fm(label->font());
    label->setText(ToQString(ElideMiddle(*text, std::max(label->width() - 4, 1),
                                 [&](std::u16string_view s) { return fm.horizontalAdvance(ToQString(s)); })));
  }
}

void TForm1::TextsChanged() {
  const WindowTexts& t = logic_->Texts();
  ShowLabels();
  label2_->setText(ToQString(t.label2));
  label2_->adjustSize();
  for (int r = 0; r < 18; ++r) {
    for (int c = 0; c < 8; ++c) SetCell(c, r, ToQString(t.cells[r][c]));
  }
  FillTypesGrid();
  const int page = logic_->Page() == SidePage::kAllTypes ? 1 : 0;
  pages_->setCurrentIndex(page);
  if (pageTabs_->currentIndex() != page) pageTabs_->setCurrentIndex(page);
  blocksLine_->setText(ToQString(t.blocksLine));
  blocksLine_->setEnabled(!t.blocksLine.empty());
  ApplyTableGeometry();
}

void TForm1::FillTypesGrid() {
  const TableCells& cells = logic_->Texts().typesCells;
  if (cells.empty()) return;
  const int rows = static_cast<int>(cells.size()) - 1;
  const int cols = static_cast<int>(cells[0].size());
  if (typesGrid_->rowCount() == rows && typesGrid_->columnCount() == cols) return;  // filled once
  typesGrid_->setRowCount(rows);
  typesGrid_->setColumnCount(cols);
  const QColor standOut(kStandOutRowColour & 0xFF, (kStandOutRowColour >> 8) & 0xFF,
                        (kStandOutRowColour >> 16) & 0xFF);
  const std::vector<int32_t>& widths = logic_->TypesColumnWidths();
  for (int c = 0; c < cols; ++c) {
    typesGrid_->setHorizontalHeaderItem(c, new QTableWidgetItem(ToQString(cells[0][static_cast<size_t>(c)])));
    if (static_cast<size_t>(c) < widths.size()) typesGrid_->setColumnWidth(c, widths[static_cast<size_t>(c)]);
  }
  for (int r = 0; r < rows; ++r) {
    const bool out = TypesRowStandsOut(logic_->TypeRows(), r + 1);
    for (int c = 0; c < cols; ++c) {
      auto* item = new QTableWidgetItem(ToQString(cells[static_cast<size_t>(r) + 1][static_cast<size_t>(c)]));
      if (out) item->setBackground(standOut);
      typesGrid_->setItem(r, c, item);
    }
  }
}

void TForm1::SaveTableAsCsv() {
  const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("CSVで保存"), QString(),
                                                    QStringLiteral("CSV (*.csv)"));
  if (file.isEmpty()) return;
  // Written whole or not at all; a file that cannot be written says why.
  std::string error;
  if (!WriteFileAtomically(std::filesystem::path(QFile::encodeName(file).toStdString()),
                           logic_->PageTableCsv(), LinkAtTarget::Follow, error)) {
    QMessageBox::warning(this, QStringLiteral("CSVで保存"),
                         QStringLiteral("%1 に保存できません: %2").arg(file, QString::fromStdString(error)));
  }
}

void TForm1::ApplyTableGeometry() {
  const TTableGeometry& g = logic_->TableGeometry();
  stringGrid1_->horizontalHeader()->setDefaultSectionSize(g.colW);
  stringGrid1_->horizontalHeader()->setFixedHeight(g.rowH);
  stringGrid1_->verticalHeader()->setDefaultSectionSize(g.rowH);
  stringGrid1_->verticalHeader()->setFixedWidth(g.col0W);
  corner_->setGeometry(stringGrid1_->frameWidth(), stringGrid1_->frameWidth(), g.col0W, g.rowH);
  typesGrid_->horizontalHeader()->setFixedHeight(g.rowH);
  typesGrid_->verticalHeader()->setDefaultSectionSize(g.rowH);
}

void TForm1::CloseWindow() { close(); }

void TForm1::CopyTable() {
  // Qt turns the line ends into the system's own as it puts the text on a clipboard.
  QGuiApplication::clipboard()->setText(ToQString(logic_->PageTableTsv()));
}

bool TForm1::BelongsHere(QObject* watched) const {
  auto* w = qobject_cast<QWidget*>(watched);
  return w != nullptr && w->window() == this;
}

bool TForm1::CursorOver(const QWidget* w) const {
  if (!w->isVisible()) return false;
  const QPoint c = options_.cursorPos();
  const QPoint tl = w->mapToGlobal(QPoint(0, 0));
  // Inclusive at both ends, one pixel beyond the right and bottom edges, as the host tests it.
  return c.x() >= tl.x() && c.x() <= tl.x() + w->width() && c.y() >= tl.y() &&
         c.y() <= tl.y() + w->height();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && (watched == labelM_ || watched == labelN_)) {
    ShowLabels();  // the room of a label changed with the window or a splitter
  } else if (event->type() == QEvent::KeyPress && BelongsHere(watched)) {
    // A key a control ignores travels on to its parents; handle it at its first receiver only.
    QWidget* first = QApplication::focusWidget();
    if (first == nullptr || first->window() != this) first = this;
    if (watched == first) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->matches(QKeySequence::Copy) && (first == stringGrid1_ || stringGrid1_->isAncestorOf(first) ||
                                               first == typesGrid_ || typesGrid_->isAncestorOf(first))) {
        CopyTable();
        return true;
      }
      if (logic_->KeyDown(ToKey(key->key()), ToMods(key->modifiers()), FocusedButton(first))) return true;
    }
  } else if (event->type() == QEvent::Wheel && BelongsHere(watched)) {
    const auto* wheel = static_cast<QWheelEvent*>(event);
    const QPoint at = paintBox1_->mapFromGlobal(wheel->globalPosition()).toPoint();
    if (logic_->Wheel(wheel->angleDelta().y(), at.x(), at.y())) return true;
  }
  return QWidget::eventFilter(watched, event);
}

namespace {

constexpr char kNoDisplay[] =
    "tovrin: no display for the window; the commands work without one (tovrin --help)\n";

// What Qt says while it looks for a display: kept back until it is known whether one was found.
QStringList& HeldMessages() {
  static QStringList held;
  return held;
}

// Qt ends the program when it finds no display to open the window on; the user is told what
// still works instead, and the exit code is that of a usage error.
void NoDisplayOnFatal(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtFatalMsg) {
    HeldMessages().append(message);
    return;
  }
  std::fputs(kNoDisplay, stderr);
  std::fflush(stderr);
  std::_Exit(kExitUsage);
}

bool DisplayNamed() {
  // A platform the user chose (vnc, ...) is trusted to know what it needs; one that shows nothing
  // is refused once it is known.
  return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The program's own path as the system names it (bytes), which Qt's decoded path may not keep.
std::filesystem::path ProgramPath() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && !exe.empty()) return exe;
  return QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
}

}  // namespace

int RunMainWindow(int argc, char** argv, const std::filesystem::path& file) {
  // The application object of a caller that has one (a test) serves; otherwise one for this run.
  std::unique_ptr<QApplication> app;
  if (QCoreApplication::instance() == nullptr) {
    if (!DisplayNamed()) {
      std::fputs(kNoDisplay, stderr);
      return kExitUsage;
    }
    const QtMessageHandler previous = qInstallMessageHandler(NoDisplayOnFatal);
    app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    // These platforms show nothing: a window there would wait for a user who cannot see it.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
      HeldMessages().clear();
      std::fputs(kNoDisplay, stderr);
      return kExitUsage;
    }
    for (const QString& m : HeldMessages()) std::fprintf(stderr, "%s\n", m.toLocal8Bit().constData());
    HeldMessages().clear();
  }
  QApplication::setApplicationName(QStringLiteral("tovrin"));
  QApplication::setApplicationDisplayName(ToQString(kWindowTitle));
  TForm1::Options options;
  options.programPath = ProgramPath();
  options.tempFile = file;
  TForm1 form(std::move(options));
  form.show();
  return QApplication::exec();
}

}  // namespace tovrin
