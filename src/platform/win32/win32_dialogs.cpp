// The system's primitives the window logic fills: the clipboard, the save dialog, the print
// dialog and the warning box of the Win32 window.
#include "platform/win32/win32_window.h"

#include <commdlg.h>
#include <shellapi.h>
#include <cderr.h>

#include <algorithm>
#include <cwchar>
#include <optional>
#include <string>

#include "platform/win32/printer_page.h"
#include "platform/win32/system_message.h"
#include "ui/window_texts.h"
#include "util/numeric.h"

namespace tovrin {
namespace {

std::wstring W(std::u16string_view s) { return std::wstring(s.begin(), s.end()); }

// The save dialog's library is loaded when the dialog is first asked for, from the system folder
// only: linked at start, it and what it pulls in cost every command-line run a twentieth of a
// second under Wine for a dialog that only the window opens.
template <class Fn>
Fn DialogFunction(const char* name) {
  static HMODULE lib = LoadLibraryExW(L"comdlg32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  FARPROC proc = lib != nullptr ? GetProcAddress(lib, name) : nullptr;
  // Through a function type without parameters, which may be cast to any other.
  return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(proc));
}

using SaveDialogFn = BOOL(WINAPI*)(LPOPENFILENAMEW);
SaveDialogFn SaveDialog() {
  static const SaveDialogFn fn = DialogFunction<SaveDialogFn>("GetSaveFileNameW");
  return fn;
}

using PrintDialogFn = BOOL(WINAPI*)(LPPRINTDLGW);
using DialogErrorFn = DWORD(WINAPI*)();

// A4 landscape unless the user chooses otherwise, as `tovrin report` prints.
HGLOBAL RecordDevMode() {
  HGLOBAL mode = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEW));
  if (mode == nullptr) return nullptr;
  auto* dm = static_cast<DEVMODEW*>(GlobalLock(mode));
  dm->dmSize = sizeof(DEVMODEW);
  dm->dmFields = DM_ORIENTATION | DM_PAPERSIZE;
  dm->dmOrientation = DMORIENT_LANDSCAPE;
  dm->dmPaperSize = DMPAPER_A4;
  GlobalUnlock(mode);
  return mode;
}

}  // namespace

void Win32Window::SetClipboardText(std::u16string_view view) {
  // Text on the Windows clipboard ends its lines with CR LF, as a spreadsheet or Notepad expects.
  std::u16string text;
  text.reserve(view.size() + view.size() / 8);
  for (size_t i = 0; i < view.size(); ++i) {
    if (view[i] == u'\n' && (i == 0 || view[i - 1] != u'\r')) text += u'\r';
    text += view[i];
  }
  const size_t bytes = (text.size() + 1) * sizeof(char16_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) return;
  void* p = GlobalLock(memory);
  if (p == nullptr) {
    GlobalFree(memory);
    return;
  }
  std::copy_n(text.c_str(), text.size() + 1, static_cast<char16_t*>(p));
  GlobalUnlock(memory);
  if (!OpenClipboard(MainHwnd())) {
    GlobalFree(memory);
    return;
  }
  EmptyClipboard();
  // The clipboard owns the memory once it has taken it.
  if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
  CloseClipboard();
}

std::optional<std::filesystem::path> Win32Window::AskSaveFileName(const TSaveDialog& d) {
  std::wstring file(MAX_PATH * 4, L'\0');
  // The dialog starts with the proposed name (cut to the buffer, which keeps its null).
  const std::wstring proposed = W(d.proposedName);
  std::copy_n(proposed.begin(), std::min(proposed.size(), file.size() - 1), file.begin());
  // The filter: its name and its pattern, each ended by a null, and a null after the last.
  std::wstring filter = W(d.filterName) + L'\0' + W(d.filterPattern) + L'\0';
  const std::wstring title = W(d.title);
  const std::wstring ext = W(d.extension);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = MainHwnd();
  ofn.lpstrFilter = filter.c_str();
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrTitle = title.c_str();
  ofn.lpstrDefExt = ext.c_str();
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
  const SaveDialogFn dialog = SaveDialog();
  if (dialog == nullptr) {
    ShowWarning(d.title, kNoSaveDialogText);
    return std::nullopt;
  }
  if (!dialog(&ofn)) return std::nullopt;
  file.resize(wcslen(file.c_str()));
  return std::filesystem::path(file);
}

