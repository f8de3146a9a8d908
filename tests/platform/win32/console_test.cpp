/*
 * Holds SplitCommandLine to the result of CommandLineToArgvW, argument by argument, over a table
 * of command lines with awkward blanks, quotes and backslashes.
 */
#include "platform/win32/console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>
#include <shellapi.h>

namespace tovrin::win32 {
namespace {

std::vector<std::wstring> SystemSplit(const std::wstring& line) {
  int argc = 0;
  wchar_t** argv = ::CommandLineToArgvW(line.c_str(), &argc);
  std::vector<std::wstring> out;
  // A failed call gives an empty list, with nothing to free. Otherwise the strings are copied out
  // first, as they live in the block that LocalFree releases.
  if (argv == nullptr) return out;
  for (int i = 0; i < argc; ++i) out.emplace_back(argv[i]);
  ::LocalFree(argv);
  return out;
}

// The program's arguments are what the system's own splitting makes of its command line.
TEST(SplitCommandLine, SplitsAsTheSystemDoes) {
  // Before a quote, backslashes count in pairs: three and a quote give one backslash and a plain
  // quote, while two give one backslash and the quote opens or closes. A leading blank makes the
  // first argument empty.
  const wchar_t* const lines[] = {
      L"tovrin.exe",
      L"tovrin.exe tally JWC_TEMP.TXT",
      L"\"C:\\Program Files\\Tovrin\\tovrin.exe\" render \"C:\\jw win\\JWC_TEMP.TXT\" -o out.png",
      L"C:\\tools\\tovrin.exe  \t tally\t\tx   ",
      L"tovrin.exe \"\" \"a b\" c\"d e\"f",
      L"tovrin.exe C:\\dir\\ \"C:\\dir\\\\\" \"C:\\dir\\\" next",
      L"tovrin.exe a\\\\\\\"b \"c\\\\\\\"d\" e\\\\\\\\\"f g\"",
      L"tovrin.exe \\\\server\\share\\JWC_TEMP.TXT \\\"quoted\\\"",
      L"tovrin.exe \"unclosed quote with spaces",
      L"tovrin.exe ends\\with\\backslash\\",
      L"tovrin.exe \x56f3\x9762 \"\x5e73\x9762\x56f3 1.txt\"",
      L" tovrin.exe leading blank",
      L"\"C:\\a\\tovrin.exe\"",
  };
  for (const wchar_t* line : lines) {
    EXPECT_EQ(SplitCommandLine(line), SystemSplit(line)) << "command line: " << std::string(line, line + wcslen(line));
  }
}

}  // namespace
}  // namespace tovrin::win32
