// Every text the command line says, in Japanese and in English: its messages, the sentences of
// `check`, and the whole of --help. The language is the user's (CliLanguageOfUser), chosen once
// as the program starts; the tables the commands print (tally, list, types) are the window's own
// and Japanese in both.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tovrin {

enum class CliLanguage { kEnglish, kJapanese };

// The keys of the texts, one row each in cli_texts.cpp (kept in this order).
enum class CliText : int {
  // Usage errors; each ends with kRunWithHelp on a line of its own.
  kRunWithHelp,
  kUnknownCommand,      // {0} the word, {1} the commands
  kCommandFirst,        // {0} the file, {1} the command
  kUnexpected,          // {0} the arguments
  kUnknownOption,       // {0} the option
  kMissing,             // {0} FILE, X, --output ...
  kNeedsValue,          // {0} the option
  kBadValue,            // {0} the option, {1} the value
  kOneOf,               // {0} the value, {1} the choices ("text, csv, json")
  kTypeRange,
  kNotFinite,           // {0} the value
  kNotSize,             // {0} the value
  kSizeForm,
  kWindowForm,
  kOutputFormat,
  kFormatNotWritten,    // {0} the format (SVG), {1} what is written (.png)
  kTypeForBlocks,
  kInsideBlocksAlone,
  kStdinForWindow,
  kNoDisplay,
  kExcludes,            // {0}, {1} two options
  kReportWhere,
  // Errors of reading and writing.
  kCannotRead,          // {0} the file, {1} why
  kCannotWrite,         // {0} the file, {1} why
  kCannotWriteStdout,   // {0} why
  kCannotPrint,         // {0} the printer, {1} why
  kNoSuchPrinter,
  kPrinterUnusable,
  kPrinterError,
  kCannotWriteStdoutBare,
  kStandardInput,       // the name of "-" in messages
  kNoMemory,
  kIsFolder,
  kNotRegularFile,
  kNoMemoryRest,
  kTooManyRest,         // {0} the limit
  kEndsMidLine,         // the last line cut off before its end
  kNotASelection,       // {0} the file
  // `check`, `tally` and `types`.
  kCheckNone,           // {0} the file
  kCheckFound,          // {0} the file, {1} the count, {2} "17: 2, 18: 2"
  kCheckFoundOne,       // {0} the file, {2} "17: 1"
  kCheckAlsoInside,     // {0} the count inside blocks, {1} by type
  kCheckAlsoInsideOne,  // {1} by type
  kCheckOnlyInside,     // {0} the file, {1} the count inside blocks, {2} by type
  kCheckOnlyInsideOne,  // {0} the file, {2} by type
  kCheckBlocksLine,     // {0} the blocks line under the window's table (Japanese, the window's)
  kCheckNoElements,     // {0} the file: a selection of nothing
  kCheckCannotRead,     // {0} the file, {1} why
  kCheckSkipped,        // {0} how many lines could not be read, {1} the first one's number
  kCheckSkippedOne,     // {1} the line's number
  kCheckCutShort,       // {0} why the read stopped
  // --help.
  kHelpAbout,
  kHelpUsage,
  kHelpUsageWindow,
  kHelpUsageCommand,
  kHelpUsageVersion,
  kHelpCommands,
  kHelpArguments,
  kHelpOptions,
  kHelpOptionHelp,
  kHelpOptionVersion,
  kHelpCommandHelp,
  kHelpExitCodes,
  kHelpFile,
  kHelpFiles,
  kHelpFormatText,
  kHelpTally,
  kHelpList,
  kHelpListType,
  kHelpListKind,
  kHelpListInsideBlocks,
  kHelpTypes,
  kHelpCheck,
  kHelpExport,
  kHelpPick,
  kHelpPickX,
  kHelpPickY,
  kHelpPickTol,
  kHelpPickViewUnits,
  kHelpRender,
  kHelpRenderOut,
  kHelpRenderFormat,
  kHelpRenderSize,
  kHelpRenderWindow,
  kHelpRenderViewUnits,
  kHelpRenderTrace,
  kHelpReport,
  kHelpReportFile,
  kHelpReportOut,
  kHelpReportPrinter,
  kHelpReportPaper,
  kHelpReportOrientation,
  kCount
};

// The language the user reads: on Windows the user's UI language, elsewhere the first of LC_ALL,
// LC_MESSAGES and LANG that is set; Japanese when it names Japanese ("ja", "ja_JP.UTF-8"), else
// English.
CliLanguage CliLanguageOfUser();
// Whether a locale name (the value of LANG and the like) names Japanese.
bool LocaleIsJapanese(std::string_view locale);

// The language the texts are said in, the user's unless set (RunCommandLine sets it at start).
CliLanguage CurrentCliLanguage();
void SetCliLanguage(CliLanguage language);

// The text of `key` in the current language, "{0}".."{9}" replaced by `args`.
std::string Say(CliText key, std::initializer_list<std::string_view> args = {});
// The same in a given language.
std::string SayIn(CliLanguage language, CliText key, std::initializer_list<std::string_view> args = {});

// The system's reason for an error (errno text on Linux, FormatMessage's on Windows) in the
// current language: in Japanese our own words for the reasons a user meets (no such file, no
// permission, disk full, broken pipe, ...), the system's words for the rest.
std::string SystemReason(std::string_view systemWords);
// The C library's reason for `code` (errno), in the current language as SystemReason says it.
std::string ErrnoReason(int code);

}  // namespace tovrin
