#include "platform/qt/qt_window.h"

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

#include "platform/qt/qt_paint_area.h"
#include "util/file_output.h"
#include "platform/qt/key_state.h"
#include "platform/qt/qt_surface.h"
#include "platform/qt/qt_text.h"
#include "util/text.h"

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
    case Qt::Key_C: return TKey::C;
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

QtWindow::QtWindow(Options options) : options_(std::move(options)) {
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
  paint_->SetLogic(logic_.get());
  paint_->SetPaintedCallback([this] {
    if (painted_) return;
    painted_ = true;
    if (pendingAsked_) SchedulePending();
  });
}

QtWindow::~QtWindow() { qApp->removeEventFilter(this); }

void QtWindow::BuildLayout() {
  auto* outer = ColumnLayout(this, 0);
  drawingPanel_ = MakePanel(this);
  buttonPanel_ = MakePanel(this);
  buttonPanel_->setFixedHeight(41);
  outer->addWidget(drawingPanel_, 1);
  outer->addWidget(buttonPanel_);

  ok_ = new QPushButton(ToQString(kOkCaption), buttonPanel_);
  ok_->setGeometry(4, 4, 85, 35);
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, [this] { logic_->OkClicked(); });
  cancel_ = new QPushButton(ToQString(kCancelCaption), buttonPanel_);
  cancel_->setGeometry(100, 4, 130, 35);
  cancel_->setFocusPolicy(Qt::ClickFocus);
  cancel_->setVisible(false);
  connect(cancel_, &QPushButton::clicked, this, [this] { logic_->CancelClicked(); });
  // Stepping through the counted elements, and back to all of them. A button clicked or tabbed
  // to keeps the focus and Enter presses it, OK when no button has it (the logic decides).
  const auto addButton = [this](std::u16string_view text, int x, int w, std::function<void()> click) {
    auto* b = new QPushButton(ToQString(text), buttonPanel_);
    b->setGeometry(x, 4, w, 35);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, std::move(click));
    return b;
  };
  previous_ = addButton(kPreviousCaption, 240, 60, [this] { logic_->StepPrevious(); });
  next_ = addButton(kNextCaption, 304, 60, [this] { logic_->StepNext(); });
  showAll_ = addButton(kShowAllCaption, 368, 80, [this] { logic_->ShowAll(); });

  splitter1_ = SplitterAboveLabel(drawingPanel_, Qt::Horizontal, ToQString(logic_->Texts().labelM), labelM_);

  paint_ = new QtPaintArea(splitter1_);
  sidePanel_ = MakePanel(splitter1_);
  splitter1_->addWidget(paint_);
  splitter1_->addWidget(sidePanel_);
  // The drawing takes what the window gains or loses; the side panel keeps its width.
  splitter1_->setStretchFactor(0, 1);
  splitter1_->setStretchFactor(1, 0);

  splitter2_ = SplitterAboveLabel(sidePanel_, Qt::Vertical, ToQString(logic_->Texts().labelN), labelN_);

  tablePart_ = MakePanel(splitter2_);
  memo_ = new QPlainTextEdit(splitter2_);
  splitter2_->addWidget(tablePart_);
  splitter2_->addWidget(memo_);
  splitter2_->setStretchFactor(0, 0);
  splitter2_->setStretchFactor(1, 1);

  memo_->setReadOnly(true);
  memo_->setFocusPolicy(Qt::ClickFocus);
  // The note wraps at the panel's width, so that no line is cut on the right.
  memo_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  QPalette mp = memo_->palette();
  mp.setColor(QPalette::Base, kMemoColour);
  memo_->setPalette(mp);
  QStringList note;
  for (const char16_t* line : NoteLines()) note << ToQString(line);
  memo_->setPlainText(note.join(QLatin1Char('\n')));

  auto* l4 = ColumnLayout(tablePart_, 1);
  fileStrip_ = MakePanel(tablePart_);
  fileStrip_->setFixedHeight(40);
  QPalette wp = fileStrip_->palette();
  wp.setColor(QPalette::Window, Qt::white);
  fileStrip_->setPalette(wp);
  fileStrip_->setAutoFillBackground(true);
  label1_ = new QLabel(ToQString(kFileCaption), fileStrip_);
  label1_->move(0, 0);
  label2_ = new QLabel(ToQString(logic_->Texts().label2), fileStrip_);
  label2_->move(8, 19);

  // Row 0 and column 0 of the table are the headers, so that they stay while the cells scroll.
  grid_ = new QTableWidget(17, 7, tablePart_);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setShowGrid(true);
  grid_->setCornerButtonEnabled(false);
  FixedHeader(grid_->horizontalHeader(), 44);
  grid_->horizontalHeader()->setFixedHeight(24);
  FixedHeader(grid_->verticalHeader(), 24);
  grid_->verticalHeader()->setFixedWidth(44);
  for (int c = 0; c < 7; ++c) grid_->setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
  for (int r = 0; r < 17; ++r) {
    grid_->setVerticalHeaderItem(r, new QTableWidgetItem(QString()));
    for (int c = 0; c < 7; ++c) grid_->setItem(r, c, new QTableWidgetItem(QString()));
  }
  // Cell (0, 0) sits where the two headers meet.
  corner_ = new QLabel(grid_);
  corner_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  corner_->setIndent(2);
  corner_->setGeometry(grid_->frameWidth(), grid_->frameWidth(), 44, 24);
  // The whole table to the clipboard (also Ctrl+C on it) or to a CSV file.
  grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* copy = new QAction(ToQString(kCopyTableItem), grid_);
  connect(copy, &QAction::triggered, this, [this] { logic_->CopyTable(); });
  auto* save = new QAction(ToQString(kSaveCsvItem), grid_);
  connect(save, &QAction::triggered, this, [this] { logic_->SaveTableAsCsv(); });
  grid_->addAction(copy);
  grid_->addAction(save);
  // A cell, a row header, a column header or the corner selects what it counts; the table shows
  // the logic's highlighted cell (TextsChanged), not its own selection.
  connect(grid_, &QTableWidget::cellClicked, this, [this](int r, int c) { logic_->TableCellClicked(r + 1, c + 1); });
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int c) { logic_->TableCellClicked(0, c + 1); });
  connect(grid_->verticalHeader(), &QHeaderView::sectionClicked, this,
          [this](int r) { logic_->TableCellClicked(r + 1, 0); });
  // The second page: every line type the drawing uses. Rows that need the client's agreement
  // stand out; a cell or a header selects as on the first page.
  typesGrid_ = new QTableWidget(0, 0, tablePart_);
  typesGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  typesGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
  typesGrid_->verticalHeader()->setVisible(false);
  FixedHeader(typesGrid_->horizontalHeader(), 44);
  FixedHeader(typesGrid_->verticalHeader(), 24);
  typesGrid_->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* copy2 = new QAction(copy->text(), typesGrid_);
  connect(copy2, &QAction::triggered, this, [this] { logic_->CopyTable(); });
  auto* save2 = new QAction(save->text(), typesGrid_);
  connect(save2, &QAction::triggered, this, [this] { logic_->SaveTableAsCsv(); });
  typesGrid_->addAction(copy2);
  typesGrid_->addAction(save2);
  connect(typesGrid_, &QTableWidget::cellClicked, this, [this](int r, int c) { logic_->TypesCellClicked(r + 1, c); });
  connect(typesGrid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int c) { logic_->TypesCellClicked(0, c); });
  pages_ = new QStackedWidget(tablePart_);
  pages_->addWidget(grid_);
  pages_->addWidget(typesGrid_);
  pageTabs_ = new QTabBar(tablePart_);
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
  blocksLine_ = new QPushButton(tablePart_);
  blocksLine_->setFlat(true);
  blocksLine_->setFocusPolicy(Qt::NoFocus);
  blocksLine_->setFixedHeight(kBlocksLineH);
  blocksLine_->setStyleSheet(QStringLiteral("text-align: left; color: #0000c0; padding-left: 2px;"));
  blocksLine_->setCursor(Qt::PointingHandCursor);
  connect(blocksLine_, &QPushButton::clicked, this, [this] { logic_->BlocksLineClicked(); });
  l4->addWidget(fileStrip_);
  l4->addWidget(pageTabs_);
  l4->addWidget(pages_, 1);
  l4->addWidget(blocksLine_);

  // Panels shrink as far as the splitters and the settings take them, whatever their contents.
  for (QWidget* w : std::initializer_list<QWidget*>{paint_, sidePanel_, tablePart_, memo_, grid_, typesGrid_, pages_})
    w->setMinimumSize(1, 1);
  for (QWidget* w : std::initializer_list<QWidget*>{fileStrip_, labelM_, labelN_, pageTabs_, blocksLine_}) w->setMinimumWidth(1);
}