std::optional<std::filesystem::path> Win32Window::AskOpenFileName(const TOpenDialog& d) {
  static const SaveDialogFn dialog = DialogFunction<SaveDialogFn>("GetOpenFileNameW");
  if (dialog == nullptr) return std::nullopt;
  std::wstring file(MAX_PATH * 4, L'\0');
  const std::wstring filter = W(d.filterName) + L'\0' + W(d.filterPattern) + L'\0' + L"*" + L'\0' + L"*" + L'\0';
  const std::wstring title = W(d.title);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = MainHwnd();
  ofn.lpstrFilter = filter.c_str();
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrTitle = title.c_str();
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
  if (!dialog(&ofn)) return std::nullopt;
  file.resize(wcslen(file.c_str()));
  return std::filesystem::path(file);
}

void Win32Window::FilesDropped(WPARAM wp) {
  // shell32 only for a drop, loaded then from the system folder, as comdlg32 is for its dialogs.
  using QueryFn = UINT(WINAPI*)(HDROP, UINT, LPWSTR, UINT);
  using FinishFn = void(WINAPI*)(HDROP);
  static HMODULE shell = LoadLibraryExW(L"shell32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  const auto query = reinterpret_cast<QueryFn>(reinterpret_cast<void (*)()>(shell ? GetProcAddress(shell, "DragQueryFileW") : nullptr));
  const auto finish = reinterpret_cast<FinishFn>(reinterpret_cast<void (*)()>(shell ? GetProcAddress(shell, "DragFinish") : nullptr));
  const HDROP drop = reinterpret_cast<HDROP>(wp);
  std::optional<std::filesystem::path> file;
  if (query != nullptr) {
    const UINT n = query(drop, 0, nullptr, 0);
    std::wstring name(static_cast<size_t>(n) + 1, L'\0');
    if (n > 0 && query(drop, 0, name.data(), n + 1) > 0) {
      name.resize(n);
      file = std::filesystem::path(name);
    }
  }
  if (finish != nullptr) finish(drop);
  if (file) logic_->OpenFile(*file);
}

WindowShell::PrintOutcome Win32Window::PrintPage(std::u16string_view documentName,
                                                 const std::function<void(Canvas&, const RecordPage&)>& draw,
                                                 std::u16string& reason) {
  static const PrintDialogFn dialog = DialogFunction<PrintDialogFn>("PrintDlgW");
  static const DialogErrorFn dialogError = DialogFunction<DialogErrorFn>("CommDlgExtendedError");
  if (dialog == nullptr) {
    reason = kNoPrinterText;
    return PrintOutcome::kFailed;
  }
  PRINTDLGW pd{};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = MainHwnd();
  pd.hDevMode = RecordDevMode();
  // No system box for a missing printer: the window says it in its own words.
  pd.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE | PD_NOWARNING;
  pd.nCopies = 1;
  const BOOL chosen = dialog(&pd);
  const DWORD code = chosen ? 0 : (dialogError != nullptr ? dialogError() : 0);
  if (pd.hDevMode != nullptr) GlobalFree(pd.hDevMode);
  if (pd.hDevNames != nullptr) GlobalFree(pd.hDevNames);
  if (!chosen) {
    if (code == 0) return PrintOutcome::kCancelled;
    if (code == PDERR_NODEFAULTPRN || code == PDERR_PRINTERNOTFOUND) {
      reason = kNoPrinterText;
    } else {
      reason = FromUtf8("PrintDlgW " + std::to_string(code));
    }
    return PrintOutcome::kFailed;
  }
  std::string error;
  bool ok = false;
  try {
    ok = PrintPageOnDc(pd.hDC, documentName, draw, error);
  } catch (...) {
    DeleteDC(pd.hDC);
    throw;
  }
  DeleteDC(pd.hDC);
  if (ok) return PrintOutcome::kPrinted;
  reason = FromUtf8(error);
  return PrintOutcome::kFailed;
}

void Win32Window::ShowWarning(std::u16string_view title, std::u16string_view text) {
  MessageBoxW(MainHwnd(), W(text).c_str(), W(title).c_str(), MB_OK | MB_ICONWARNING);
}

}  // namespace tovrin
