#include "platform/win32/win32_window.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/win32/system_message.h"
#include "platform/win32/win32_keys.h"
#include "ui/keys.h"
#include "ui/side_tables.h"
#include "ui/window_description.h"
#include "ui/window_texts.h"
#include "util/numeric.h"
#include "util/text.h"

namespace tovrin {
namespace {

// Every size, colour and caption comes from ui/window_description.h; sizes are given at 96 dpi
// and scaled to the window's density by S().
constexpr COLORREF Colour(TRgb c) { return static_cast<COLORREF>(c.Colorref()); }

// Control ids: a push button's is kIdButtons + its row in kButtons, a page tab's kIdPages + its
// row in kPages.
enum ControlId {
  kIdButtons = 101,
  kIdPages = 120,
  kIdBlocksLine = 140,
};
constexpr int kButtonCount = static_cast<int>(std::size(kButtons));
constexpr int kPageCount = static_cast<int>(std::size(kPages));
// The timer that runs the window logic's pending work: timer messages come after the input and
// paint messages already queued, so view commands that waited behind a redraw are drawn once.
constexpr UINT_PTR kPendingTimer = 1;
#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

const wchar_t kMainClass[] = L"TovrinMainWindow";
const wchar_t kPaintClass[] = L"TovrinPaintBox";
const wchar_t kSplitterClass[] = L"TovrinSplitter";

const wchar_t* W(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }
const wchar_t* W(const char16_t* s) { return reinterpret_cast<const wchar_t*>(s); }
// A caption of the window's description: a view of a whole string literal, so ended by a 0.
const wchar_t* W(std::u16string_view s) { return reinterpret_cast<const wchar_t*>(s.data()); }

void Move(HWND hwnd, int x, int y, int w, int h) {
  MoveWindow(hwnd, x, y, std::max(w, 0), std::max(h, 0), TRUE);
}

// A multi-line EDIT keeps the vertical bar it was created with, disabled, even when its text fits:
// the note shows it only when its wrapped lines need more room than it has.
void FitNoteScrollBar(HWND memo, HFONT font) {
  ShowScrollBar(memo, SB_VERT, FALSE);  // wrapped at the full width first
  RECT text{};
  SendMessageW(memo, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
  HDC dc = GetDC(memo);
  if (dc == nullptr) return;
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW tm{};
  const bool measured = GetTextMetricsW(dc, &tm) != 0;
  SelectObject(dc, old);
  ReleaseDC(memo, dc);
  const auto lines = static_cast<LONG>(SendMessageW(memo, EM_GETLINECOUNT, 0, 0));
  if (measured && lines * tm.tmHeight > text.bottom - text.top) ShowScrollBar(memo, SB_VERT, TRUE);
}

}  // namespace

// ---- the window ----

// The window procedure of every window class here: the Win32Window given to CreateWindowExW is
// kept with the window, and each message goes to its handler for that class.
template <LRESULT (Win32Window::*Handler)(HWND, UINT, WPARAM, LPARAM)>
LRESULT CALLBACK Win32Window::Route(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lp);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  return self != nullptr ? (self->*Handler)(hwnd, msg, wp, lp) : DefWindowProcW(hwnd, msg, wp, lp);
}

struct Win32Window::Controls {
  HWND main = nullptr;
  HWND paint = nullptr;
  HWND splitter1 = nullptr;
  HWND splitter2 = nullptr;
  HWND grid = nullptr;
  HWND memo = nullptr;
  HWND label1 = nullptr;
  HWND label2 = nullptr;
  HWND labelM = nullptr;
  HWND labelN = nullptr;
  std::vector<HWND> buttons;   // kButtons' rows
  std::vector<HWND> pageTabs;  // kPages' rows, the side panel's page tabs
  HWND blocksLine = nullptr;
  HFONT font = nullptr;
  HBRUSH green = nullptr;
  HBRUSH memoBrush = nullptr;
  HBRUSH white = nullptr;       // the file strip's
  HBRUSH paintBrush = nullptr;  // the paint area's, where no picture covers it
  RECT sidePanel{};  // the side panel, in client coordinates
  RECT fileStrip{};  // the white strip with the file name
  // The splitter being dragged, null when none.
  HWND dragging = nullptr;
};

Win32Window::Win32Window(HINSTANCE instance, const std::filesystem::path& programPath,
                         const std::filesystem::path& tempFile)
    : instance_(instance), ui_(std::make_unique<Controls>()) {
  WindowLogic::Options options;
  options.programPath = programPath;
  options.tempFile = tempFile;
  // A selection that cannot be read is explained in the system's own words.
  options.systemWords = [](int code) { return FromUtf8(win32::SystemMessage(code)); };
  logic_ = std::make_unique<WindowLogic>(*this, options);
  grid_ = std::make_unique<Win32Grid>(*logic_);
}

Win32Window::~Win32Window() {
  if (ui_->main != nullptr) DestroyWindow(ui_->main);
  if (ui_->font != nullptr) DeleteObject(ui_->font);
  for (HBRUSH b : {ui_->green, ui_->memoBrush, ui_->white, ui_->paintBrush})
    if (b != nullptr) DeleteObject(b);
}

bool Win32Window::RegisterClasses() {
  ui_->green = CreateSolidBrush(Colour(kWindowColour));
  ui_->memoBrush = CreateSolidBrush(Colour(kNoteColour));
  ui_->white = CreateSolidBrush(Colour(kFileStripColour));
  ui_->paintBrush = CreateSolidBrush(Colour(kPaintAreaColour));
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.hInstance = instance_;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(1));
  wc.hbrBackground = ui_->green;
  wc.lpfnWndProc = Route<&Win32Window::OnMain>;
  wc.lpszClassName = kMainClass;
  if (RegisterClassExW(&wc) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
  wc.hIcon = nullptr;
  wc.hbrBackground = nullptr;  // the paint box paints every pixel itself
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = Route<&Win32Window::OnPaintArea>;
  wc.lpszClassName = kPaintClass;
  if (RegisterClassExW(&wc) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
  wc.style = 0;
  wc.hbrBackground = ui_->green;
  wc.lpfnWndProc = Route<&Win32Window::OnSplitter>;
  wc.lpszClassName = kSplitterClass;
  if (RegisterClassExW(&wc) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
  return Win32Grid::Register(instance_);
}

void Win32Window::CreateControls() {
  HWND main = ui_->main;
  const auto child = [&](const wchar_t* cls, const wchar_t* text, DWORD style, int id = 0, DWORD ex = 0) {
    HWND h = CreateWindowExW(ex, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, main,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, this);
    SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(ui_->font), FALSE);
    return h;
  };
  ui_->paint = child(kPaintClass, L"", 0);
  ui_->splitter1 = child(kSplitterClass, L"", 0);
  ui_->splitter2 = child(kSplitterClass, L"", 0);
  ui_->grid = grid_->Create(main, instance_, ui_->font);
  // The note wraps at the panel's width (no horizontal scrolling), so no line is cut.
  ui_->memo = child(L"EDIT", L"", ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL, 0, WS_EX_CLIENTEDGE);
  const WindowTexts& texts = logic_->Texts();
  ui_->label1 = child(L"STATIC", W(kFileCaption), SS_LEFTNOWORDWRAP | SS_NOPREFIX);
  ui_->label2 = child(L"STATIC", W(texts.label2), SS_LEFTNOWORDWRAP | SS_NOPREFIX);
  ui_->labelM = child(L"STATIC", W(texts.labelM), SS_CENTER | SS_NOPREFIX);
  ui_->labelN = child(L"STATIC", W(texts.labelN), SS_CENTER | SS_NOPREFIX);
  // As in any Windows dialog, a button clicked or tabbed to keeps the focus and Enter presses it;
  // the default one is pressed by Enter when no button has the focus (the window logic decides,
  // KeyDown). A button that is not shown cannot be reached.
  for (int i = 0; i < kButtonCount; ++i) {
    const TButtonSpec& b = kButtons[i];
    const DWORD style = (b.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | (b.shown ? WS_TABSTOP | WS_VISIBLE : 0);
    HWND h = CreateWindowExW(0, L"BUTTON", W(b.caption), WS_CHILD | style, 0, 0, 10, 10, main,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdButtons + i)), instance_, nullptr);
    SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(ui_->font), FALSE);
    ui_->buttons.push_back(h);
  }
  // The side panel's pages, as push-like radio buttons above the table.
  for (int i = 0; i < kPageCount; ++i) {
    const DWORD group = i == 0 ? WS_GROUP : 0;
    ui_->pageTabs.push_back(child(L"BUTTON", W(kPages[i].caption), BS_AUTORADIOBUTTON | BS_PUSHLIKE | group, kIdPages + i));
  }
  SendMessageW(ui_->pageTabs[0], BM_SETCHECK, BST_CHECKED, 0);
  // What the counts could not look into; a click marks the block references.
  ui_->blocksLine = child(L"STATIC", L"", SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_NOTIFY, kIdBlocksLine);
  std::wstring note;
  for (const char16_t* line : NoteLines()) {
    if (!note.empty()) note += L"\r\n";
    note += W(line);
  }
  SetWindowTextW(ui_->memo, note.c_str());
}

