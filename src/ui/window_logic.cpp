#include "ui/window_logic.h"

#include <algorithm>
#include <cmath>

#include "attr/color.h"
#include "data/tally.h"
#include "pick/element_labels.h"
#include "pick/get_element.h"
#include "render/element_view.h"
#include "render/marking.h"
#include "render/primitives.h"
#include "render/screen_overlays.h"
#include "render/view_navigation.h"
#include "render/view_ops.h"
#include "ui/csv_file_name.h"
#include "ui/settings_file.h"
#include "util/file_output.h"
#include "util/numeric.h"
#include "util/text.h"

namespace tovrin {

namespace {

bool Usable(const TViewWindow& v) {
  return std::isfinite(v.X1) && std::isfinite(v.Y1) && std::isfinite(v.X2) && std::isfinite(v.Y2) &&
         std::isfinite(v.Scale) && v.Scale > 0;
}


}  // namespace

TCountedFilter TableCellFilter(int32_t row, int32_t col) {
  TCountedFilter f;
  if (row >= 1 && row <= 16) f.userType = row + 16;
  if (col >= 1 && col <= 6) f.column = col - 1;
  return f;
}

WindowLogic::WindowLogic(WindowShell& shell, Options options)
    : shell_(shell), options_(std::move(options)) {}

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
  uiDpi_ = metrics.dpi;
  const TSettings firstRun = FirstRunSettings(metrics, noteWidth, area, textWidth, table_);
  // A damaged file is not trusted at all; one whose sizes leave no room to work keeps its grid.
  if (!saved || !saved->readable) s_ = firstRun;
  grid_ = {s_.grd, s_.grdn, 0, 0};
  s_ = FitToScreen(s_, area);
  if (!SettingsUsable(s_, metrics)) {
    const TSettings grid = s_;
    s_ = FitToScreen(firstRun, area);
    s_.grd = grid.grd;
    s_.grdn = grid.grdn;
  }
  shell_.PlaceWindow(s_);
  texts_.labelM.clear();
  texts_.labelN.clear();
  shell_.TextsChanged();
  okFlag_ = false;
  // The file is read once the window is on screen saying so: a large one takes seconds.
  loadPending_ = true;
  LoadingPicture();
  shell_.SchedulePending();
}

std::filesystem::path WindowLogic::ReadFile() const {
  return options_.tempFile.empty() ? options_.programPath.parent_path() / "JWC_TEMP.TXT" : options_.tempFile;
}

void WindowLogic::Load() {
  jg_ = std::make_unique<TJGdata>();
  const std::filesystem::path file = ReadFile();
  readStatus_ = options_.read ? options_.read(*jg_, file) : jg_->OpenTempFile(file);

  // Two indicated points switch the grid on at point 1, whatever the settings said.
  TakeGridOriginFromIndicatedPoint(*jg_, grid_);
  // The drawing divides the spacing by the same scale (GridStep), so the two always cancel.
  if (!jg_->Zusun) grid_.grdn *= GridScaleOf(*jg_);

  notes_ = MakeNotationValues(*jg_);
  texts_.label2 = jg_->ZumenFile.empty() ? std::u16string(kNewFileLabel) : jg_->ZumenFile;
  // A selection not read whole is never counted: zeros would read as "none here". The window
  // says why instead, on every picture of the paint area.
  if (ReadWhole()) {
    texts_.cells = TallyCellTexts(TallyUserLineTypes(*jg_));
    counted_ = CountedElements(*jg_);
    typeRows_ = TallyEveryLineType(*jg_);
    blocks_ = BlockElements(*jg_);
  } else {
    texts_.cells = UncountedCells();
    counted_.clear();
    typeRows_.clear();
    blocks_.clear();
    const std::u16string system =
        options_.systemWords && readStatus_.osError != 0 ? options_.systemWords(readStatus_.osError) : u"";
    readFailure_ = ReadFailureLines(file, readStatus_, system);
  }
  texts_.typesCells = TypesCellTexts(typeRows_);
  typesWidths_ = ColumnWidthsFor(texts_.typesCells,
                                 [this](std::u16string_view t) { return shell_.UiTextWidth(t); }, 8,
                                 table_.colW);
  texts_.blocksLine = BlocksLineText(static_cast<int32_t>(blocks_.size()));
  shell_.TextsChanged();

  ZoomAll();  // computes the view only: nothing is drawn before the flag is set
  firstDrawFlag_ = true;
  // The next paint finds no back buffer and asks for the first picture.
  showScreen_ = false;
  shell_.InvalidatePaintArea();
}

void WindowLogic::RunPending() {
  if (rendering_) return;
  if (loadPending_) {
    loadPending_ = false;
    Load();
  }
  if (redrawPending_) Render();
}