QString QtWindow::CellText(int col, int row) const {
  if (col == 0 && row == 0) return corner_->text();
  if (row == 0) return grid_->horizontalHeaderItem(col - 1)->text();
  if (col == 0) return grid_->verticalHeaderItem(row - 1)->text();
  return grid_->item(row - 1, col - 1)->text();
}

void QtWindow::SetCell(int col, int row, const QString& text) {
  if (col == 0 && row == 0) {
    corner_->setText(text);
  } else if (row == 0) {
    grid_->horizontalHeaderItem(col - 1)->setText(text);
  } else if (col == 0) {
    grid_->verticalHeaderItem(row - 1)->setText(text);
  } else {
    grid_->item(row - 1, col - 1)->setText(text);
  }
}

void QtWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  logic_->Show();
}

void QtWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  AllowForFrame();
  logic_->Resize(frameGeometry().width(), frameGeometry().height());
}

void QtWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  AllowForFrame();
}

void QtWindow::AllowForFrame() {
  // A window manager adds its frame only once the window is on screen: the size asked for is
  // the frame's, so the client area gives up what the frame turns out to take, once.
  if (!placed_ || frameGeometry().size() == size()) return;
  const TSettings s = *placed_;
  placed_.reset();
  resize(std::max(1, s.Fmw - (frameGeometry().width() - width())),
         std::max(1, s.Fmh - (frameGeometry().height() - height())));
  move(s.Fmx, s.Fmy);
}

