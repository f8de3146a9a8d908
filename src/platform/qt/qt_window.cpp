#include "platform/qt/qt_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QCloseEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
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
#include <QStyle>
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
#include "ui/window_description.h"
#include "util/text.h"

namespace tovrin {

namespace {

// Every size, colour and caption comes from ui/window_description.h (sizes in Qt's logical
// pixels: Qt scales the whole window to the screen itself).
QColor ToQColor(TRgb c) { return QColor(c.r, c.g, c.b); }

QFrame* MakePanel(QWidget* parent) {
  auto* p = new QFrame(parent);
  p->setFrameStyle(QFrame::Panel | QFrame::Raised);
  p->setLineWidth(kPanelFrame);
  return p;
}

QVBoxLayout* ColumnLayout(QWidget* w, int margin) {
  auto* l = new QVBoxLayout(w);
  l->setContentsMargins(margin, margin, margin, margin);
  l->setSpacing(0);
  return l;
}

// Fills `panel` with a splitter over a centred label `labelH` high; returns the splitter.
QSplitter* SplitterAboveLabel(QWidget* panel, Qt::Orientation orientation, const QString& text,
                              QLabel*& label, int labelH) {
  auto* l = ColumnLayout(panel, kPanelFrame);
  auto* splitter = new QSplitter(orientation, panel);
  splitter->setHandleWidth(kSplitterW);
  splitter->setChildrenCollapsible(false);
  label = new QLabel(text, panel);
  label->setFixedHeight(labelH);
  label->setVisible(labelH > 0);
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
    case Qt::Key_P: return TKey::P;
    case Qt::Key_O: return TKey::O;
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
  setAcceptDrops(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ToQColor(kWindowColour));
  setPalette(pal);
  setAutoFillBackground(true);
  QFont f = font();
  QStringList faces{ToQString(kUiFont.face)};
  for (std::u16string_view face : kUiFont.fallbacks) faces << ToQString(face);
  f.setFamilies(faces);
  f.setPixelSize(kUiFont.pixelSize);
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
  buttonPanel_->setFixedHeight(kButtonPanelH);
  outer->addWidget(drawingPanel_, 1);
  outer->addWidget(buttonPanel_);

  // A button clicked or tabbed to keeps the focus and Enter presses it; the default one is
  // pressed by Enter when no button has it (the logic decides). A button not shown cannot be
  // reached.
  for (const TButtonSpec& spec : kButtons) {
    auto* b = new QPushButton(ToQString(spec.caption), buttonPanel_);
    b->setGeometry(spec.at.x, spec.at.y, spec.at.w, spec.at.h);
    b->setDefault(spec.isDefault);
    b->setAutoDefault(false);
    b->setFocusPolicy(spec.shown ? Qt::StrongFocus : Qt::ClickFocus);
    b->setVisible(spec.shown);
    const TButton id = spec.id;
    connect(b, &QPushButton::clicked, this, [this, id] { logic_->Press(id); });
    buttons_.push_back(b);
  }

  splitter1_ = SplitterAboveLabel(drawingPanel_, Qt::Horizontal, ToQString(logic_->Texts().labelM), labelM_, kLabelMH);

  paint_ = new QtPaintArea(splitter1_);
  sidePanel_ = MakePanel(splitter1_);
  splitter1_->addWidget(paint_);
  splitter1_->addWidget(sidePanel_);
  // The drawing takes what the window gains or loses; the side panel keeps its width.
  splitter1_->setStretchFactor(0, 1);
  splitter1_->setStretchFactor(1, 0);

  splitter2_ = SplitterAboveLabel(sidePanel_, Qt::Vertical, ToQString(logic_->Texts().labelN), labelN_, kLabelNH);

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
  mp.setColor(QPalette::Base, ToQColor(kNoteColour));
  memo_->setPalette(mp);
  QStringList note;
  for (const char16_t* line : NoteLines()) note << ToQString(line);
  memo_->setPlainText(note.join(QLatin1Char('\n')));

  auto* l4 = ColumnLayout(tablePart_, kPanelFrame);
  fileStrip_ = MakePanel(tablePart_);
  fileStrip_->setFixedHeight(kFilePanelH);
  QPalette wp = fileStrip_->palette();
  wp.setColor(QPalette::Window, ToQColor(kFileStripColour));
  fileStrip_->setPalette(wp);
  fileStrip_->setAutoFillBackground(true);
  label1_ = new QLabel(ToQString(kFileCaption), fileStrip_);
  label1_->move(kFileCaptionAt.x, kFileCaptionAt.y);
  label2_ = new QLabel(ToQString(logic_->Texts().label2), fileStrip_);
  label2_->move(kFileNameAt.x, kFileNameAt.y);

  // One table per page, in a stack under the page tabs.
  pages_ = new QStackedWidget(tablePart_);
  pageTabs_ = new QTabBar(tablePart_);
  for (const TPageSpec& spec : kPages) {
    pages_->addWidget(MakePageTable(spec));
    pageTabs_->addTab(ToQString(spec.caption));
  }
  pageTabs_->setExpanding(false);
  pageTabs_->setDrawBase(false);
  pageTabs_->setFocusPolicy(Qt::NoFocus);
  pageTabs_->setFixedHeight(kPageTabsH);
  connect(pageTabs_, &QTabBar::currentChanged, this, [this](int page) {
    if (page >= 0 && static_cast<size_t>(page) < std::size(kPages)) logic_->ShowSidePage(kPages[page].page);
  });
  // What the counts could not look into: a click marks the block references.
  blocksLine_ = new QPushButton(tablePart_);
  blocksLine_->setFlat(true);
  blocksLine_->setFocusPolicy(Qt::NoFocus);
  blocksLine_->setFixedHeight(kBlocksLineH);
  blocksLine_->setStyleSheet(QStringLiteral("text-align: left; color: %1; padding-left: %2px;")
                                 .arg(ToQColor(kBlocksLineColour).name())
                                 .arg(kBlocksLineIndent));
  blocksLine_->setCursor(Qt::PointingHandCursor);
  connect(blocksLine_, &QPushButton::clicked, this, [this] { logic_->BlocksLineClicked(); });
  l4->addWidget(fileStrip_);
  l4->addWidget(pageTabs_);
  l4->addWidget(pages_, 1);
  l4->addWidget(blocksLine_);

  // Panels shrink as far as the splitters and the settings take them, whatever their contents.
  for (QWidget* w : std::initializer_list<QWidget*>{paint_, sidePanel_, tablePart_, memo_, pages_}) w->setMinimumSize(1, 1);
  // No smaller than the settings file keeps, so that every layout the window makes comes back.
  sidePanel_->setMinimumWidth(kMinPanel);
  tablePart_->setMinimumHeight(kMinPanel);
  setMinimumSize(kButtonsRight, kMinWindowH);
  for (const PageTable& t : tables_) t.table->setMinimumSize(1, 1);
  for (QWidget* w : std::initializer_list<QWidget*>{fileStrip_, labelM_, labelN_, pageTabs_, blocksLine_}) w->setMinimumWidth(1);
}

QTableWidget* QtWindow::MakePageTable(const TPageSpec& spec) {
  // Row 0 of a page's cells is the header row, and column 0 the row header where the page has
  // one, so that they stay while the cells scroll.
  auto* t = new QTableWidget(0, 0, tablePart_);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->setShowGrid(true);
  t->setCornerButtonEnabled(false);
  const TTableGeometry g;
  FixedHeader(t->horizontalHeader(), g.colW);
  FixedHeader(t->verticalHeader(), g.rowH);
  t->verticalHeader()->setVisible(spec.rowHeaders);
  QLabel* corner = nullptr;
  if (spec.rowHeaders) {
    // Cell (0, 0) sits where the two headers meet.
    corner = new QLabel(t);
    corner->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    corner->setIndent(kCellTextInset.x);
    corner->setGeometry(t->frameWidth(), t->frameWidth(), g.col0W, g.rowH);
  }
  // The whole table to the clipboard (also Ctrl+C on it) or to a CSV file.
  t->setContextMenuPolicy(Qt::ActionsContextMenu);
  for (const TTableMenuItem& item : kTableMenu) {
    auto* action = new QAction(ToQString(item.caption), t);
    const TTableAction what = item.action;
    connect(action, &QAction::triggered, this, [this, what] { logic_->TableAction(what); });
    t->addAction(action);
  }
  // A cell, a row header, a column header or the corner selects what it stands for; the table
  // shows the logic's highlighted cell (TextsChanged), not its own selection.
  const SidePage page = spec.page;
  const int first = spec.rowHeaders ? 1 : 0;  // the page's column of the table's column 0
  connect(t, &QTableWidget::cellClicked, this, [this, page, first](int r, int c) { logic_->CellClicked(page, r + 1, c + first); });
  connect(t->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this, page, first](int c) { logic_->CellClicked(page, 0, c + first); });
  connect(t->verticalHeader(), &QHeaderView::sectionClicked, this,
          [this, page](int r) { logic_->CellClicked(page, r + 1, 0); });
  tables_.push_back({spec.page, spec.rowHeaders, t, corner});
  return t;
}

const QtWindow::PageTable* QtWindow::TableOf(SidePage page) const {
  for (const PageTable& t : tables_)
    if (t.page == page) return &t;
  return nullptr;
}

QTableWidget* QtWindow::Grid() const { return TableOf(SidePage::kUserTypes)->table; }

QTableWidget* QtWindow::TypesGrid() const { return TableOf(SidePage::kAllTypes)->table; }

QPushButton* QtWindow::Button(TButton id) const {
  for (size_t i = 0; i < buttons_.size(); ++i)
    if (kButtons[i].id == id) return buttons_[i];
  return nullptr;
}

namespace {

// The widget item of the page's cell (row, col), headers included; null for the corner.
QTableWidgetItem* ItemAt(QTableWidget* t, bool rowHeaders, int row, int col) {
  const int c = rowHeaders ? col - 1 : col;
  if (row == 0) return c >= 0 ? t->horizontalHeaderItem(c) : nullptr;
  if (c < 0) return t->verticalHeaderItem(row - 1);
  return t->item(row - 1, c);
}

}  // namespace

QString QtWindow::CellText(int col, int row) const {
  const PageTable* t = TableOf(SidePage::kUserTypes);
  if (col == 0 && row == 0) return t->corner->text();
  const QTableWidgetItem* item = ItemAt(t->table, true, row, col);
  return item != nullptr ? item->text() : QString();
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
  if (focus == nullptr) return false;
  for (const PageTable& t : tables_)
    if (focus == t.table || t.table->isAncestorOf(focus)) return true;
  return false;
}

void QtWindow::SetClipboardText(std::u16string_view text) { QGuiApplication::clipboard()->setText(ToQString(text)); }

std::optional<std::filesystem::path> QtWindow::AskSaveFileName(const TSaveDialog& d) {
  QFileDialog dialog(this, ToQString(d.title), ToQString(d.proposedName), ToQString(d.filterName));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // Added before the dialog asks whether to replace a file, so that it asks about the right one.
  dialog.setDefaultSuffix(ToQString(d.extension));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString file = dialog.selectedFiles().constFirst();
  if (file.isEmpty()) return std::nullopt;
  return std::filesystem::path(QFile::encodeName(file).toStdString());
}

std::optional<std::filesystem::path> QtWindow::AskOpenFileName(const TOpenDialog& d) {
  const QString filter = ToQString(d.filterName) + QStringLiteral(";;*");
  const QString file = QFileDialog::getOpenFileName(this, ToQString(d.title), QString(), filter);
  if (file.isEmpty()) return std::nullopt;
  return std::filesystem::path(QFile::encodeName(file).toStdString());
}

void QtWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls() && event->mimeData()->urls().constFirst().isLocalFile()) event->acceptProposedAction();
}

