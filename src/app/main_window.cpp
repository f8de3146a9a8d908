#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

#include "app/drawing_view.h"
#include "data/tally.h"
#include "platform/qt/key_state.h"
#include "render/text/notation_values.h"
#include "render/view_grid.h"
#include "util/numeric.h"

namespace tovrin {

namespace {

const QString kTitle = QStringLiteral("Tovrin－SXFユーザー線種を検索");
const QColor kMoneyGreen(192, 220, 192);
const QColor kMemoColour(187, 235, 244);
// The least width the side panel leaves to the drawing when it opens.
constexpr int kMinDrawingWidth = 100;

const char16_t* const kNoteLines[] = {
    u"◇マークは該当する線分の中点、",
    u"　円弧始点に付けられます。",
    u"　マーク内の数字は",
    u"　SXF対応拡張線種ユーザー線種",
    u"　の番号です。",
    u"　",
    u"◆ブロック図形内のものは処理",
    u"　出来ませんので御注意下さい。",
    u"　ブロック編集内で行う場合には、",
    u"　本ソフトをJw_cadのインストール",
    u"　・フォルダに配置して実行を行う",
    u"　必要がある場合があります。",
};

const char16_t* const kColumnHeaders[] = {u"線分", u"円", u"円弧", u"楕円", u"楕円弧", u"寸法線", u"計"};

QString Q(std::u16string_view s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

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

}  // namespace

TForm1::TForm1(Options options) : options_(std::move(options)) {
  if (!options_.cursorPos) options_.cursorPos = [] { return QCursor::pos(); };
  setWindowTitle(kTitle);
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
  paintBox1_->SetAbortCheck(escape_->AbortCheck());
  paintBox1_->SetEscapeHeld([this] { return escape_->IsHeld(); });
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
  connect(button1_, &QPushButton::clicked, this, [this] { Button1Click(); });
  button2_ = new QPushButton(QStringLiteral("キャンセル (&N)"), panel2_);
  button2_->setGeometry(100, 4, 130, 35);
  button2_->setFocusPolicy(Qt::ClickFocus);
  button2_->setVisible(false);
  connect(button2_, &QPushButton::clicked, this, [this] { Button2Click(); });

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
  memo1_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QPalette mp = memo1_->palette();
  mp.setColor(QPalette::Base, kMemoColour);
  memo1_->setPalette(mp);
  QStringList note;
  for (const char16_t* line : kNoteLines) note << Q(line);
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
  l4->addWidget(panel5_);
  l4->addWidget(stringGrid1_, 1);

  // Panels shrink as far as the splitters and the settings take them, whatever their contents.
  for (QWidget* w : std::initializer_list<QWidget*>{paintBox1_, panel3_, panel4_, memo1_, stringGrid1_}) w->setMinimumSize(1, 1);
  for (QWidget* w : std::initializer_list<QWidget*>{panel5_, labelM_, labelN_}) w->setMinimumWidth(1);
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

// The drawing divides the spacing by the same scale (GridStep), so the two always cancel.
double TForm1::GridScale() const { return GridScaleOf(*jg_); }

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
}

void TForm1::FormShow() {
  const std::filesystem::path folder = options_.programPath.parent_path();
  datFile_ = DatFileOf(options_.programPath);
  s_ = OpenDatFile(datFile_);
  TGridSettings& grid = paintBox1_->grid;
  grid = {s_.grd, s_.grdn, 0, 0};

  // The screen under the saved top-left corner, else this window's own.
  const QScreen* onScreen = QGuiApplication::screenAt(QPoint(s_.Fmx, s_.Fmy));
  if (onScreen == nullptr) onScreen = screen();
  if (onScreen != nullptr) {
    // The frame as far as it is known now (a window manager may add it only later).
    const QRect a = onScreen->availableGeometry();
    const QSize frame = frameGeometry().size() - size();
    s_ = FitToScreen(s_, {a.x(), a.y(), a.width() - std::max(0, frame.width()),
                          a.height() - std::max(0, frame.height())});
  }
  // Width and height are those of the client area: the frame the window manager adds is not
  // known before the window is mapped, and the same measure is saved on OK.
  move(s_.Fmx, s_.Fmy);
  resize(s_.Fmw, s_.Fmh);
  layout()->activate();
  // A panel size from a hand-edited file may exceed the window: the side panel leaves the drawing
  // a usable width, the table part leaves the note what the splitter keeps.
  const int room1 = splitter1_->width() - splitter1_->handleWidth();
  const int p3w = std::min(s_.p3w, std::max(1, room1 - kMinDrawingWidth));
  splitter1_->setSizes({std::max(1, room1 - p3w), p3w});
  const int room2 = splitter2_->height() - splitter2_->handleWidth();
  const int p4h = std::min(s_.p4h, std::max(1, room2 - 1));
  splitter2_->setSizes({p4h, std::max(1, room2 - p4h)});
  labelM_->clear();
  labelN_->clear();

  okFlag_ = false;

  jg_ = std::make_unique<TJGdata>();
  jg_->OpenTempFile(options_.tempFile.empty() ? folder / "JWC_TEMP.TXT" : options_.tempFile);

  if (jg_->IPointN > 1 && jg_->IPoints.size() > 1) {
    grid.grd = 1;
    grid.grdx = jg_->IPoints[1].x;
    grid.grdy = jg_->IPoints[1].y;
  }
  if (!jg_->Zusun) grid.grdn *= GridScale();

  notes_ = MakeNotationValues(*jg_);

  label2_->setText(jg_->ZumenFile.empty() ? QStringLiteral("(新規)") : Q(jg_->ZumenFile));
  label2_->adjustSize();

  SetGridHeadersAndTally();

  paintBox1_->SetDrawing(jg_.get(), &graAttr_, &notes_);
  paintBox1_->ZoomAll();
  paintBox1_->FirstDrawFlag = true;
}

void TForm1::SetGridHeadersAndTally() {
  SetCell(0, 0, QStringLiteral("No."));
  for (int c = 1; c <= 7; ++c) SetCell(c, 0, Q(kColumnHeaders[c - 1]));
  for (int r = 1; r <= 16; ++r) SetCell(0, r, Q(IntToText(r + 16)));
  SetCell(0, 17, QStringLiteral("計"));
  stringGrid1_->verticalHeader()->setFixedWidth(24);
  corner_->resize(24, 24);

  const TallyCells cells = TallyCellTexts(TallyUserLineTypes(*jg_));
  for (int r = 1; r <= 17; ++r) {
    for (int c = 1; c <= 7; ++c) SetCell(c, r, Q(cells[r][c]));
  }
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FormResize();
}

void TForm1::FormResize() {
  if (!jg_) return;
  s_.Fmw = width();
  s_.Fmh = height();
  paintBox1_->ResizeView();
}

void TForm1::Button1Click() {
  okFlag_ = true;
  close();
}

void TForm1::Button2Click() {
  okFlag_ = false;
  close();
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (!closed_) {
    closed_ = true;
    FormClose();
  }
  event->accept();
}

void TForm1::FormClose() {
  if (okFlag_ && jg_) {
    s_.Fmx = x();
    s_.Fmy = y();
    s_.Fmw = width();
    s_.Fmh = height();
    s_.p3w = panel3_->width();
    s_.p4h = panel4_->height();
    s_.grd = paintBox1_->grid.grd;
    // The spacing never changes while the window is open, so the value read is saved as it
    // was: dividing the scaled one back would turn it into INF for a scale of 1e308, or round
    // it to a whole multiple for a subnormal scale, and the next start would lose it.
    // A folder that cannot be written leaves the old settings; there is nobody to tell.
    SaveDatFile(datFile_, s_);
  }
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
  if (event->type() == QEvent::KeyPress && BelongsHere(watched)) {
    // A key a control ignores travels on to its parents; handle it at its first receiver only.
    QWidget* first = QApplication::focusWidget();
    if (first == nullptr || first->window() != this) first = this;
    if (watched == first) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (FormKeyDown(key->key(), key->modifiers())) return true;
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        Button1Click();  // the default button
        return true;
      }
    }
  } else if (event->type() == QEvent::Wheel && BelongsHere(watched)) {
    if (FormMouseWheel(*static_cast<QWheelEvent*>(event))) return true;
  }
  return QWidget::eventFilter(watched, event);
}