void QtWindow::closeEvent(QCloseEvent* event) {
  if (!closed_) {
    closed_ = true;
    const QRect frame = frameGeometry();
    logic_->Close({frame.x(), frame.y(), frame.width(), frame.height(), sidePanel_->width(), tablePart_->height()});
  }
  event->accept();
}

// ---- the shell's part ----

std::unique_ptr<Surface> QtWindow::MakeSurface(int32_t w, int32_t h) { return QtSurface::Make(w, h); }

void QtWindow::InvalidatePaintArea() { paint_->update(); }

int32_t QtWindow::PaintWidth() const { return paint_->width(); }

int32_t QtWindow::PaintHeight() const { return paint_->height(); }

double QtWindow::DevicePixelRatio() const { return paint_->devicePixelRatioF(); }

std::optional<PixelPoint> QtWindow::CursorPos() const {
  if (!paint_->isVisible()) return std::nullopt;
  const QPoint p = paint_->mapFromGlobal(options_.cursorPos());
  return PixelPoint{p.x(), p.y()};
}

TPixelRect QtWindow::SidePanelRect() const {
  if (!sidePanel_->isVisible()) return {};
  const QPoint tl = paint_->mapFromGlobal(sidePanel_->mapToGlobal(QPoint(0, 0)));
  return {tl.x(), tl.y(), sidePanel_->width(), sidePanel_->height()};
}

bool QtWindow::TableHasFocus() const {
  const QWidget* focus = QApplication::focusWidget();
  return focus != nullptr && (focus == grid_ || grid_->isAncestorOf(focus) || focus == typesGrid_ ||
                              typesGrid_->isAncestorOf(focus));
}

void QtWindow::SetClipboardText(std::u16string_view text) { QGuiApplication::clipboard()->setText(ToQString(text)); }