int Win32Window::S(int pixels) const { return ScaledSize(pixels, static_cast<int32_t>(dpi_)); }

namespace {

HFONT UiFontOf(std::u16string_view face, int pixels) {
  const std::u16string name(face);
  return CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, W(name));
}

// Whether the font's "_" lies inside its cell: a face whose underscore hangs below the descent
// (Wine's Tahoma at 120 and 144 dpi) loses it in every control, so that "Jw_cad" reads "Jw cad".
bool UnderscoreInsideCell(HDC dc, HFONT font) {
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW tm{};
  GLYPHMETRICS gm{};
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  const bool measured = GetTextMetricsW(dc, &tm) != 0 &&
                        GetGlyphOutlineW(dc, L'_', GGO_METRICS, &gm, 0, nullptr, &identity) != GDI_ERROR;
  SelectObject(dc, old);
  // The glyph's lowest row, below the baseline, against the cell's descent.
  return !measured || static_cast<LONG>(gm.gmBlackBoxY) - gm.gmptGlyphOrigin.y < tm.tmDescent;
}

}  // namespace

void Win32Window::MakeFont() {
  if (ui_->font != nullptr) DeleteObject(ui_->font);
  ui_->font = UiFontOf(kUiFont.face, S(kUiFont.pixelSize));
  HDC dc = GetDC(nullptr);
  if (dc == nullptr || ui_->font == nullptr) return;
  // Where the face's underscore falls outside its cell, the fallback face that keeps it.
  if (!UnderscoreInsideCell(dc, ui_->font)) {
    for (std::u16string_view fallback : kUiFont.fallbacks) {
      HFONT other = UiFontOf(fallback, S(kUiFont.pixelSize));
      if (other != nullptr && UnderscoreInsideCell(dc, other)) {
        DeleteObject(ui_->font);
        ui_->font = other;
        break;
      }
      if (other != nullptr) DeleteObject(other);
    }
  }
  ReleaseDC(nullptr, dc);
}

