// The window of the Linux build: the Qt shell over the shared window logic.
#include "app/cli_texts.h"
#include "app/commands.h"
#include "app/window_entry.h"
#include "platform/qt/qt_window.h"

namespace tovrin {

int RunMainWindow(int argc, char** argv, const std::filesystem::path& file) {
  return RunQtWindow(argc, argv, file, kExitUsage,
                     "tovrin: " + Say(CliText::kNoDisplay) + '\n' + Say(CliText::kRunWithHelp) + '\n');
}

}  // namespace tovrin
