/*
 * Shows the logic's cells in a custom child window, with row 0 and column 0 fixed. Proc finds the
 * Win32Grid kept with the window and On handles its messages. Painting and hit testing share the
 * scaled sizes from Cells and Columns and the scroll state in firstRow_ and firstCol_, so a click
 * finds the cell that was drawn. WM_SIZE recomputes the scroll bars, which is why Refresh sends it
 * after a change of content or density. Clicks and menu choices go back to the logic.
 */
#include "platform/win32/win32_grid.h"

#include <windowsx.h>

#include <algorithm>
#include <optional>
#include <string>

namespace tovrin {
namespace {

const wchar_t kGridClass[] = L"TovrinStringGrid";

// A menu entry's id: kIdMenu + its row in kTableMenu (0 is TrackPopupMenu's "none").
constexpr UINT kIdMenu = 201;

// The cast works because wchar_t is 16 bits wide on Windows, like char16_t.
const wchar_t* W(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }
// A caption of the window's description: a view of a whole string literal, so ended by a 0.
const wchar_t* W(std::u16string_view s) { return reinterpret_cast<const wchar_t*>(s.data()); }

}  // namespace

Win32Grid::~Win32Grid() {
  // The font is not deleted here: it belongs to the caller, which replaces it through SetFont.
  if (standOut_ != nullptr) DeleteObject(standOut_);
}

bool Win32Grid::Register(HINSTANCE instance) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpfnWndProc = Proc;
  wc.lpszClassName = kGridClass;
  // A class that is already registered counts as success, so a repeated call does no harm.
  return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND Win32Grid::Create(HWND parent, HINSTANCE instance, HFONT font) {
  font_ = font;
  standOut_ = CreateSolidBrush(static_cast<COLORREF>(kStandOutRowColour.Colorref()));
  // `this` travels as the creation parameter, which Proc picks up. The 10 by 10 size only lasts
  // until the parent lays out its controls.
  hwnd_ = CreateWindowExW(WS_EX_CLIENTEDGE, kGridClass, L"", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, 0, 0,
                          10, 10, parent, nullptr, instance, this);
  return hwnd_;
}

void Win32Grid::SetFont(HFONT font) {
  font_ = font;
  Refresh();
}

// Only stores the values; a SetFont or Refresh must follow for the scroll bars and the picture to
// take them up.
void Win32Grid::SetDensity(UINT dpi, UINT measuredDpi) {
  dpi_ = dpi;
  measuredDpi_ = measuredDpi;
}

void Win32Grid::Refresh() {
  if (hwnd_ == nullptr) return;
  if (logic_.Page() != shownPage_) {  // another page: its own cells, scrolled to the start
    shownPage_ = logic_.Page();
    firstRow_ = firstCol_ = 1;
  }
  InvalidateRect(hwnd_, nullptr, FALSE);
  // The zero size does not matter, because the handler reads the client area itself. It also
  // brings the scroll position back into range when the new page is shorter.
  SendMessageW(hwnd_, WM_SIZE, 0, 0);  // the cell sizes may have changed
}

LRESULT CALLBACK Win32Grid::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // WM_NCCREATE brings the pointer given to CreateWindowExW. Messages that come before it find no
  // pointer and get the default handling.
  if (msg == WM_NCCREATE) {
    const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lp);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  auto* self = reinterpret_cast<Win32Grid*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  return self != nullptr ? self->On(hwnd, msg, wp, lp) : DefWindowProcW(hwnd, msg, wp, lp);
}

TTableGeometry Win32Grid::Cells() const {
  // Measured at startup with the font of that density; scaled along when the density changes.
  TTableGeometry g = logic_.TableGeometry();
  // A width of 20 measured at 96 dpi becomes 30 at 144. The minimum of 1 matters: row heights and
  // column widths are used as divisors.
  const auto scale = [&](int v) { return std::max(1, MulDiv(v, static_cast<int>(dpi_), static_cast<int>(measuredDpi_))); };
  return {scale(g.col0W), scale(g.colW), scale(g.rowH)};
}

std::vector<int> Win32Grid::Columns() const {
  std::vector<int> widths;
  for (int32_t w : logic_.ColumnWidths(logic_.Page()))
    widths.push_back(std::max(1, MulDiv(w, static_cast<int>(dpi_), static_cast<int>(measuredDpi_))));
  return widths;
}

