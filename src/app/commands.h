// The subcommands of the tovrin program. Each adds itself to the parser and hands back what runs
// it; command_line.cpp lists them, one line each.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
class Validator;
}

namespace tovrin {

class TJGdata;
struct ReadStatus;

// Exit codes of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFound = 1;       // `check` found SXF user line types
inline constexpr int kExitUsage = 2;       // the arguments could not be understood
inline constexpr int kExitUnreadable = 3;  // a file could not be read or written; no memory
// 4 (kExitIncomplete, data/verdict.h): `check` found none but could not look at everything.

struct CommandIo {
  std::ostream& out;
  std::ostream& err;
};

struct Command {
  CLI::App* sub = nullptr;               // the subcommand in the parser
  std::function<int(CommandIo&)> run;    // runs it once the arguments are parsed
};

Command AddTallyCommand(CLI::App& app);
Command AddCheckCommand(CLI::App& app);
Command AddExportCommand(CLI::App& app);
Command AddPickCommand(CLI::App& app);
Command AddRenderCommand(CLI::App& app);
Command AddReportCommand(CLI::App& app);
Command AddListCommand(CLI::App& app);
Command AddTypesCommand(CLI::App& app);

// A file name as it is printed: control characters (a newline in a name would break the
// one-line messages scripts read) are written as \xNN.
std::string PrintableName(std::string_view name);

// Shortest text that reads back to the same double; -0 prints as 0.
std::string NumberText(double v);

// The path an argument names: on Linux the bytes as the system gave them, whatever the locale
// makes of them; on Windows UTF-8 (the arguments are taken from the wide command line), so a name
// outside the system's code page stays whole.
std::filesystem::path PathFromArgument(const std::string& arg);

// The numbers of options, decimal only: an optional sign and digits, leading zeros allowed ("017"
// is 17); "0x11", "1e2" or " 17" is no integer. A real also takes a fraction and an exponent, but
// no hexadecimal form and no word (inf, nan).
bool DecimalInteger(std::string_view text, int64_t& value);
bool DecimalReal(std::string_view text, double& value);

// Reads FILE into jg ("-": standard input). When it cannot be read whole, says so on io.err
// ("tovrin: cannot read FILE: reason", "tovrin: FILE: not a Jw_cad selection", in the user's
// language) and returns false; `status` (when given) gets the read's status either way.
bool LoadDrawing(const std::string& file, TJGdata& jg, CommandIo& io, ReadStatus* status = nullptr);
// Reads FILE into jg ("-": standard input) and says nothing.
ReadStatus ReadSelection(const std::string& file, TJGdata& jg);
// The stderr line of a file that could not be read, as LoadDrawing writes it.
void ReportUnreadable(const std::string& file, const ReadStatus& st, CommandIo& io);
// Why a read failed, in the user's language.
std::string ReadReason(const ReadStatus& st);

// Says a usage error found after parsing ("tovrin: " + text, then the line that points to --help)
// and returns the exit code of a usage error.
int UsageError(CommandIo& io, const std::string& text);

// A validator that takes one of `values` and says so in the user's language otherwise; unlike
// CLI::IsMember it adds nothing to the help.
CLI::Validator OneOf(std::vector<std::string> values);

}  // namespace tovrin