void WindowLogic::Resize(int32_t windowW, int32_t windowH) {
  if (!jg_) return;
  s_.Fmw = windowW;
  s_.Fmh = windowH;
  if (!firstDrawFlag_) return;
  // Keeps the centre and the scale; the paint area repaints from its back buffer.
  TViewWindow next = view_;
  ResizeKeepingCentre(next, shell_.PaintWidth(), shell_.PaintHeight());
  Commit(next);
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
  if (!okFlag_ || !jg_) return;
  s_.Fmx = now.x;
  s_.Fmy = now.y;
  s_.Fmw = now.w;
  s_.Fmh = now.h;
  s_.p3w = now.p3w;
  s_.p4h = now.p4h;
  s_.grd = grid_.grd;
  // The spacing never changes while the window is open, so the value read is saved as it
  // was: dividing the scaled one back would turn it into INF for a scale of 1e308, or round
  // it to a whole multiple for a subnormal scale, and the next start would lose it.
  // A folder that cannot be written leaves the old settings; there is nobody to tell.
  WriteSettingsFile(datFile_, s_);
}

// ---- keys and wheel ----

bool WindowLogic::KeyDown(TKey key, uint32_t mods, TButton focused) {
  if (key == TKey::C && (mods & kModCtrl) && shell_.TableHasFocus()) {
    CopyTable();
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
  // Finer wheels and touch pads add up to notches; each whole notch zooms once.
  wheelRest_ += delta;
  while (std::abs(wheelRest_) >= kWheelNotch) {
    const bool down = wheelRest_ < 0;  // towards the user: in, as Page Up
    wheelRest_ += down ? kWheelNotch : -kWheelNotch;
    ZoomAtPoint(x, y, down ? kZoomStep : 1 / kZoomStep);
  }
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
  // The first of two buttons fixes where the gesture starts.
  if ((mouseBtnState_ & (kButtonLeft | kButtonRight)) == 0) {
    mouseBtnX_ = x;
    mouseBtnY_ = y;
  }
  mouseBtnState_ |= held & (kButtonLeft | kButtonRight | kButtonMiddle);
  if (mouseBtnState_ & kButtonMiddle) {
    // A snapshot of what is shown, for the pan preview; none when it cannot be made.
    wrkBmp_.reset();
    wrkBmpFlag_ = false;
    if (screen_) {
      wrkBmp_ = shell_.MakeSurface(screen_->Width(), screen_->Height());
      if (wrkBmp_) wrkBmp_->CopyFrom(*screen_, 0, 0);
      wrkBmpFlag_ = wrkBmp_ != nullptr;
    }
  }
}

void WindowLogic::MouseMove(int32_t x, int32_t y) {
  if (!Ready()) return;
  if ((mouseBtnState_ & (kButtonLeft | kButtonRight)) == (kButtonLeft | kButtonRight)) {
    DrawOnScreen([&](const DrawContext& ctx) {
      if (drawRB1_) DrawRubberBand(ctx);  // erases the old band
      drawRBx1_ = mouseBtnX_;
      drawRBy1_ = mouseBtnY_;
      drawRBx2_ = x;
      drawRBy2_ = y;
      DrawRubberBand(ctx);
    });
    drawRB1_ = true;
  } else if ((mouseBtnState_ & kButtonMiddle) && wrkBmpFlag_) {
    drawRB1_ = false;
    if (!screen_) return;
    // The picture follows the mouse without a render.
    DrawOnScreen([&](const DrawContext& ctx) { FillBackground(ctx, screen_->Width(), screen_->Height()); });
    screen_->CopyFrom(*wrkBmp_, Device(x - mouseBtnX_), Device(y - mouseBtnY_));
  }
}

void WindowLogic::MouseUp(int32_t x, int32_t y) {
  if (!Ready()) return;
  const TGraph_Point p0 = WorldOfPixel(view_, mouseBtnX_, mouseBtnY_);
  const TGraph_Point p1 = WorldOfPixel(view_, x, y);
  const uint32_t state = mouseBtnState_;
  // The gesture ends with the first button released; the other one's release finds nothing.
  mouseBtnState_ = 0;
  if ((state & (kButtonLeft | kButtonRight)) == (kButtonLeft | kButtonRight)) {
    if (drawRB1_) DrawOnScreen([&](const DrawContext& ctx) { DrawRubberBand(ctx); });
    drawRB1_ = false;
    switch (ClassifyTwoButtonGesture(view_, p0, p1)) {
      case TwoButtonGesture::CenterOn: CenterOn(p0.x, p0.y); break;
      case TwoButtonGesture::ZoomToRect: ZoomToRect(p0.x, p0.y, p1.x, p1.y); break;
      case TwoButtonGesture::ZoomOut: ZoomOutRect(p0.x, p0.y, p1.x, p1.y); break;
      case TwoButtonGesture::ZoomAll: ZoomAll(); break;
      case TwoButtonGesture::PreviousView: PreviousView(); break;
    }
  } else if (state & kButtonMiddle) {
    wrkBmp_.reset();
    wrkBmpFlag_ = false;
    ChangeView(false, [&](TViewWindow& next) { PanByDrag(next, p0, p1); });
  } else if (state & kButtonLeft) {
    PickAt(p0.x, p0.y);
  }
}

void WindowLogic::PickAt(double x, double y) {
  // Five pixels of the display at 96 dpi, as many more as the display is denser.
  const double t = 5 * DpiScale() / view_.Scale;
  PickResult hit = GetElement2(*jg_, x, y, t);
  // While the block references are marked, a click on a marker names its reference.
  if (const std::optional<size_t> b = BlockMarkerAt(x, y)) {
    const TCountedElement& e = selected_[*b];
    hit = {true, kEntBlk, e.index, 0, 0};
    CountedAnchor(*jg_, e, true, hit.picx, hit.picy);
  }
  // The labels say what was hit; nothing found empties them.
  const TClickLabels labels = ClickLabels(*jg_, hit);
  texts_.labelM = labels.first;
  texts_.labelN = labels.second;
  shell_.TextsChanged();
  if (!hit.found) return;
  // Drawn on screen only: the next repaint or view change removes it.
  DrawOnScreen([&](const DrawContext& ctx) {
    DrawClickSquare(ctx, kClBlack, hit.picx, hit.picy, t, RoundHalfAway(2 * UiScale()));
  });
}

// ---- the table and the counted elements ----

void WindowLogic::CellClicked(SidePage page, int32_t row, int32_t col) {
  if (!Ready()) return;
  if (page == SidePage::kAllTypes) {
    TCountedFilter f;
    if (!TypesCellFilter(typeRows_, row, col, f)) return;
    if (!typedMade_) {
      typed_ = ElementsOfLineTypes(*jg_, [](int32_t) { return true; });
      typedMade_ = true;
    }
    Select(SelectionSource::kTypesTable, f, typed_, TTableCell{row, col});
    return;
  }
  if (!ReadWhole() || row < 0 || row >= kUserTableRows || col < 0 || col >= kUserTableCols) return;
  Select(SelectionSource::kUserTable, TableCellFilter(row, col), counted_, TTableCell{row, col});
}

void WindowLogic::BlocksLineClicked() {
  if (!Ready() || blocks_.empty()) return;
  Select(SelectionSource::kBlocks, {}, blocks_, std::nullopt);
}

std::optional<TTableCell> WindowLogic::HighlightedCell(SidePage page) const {
  return HighlightIn(page == SidePage::kAllTypes ? SelectionSource::kTypesTable : SelectionSource::kUserTable);
}

TableCells WindowLogic::Cells(SidePage page) const {
  return page == SidePage::kAllTypes ? texts_.typesCells : ToTableCells(texts_.cells);
}

std::vector<int32_t> WindowLogic::ColumnWidths(SidePage page) const {
  if (page == SidePage::kAllTypes) return typesWidths_;
  std::vector<int32_t> widths(kUserTableCols, table_.colW);
  widths[0] = table_.col0W;
  return widths;
}

bool WindowLogic::RowStandsOut(SidePage page, int32_t row) const {
  return page == SidePage::kAllTypes && TypesRowStandsOut(typeRows_, row);
}

void WindowLogic::TableAction(TTableAction action) {
  switch (action) {
    case TTableAction::Copy: CopyTable(); break;
    case TTableAction::SaveCsv: SaveTableAsCsv(); break;
  }
}

void WindowLogic::ShowSidePage(SidePage page) {
  if (page_ == page) return;
  page_ = page;
  shell_.TextsChanged();
}

void WindowLogic::Select(SelectionSource source, const TCountedFilter& filter,
                         const std::vector<TCountedElement>& from, std::optional<TTableCell> cell) {
  if (hasSelection_ && source_ == source && filter_ == filter) {
    ShowAll();
    return;
  }
  filter_ = filter;
  source_ = source;
  hasSelection_ = true;
  highlighted_ = cell;
  selected_ = FilterCounted(from, filter);
  SelectionChanged();
}

void WindowLogic::ShowAll() {
  if (!Ready()) return;
  filter_ = {};
  hasSelection_ = false;
  source_ = SelectionSource::kNone;
  highlighted_.reset();
  selected_.clear();
  SelectionChanged();
}

void WindowLogic::SelectionChanged() {
  stepPosition_ = 0;
  texts_.labelM.clear();
  texts_.labelN.clear();
  shell_.TextsChanged();
  RedrawView();
}

void WindowLogic::CopyTable() { shell_.SetClipboardText(PageTableTsv()); }

void WindowLogic::SaveTableAsCsv() {
  const std::u16string proposed = ProposedCsvName(jg_ ? jg_->ZumenFile : u"", ReadFile());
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
  const std::vector<TCountedElement>& list = StepList();
  if (list.empty()) return;
  const size_t n = list.size();
  if (stepPosition_ == 0 || stepPosition_ > n) {
    stepPosition_ = direction > 0 ? 1 : n;
  } else if (direction > 0) {
    stepPosition_ = stepPosition_ == n ? 1 : stepPosition_ + 1;
  } else {
    stepPosition_ = stepPosition_ == 1 ? n : stepPosition_ - 1;
  }
  const TCountedElement e = list[stepPosition_ - 1];
  texts_.labelM = StepLabel(*jg_, e, stepPosition_, n);
  texts_.labelN.clear();
  shell_.TextsChanged();
  // Ringed once, on screen only, when the redraw is made: the next repaint or view change
  // takes the ring away.
  ringAfterRedraw_ = e;
  ChangeView(false, [&](TViewWindow& next) { next = ViewShowingElement(*jg_, e, next, extents_); });
}

void WindowLogic::DrawBlockSelection(const DrawContext& ctx) {
  if (!(ctx.view.Scale > 0)) return;
  GLDrawBlockMarkers(ctx, *jg_, selected_, 10 * UiScale() / ctx.view.Scale);
}

std::optional<size_t> WindowLogic::BlockMarkerAt(double x, double y) const {
  if (Source() != SelectionSource::kBlocks || !(view_.Scale > 0)) return std::nullopt;
  // Within the marker's diamond (10 pixels each way at 96 dpi, as the marks) of the clicked view
  // point; the marker drawn last, on top, wins.
  const double reach = 10 * DpiScale() / view_.Scale;
  for (size_t i = selected_.size(); i-- > 0;) {
    double bx = 0, by = 0;
    if (!CountedAnchor(*jg_, selected_[i], true, bx, by)) continue;
    if (std::fabs(bx - x) + std::fabs(by - y) <= reach) return i;
  }
  return std::nullopt;
}

void WindowLogic::RingElement(const DrawContext& ctx, const TCountedElement& e, double margin) {
  RingCountedElement(ctx, *jg_, e, margin * DpiScale() / view_.Scale, RoundHalfAway(3 * UiScale()));
}

void WindowLogic::DrawRubberBand(const DrawContext& ctx) {
  tovrin::DrawRubberBand(ctx.C, Device(drawRBx1_), Device(drawRBy1_), Device(drawRBx2_), Device(drawRBy2_));
}

// ---- view operations ----

bool WindowLogic::Commit(const TViewWindow& next) {
  if (!Usable(next)) return false;
  view_ = next;
  return true;
}

void WindowLogic::RefreshPaintSize() {
  view_.PixW = shell_.PaintWidth();
  view_.PixH = shell_.PaintHeight();
}

void WindowLogic::ChangeView(bool refreshSize, const std::function<void(TViewWindow& next)>& change) {
  SaveViewTo(view_, prev_);
  if (refreshSize) RefreshPaintSize();
  TViewWindow next = view_;
  change(next);
  Commit(next);
  RedrawView();
}

void WindowLogic::ZoomAtPoint(double px, double py, double m) {
  if (!Ready()) return;
  ChangeView(false, [&](TViewWindow& next) { ZoomAtPixel(next, px, py, m); });
}

void WindowLogic::ZoomAll() {
  if (!jg_) return;
  ChangeView(true, [&](TViewWindow& next) {
    // The drawing never changes once read, so neither do its extents: a walk over every record
    // that polls no Esc is made once, not at every Home.
    if (!extentsMade_) GetMinMaxZahyo(*jg_, extents_);
    extentsMade_ = true;
    next = tovrin::ZoomAll(extents_, next.PixW, next.PixH);
  });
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
  ChangeView(false, [&](TViewWindow& next) {
    CentreViewAt(next, (extents_.MinX + extents_.MaxX) / 2, (extents_.MinY + extents_.MaxY) / 2);
  });
}

void WindowLogic::PanWindow(int32_t dx, int32_t dy, bool fine) {
  if (!Ready()) return;
  ChangeView(false, [&](TViewWindow& next) { PanHalfWindow(next, dx, dy, fine); });
}

void WindowLogic::PreviousView() {
  SwapWithPrevious(view_, prev_);
  if (!Usable(view_)) SwapWithPrevious(view_, prev_);  // nothing to return to yet
  RedrawView();
}

}  // namespace tovrin
