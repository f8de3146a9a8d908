// The window of the Windows build: the Win32 shell over the shared window logic.
#include <string>

#include "app/window_entry.h"
#include "platform/win32/win32_window.h"

namespace tovrin {
namespace {

// The exe's own path, however long.
std::filesystem::path ProgramPath() {
  std::wstring buf(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) return L"tovrin.exe";
    if (n < buf.size()) return std::filesystem::path(buf.substr(0, n));
    buf.resize(buf.size() * 2);
  }
}

}  // namespace

int RunMainWindow(int, char**, const std::filesystem::path& file) {
  Win32Window window(GetModuleHandleW(nullptr), ProgramPath(), file);
  return window.Run(SW_SHOWDEFAULT);
}

}  // namespace tovrin