void QtWindow::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.constFirst().isLocalFile()) return;
  event->acceptProposedAction();
  logic_->OpenFile(std::filesystem::path(QFile::encodeName(urls.constFirst().toLocalFile()).toStdString()));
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
  m.tableFrame = Grid()->frameWidth();
  // The document's margin on both sides and the frame around it.
  m.noteChrome = static_cast<int32_t>(std::ceil(2 * memo_->document()->documentMargin())) + 2 * memo_->frameWidth() + 2;
  // The frame as far as it is known now (a window manager may add it only later).
  m.frameW = std::max(0, frameGeometry().width() - width());
  m.frameH = std::max(0, frameGeometry().height() - height());
  // A row as high as a line of the headers' font and the grid line, so that no number is clipped.
  m.rowMin = Grid()->verticalHeader()->fontMetrics().height() + 2 * Grid()->lineWidth();
  m.scrollBarW = Grid()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Grid());
  const QMargins margins = tablePart_->layout()->contentsMargins();
  m.panelChrome = 2 * tablePart_->frameWidth() + margins.top() + margins.bottom();
  return m;
}

int32_t QtWindow::UiTextWidth(std::u16string_view text) {
  return QFontMetrics(Grid()->font()).horizontalAdvance(ToQString(text));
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
  for (size_t i = 0; i < buttons_.size(); ++i)
    if (focus == buttons_[i]) return kButtons[i].id;
  return TButton::None;
}

