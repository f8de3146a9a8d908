#include "app/command_line.h"

#include <cstdio>

namespace tovrin {

int RunCommandLine(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::fputs("usage: tovrin COMMAND ...\n", stderr);
  return 2;
}

}  // namespace tovrin
