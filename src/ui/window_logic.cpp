#include "ui/window_logic.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "attr/color.h"
#include "data/tally.h"
#include "pick/element_labels.h"
#include "pick/get_element.h"
#include "pick/outline_pick.h"
#include "render/element_view.h"
#include "render/marking.h"
#include "render/primitives.h"
#include "render/screen_overlays.h"
#include "render/view_navigation.h"
#include "render/view_ops.h"
#include "ui/blocks_line.h"
#include "ui/check_record.h"
#include "ui/csv_file_name.h"
#include "ui/inside_page.h"
#include "ui/settings_file.h"
#include "util/file_output.h"
#include "util/numeric.h"
#include "util/text.h"
#include "util/version.h"

namespace tovrin {

WindowLogic::WindowLogic(WindowShell& shell, Options options)
    : shell_(shell), options_(std::move(options)), pictures_(shell, options_.clock) {}

WindowLogic::~WindowLogic() = default;

// ---- startup, resize and close ----

void WindowLogic::Show() {
  if (shown_) return;
  shown_ = true;
  datFile_ = DatFileOf(options_.programPath);
  const std::optional<TSettings> saved = ReadSettingsFile(datFile_);
  s_ = saved.value_or(TSettings{});
  const TScreenArea area = shell_.WorkAreaAt(s_.Fmx, s_.Fmy);
  // The table's cells come from the font whether or not a file keeps the panels' sizes; only
  // a first run takes the window's and panels' sizes from them too.
  const auto textWidth = [this](std::u16string_view text) { return shell_.UiTextWidth(text); };
  int32_t noteWidth = 0;
  for (const char16_t* line : NoteLines()) noteWidth = std::max(noteWidth, shell_.UiTextWidth(line));
  const TUiMetrics metrics = shell_.UiMetrics();
  pictures_.SetDpi(metrics.dpi);
  const TSettings firstRun = FirstRunSettings(metrics, noteWidth, area, textWidth, table_);
  // A damaged file is not trusted at all; one whose sizes leave no room to work keeps its grid.
  if (!saved || !saved->readable) s_ = firstRun;
  drawing_.grid = {s_.grd, s_.grdn, 0, 0};
  s_ = FitToScreen(s_, area);
  if (!SettingsUsable(s_, metrics)) {
    const TSettings grid = s_;
    s_ = FitToScreen(firstRun, area);
    s_.grd = grid.grd;
    s_.grdn = grid.grdn;
  }
  // A layout kept at another density, or a table part dragged short, would hide the table's 計
  // row: the table part grows, the rest stays as it was.
  s_ = WithWholeTable(s_, metrics, table_);
  shell_.PlaceWindow(s_);
  texts_.labelM.clear();
  texts_.labelN.clear();
  shell_.TextsChanged();
  okFlag_ = false;
  // The file is read once the window is on screen saying so: a large one takes seconds.
  loadPending_ = true;
  pictures_.ShowNoticeLater(kLoadingText);
  shell_.SchedulePending();
}

std::filesystem::path WindowLogic::ReadFile() const {
  return options_.tempFile.empty() ? options_.programPath.parent_path() / "JWC_TEMP.TXT" : options_.tempFile;
}

void WindowLogic::Load() {
  std::filesystem::path file;
  try {
    file = ReadFile();
    drawing_.jg = std::make_unique<TJGdata>();
    drawing_.status = options_.read ? options_.read(*drawing_.jg, file) : drawing_.jg->OpenTempFile(file);
  } catch (const std::bad_alloc&) {
    // The reader says a shortage itself; this is one before it or around it.
    drawing_.status = ReadStatus{false, "not enough memory", ReadFailure::kNoMemory, 0};
  }
  try {
    if (!drawing_.jg) drawing_.jg = std::make_unique<TJGdata>();
    CountAndFit(file);
  } catch (const std::bad_alloc&) {
    NoMemoryAfterRead(file);
  }
  firstDrawFlag_ = true;
  // A file opened in the window replaces a picture that is there: draw the new one.
  if (drawing_.opened) RedrawView();
  // The next paint finds no back buffer and asks for the first picture.
  pictures_.ForgetScreen();
  shell_.InvalidatePaintArea();
}

void WindowLogic::CountAndFit(const std::filesystem::path& file) {
  TJGdata& jg = *drawing_.jg;
  // Two indicated points switch the grid on at point 1, whatever the settings said.
  TakeGridOriginFromIndicatedPoint(jg, drawing_.grid);
  // The drawing divides the spacing by the same scale (GridStep), so the two always cancel.
  if (!jg.Zusun) drawing_.grid.grdn *= GridScaleOf(jg);

  drawing_.notes = MakeNotationValues(jg);
  texts_.label2 = jg.ZumenFile.empty() ? std::u16string(kNewFileLabel) : jg.ZumenFile;
  if (drawing_.opened) {
    const std::u8string name = file.u8string();
    texts_.label2 = FromUtf8(std::string_view(reinterpret_cast<const char*>(name.data()), name.size()));
  }
  // Inside the block references: the drawing's own definitions, or the saved drawing's.
  drawing_.blocks = ReadWhole() ? LookInsideBlocksOf(jg, file) : TBlocksLook{};
  selection_.FillInside(&drawing_.blocks.inside);
  if (ReadWhole()) {
    const std::u16string hidden = HiddenLayersText(HiddenCounted(jg, drawing_.blocks));
    if (!hidden.empty()) texts_.label2 += u"（" + hidden + u"）";
  }
  // A selection not read whole is never counted: zeros would read as "none here". The window
  // says why instead, on every picture of the paint area.
  selection_.Fill(jg, ReadWhole());
  TVerdictInputs in;
  in.read = drawing_.status;
  if (ReadWhole()) {
    const TLtpTally tally = TallyUserLineTypes(jg);
    texts_.cells = TallyCellTexts(tally);
    in.found = tally.Totals[6] + drawing_.blocks.Found();
  } else {
    texts_.cells = UncountedCells();
    const ReadStatus& st = drawing_.status;
    const std::u16string system = options_.systemWords && st.osError != 0 ? options_.systemWords(st.osError) : u"";
    drawing_.failure = ReadFailureLines(file, st, system);
  }
  in.elements = ReadGaveNothing(drawing_.status) ? 0 : jg.EntNo.Count();
  // The references whose insides were not looked at (all of them without a whole read).
  in.blocksNotInspected = ReadWhole() ? drawing_.blocks.NotInspected() : static_cast<int64_t>(selection_.BlockCount());
  drawing_.verdict = MakeVerdict(in);
  texts_.typesCells = TypesCellTexts(selection_.TypeRows());
  texts_.blocksLine = BlocksLineText(drawing_.blocks, jg);
  texts_.insideCells = InsideCellTexts(drawing_.blocks.inside);
  // Every column as wide as its widest text: a count of seven digits shows whole.
  const auto textWidth = [this](std::u16string_view t) { return shell_.UiTextWidth(t); };
  const int32_t pad = ScaledSize(5, shell_.UiMetrics().dpi);
  pageWidths_.clear();
  for (const TPageSpec& page : kPages) {
    std::vector<int32_t> widths;
    if (page.page == SidePage::kAllTypes) {
      widths = ColumnWidthsFor(texts_.typesCells, textWidth, kTypesCellPad, 0);
    } else if (page.page == SidePage::kInsideBlocks) {
      widths = ColumnWidthsFor(texts_.insideCells, textWidth, 8, table_.colW);
    } else {
      widths = ColumnWidthsFor(ToTableCells(texts_.cells), textWidth, pad, 0);
      for (size_t c = 0; c < widths.size(); ++c) widths[c] = std::max(widths[c], c == 0 ? table_.col0W : table_.colW);
    }
    pageWidths_.push_back(std::move(widths));
  }
  texts_.verdictLine = VerdictLineText(drawing_.verdict, PathText(file.filename()));
  shell_.TextsChanged();

  ZoomAll();  // computes the view only: nothing is drawn before the flag is set
}

void WindowLogic::NoMemoryAfterRead(const std::filesystem::path& file) {
  // What was counted is not to be trusted; what memory there is goes back to the window.
  ReadStatus st = drawing_.status;
  st.ok = false;
  st.error = "not enough memory";
  st.failure = ReadFailure::kNoMemory;
  st.osError = 0;
  drawing_.status = st;
  drawing_.verdict = MakeVerdict({st, 0, 0, 0});
  try {
    drawing_.blocks = TBlocksLook{};
    selection_.FillInside(&drawing_.blocks.inside);
    selection_.Fill(*drawing_.jg, false);
    texts_.cells = UncountedCells();
    texts_.insideCells = InsideCellTexts(drawing_.blocks.inside);
    texts_.typesCells = TypesCellTexts({});
    texts_.blocksLine.clear();
    drawing_.failure = NoMemoryLines(file);
    texts_.verdictLine = drawing_.failure.front();
    shell_.TextsChanged();
    ZoomAll();
  } catch (const std::bad_alloc&) {
    // Still none: the window shows what it has, and its pictures say why as far as they can.
  }
}

void WindowLogic::OpenFile(const std::filesystem::path& file) {
  if (!shown_ || loadPending_) return;
  options_.tempFile = file;
  drawing_.opened = true;
  selection_.Clear();
  current_.reset();
  pick_.reset();
  drawing_.failure.clear();
  drawing_.grid = {s_.grd, s_.grdn, 0, 0};  // as the settings give it; the new drawing scales it again
  view_.ForgetExtents();
  texts_.labelM.clear();
  texts_.labelN.clear();
  firstDrawFlag_ = false;
  loadPending_ = true;
  pictures_.ShowNoticeLater(kLoadingText);
  shell_.SchedulePending();
}

void WindowLogic::RunPending() {
  if (pictures_.Rendering()) return;
  if (loadPending_) {
    loadPending_ = false;
    Load();
  }
  if (pictures_.RedrawPending()) {
    try {
      Render();
    } catch (const std::bad_alloc&) {
      // Not even the picture's own frame could be had: the screen says why, as far as it can.
      try {
        pictures_.ShowNotice(kNoMemoryToDrawText);
      } catch (const std::bad_alloc&) {
      }
    }
  }
}

TableCells WindowLogic::WithVerdictRows(TableCells cells) const {
  if (!drawing_.jg) return cells;
  const size_t columns = cells.empty() ? 1 : cells.front().size();
  AppendVerdictRows(cells, drawing_.verdict, texts_.blocksLine, columns, PathText(ReadFile().filename()));
  return cells;
}

void WindowLogic::Resize(int32_t windowW, int32_t windowH) {
  if (!drawing_.jg) return;
  s_.Fmw = windowW;
  s_.Fmh = windowH;
  if (!firstDrawFlag_) return;
  // Keeps the centre and the scale; the paint area repaints from its back buffer.
  view_.Resize(shell_.PaintWidth(), shell_.PaintHeight());
}

void WindowLogic::OkClicked() {
  okFlag_ = true;
  shell_.CloseWindow();
}

void WindowLogic::CancelClicked() {
  okFlag_ = false;
  shell_.CloseWindow();
}

void WindowLogic::Close(const TWindowPlacement& now) {
  if (!okFlag_ || !drawing_.jg) return;
  s_.Fmx = now.x;
  s_.Fmy = now.y;
  s_.Fmw = now.w;
  s_.Fmh = now.h;
  s_.p3w = now.p3w;
  s_.p4h = now.p4h;
  s_.grd = drawing_.grid.grd;
  // The spacing never changes while the window is open, so the value read is saved as it
  // was: dividing the scaled one back would turn it into INF for a scale of 1e308, or round
  // it to a whole multiple for a subnormal scale, and the next start would lose it.
  // A folder that cannot be written leaves the old settings, and the user is told before the
  // window goes.
  std::string error;
  if (!WriteSettingsFile(datFile_, s_, error)) shell_.ShowWarning(kWindowTitle, CannotSaveSettingsMessage(FromUtf8(error)));
}

// ---- keys and wheel ----

bool WindowLogic::KeyDown(TKey key, uint32_t mods, TButton focused) {
  if (key == TKey::C && (mods & kModCtrl) && shell_.TableHasFocus()) {
    CopyTable();
    return true;
  }
  if (key == TKey::P && (mods & kModCtrl)) {
    Print();
    return true;
  }
  if (key == TKey::O && (mods & kModCtrl)) {
    if (const auto file = shell_.AskOpenFileName({kOpenTitle, kOpenFilterName, kOpenFilterPattern})) OpenFile(*file);
    return true;
  }
  if (ViewKey(key, mods)) return true;
  if (key == TKey::Return) {
    // The focused button, else the default button.
    Press(focused == TButton::None ? TButton::Ok : focused);
    return true;
  }
  return false;
}

void WindowLogic::Press(TButton button) {
  switch (button) {
    case TButton::Ok: OkClicked(); break;
    case TButton::Previous: StepPrevious(); break;
    case TButton::Next: StepNext(); break;
    case TButton::ShowAll: ShowAll(); break;
    case TButton::Cancel: CancelClicked(); break;
    case TButton::None: break;
  }
}

bool WindowLogic::ViewKey(TKey key, uint32_t mods) {
  if (!Ready()) return false;
  if (key == TKey::F3) {  // wherever the cursor is: the table has no use for it
    if (mods & kModShift) {
      StepPrevious();
    } else {
      StepNext();
    }
    return true;
  }
  if (CursorOverSidePanel()) return false;  // the table gets the key
  const double cx = shell_.PaintWidth() / 2;
  const double cy = shell_.PaintHeight() / 2;
  switch (key) {
    case TKey::PageUp: ZoomAtPoint(cx, cy, kZoomStep); return true;
    case TKey::PageDown: ZoomAtPoint(cx, cy, 1 / kZoomStep); return true;
    case TKey::Insert:
    case TKey::End: CenterDrawing(); return true;
    case TKey::Home: ZoomAll(); return true;
    case TKey::Left:
    case TKey::Right:
    case TKey::Up:
    case TKey::Down: {
      if (!CursorOverPaintArea()) return false;
      const int32_t dx = key == TKey::Left ? -1 : key == TKey::Right ? 1 : 0;
      const int32_t dy = key == TKey::Down ? -1 : key == TKey::Up ? 1 : 0;
      PanWindow(dx, dy, (mods & kModShift) != 0);
      return true;
    }
    case TKey::Delete:
    case TKey::Escape: return true;
    default: return false;
  }
}

bool WindowLogic::Wheel(int32_t delta, int32_t x, int32_t y) {
  if (!Ready() || !CursorOverPaintArea()) return false;
  // Each whole notch zooms once; towards the user zooms in, as Page Up.
  const int32_t notches = gestures_.WheelNotches(delta);
  for (int32_t i = 0; i < std::abs(notches); ++i) ZoomAtPoint(x, y, notches < 0 ? kZoomStep : 1 / kZoomStep);
  return true;
}

namespace {

bool Inside(const PixelPoint& p, const TPixelRect& r) {
  return p.x >= r.x && p.y >= r.y && int64_t{p.x} <= int64_t{r.x} + r.w && int64_t{p.y} <= int64_t{r.y} + r.h;
}

}  // namespace

bool WindowLogic::CursorOverPaintArea() const {
  const std::optional<PixelPoint> p = shell_.CursorPos();
  return p && Inside(*p, {0, 0, shell_.PaintWidth(), shell_.PaintHeight()});
}

bool WindowLogic::CursorOverSidePanel() const {
  const std::optional<PixelPoint> p = shell_.CursorPos();
  return p && Inside(*p, shell_.SidePanelRect());
}

// ---- mouse ----

void WindowLogic::MouseDown(uint32_t held, int32_t x, int32_t y) {
  if (!Ready()) return;
  // A snapshot of what is shown, for the pan preview; none when it cannot be made.
  if (gestures_.Down(held, x, y)) pictures_.TakeSnapshot();
}

void WindowLogic::MouseMove(int32_t x, int32_t y) {
  if (!Ready()) return;
  const WindowGestures::TMove m = gestures_.Move(x, y);
  if (m.kind == WindowGestures::TMove::Kind::kBand) {
    DrawOnScreen([&](const DrawContext& ctx) {
      if (m.erase) DrawRubberBand(ctx, m.before);  // the band is drawn in XOR: again erases it
      DrawRubberBand(ctx, m.now);
    });
  } else if (m.kind == WindowGestures::TMove::Kind::kPan) {
    pictures_.ShowSnapshotAt(m.dx, m.dy, [&](Canvas& canvas, int32_t w, int32_t h) { FillBackground(Context(canvas), w, h); });
  }
}

void WindowLogic::MouseUp(int32_t x, int32_t y) {
  if (!Ready()) return;
  const WindowGestures::TRelease r = gestures_.Up(x, y);
  const TGraph_Point p0 = WorldOfPixel(view_.View(), r.startX, r.startY);
  const TGraph_Point p1 = WorldOfPixel(view_.View(), x, y);
  switch (r.kind) {
    case WindowGestures::TRelease::Kind::kTwoButtons:
      if (r.erase) DrawOnScreen([&](const DrawContext& ctx) { DrawRubberBand(ctx, r.band); });
      switch (ClassifyTwoButtonGesture(view_.View(), p0, p1)) {
        case TwoButtonGesture::CenterOn: CenterOn(p0.x, p0.y); break;
        case TwoButtonGesture::ZoomToRect: ZoomToRect(p0.x, p0.y, p1.x, p1.y); break;
        case TwoButtonGesture::ZoomOut: ZoomOutRect(p0.x, p0.y, p1.x, p1.y); break;
        case TwoButtonGesture::ZoomAll: ZoomAll(); break;
        case TwoButtonGesture::PreviousView: PreviousView(); break;
      }
      break;
    case WindowGestures::TRelease::Kind::kPan:
      pictures_.DropSnapshot();
      ChangeView(false, [&](TViewWindow& next) { PanByDrag(next, p0, p1); });
      break;
    case WindowGestures::TRelease::Kind::kClick: PickAt(p0.x, p0.y); break;
    case WindowGestures::TRelease::Kind::kNothing: break;
  }
}

void WindowLogic::PickAt(double x, double y) {
  // Five pixels of the display at 96 dpi, as many more as the display is denser.
  const TJGdata& jg = *drawing_.jg;
  const double px = pictures_.DpiScale() / view_.View().Scale;  // one 96-dpi pixel in view units
  PickResult hit;
  double square = 5;  // the square's half size in 96-dpi pixels
  // What lies on top first: a block's marker (while the references are marked), a mark; then
  // the element's points, then its outline.
  // A mark of the ブロック内 page's selection stands for a placed record, not one of the drawing's.
  const TJGdata* hitIn = &jg;
  const auto atMark = [&](const TCountedElement& e) {
    hitIn = &ElementsDrawing();
    hit = {true, e.etp, e.index, 0, 0};
    CountedAnchor(*hitIn, e, true, hit.picx, hit.picy);
  };
  if (const std::optional<size_t> b = BlockMarkerAt(x, y)) {
    atMark(selection_.Selected()[*b]);
  } else if (const std::optional<TCountedElement> m = MarkAt(x, y)) {
    atMark(*m);
    square = 13;  // around the mark, which hides the element's middle
  } else {
    hit = PickElementAt(jg, x, y, 5 * px);
  }
  // The labels say what was hit; nothing found empties them. The square stays with them (through
  // view changes and repaints) until they say something else.
  const TClickLabels labels = ClickLabels(*hitIn, hit);
  texts_.labelM = labels.first.empty() ? labels.first : labels.first + u" · " + labels.second;
  texts_.labelN.clear();
  shell_.TextsChanged();
  pick_.reset();
  if (hit.found) pick_ = TPickSquare{hit.picx, hit.picy, square};
  ShowOverlays();
}

std::optional<TCountedElement> WindowLogic::MarkAt(double x, double y) const {
  const double scale = view_.View().Scale;
  if (Source() == SelectionSource::kBlocks || !ReadWhole() || !(scale > 0)) return std::nullopt;
  const std::vector<TCountedElement>* shown = ShownMarks();
  const std::vector<TCountedElement>& marks = shown != nullptr ? *shown : selection_.Counted();
  const std::optional<size_t> i = MarkUnder(ElementsDrawing(), marks, x, y, 10 * pictures_.DpiScale() / scale);
  if (!i) return std::nullopt;
  return marks[*i];
}

void WindowLogic::ClearOverlays() {
  pick_.reset();
}

// ---- the table and the counted elements ----

void WindowLogic::CellClicked(SidePage page, int32_t row, int32_t col) {
  if (!Ready()) return;
  // The user types' counts of a selection not read whole are no counts: nothing to select.
  if (page != SidePage::kAllTypes && !ReadWhole()) return;
  if (selection_.CellClicked(*drawing_.jg, page, row, col)) SelectionChanged();
}

void WindowLogic::BlocksLineClicked() {
  if (Ready() && selection_.BlocksLineClicked()) SelectionChanged();
}

std::optional<TTableCell> WindowLogic::HighlightedCell(SidePage page) const { return selection_.HighlightedCell(page); }

TableCells WindowLogic::Cells(SidePage page) const {
  if (page == SidePage::kInsideBlocks) return texts_.insideCells;
  return page == SidePage::kAllTypes ? texts_.typesCells : ToTableCells(texts_.cells);
}

const TJGdata& WindowLogic::ElementsDrawing() const {
  return Source() == SelectionSource::kInside ? drawing_.blocks.inside.placed : *drawing_.jg;
}

std::vector<int32_t> WindowLogic::ColumnWidths(SidePage page) const {
  for (size_t i = 0; i < pageWidths_.size() && i < std::size(kPages); ++i)
    if (kPages[i].page == page) return pageWidths_[i];
  // Before the drawing is read: the user types' cells as the first run chose them.
  if (page != SidePage::kUserTypes) return {};
  std::vector<int32_t> widths(kUserTableCols, table_.colW);
  widths[0] = table_.col0W;
  return widths;
}

bool WindowLogic::RowStandsOut(SidePage page, int32_t row) const {
  return page == SidePage::kAllTypes && TypesRowStandsOut(selection_.TypeRows(), row);
}

void WindowLogic::TableAction(TTableAction action) {
  switch (action) {
    case TTableAction::Copy: CopyTable(); break;
    case TTableAction::SaveCsv: SaveTableAsCsv(); break;
    case TTableAction::Print: Print(); break;
  }
}

void WindowLogic::Print() {
  if (!Ready()) return;
  const std::filesystem::path file =
      options_.tempFile.empty() ? options_.programPath.parent_path() / "JWC_TEMP.TXT" : options_.tempFile;
  CheckRecord record;
  record.jg = drawing_.jg.get();
  record.readWhole = ReadWhole();
  record.notes = drawing_.notes;
  const std::u8string name = file.u8string();
  record.checkedFile = FromUtf8(std::string_view(reinterpret_cast<const char*>(name.data()), name.size()));
  record.drawingFile = texts_.label2;
  record.checkedAt = LocalNow();
  record.version = FromUtf8(TovrinVersion());
  record.look = &drawing_.blocks;
  record.verdict = RecordVerdictText(drawing_.verdict);
  const TViewWindow view = view_.View();
  record.view = &view;
  std::u16string reason;
  const auto outcome = shell_.PrintPage(kRecordTitle, [&](Canvas& canvas, const RecordPage& page) {
    DrawCheckRecord(canvas, page, record);
  }, reason);
  if (outcome == WindowShell::PrintOutcome::kFailed) {
    shell_.ShowWarning(kWindowTitle, std::u16string(kCannotPrintText) + reason);
  }
}

void WindowLogic::ShowSidePage(SidePage page) {
  if (selection_.ShowPage(page)) shell_.TextsChanged();
}

void WindowLogic::ShowAll() {
  if (!Ready()) return;
  selection_.Clear();
  SelectionChanged();
  // Every mark, and the whole drawing to see them in: after a step the view showed one element.
  ZoomAll();
}

void WindowLogic::SelectionChanged() {
  texts_.labelM.clear();
  texts_.labelN.clear();
  shell_.TextsChanged();
  current_.reset();
  ClearOverlays();
  RedrawView();
}

void WindowLogic::CopyTable() { shell_.SetClipboardText(PageTableTsv()); }

void WindowLogic::SaveTableAsCsv() {
  const std::u16string proposed = ProposedCsvName(drawing_.jg ? drawing_.jg->ZumenFile : u"", ReadFile());
  const std::optional<std::filesystem::path> file =
      shell_.AskSaveFileName({kSaveCsvTitle, kCsvFilterName, kCsvFilterPattern, kCsvExtension, proposed});
  if (!file) return;
  const std::u16string message = SaveTableAsCsvTo(WithCsvExtension(*file));
  if (!message.empty()) shell_.ShowWarning(kSaveCsvTitle, message);
}

std::u16string WindowLogic::SaveTableAsCsvTo(const std::filesystem::path& file) const {
  // Written whole or not at all; through a link the user made, to the file it leads to.
  std::string error;
  if (WriteFileAtomically(file, PageTableCsv(), LinkAtTarget::Follow, error)) return {};
  return CannotSaveMessage(PathText(file), FromUtf8(error));
}

void WindowLogic::StepNext() { Step(1); }

void WindowLogic::StepPrevious() { Step(-1); }

void WindowLogic::Step(int32_t direction) {
  if (!Ready()) return;
  const std::optional<TCountedElement> e = selection_.Step(direction);
  if (!e) return;
  texts_.labelM = StepLabel(ElementsDrawing(), *e, selection_.StepPosition(), selection_.StepList().size());
  texts_.labelN.clear();
  shell_.TextsChanged();
  ClearOverlays();
  // Drawn apart from the rest in every picture until the selection changes.
  current_ = e;
  ChangeView(false, [&](TViewWindow& next) { next = ViewShowingElement(ElementsDrawing(), *e, next, view_.Extents()); });
}

// ---- view operations ----

void WindowLogic::ChangeView(bool refreshSize, const std::function<void(TViewWindow& next)>& change) {
  view_.Change(refreshSize, shell_.PaintWidth(), shell_.PaintHeight(), change);
  RedrawView();
}

void WindowLogic::ZoomAtPoint(double px, double py, double m) {
  if (!Ready()) return;
  ChangeView(false, [&](TViewWindow& next) { ZoomAtPixel(next, px, py, m); });
}

void WindowLogic::ZoomAll() {
  if (!drawing_.jg) return;
  view_.Fit(*drawing_.jg, drawing_.blocks.inside.placed, shell_.PaintWidth(), shell_.PaintHeight());
  RedrawView();
}

void WindowLogic::ZoomToRect(double x1, double y1, double x2, double y2) {
  ChangeView(true, [&](TViewWindow& next) { tovrin::ZoomToRect(next, x1, y1, x2, y2); });
}

void WindowLogic::ZoomOutRect(double x1, double y1, double x2, double y2) {
  ChangeView(true, [&](TViewWindow& next) { tovrin::ZoomOutRect(next, x1, y1, x2, y2); });
}

void WindowLogic::CenterOn(double x, double y) {
  ChangeView(true, [&](TViewWindow& next) { tovrin::CenterOn(next, x, y); });
}

void WindowLogic::CenterDrawing() {
  if (!Ready()) return;
  // The extents of the last fit and the paint size of the last refresh, as the host keeps them.
  const TDrawExtents& e = view_.Extents();
  ChangeView(false, [&](TViewWindow& next) { CentreViewAt(next, (e.MinX + e.MaxX) / 2, (e.MinY + e.MaxY) / 2); });
}

void WindowLogic::PanWindow(int32_t dx, int32_t dy, bool fine) {
  if (!Ready()) return;
  ChangeView(false, [&](TViewWindow& next) { PanHalfWindow(next, dx, dy, fine); });
}

void WindowLogic::PreviousView() {
  view_.GoBack();
  RedrawView();
}

void WindowLogic::RedrawView() {
  if (Ready()) pictures_.AskRedraw();
}

}  // namespace tovrin