bool TForm1::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  DrawingView* v = paintBox1_;
  if (!jg_ || !v->FirstDrawFlag) return false;
  if (CursorOver(panel3_)) return false;  // the table gets the key
  const double in = v->mwheel1 == 0 ? v->mwheel2 : 1 / v->mwheel2;
  const QPoint centre = v->mapToGlobal(QPoint(v->width() / 2, v->height() / 2));
  const bool fine = modifiers & Qt::ShiftModifier;
  switch (key) {
    case Qt::Key_PageUp: v->ZoomAtPoint(centre, in); return true;
    case Qt::Key_PageDown: v->ZoomAtPoint(centre, 1 / in); return true;
    case Qt::Key_Insert:
    case Qt::Key_End: v->CenterDrawing(); return true;
    case Qt::Key_Home: v->ZoomAll(); return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
      if (!CursorOver(v)) return false;
      const int dx = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
      const int dy = key == Qt::Key_Down ? -1 : key == Qt::Key_Up ? 1 : 0;
      v->PanWindow(dx, dy, fine);
      return true;
    }
    case Qt::Key_Delete:
    case Qt::Key_Escape: return true;
    default: return false;
  }
}

bool TForm1::FormMouseWheel(const QWheelEvent& event) {
  DrawingView* v = paintBox1_;
  if (!jg_ || !v->FirstDrawFlag || !CursorOver(v)) return false;
  // One notch is 120; finer wheels and touch pads add up to notches.
  wheelRest_ += event.angleDelta().y();
  const double in = v->mwheel1 == 0 ? v->mwheel2 : 1 / v->mwheel2;
  while (std::abs(wheelRest_) >= 120) {
    const bool down = wheelRest_ < 0;
    wheelRest_ += down ? 120 : -120;
    v->ZoomAtPoint(event.globalPosition().toPoint(), down ? in : 1 / in);
  }
  return true;
}

int RunMainWindow(int argc, char** argv, const std::filesystem::path& file) {
  // The application object of a caller that has one (a test) serves; otherwise one for this run.
  std::unique_ptr<QApplication> app;
  if (QCoreApplication::instance() == nullptr) app = std::make_unique<QApplication>(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tovrin"));
  QApplication::setApplicationDisplayName(kTitle);
  TForm1::Options options;
  options.programPath = QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
  options.tempFile = file;
  TForm1 form(std::move(options));
  form.show();
  return QApplication::exec();
}

}  // namespace tovrin
