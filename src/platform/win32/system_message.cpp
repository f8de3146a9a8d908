/*
 * Turns system error codes into UTF-8 text, asking FormatMessageW first in the chosen language,
 * then in the system's own, and falling back to a hexadecimal code so that the result is never
 * empty.
 */
#include "platform/win32/system_message.h"

#include <cstdio>

#include <windows.h>

namespace tovrin::win32 {

bool UserLanguageIsJapanese() { return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_JAPANESE; }

std::string SystemMessage(long code) {
  // The sentence around the reason is in the user's language: the reason is asked in the same,
  // so that one message never mixes two.
  const DWORD language = UserLanguageIsJapanese() ? MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN)
                                                  : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
  // With ALLOCATE_BUFFER the system stores a new buffer's address in `out`, hence the cast; the
  // caller frees it with LocalFree. IGNORE_INSERTS is needed because no arguments are passed for
  // placeholders such as %1.
  const auto format = [code](DWORD lang, wchar_t*& out) {
    return ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(code), lang, reinterpret_cast<wchar_t*>(&out), 0, nullptr);
  };
  wchar_t* text = nullptr;
  DWORD n = format(language, text);
  if (n == 0) n = format(0, text);
  std::string out;
  if (n > 0 && text != nullptr) {
    DWORD len = n;
    while (len > 0 && (text[len - 1] == L'\r' || text[len - 1] == L'\n' || text[len - 1] == L' ')) --len;
    // The first call only measures. The length is given explicitly, so no terminating null is
    // counted or written.
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(len), nullptr, 0, nullptr, nullptr);
    out.resize(static_cast<size_t>(bytes > 0 ? bytes : 0));
    if (bytes > 0) ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(len), out.data(), bytes, nullptr, nullptr);
  }
  if (text != nullptr) ::LocalFree(text);
  // Also reached when trimming leaves nothing. Code 1234 gives "error 0x000004D2".
  if (out.empty()) {
    char hex[32];
    std::snprintf(hex, sizeof hex, "error 0x%08lX", static_cast<unsigned long>(code));
    out = hex;
  }
  return out;
}

long LastError() { return static_cast<long>(::GetLastError()); }

void ClearLastError() { ::SetLastError(0); }

bool IsBrokenPipe(long code) { return code == ERROR_BROKEN_PIPE || code == ERROR_NO_DATA || code == ERROR_PIPE_NOT_CONNECTED; }

}  // namespace tovrin::win32