namespace {

// The window's density where the system tells it per window (Windows 10 and later), else 96.
UINT DpiOf(HWND hwnd) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  const auto get = user32 != nullptr ? reinterpret_cast<GetDpiForWindowFn>(
                                           reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")))
                                     : nullptr;
  const UINT dpi = get != nullptr ? get(hwnd) : 0;
  return dpi >= 48 ? dpi : 96;
}

}  // namespace

int Win32Window::Run(int showCommand) {
  if (!RegisterClasses()) return 1;
  MakeFont();
  const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  RECT r{0, 0, kInitialClientW, kInitialClientH};
  AdjustWindowRectEx(&r, style, FALSE, 0);
  // Files dropped anywhere on the window come to it (WM_DROPFILES).
  ui_->main = CreateWindowExW(WS_EX_ACCEPTFILES, kMainClass, W(kWindowTitle), style, CW_USEDEFAULT, CW_USEDEFAULT,
                              r.right - r.left, r.bottom - r.top, nullptr, nullptr, instance_, this);
  if (ui_->main == nullptr) return 1;
  // A window on a dense screen is laid out at its density from the start (the manifest makes
  // the process per-monitor aware, so the system does not stretch it).
  dpi_ = measuredDpi_ = DpiOf(ui_->main);
  grid_->SetDensity(dpi_, measuredDpi_);
  if (dpi_ != 96) MakeFont();
  CreateControls();
  Layout();
  // The first showing reads the settings and the drawing and places the window before it shows.
  logic_->Show();
  ShowWindow(ui_->main, showCommand);
  UpdateWindow(ui_->main);
  for (int i = 0; i < kButtonCount; ++i)
    if (kButtons[i].isDefault) SetFocus(ui_->buttons[static_cast<size_t>(i)]);

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (PreviewMessage(msg)) continue;
    if (ui_->main != nullptr && IsDialogMessageW(ui_->main, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

// Keys reach the window logic before any control (the host window's key preview), and the
// wheel goes to the drawing wherever the focus is.
bool Win32Window::PreviewMessage(const MSG& msg) {
  if (ui_->main == nullptr) return false;
  if (msg.message == WM_KEYDOWN && (msg.hwnd == ui_->main || IsChild(ui_->main, msg.hwnd))) {
    return logic_->KeyDown(KeyOf(msg.wParam), ModsNow(), FocusedButton());
  }
  if (msg.message == WM_MOUSEWHEEL) {
    POINT p{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    ScreenToClient(ui_->paint, &p);
    return logic_->Wheel(GET_WHEEL_DELTA_WPARAM(msg.wParam), p.x, p.y);
  }
  return false;
}

void Win32Window::Layout() {
  Controls& u = *ui_;
  if (u.main == nullptr || u.paint == nullptr) return;
  RECT c;
  GetClientRect(u.main, &c);
  const TWindowRects r = WindowRects(c.right, c.bottom, p3w_, p4h_, static_cast<int32_t>(dpi_));
  const auto place = [](HWND h, const TPixelRect& at) { Move(h, at.x, at.y, at.w, at.h); };
  for (size_t i = 0; i < u.buttons.size(); ++i) place(u.buttons[i], r.buttons[i]);
  for (size_t i = 0; i < u.pageTabs.size(); ++i) place(u.pageTabs[i], r.pageTabs[i]);
  place(u.labelM, r.labelM);
  place(u.paint, r.paint);
  place(u.splitter1, r.splitter1);
  u.sidePanel = {r.sidePanel.x, r.sidePanel.y, r.sidePanel.x + r.sidePanel.w, r.sidePanel.y + r.sidePanel.h};
  u.fileStrip = {r.fileStrip.x, r.fileStrip.y, r.fileStrip.x + r.fileStrip.w, r.fileStrip.y + r.fileStrip.h};
  place(u.label1, r.fileCaption);
  place(u.label2, r.fileName);
  place(u.grid, r.table);
  place(u.blocksLine, r.blocksLine);
  place(u.splitter2, r.splitter2);
  place(u.memo, r.note);
  FitNoteScrollBar(u.memo, u.font);
  place(u.labelN, r.labelN);
  ShowLabels();  // fitted to the labels' new widths
  InvalidateRect(u.main, &u.fileStrip, TRUE);
}

LRESULT Win32Window::OnMain(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_SIZE:
      Layout();
      if (wp != SIZE_MINIMIZED) {
        RECT r;
        GetWindowRect(hwnd, &r);
        logic_->Resize(r.right - r.left, r.bottom - r.top);
      }
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      FillRect(dc, &ui_->fileStrip, ui_->white);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wp);
      const HWND control = reinterpret_cast<HWND>(lp);
      if (control == ui_->memo) {
        SetBkColor(dc, Colour(kNoteColour));
        return reinterpret_cast<LRESULT>(ui_->memoBrush);
      }
      if (control == ui_->blocksLine) SetTextColor(dc, Colour(kBlocksLineColour));
      const bool onWhite = control == ui_->label1 || control == ui_->label2;
      SetBkColor(dc, Colour(onWhite ? kFileStripColour : kWindowColour));
      return reinterpret_cast<LRESULT>(onWhite ? ui_->white : ui_->green);
    }
    case WM_COMMAND: {
      // STN_CLICKED and BN_CLICKED are both 0: a click on the blocks line comes as one too.
      if (HIWORD(wp) != BN_CLICKED) return 0;
      const int id = LOWORD(wp);
      if (id >= kIdButtons && id < kIdButtons + kButtonCount) logic_->Press(kButtons[id - kIdButtons].id);
      if (id >= kIdPages && id < kIdPages + kPageCount) logic_->ShowSidePage(kPages[id - kIdPages].page);
      if (id == kIdBlocksLine) logic_->BlocksLineClicked();
      return 0;
    }
    case WM_TIMER:
      if (wp != kPendingTimer) return DefWindowProcW(hwnd, msg, wp, lp);
      KillTimer(hwnd, kPendingTimer);
      logic_->RunPending();
      return 0;
    case WM_GETMINMAXINFO: {
      // No smaller than the settings file keeps, so that every layout the window makes comes back.
      auto* info = reinterpret_cast<MINMAXINFO*>(lp);
      if (ui_->main != nullptr) info->ptMinTrackSize = {MinWindowWidth(UiMetrics()), kMinWindowH};
      return 0;
    }
    case WM_DPICHANGED:
      DpiChanged(HIWORD(wp), *reinterpret_cast<const RECT*>(lp));
      return 0;
    case WM_DROPFILES:
      FilesDropped(wp);
      return 0;
    case DM_GETDEFID:
      for (int i = 0; i < kButtonCount; ++i)
        if (kButtons[i].isDefault) return MAKELRESULT(kIdButtons + i, DC_HASDEFID);
      return 0;
    case WM_CLOSE:
      CloseWindow();
      return 0;
    case WM_DESTROY:
      ui_->main = nullptr;
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

LRESULT Win32Window::OnPaintArea(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  const int x = GET_X_LPARAM(lp);
  const int y = GET_Y_LPARAM(lp);
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      const auto* surface = static_cast<const GdiSurface*>(logic_->Paint());
      RECT c;
      GetClientRect(hwnd, &c);
      if (surface != nullptr && surface->Valid()) {
        BitBlt(dc, 0, 0, surface->Width(), surface->Height(), surface->Dc(), 0, 0, SRCCOPY);
        // What the surface does not cover (the area grew) stays white.
        RECT right{surface->Width(), 0, c.right, c.bottom};
        RECT below{0, surface->Height(), c.right, c.bottom};
        FillRect(dc, &right, ui_->paintBrush);
        FillRect(dc, &below, ui_->paintBrush);
      } else {
        FillRect(dc, &c, ui_->paintBrush);
      }
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      SetCapture(hwnd);
      logic_->MouseDown(ButtonsOf(wp), x, y);
      return 0;
    case WM_MOUSEMOVE:
      logic_->MouseMove(x, y);
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      if ((wp & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0) ReleaseCapture();
      logic_->MouseUp(x, y);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

// The first splitter moves the border between the drawing and the side panel, the second the
// border between the table and the note. The window logic reads the new paint size at its next
// view change, as after a resize.
LRESULT Win32Window::OnSplitter(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  const bool vertical = hwnd == ui_->splitter1;
  switch (msg) {
    case WM_SETCURSOR:
      SetCursor(LoadCursorW(nullptr, vertical ? IDC_SIZEWE : IDC_SIZENS));
      return TRUE;
    case WM_LBUTTONDOWN:
      SetCapture(hwnd);
      ui_->dragging = hwnd;
      return 0;
    case WM_MOUSEMOVE:
      if (ui_->dragging == hwnd) {
        POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        MapWindowPoints(hwnd, ui_->main, &p, 1);
        RECT c;
        GetClientRect(ui_->main, &c);
        if (vertical) {
          p3w_ = std::max(static_cast<int>(c.right - p.x) - S(kSplitterW) / 2, kMinPanel);
        } else {
          p4h_ = std::max(static_cast<int>(p.y) - S(kSplitterW) / 2, std::max(kMinPanel, S(kFilePanelH) + 1));
        }
        Layout();
      }
      return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      if (ui_->dragging == hwnd) {
        ui_->dragging = nullptr;
        if (msg == WM_LBUTTONUP) ReleaseCapture();
      }
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

HWND Win32Window::MainHwnd() const { return ui_->main; }

// Moved to a screen of another density: the system suggests the new frame; fonts and layout
// follow the density.
void Win32Window::DpiChanged(UINT dpi, const RECT& suggested) {
  if (dpi < 48 || ui_->main == nullptr) return;
  p3w_ = MulDiv(p3w_, static_cast<int>(dpi), static_cast<int>(dpi_));
  p4h_ = MulDiv(p4h_, static_cast<int>(dpi), static_cast<int>(dpi_));
  dpi_ = dpi;
  MakeFont();
  grid_->SetDensity(dpi_, measuredDpi_);
  grid_->SetFont(ui_->font);
  std::vector<HWND> texts{ui_->memo, ui_->label1, ui_->label2, ui_->labelM, ui_->labelN, ui_->blocksLine};
  texts.insert(texts.end(), ui_->buttons.begin(), ui_->buttons.end());
  texts.insert(texts.end(), ui_->pageTabs.begin(), ui_->pageTabs.end());
  for (HWND h : texts) SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(ui_->font), TRUE);
  SetWindowPos(ui_->main, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  Layout();
  grid_->Refresh();
  InvalidateRect(ui_->main, nullptr, TRUE);
}

// ---- WindowShell ----

void Win32Window::SchedulePending() {
  if (ui_->main != nullptr) SetTimer(ui_->main, kPendingTimer, USER_TIMER_MINIMUM, nullptr);
}

void Win32Window::PaintNow() {
  if (ui_->main == nullptr) return;
  if (ui_->paint != nullptr) InvalidateRect(ui_->paint, nullptr, FALSE);
  RedrawWindow(ui_->main, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  GdiFlush();
}

TUiMetrics Win32Window::UiMetrics() {
  TUiMetrics m;
  HDC dc = GetDC(ui_->main);
  if (dc == nullptr) return m;
  HGDIOBJ old = SelectObject(dc, ui_->font);
  TEXTMETRICW tm{};
  if (GetTextMetricsW(dc, &tm)) m.lineHeight = tm.tmHeight + tm.tmExternalLeading;
  SelectObject(dc, old);
  ReleaseDC(ui_->main, dc);
  m.tableFrame = GetSystemMetrics(SM_CXEDGE);
  // The client edge above and below and the edit control's own margin.
  m.noteChrome = 2 * GetSystemMetrics(SM_CYEDGE) + S(8);
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(ui_->main, GWL_STYLE)), FALSE, 0);
  m.frameW = frame.right - frame.left;
  m.frameH = frame.bottom - frame.top;
  // The layout's fixed sizes are scaled to the window's density (S()), and so are the marks.
  m.dpi = static_cast<int32_t>(dpi_);
  // The grid draws a row's text inset from its top and bottom, over a grid line.
  m.rowMin = m.lineHeight + kCellTextInset.y + kCellTextInset.h + 1;
  m.scrollBarW = GetSystemMetrics(SM_CXVSCROLL);
  return m;
}

int32_t Win32Window::UiTextWidth(std::u16string_view text) {
  HDC dc = GetDC(ui_->main);
  if (dc == nullptr) return 0;
  HGDIOBJ old = SelectObject(dc, ui_->font);
  SIZE size{};
  GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(ui_->main, dc);
  return size.cx;
}

std::unique_ptr<Surface> Win32Window::MakeSurface(int32_t w, int32_t h) {
  auto surface = std::make_unique<GdiSurface>(w, h);
  if (!surface->Valid()) return nullptr;
  surface->Draw([&](tovrin::Canvas& c) {
    c.SetPenStyle(PenStyle::Clear);
    c.Rectangle(0, 0, w + 1, h + 1);
  });
  return surface;
}

void Win32Window::InvalidatePaintArea() {
  if (ui_->paint != nullptr) InvalidateRect(ui_->paint, nullptr, FALSE);
}

int32_t Win32Window::PaintWidth() const {
  RECT c{};
  if (ui_->paint != nullptr) GetClientRect(ui_->paint, &c);
  return c.right;
}

int32_t Win32Window::PaintHeight() const {
  RECT c{};
  if (ui_->paint != nullptr) GetClientRect(ui_->paint, &c);
  return c.bottom;
}

std::optional<PixelPoint> Win32Window::CursorPos() const {
  POINT p;
  if (ui_->paint == nullptr || !GetCursorPos(&p)) return std::nullopt;
  ScreenToClient(ui_->paint, &p);
  return PixelPoint{p.x, p.y};
}

TPixelRect Win32Window::SidePanelRect() const {
  if (ui_->main == nullptr || ui_->paint == nullptr) return {};
  RECT r = ui_->sidePanel;  // in the main window's client coordinates
  MapWindowPoints(ui_->main, ui_->paint, reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

bool Win32Window::TableHasFocus() const { return ui_->grid != nullptr && GetFocus() == ui_->grid; }

TScreenArea Win32Window::WorkAreaAt(int32_t x, int32_t y) {
  HMONITOR monitor = MonitorFromPoint(POINT{x, y}, MONITOR_DEFAULTTONULL);
  if (monitor == nullptr && ui_->main != nullptr) monitor = MonitorFromWindow(ui_->main, MONITOR_DEFAULTTONEAREST);
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  if (monitor == nullptr || !GetMonitorInfoW(monitor, &mi)) return {};
  const RECT& a = mi.rcWork;
  return {a.left, a.top, a.right - a.left, a.bottom - a.top};
}

void Win32Window::PlaceWindow(const TSettings& s) {
  if (ui_->main == nullptr) return;
  p3w_ = s.p3w;
  p4h_ = s.p4h;
  SetWindowPos(ui_->main, nullptr, s.Fmx, s.Fmy, s.Fmw, s.Fmh, SWP_NOZORDER | SWP_NOACTIVATE);
  Layout();
}

void Win32Window::TextsChanged() {
  const WindowTexts& t = logic_->Texts();
  SetWindowTextW(ui_->label2, W(t.label2));
  ShowLabels();
  SetWindowTextW(ui_->blocksLine, W(t.UnderTableLine()));
  for (size_t i = 0; i < ui_->pageTabs.size(); ++i) {
    const WPARAM check = kPages[i].page == logic_->Page() ? BST_CHECKED : BST_UNCHECKED;
    if (static_cast<WPARAM>(SendMessageW(ui_->pageTabs[i], BM_GETCHECK, 0, 0)) != check)
      SendMessageW(ui_->pageTabs[i], BM_SETCHECK, check, 0);
  }
  grid_->Refresh();
}

TButton Win32Window::FocusedButton() const {
  const HWND focus = GetFocus();
  if (focus == nullptr) return TButton::None;
  for (size_t i = 0; i < ui_->buttons.size(); ++i)
    if (focus == ui_->buttons[i]) return kButtons[i].id;
  return TButton::None;
}

// labelM wraps to its second line; a text still wider loses its middle, never its end (the
// coordinates).
void Win32Window::ShowLabels() {
  const WindowTexts& t = logic_->Texts();
  for (const auto& [label, text] : {std::pair{ui_->labelM, &t.labelM}, std::pair{ui_->labelN, &t.labelN}}) {
    if (label == nullptr) continue;
    RECT c{};
    GetClientRect(label, &c);
    const std::vector<std::u16string> lines =
        LabelLines(*text, std::max<int32_t>(c.right - S(kLabelTextMargin), 1), label == ui_->labelM ? 2 : 1,
                   [&](std::u16string_view s) { return UiTextWidth(s); });
    std::u16string shown;
    for (const std::u16string& line : lines) shown += (shown.empty() ? u"" : u"\r\n") + line;
    SetWindowTextW(label, W(shown));
  }
}

TWindowPlacement Win32Window::Placement() const {
  TWindowPlacement p;
  RECT r;
  GetWindowRect(ui_->main, &r);
  p.x = r.left;
  p.y = r.top;
  p.w = r.right - r.left;
  p.h = r.bottom - r.top;
  p.p3w = ui_->sidePanel.right - ui_->sidePanel.left;
  RECT grid;
  GetWindowRect(ui_->grid, &grid);
  p.p4h = TablePartHeight(grid.bottom - grid.top, static_cast<int32_t>(dpi_));
  return p;
}

void Win32Window::CloseWindow() {
  if (ui_->main == nullptr || closing_) return;
  closing_ = true;
  logic_->Close(Placement());
  DestroyWindow(ui_->main);
}

}  // namespace tovrin
