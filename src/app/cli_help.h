// The help of the tovrin command and of each of its commands, written from the parser's options
// and cli_texts.h: names and values as the user types them, the exit codes once, under the
// program's help.
#pragma once

#include <string>

namespace CLI {
class App;
}

namespace tovrin {

// `tovrin --help`: what the program does, how it is called, its commands, the exit codes.
std::string ProgramHelp(const CLI::App& app);
// `tovrin COMMAND --help`: the command's usage line, what it does, its arguments and options.
std::string CommandHelp(const CLI::App& command);
// The commands' names, "tally, list, ...", in the order of the help.
std::string CommandNames(const CLI::App& app);

}  // namespace tovrin