void QtWindow::ShowLabels() {
  const WindowTexts& t = logic_->Texts();
  for (const auto& [label, text] : {std::pair{labelM_, &t.labelM}, std::pair{labelN_, &t.labelN}}) {
    // labelM wraps to its second line; a text still wider loses its middle, never its end (the
    // coordinates).
    const QFontMetrics fm(label->font());
    const std::vector<std::u16string> lines =
        LabelLines(*text, std::max(label->width() - kLabelTextMargin, 1), label == labelM_ ? 2 : 1,
                   [&](std::u16string_view s) { return fm.horizontalAdvance(ToQString(s)); });
    QStringList shown;
    for (const std::u16string& line : lines) shown << ToQString(line);
    label->setText(shown.join(QLatin1Char('\n')));
  }
}

void QtWindow::TextsChanged() {
  const WindowTexts& t = logic_->Texts();
  ShowLabels();
  label2_->setText(ToQString(t.label2));
  label2_->adjustSize();
  for (const PageTable& table : tables_) FillTable(table);
  int page = 0;
  while (static_cast<size_t>(page) + 1 < std::size(kPages) && kPages[page].page != logic_->Page()) ++page;
  pages_->setCurrentIndex(page);
  if (pageTabs_->currentIndex() != page) pageTabs_->setCurrentIndex(page);
  blocksLine_->setText(ToQString(t.UnderTableLine()));
  blocksLine_->setEnabled(!t.blocksLine.empty());
  ApplyTableGeometry();
}

