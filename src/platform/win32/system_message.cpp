/*
 * Turns a numeric system error code into UTF-8 text, with the code in hex standing in when no
 * message comes back.
 */
#include "platform/win32/system_message.h"

#include <cstdio>

#include <windows.h>

namespace tovrin::win32 {

std::string SystemMessage(long code) {
  wchar_t* text = nullptr;
  const DWORD n = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string out;
  if (n > 0 && text != nullptr) {
    DWORD len = n;
    while (len > 0 && (text[len - 1] == L'\r' || text[len - 1] == L'\n' || text[len - 1] == L' ')) --len;
    // The first call only counts bytes. Passing len explicitly keeps the trimmed line end and the
    // terminating null out of the result.
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(len), nullptr, 0, nullptr, nullptr);
    out.resize(static_cast<size_t>(bytes > 0 ? bytes : 0));
    if (bytes > 0) ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(len), out.data(), bytes, nullptr, nullptr);
  }
  // FORMAT_MESSAGE_ALLOCATE_BUFFER made the system allocate this text, so it is released with
  // LocalFree.
  if (text != nullptr) ::LocalFree(text);
  if (out.empty()) {
    char hex[32];
    // Code 5 without a message gives "error 0x00000005".
    std::snprintf(hex, sizeof hex, "error 0x%08lX", static_cast<unsigned long>(code));
    out = hex;
  }
  return out;
}

}  // namespace tovrin::win32
