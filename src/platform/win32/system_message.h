// The system's own words for an error, as the command line prints them.
#pragma once

#include <string>

namespace tovrin::win32 {

// Whether the user's UI language is Japanese (the language the command line speaks).
bool UserLanguageIsJapanese();

// The text FormatMessageW gives for a Win32 error or an HRESULT, in UTF-8, without its line end:
// in the language UserLanguageIsJapanese chooses (Japanese, else English) where the system has it,
// else in the system's own; "error 0x…" when the system has none.
std::string SystemMessage(long code);

// The calling thread's last Win32 error (GetLastError), and setting it to 0 before a call whose
// failure is to be told.
long LastError();
void ClearLastError();
// Whether a Win32 error is that of a pipe whose reader has gone.
bool IsBrokenPipe(long code);

}  // namespace tovrin::win32
