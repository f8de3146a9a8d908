// The system's own words for an error, as the command line prints them.
#pragma once

#include <string>

namespace tovrin::win32 {

// The text FormatMessageW gives for a Win32 error or an HRESULT, in UTF-8, without its line end;
// "error 0x…" when the system has none.
std::string SystemMessage(long code);

}  // namespace tovrin::win32