void QtWindow::FillTable(const PageTable& page) {
  QTableWidget* t = page.table;
  const TableCells cells = logic_->Cells(page.page);
  const int first = page.rowHeaders ? 1 : 0;
  const int rows = cells.empty() ? 0 : static_cast<int>(cells.size()) - 1;
  const int cols = cells.empty() ? 0 : static_cast<int>(cells[0].size()) - first;
  if (t->rowCount() != rows || t->columnCount() != cols) {
    t->setRowCount(rows);
    t->setColumnCount(std::max(cols, 0));
    for (int c = 0; c < cols; ++c) t->setHorizontalHeaderItem(c, new QTableWidgetItem());
    for (int r = 0; r < rows; ++r) {
      if (page.rowHeaders) t->setVerticalHeaderItem(r, new QTableWidgetItem());
      for (int c = 0; c < cols; ++c) t->setItem(r, c, new QTableWidgetItem());
    }
  }
  const QBrush standOut(ToQColor(kStandOutRowColour));
  for (int r = 0; r < static_cast<int>(cells.size()); ++r) {
    const bool out = r > 0 && logic_->RowStandsOut(page.page, r);
    const std::vector<std::u16string>& row = cells[static_cast<size_t>(r)];
    for (int c = 0; c < static_cast<int>(row.size()); ++c) {
      const QString text = ToQString(row[static_cast<size_t>(c)]);
      QTableWidgetItem* item = ItemAt(t, page.rowHeaders, r, c);
      if (item == nullptr) {
        if (page.corner != nullptr) page.corner->setText(text);
        continue;
      }
      item->setText(text);
      if (r > 0 && c >= first) item->setData(Qt::BackgroundRole, out ? QVariant(standOut) : QVariant());
    }
  }
  ShowHighlight(page);
}

