// The system's primitives the window logic fills: the clipboard, the save dialog and the
// warning box of the Win32 window.
#include "platform/win32/win32_window.h"

#include <commdlg.h>

#include <algorithm>
#include <cwchar>
#include <optional>
#include <string>

#include "ui/window_texts.h"

namespace tovrin {
namespace {

std::wstring W(std::u16string_view s) { return std::wstring(s.begin(), s.end()); }

// The save dialog's library is loaded when the dialog is first asked for, from the system folder
// only: linked at start, it and what it pulls in cost every command-line run a twentieth of a
// second under Wine for a dialog that only the window opens.
using SaveDialogFn = BOOL(WINAPI*)(LPOPENFILENAMEW);
SaveDialogFn SaveDialog() {
  static const SaveDialogFn fn = [] {
    HMODULE lib = LoadLibraryExW(L"comdlg32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    FARPROC proc = lib != nullptr ? GetProcAddress(lib, "GetSaveFileNameW") : nullptr;
    // Through a function type without parameters, which may be cast to any other.
    return reinterpret_cast<SaveDialogFn>(reinterpret_cast<void (*)()>(proc));
  }();
  return fn;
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

void Win32Window::ShowWarning(std::u16string_view title, std::u16string_view text) {
  MessageBoxW(MainHwnd(), W(text).c_str(), W(title).c_str(), MB_OK | MB_ICONWARNING);
}

}  // namespace tovrin