// Returns false outside the table; `row` and `col` may then be untouched or out of range, so
// callers must not use them.
bool Win32Grid::CellAt(int x, int y, int& row, int& col) const {
  const TTableGeometry g = Cells();
  const std::vector<int> widths = Columns();
  const auto rows = static_cast<int>(logic_.PageCells().size());
  const auto cols = static_cast<int>(widths.size());
  if (x < 0 || y < 0 || cols == 0) return false;
  if (x < widths[0]) {
    col = 0;
  } else {
    col = firstCol_;
    // Walks from the first scrolled column, which starts right of the fixed one. With widths 40,
    // 60, 80 and firstCol_ 2, x = 50 lies in column 2. Beyond the last column the loop ends with
    // col == cols, which the final check rejects.
    for (int left = widths[0]; col < cols && x >= left + widths[static_cast<size_t>(col)]; ++col)
      left += widths[static_cast<size_t>(col)];
  }
  // With rows 20 high and firstRow_ 5, y = 45 gives 5 + 25 / 20 = row 6.
  row = y < g.rowH ? 0 : firstRow_ + (y - g.rowH) / g.rowH;
  return row < rows && col < cols;
}

LRESULT Win32Grid::On(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_LBUTTONDOWN: {
      SetFocus(hwnd);
      int row = 0, col = 0;
      // A cell, a row header or a column header selects what it counts; the same again, all.
      if (CellAt(GET_X_LPARAM(lp), GET_Y_LPARAM(lp), row, col)) logic_.CellClicked(logic_.Page(), row, col);
      return 0;
    }
    case WM_CONTEXTMENU:
      ContextMenu(hwnd, lp);
      return 0;
    case WM_GETDLGCODE:
      // The window's loop runs IsDialogMessageW, which would otherwise use the arrow keys to move
      // between controls.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SIZE: {
      const TTableGeometry g = Cells();
      const std::vector<int> widths = Columns();
      const auto rows = static_cast<int>(logic_.PageCells().size());
      const auto cols = static_cast<int>(widths.size());
      // Scrolled by whole columns of the narrowest width, so that the last one can be reached.
      const int colStep = cols > 1 ? *std::min_element(widths.begin() + 1, widths.end()) : 1;
      SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
      // The room without the bars decides which bars are needed (one bar takes room from the other
      // direction); a bar whose page holds everything hides itself.
      RECT c;
      GetClientRect(hwnd, &c);
      const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
      const int barW = GetSystemMetrics(SM_CXVSCROLL);
      const int barH = GetSystemMetrics(SM_CYHSCROLL);
      // The client area excludes the bars now shown, so their room is added back. The result does
      // not depend on which bars are visible, so a WM_SIZE caused by a bar appearing or vanishing
      // reaches the same decision.
      const LONG fullW = c.right + ((style & WS_VSCROLL) ? barW : 0);
      const LONG fullH = c.bottom + ((style & WS_HSCROLL) ? barH : 0);
      LONG needW = 0;
      for (int w : widths) needW += w;
      const LONG needH = rows * g.rowH;
      bool horz = fullW < needW;
      bool vert = fullH < needH;
      // With 200 of height, rows needing 190 and a bar 17 high, a horizontal bar leaves 183, so
      // the vertical one is needed too.
      if (horz && !vert) vert = fullH - barH < needH;
      if (vert && !horz) horz = fullW - barW < needW;
      const LONG roomW = fullW - (vert ? barW : 0);
      const LONG roomH = fullH - (horz ? barH : 0);
      // Positions are row and column numbers, starting at 1 after the fixed ones. For 21 rows and
      // room for 10 scrolled ones, the range is 1 to 20 with a page of 10, so the last position is
      // 11 and shows rows 11 to 20.
      si.nMin = 1;
      si.nMax = std::max(cols - 1, 1);
      si.nPage = static_cast<UINT>(std::max<LONG>((roomW - (cols > 0 ? widths[0] : 0)) / colStep, 1));
      si.nPos = firstCol_;
      SetScrollInfo(hwnd, SB_HORZ, &si, TRUE);
      si.nMax = std::max(rows - 1, 1);
      si.nPage = static_cast<UINT>(std::max<LONG>((roomH - g.rowH) / g.rowH, 1));
      si.nPos = firstRow_;
      SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
      // Windows limits the position to the range and page just set, so the value is read back.
      firstCol_ = GetScrollPos(hwnd, SB_HORZ);
      firstRow_ = GetScrollPos(hwnd, SB_VERT);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case WM_HSCROLL:
    case WM_VSCROLL: {
      const int bar = msg == WM_HSCROLL ? SB_HORZ : SB_VERT;
      SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
      GetScrollInfo(hwnd, bar, &si);
      int pos = si.nPos;
      // The SB_LINEUP and SB_PAGEUP family has the same values as these names, so one switch
      // serves both bars.
      switch (LOWORD(wp)) {
        case SB_LINELEFT: --pos; break;
        case SB_LINERIGHT: ++pos; break;
        case SB_PAGELEFT: pos -= static_cast<int>(si.nPage); break;
        case SB_PAGERIGHT: pos += static_cast<int>(si.nPage); break;
        case SB_THUMBTRACK:
        // nTrackPos holds the full 32-bit position, where the message carries only 16 bits.
        case SB_THUMBPOSITION: pos = si.nTrackPos; break;
        default: break;
      }
      // `pos` may have run past either end; the value read back is the one Windows accepted.
      SetScrollPos(hwnd, bar, pos, TRUE);
      (bar == SB_HORZ ? firstCol_ : firstRow_) = GetScrollPos(hwnd, bar);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case WM_ERASEBKGND:
      // Paint fills the whole client area, so erasing first would only cause flicker.
      return 1;
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

void Win32Grid::Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT c;
  GetClientRect(hwnd, &c);
  FillRect(dc, &c, GetSysColorBrush(COLOR_APPWORKSPACE));
  SelectObject(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  const TableCells cells = logic_.PageCells();
  const TTableGeometry g = Cells();
  const std::vector<int> widths = Columns();
  const auto rows = static_cast<int>(cells.size());
  const auto cols = static_cast<int>(widths.size());
  const SidePage page = logic_.Page();
  // -1 marks columns scrolled out of view, which cellRect then skips.
  std::vector<int> lefts(widths.size(), -1);  // each shown column's left edge
  if (cols > 0) lefts[0] = 0;
  for (int col = firstCol_, x = cols > 0 ? widths[0] : 0; col < cols; x += widths[static_cast<size_t>(col)], ++col)
    lefts[static_cast<size_t>(col)] = x;
  HPEN line = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
  HGDIOBJ oldPen = SelectObject(dc, line);
  const auto cellRect = [&](int row, int col, RECT& r) {
    const int x = lefts[static_cast<size_t>(col)];
    // With firstRow_ 4 and rows 20 high, row 5 starts at 20 + 20 = 40; rows 1 to 3 are hidden.
    const int y = row == 0 ? 0 : row < firstRow_ ? -1 : g.rowH + (row - firstRow_) * g.rowH;
    if (x < 0 || y < 0) return false;
    r = {x, y, x + widths[static_cast<size_t>(col)], y + g.rowH};
    return r.left < c.right && r.top < c.bottom;
  };
  const std::optional<TTableCell> highlighted = logic_.HighlightedCell(page);
  for (int row = 0; row < rows; ++row) {
    const bool standOut = logic_.RowStandsOut(page, row);
    // A row may hold fewer cells than there are columns, so its own size limits the loop too.
    for (int col = 0; col < cols && static_cast<size_t>(col) < cells[static_cast<size_t>(row)].size(); ++col) {
      RECT r;
      if (!cellRect(row, col, r)) continue;
      const bool fixed = row == 0 || col == 0;
      // An empty optional equals no cell, so nothing is selected then.
      const bool selected = highlighted == TTableCell{row, col};
      FillRect(dc, &r, selected ? GetSysColorBrush(COLOR_HIGHLIGHT)
                       : standOut && !fixed ? standOut_
                                            : GetSysColorBrush(fixed ? COLOR_BTNFACE : COLOR_WINDOW));
      // Draws the right and bottom edges only; the neighbours supply the others. LineTo leaves out
      // its end point, hence r.left - 1.
      MoveToEx(dc, r.right - 1, r.top, nullptr);
      LineTo(dc, r.right - 1, r.bottom - 1);
      LineTo(dc, r.left - 1, r.bottom - 1);
      const std::u16string& text = cells[static_cast<size_t>(row)][static_cast<size_t>(col)];
      SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
      RECT t{r.left + kCellTextInset.x, r.top + kCellTextInset.y, r.right - kCellTextInset.w, r.bottom - kCellTextInset.h};
      DrawTextW(dc, W(text), static_cast<int>(text.size()), &t, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    }
  }
  // The pen must be out of the device context before it can be deleted.
  SelectObject(dc, oldPen);
  DeleteObject(line);
  EndPaint(hwnd, &ps);
}

void Win32Grid::ContextMenu(HWND hwnd, LPARAM lp) {
  POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  if (at.x == -1 && at.y == -1) {  // from the keyboard: at the table's top-left corner
    at = {0, 0};
    ClientToScreen(hwnd, &at);
  }
  HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return;
  for (UINT i = 0; i < std::size(kTableMenu); ++i) AppendMenuW(menu, MF_STRING, kIdMenu + i, W(kTableMenu[i].caption));
  const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, hwnd, nullptr);
  DestroyMenu(menu);
  // Id 203 gives row 2. A dismissed menu returns 0, which would wrap around in the unsigned
  // subtraction, so `chosen` is tested as well.
  const auto row = static_cast<size_t>(chosen) - kIdMenu;
  if (chosen > 0 && row < std::size(kTableMenu)) logic_.TableAction(kTableMenu[row].action);
}

}  // namespace tovrin
