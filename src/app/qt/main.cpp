/*
 * Passes the arguments to RunCommandLine, whose result becomes the exit code.
 */
#include "app/command_line.h"

int main(int argc, char** argv) { return tovrin::RunCommandLine(argc, argv); }