void QtWindow::ShowHighlight(const PageTable& page) {
  QTableWidget* t = page.table;
  const std::optional<TTableCell> cell = logic_->HighlightedCell(page.page);
  const QPalette& pal = t->palette();
  const auto mark = [&](QTableWidgetItem* header, bool on) {
    if (header == nullptr) return;
    header->setData(Qt::BackgroundRole, on ? QVariant(pal.brush(QPalette::Highlight)) : QVariant());
    header->setData(Qt::ForegroundRole, on ? QVariant(pal.brush(QPalette::HighlightedText)) : QVariant());
  };
  const int first = page.rowHeaders ? 1 : 0;
  for (int c = 0; c < t->columnCount(); ++c) mark(t->horizontalHeaderItem(c), cell && cell->row == 0 && cell->col == c + first);
  if (page.rowHeaders) {
    for (int r = 0; r < t->rowCount(); ++r) mark(t->verticalHeaderItem(r), cell && cell->col == 0 && cell->row == r + 1);
  }
  if (page.corner != nullptr) {
    const bool corner = cell && cell->row == 0 && cell->col == 0;
    page.corner->setAutoFillBackground(corner);
    QPalette cp = page.corner->palette();
    cp.setBrush(QPalette::Window, corner ? pal.brush(QPalette::Highlight) : pal.brush(QPalette::Button));
    cp.setBrush(QPalette::WindowText, corner ? pal.brush(QPalette::HighlightedText) : pal.brush(QPalette::ButtonText));
    page.corner->setPalette(cp);
  }
  if (cell && cell->row > 0 && cell->col >= first) {
    t->setCurrentCell(cell->row - 1, cell->col - first, QItemSelectionModel::ClearAndSelect);
  } else {
    t->clearSelection();
  }
}

void QtWindow::ApplyTableGeometry() {
  const TTableGeometry& g = logic_->TableGeometry();
  for (const PageTable& page : tables_) {
    QTableWidget* t = page.table;
    const std::vector<int32_t> widths = logic_->ColumnWidths(page.page);
    const int first = page.rowHeaders ? 1 : 0;
    t->horizontalHeader()->setFixedHeight(g.rowH);
    t->verticalHeader()->setDefaultSectionSize(g.rowH);
    if (page.rowHeaders && !widths.empty()) t->verticalHeader()->setFixedWidth(widths[0]);
    for (int c = 0; c < t->columnCount(); ++c) {
      const size_t i = static_cast<size_t>(c + first);
      if (i < widths.size()) t->setColumnWidth(c, widths[i]);
    }
    if (page.corner != nullptr && !widths.empty()) page.corner->setGeometry(t->frameWidth(), t->frameWidth(), widths[0], g.rowH);
  }
}

void QtWindow::CloseWindow() { close(); }

std::optional<SidePage> QtWindow::CornerPage(const QObject* watched) const {
  for (const PageTable& t : tables_)
    if (t.corner != nullptr && watched == t.corner) return t.page;
  return std::nullopt;
}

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
  } else if (event->type() == QEvent::MouseButtonPress && CornerPage(watched)) {
    logic_->CellClicked(*CornerPage(watched), 0, 0);  // the corner: every counted element
  } else if (event->type() == QEvent::Wheel && BelongsHere(watched)) {
    const auto* wheel = static_cast<QWheelEvent*>(event);
    const QPoint at = paint_->mapFromGlobal(wheel->globalPosition()).toPoint();
    if (logic_->Wheel(wheel->angleDelta().y(), at.x(), at.y())) return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tovrin
