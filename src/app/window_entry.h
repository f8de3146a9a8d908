// Opening the window from the command line; each build defines it with its own window system
// (qt/window_entry_qt.cpp, win32/window_entry_win32.cpp).
#pragma once

#include <filesystem>

namespace tovrin {

// Opens the window on `file` (empty: JWC_TEMP.TXT beside the program) and runs until it closes.
// Creates the application object unless there is one; returns the event loop's exit code.
int RunMainWindow(int argc, char** argv, const std::filesystem::path& file);

}  // namespace tovrin