std::optional<std::filesystem::path> QtWindow::AskSaveFileName(const TSaveDialog& d) {
  const QString file = QFileDialog::getSaveFileName(this, ToQString(d.title), QString(), ToQString(d.filterName));
  if (file.isEmpty()) return std::nullopt;
  return std::filesystem::path(QFile::encodeName(file).toStdString());
}

void QtWindow::ShowWarning(std::u16string_view title, std::u16string_view text) {
  QMessageBox::warning(this, ToQString(title), ToQString(text));
}

bool QtWindow::EscapeHeld() { return escape_->IsHeld(); }

bool QtWindow::AbortRequested() { return abortCheck_(); }

void QtWindow::SchedulePending() {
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

void QtWindow::PaintNow() {
  // The busy logic does not return to the event loop before it is done: paint the drawing now
  // (the window's own repaint() leaves its children to the next update) and send it to the
  // window system now (the loop would only send it when it next waits).
  paint_->repaint();
  QGuiApplication::sync();
}

TUiMetrics QtWindow::UiMetrics() {
  TUiMetrics m;
  m.lineHeight = QFontMetrics(memo_->font()).lineSpacing();
  m.tableFrame = grid_->frameWidth();
  // The document's margin on both sides and the frame around it.
  m.noteChrome = static_cast<int32_t>(std::ceil(2 * memo_->document()->documentMargin())) + 2 * memo_->frameWidth() + 2;
  // The frame as far as it is known now (a window manager may add it only later).
  m.frameW = std::max(0, frameGeometry().width() - width());
  m.frameH = std::max(0, frameGeometry().height() - height());
  return m;
}

int32_t QtWindow::UiTextWidth(std::u16string_view text) {
  return QFontMetrics(grid_->font()).horizontalAdvance(ToQString(text));
}

TScreenArea QtWindow::WorkAreaAt(int32_t x, int32_t y) {
  // The screen under the saved top-left corner, else this window's own.
  const QScreen* onScreen = QGuiApplication::screenAt(QPoint(x, y));
  if (onScreen == nullptr) onScreen = screen();
  if (onScreen == nullptr) return {};
  const QRect a = onScreen->availableGeometry();
  return {a.x(), a.y(), a.width(), a.height()};
}

void QtWindow::PlaceWindow(const TSettings& s) {
  // Position and size are the frame's (move() places the frame); the client area is what the
  // frame leaves, as far as it is known now, and corrected once it is (AllowForFrame).
  const QSize frame = frameGeometry().size() - size();
  placed_ = s;
  move(s.Fmx, s.Fmy);
  resize(std::max(1, s.Fmw - std::max(0, frame.width())), std::max(1, s.Fmh - std::max(0, frame.height())));
  if (frame.width() > 0 || frame.height() > 0) placed_.reset();
  layout()->activate();
  const TPanelSizes z = FitPanels(s.p3w, s.p4h, splitter1_->width() - splitter1_->handleWidth(),
                                  splitter2_->height() - splitter2_->handleWidth());
  splitter1_->setSizes({z.drawingW, z.p3w});
  splitter2_->setSizes({z.p4h, z.memoH});
  ApplyTableGeometry();
}

TButton QtWindow::FocusedButton(const QWidget* focus) const {
  if (focus == ok_) return TButton::Ok;
  if (focus == previous_) return TButton::Previous;
  if (focus == next_) return TButton::Next;
  if (focus == showAll_) return TButton::ShowAll;
  return TButton::None;
}

void QtWindow::ShowLabels() {
  const WindowTexts& t = logic_->Texts();
  for (const auto& [label, text] : {std::pair{labelM_, &t.labelM}, std::pair{labelN_, &t.labelN}}) {
    // One line: a text wider than the label loses its middle, never its end (the coordinates).
    const QFontMetrics fm(label->font());
    label->setText(ToQString(ElideMiddle(*text, std::max(label->width() - 4, 1),
                                 [&](std::u16string_view s) { return fm.horizontalAdvance(ToQString(s)); })));
  }
}

void QtWindow::TextsChanged() {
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
  ShowHighlight();
  ApplyTableGeometry();
}

void QtWindow::FillTypesGrid() {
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

void QtWindow::ShowHighlight() {
  const std::optional<TTableCell> cell = logic_->HighlightedCell();
  const QPalette& pal = grid_->palette();
  const auto mark = [&](QTableWidgetItem* header, bool on) {
    header->setData(Qt::BackgroundRole, on ? QVariant(pal.brush(QPalette::Highlight)) : QVariant());
    header->setData(Qt::ForegroundRole, on ? QVariant(pal.brush(QPalette::HighlightedText)) : QVariant());
  };
  for (int c = 1; c < 8; ++c) mark(grid_->horizontalHeaderItem(c - 1), cell && cell->row == 0 && cell->col == c);
  for (int r = 1; r < 18; ++r) mark(grid_->verticalHeaderItem(r - 1), cell && cell->col == 0 && cell->row == r);
  const bool corner = cell && cell->row == 0 && cell->col == 0;
  corner_->setAutoFillBackground(corner);
  QPalette cp = corner_->palette();
  cp.setBrush(QPalette::Window, corner ? pal.brush(QPalette::Highlight) : pal.brush(QPalette::Button));
  cp.setBrush(QPalette::WindowText, corner ? pal.brush(QPalette::HighlightedText) : pal.brush(QPalette::ButtonText));
  corner_->setPalette(cp);
  if (cell && cell->row > 0 && cell->col > 0) {
    grid_->setCurrentCell(cell->row - 1, cell->col - 1, QItemSelectionModel::ClearAndSelect);
  } else {
    grid_->clearSelection();
  }
  // The table of every line type: its header row and its cells (column 0 is the code).
  const std::optional<TTableCell> typesCell = logic_->TypesHighlightedCell();
  for (int c = 0; c < typesGrid_->columnCount(); ++c) {
    if (QTableWidgetItem* h = typesGrid_->horizontalHeaderItem(c)) mark(h, typesCell && typesCell->row == 0 && typesCell->col == c);
  }
  if (typesCell && typesCell->row > 0) {
    typesGrid_->setCurrentCell(typesCell->row - 1, typesCell->col, QItemSelectionModel::ClearAndSelect);
  } else {
    typesGrid_->clearSelection();
  }
}

void QtWindow::ApplyTableGeometry() {
  const TTableGeometry& g = logic_->TableGeometry();
  grid_->horizontalHeader()->setDefaultSectionSize(g.colW);
  grid_->horizontalHeader()->setFixedHeight(g.rowH);
  grid_->verticalHeader()->setDefaultSectionSize(g.rowH);
  grid_->verticalHeader()->setFixedWidth(g.col0W);
  corner_->setGeometry(grid_->frameWidth(), grid_->frameWidth(), g.col0W, g.rowH);
  typesGrid_->horizontalHeader()->setFixedHeight(g.rowH);
  typesGrid_->verticalHeader()->setDefaultSectionSize(g.rowH);
}

void QtWindow::CloseWindow() { close(); }

bool QtWindow::BelongsHere(QObject* watched) const {
  auto* w = qobject_cast<QWidget*>(watched);
  return w != nullptr && w->window() == this;
}

bool QtWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && (watched == labelM_ || watched == labelN_)) {
    ShowLabels();  // the room of a label changed with the window or a splitter
  } else if (event->type() == QEvent::KeyPress && BelongsHere(watched)) {
    // A key a control ignores travels on to its parents; handle it at its first receiver only.
    QWidget* first = QApplication::focusWidget();
    if (first == nullptr || first->window() != this) first = this;
    if (watched == first) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (logic_->KeyDown(ToKey(key->key()), ToMods(key->modifiers()), FocusedButton(first))) return true;
    }
  } else if (event->type() == QEvent::MouseButtonPress && watched == corner_) {
    logic_->TableCellClicked(0, 0);  // the corner: every counted element
  } else if (event->type() == QEvent::Wheel && BelongsHere(watched)) {
    const auto* wheel = static_cast<QWheelEvent*>(event);
    const QPoint at = paint_->mapFromGlobal(wheel->globalPosition()).toPoint();
    if (logic_->Wheel(wheel->angleDelta().y(), at.x(), at.y())) return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tovrin
