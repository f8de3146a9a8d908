// The tovrin command: parses the arguments and runs one subcommand (or opens the window).
#pragma once

#include <ostream>

namespace tovrin {

// Exit codes: 0 fine, 1 `check` found user line types, 2 usage error, 3 a file could not be read.
int RunCommandLine(int argc, char** argv);
// The same, writing to the given streams.
int RunCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace tovrin
