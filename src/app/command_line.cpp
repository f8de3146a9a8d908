#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cerrno>
#include <streambuf>
#include <exception>
#include <filesystem>
#include <iostream>
#include <new>
#include <vector>

#include "app/cli_help.h"
#include "app/cli_texts.h"
#include "app/commands.h"
#include "app/window_entry.h"
#include "util/file_output.h"
#include "data/tjg_data.h"
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <stdlib.h>  // _doserrno

#include "platform/win32/system_message.h"
#endif

namespace tovrin {

namespace {

using CommandFactory = Command (*)(CLI::App&);

// Every subcommand, in the order the help lists them.
constexpr CommandFactory kCommands[] = {
    AddTallyCommand,
    AddListCommand,
    AddTypesCommand,
    AddCheckCommand,
    AddExportCommand,
    AddPickCommand,
    AddRenderCommand,
    AddReportCommand,
};

// The help of the subcommand that was being parsed, else of the program.
std::string HelpOf(const CLI::App& app) {
  for (const CLI::App* sub : app.get_subcommands()) return CommandHelp(*sub);
  return ProgramHelp(app);
}

// Why a read failed, in the user's language: our own words for what the reader names itself,
// else the system's (on Windows those of FormatMessageW, asked in the same language).
std::string ReasonOf(const ReadStatus& st) {
  switch (st.failure) {
    case ReadFailure::kFolder: return Say(CliText::kIsFolder);
    case ReadFailure::kNotAFile: return Say(CliText::kNotRegularFile);
    case ReadFailure::kNoMemory: return Say(CliText::kNoMemoryRest);
    case ReadFailure::kTooMany: return Say(CliText::kTooManyRest, {std::to_string(TJGdata::kMaxEntities)});
    case ReadFailure::kEndsMidLine: return Say(CliText::kEndsMidLine);
    default: break;
  }
#ifdef _WIN32
  if (st.osError != 0) return win32::SystemMessage(st.osError);
#endif
  return SystemReason(st.error);
}

// A read of standard input whole, for the file "-"; false with the system's reason.
bool ReadStandardInput(std::string& bytes, ReadStatus& st) {
#ifdef _WIN32
  ::_setmode(::_fileno(stdin), _O_BINARY);
#endif
  std::vector<char> buf(size_t{1} << 16);
  for (;;) {
    const size_t n = std::fread(buf.data(), 1, buf.size(), stdin);
    bytes.append(buf.data(), n);
    if (n < buf.size()) break;
  }
  if (!std::ferror(stdin)) return true;
  st = ReadStatus{false, std::strerror(errno), ReadFailure::kCutShort, 0};
#ifdef _WIN32
  st.osError = static_cast<int>(_doserrno);
#endif
  return false;
}

// The name of a file in messages: "-" is standard input.
std::string FileName(const std::string& file) {
  return file == "-" ? Say(CliText::kStandardInput) : PrintableName(file);
}

// Standard output as the commands write it, noting the system's reason when a write first fails
// (a reader that closed the pipe), which later writes and the final flush no longer know.
class FailureNotingBuf : public std::streambuf {
 public:
  explicit FailureNotingBuf(std::streambuf* inner) : inner_(inner) {}
  bool Failed() const { return failed_; }
  const std::string& Reason() const { return reason_; }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    Clear();
    const int_type r = inner_->sputc(traits_type::to_char_type(c));
    if (traits_type::eq_int_type(r, traits_type::eof())) Note();
    return r;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    Clear();
    const std::streamsize r = inner_->sputn(s, n);
    if (r < n) Note();
    return r;
  }
  int sync() override {
    Clear();
    const int r = inner_->pubsync();
    if (r != 0) Note();
    return r;
  }

 private:
  static void Clear() {
    errno = 0;
#ifdef _WIN32
    win32::ClearLastError();
#endif
  }
  // A closed pipe is "Broken pipe" on every system, as the Linux build says it (the Windows C
  // library reports it as EINVAL or EPIPE, Windows itself as "the pipe is being closed"); other
  // failures in the system's words.
  void Note() {
    if (failed_) return;
    failed_ = true;
#ifdef _WIN32
    if (const long code = win32::LastError(); code != 0) {
      reason_ = win32::IsBrokenPipe(code) ? ErrnoReason(EPIPE) : win32::SystemMessage(code);
      return;
    }
#endif
    if (errno != 0) reason_ = ErrnoReason(errno);
  }

  std::streambuf* inner_;
  bool failed_ = false;
  std::string reason_;
};

// Where the first argument can only be a command (no file of that name, nor a name that looks
// like a file's), it is named as an unknown one, rather than taken as a file for the window; a
// command written after a file is pointed out.
bool MisplacedCommand(int argc, char** argv, const CLI::App& app, std::ostream& err) {
  if (argc < 2) return false;
  const std::string first = argv[1];
  if (first.empty() || first.starts_with('-')) return false;
  const auto isCommand = [&app](const std::string& word) {
    for (const CLI::App* c : app.get_subcommands([](const CLI::App*) { return true; })) {
      if (c->check_name(word)) return true;
    }
    return false;
  };
  if (isCommand(first)) return false;
  std::error_code ec;
  if (std::filesystem::symlink_status(PathFromArgument(first), ec).type() != std::filesystem::file_type::not_found &&
      !ec) {
    if (argc > 2 && isCommand(argv[2])) {
      err << "tovrin: " << Say(CliText::kCommandFirst, {PrintableName(first), argv[2]}) << '\n'
          << Say(CliText::kRunWithHelp) << '\n';
      return true;
    }
    return false;
  }
  if (first.find_first_of("./\\") != std::string::npos) return false;
  err << "tovrin: " << Say(CliText::kUnknownCommand, {PrintableName(first), CommandNames(app)}) << '\n'
      << Say(CliText::kRunWithHelp) << '\n';
  return true;
}

// CLI11's words for what it found wrong, said in the user's language. Validators speak it already.
std::string ParseErrorText(const CLI::ParseError& e) {
  // The error's class, not its name: CLI11 names some after the subcommand that threw them.
  const std::string what = e.what();
  const auto after = [&what](std::string_view mark) {
    const size_t p = what.find(mark);
    return p == std::string::npos ? std::string() : what.substr(p + mark.size());
  };
  const auto before = [&what](std::string_view mark) {
    const size_t p = what.find(mark);
    return p == std::string::npos ? std::string() : what.substr(0, p);
  };
  if (dynamic_cast<const CLI::ExtrasError*>(&e) != nullptr) {
    const std::string extras = after(": ");
    if (extras.size() > 1 && extras.starts_with('-') && extras.find(' ') == std::string::npos) {
      return Say(CliText::kUnknownOption, {PrintableName(extras.substr(0, extras.find('=')))});
    }
    return Say(CliText::kUnexpected, {PrintableName(extras)});
  }
  if (dynamic_cast<const CLI::RequiredError*>(&e) != nullptr && what.ends_with(" is required")) {
    return Say(CliText::kMissing, {before(" is required")});
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) != nullptr) {
    std::string name = after("arguments to ");
    if (name.empty()) name = before(":");
    if (const size_t end = name.find_first_of(", "); end != std::string::npos) name.resize(end);
    if (!name.empty()) return Say(CliText::kNeedsValue, {name});
  }
  if (dynamic_cast<const CLI::ExcludesError*>(&e) != nullptr && what.find(" excludes ") != std::string::npos) {
    return Say(CliText::kExcludes, {before(" excludes "), after(" excludes ")});
  }
  if (dynamic_cast<const CLI::ConversionError*>(&e) != nullptr) {
    // "Could not convert: NAME = VALUE", "The value VALUE is not an allowed value for NAME".
    if (const std::string rest = after("Could not convert: "); !rest.empty() && rest.find(" = ") != std::string::npos) {
      const size_t eq = rest.find(" = ");
      return Say(CliText::kBadValue, {rest.substr(0, eq), PrintableName(rest.substr(eq + 3))});
    }
    if (what.starts_with("The value ") && what.find(" is not an allowed value for ") != std::string::npos) {
      return Say(CliText::kBadValue, {after(" for "), PrintableName(before(" is not an allowed").substr(10))});
    }
  }
  return PrintableName(what);
}

// from_chars takes a minus but no plus: a plus is dropped first, and no second sign may follow it.
bool WithoutPlus(std::string_view& text) {
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('+') || text.starts_with('-')) return false;
  }
  return !text.empty();
}

std::ostream* gErr = nullptr;
std::terminate_handler gPreviousTerminate = nullptr;

// Qt's GUI library is built without exceptions: memory running out inside it (the PDF engine
// compressing its page as the painter ends) cannot unwind to the command's handler and ends in
// std::terminate. It is then told as any other shortage, with the same exit code, and the
// temporaries go; an unnamed one goes with the process.
[[noreturn]] void TerminateOnNoMemory() {
  if (const std::exception_ptr e = std::current_exception()) {
    try {
      std::rethrow_exception(e);
    } catch (const std::bad_alloc&) {
      RemoveTemporariesNow();
      if (gErr != nullptr) *gErr << "tovrin: " << Say(CliText::kNoMemory) << '\n' << std::flush;
      std::_Exit(kExitUnreadable);
    } catch (...) {
    }
  }
  if (gPreviousTerminate != nullptr) gPreviousTerminate();
  std::abort();
}

}  // namespace

std::string PrintableName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u != 0x7F) {
      out += c;
      continue;
    }
    char esc[5];
    std::snprintf(esc, sizeof esc, "\\x%02X", u);
    out += esc;
  }
  return out;
}

std::string NumberText(double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v + 0.0);
  return std::string(buf, r.ptr);
}

bool DecimalInteger(std::string_view text, int64_t& value) {
  if (!WithoutPlus(text)) return false;
  const char* end = text.data() + text.size();
  const auto [next, ec] = std::from_chars(text.data(), end, value, 10);
  return ec == std::errc() && next == end;
}

bool DecimalReal(std::string_view text, double& value) {
  if (!WithoutPlus(text)) return false;
  const char* end = text.data() + text.size();
  const auto [next, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  return ec == std::errc() && next == end && std::isfinite(value);
}

std::filesystem::path PathFromArgument(const std::string& arg) {
#ifdef _WIN32
  return std::filesystem::path(std::u8string(arg.begin(), arg.end()));
#else
  return std::filesystem::path(arg);
#endif
}

ReadStatus ReadSelection(const std::string& file, TJGdata& jg) {
  ReadStatus st;
  if (file == "-") {
    std::string bytes;
    if (ReadStandardInput(bytes, st)) st = jg.ReadTempBytes(bytes);
  } else {
    st = jg.OpenTempFile(PathFromArgument(file));
  }
  return st;
}

std::string ReadReason(const ReadStatus& st) { return ReasonOf(st); }

void ReportUnreadable(const std::string& file, const ReadStatus& st, CommandIo& io) {
  if (st.failure == ReadFailure::kNotASelection) {
    io.err << "tovrin: " << Say(CliText::kNotASelection, {FileName(file)}) << '\n';
  } else {
    io.err << "tovrin: " << Say(CliText::kCannotRead, {FileName(file), ReasonOf(st)}) << '\n';
  }
}

bool LoadDrawing(const std::string& file, TJGdata& jg, CommandIo& io, ReadStatus* status) {
  const ReadStatus st = ReadSelection(file, jg);
  if (status != nullptr) *status = st;
  if (st.ok) return true;
  ReportUnreadable(file, st, io);
  return false;
}

int UsageError(CommandIo& io, const std::string& text) {
  io.err << "tovrin: " << text << '\n' << Say(CliText::kRunWithHelp) << '\n';
  return kExitUsage;
}

CLI::Validator OneOf(std::vector<std::string> values) {
  return CLI::Validator(
      [values](std::string& s) {
        for (const std::string& v : values) {
          if (s == v) return std::string();
        }
        std::string list;
        for (const std::string& v : values) list += (list.empty() ? "" : ", ") + v;
        return Say(CliText::kOneOf, {PrintableName(s), list});
      },
      "");
}

int RunCommandLine(int argc, char** argv) {
  return RunCommandLine(argc, argv, std::cout, std::cerr);
}

int RunCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err) {
  CLI::App app{Say(CliText::kHelpAbout), "tovrin"};
  // Options are written as on Linux on every build: "/x" is a file (a path under Wine, a drive's
  // root on Windows), not the option "-x". Set before the subcommands, which take it over.
  app.allow_windows_style_options(false);
  app.set_help_flag("-h,--help", Say(CliText::kHelpOptionHelp));
  app.set_version_flag("--version", std::string("tovrin ") + TOVRIN_VERSION);
  app.require_subcommand(0, 1);
  std::vector<Command> commands;
  for (CommandFactory add : kCommands) commands.push_back(add(app));
  // Without a command the window opens: on FILE, or as the host starts it, on JWC_TEMP.TXT beside
  // the program.
  std::string windowFile;
  app.add_option("FILE", windowFile, Say(CliText::kHelpUsageWindow));

#ifndef _WIN32
  // A reader that goes away (`| head`) is a failed write to report, not a signal that ends the
  // program without a word.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  gErr = &err;
  if (gPreviousTerminate == nullptr) gPreviousTerminate = std::set_terminate(TerminateOnNoMemory);
  if (MisplacedCommand(argc, argv, app, err)) return kExitUsage;
  FailureNotingBuf outBuf(out.rdbuf());
  std::ostream noted(&outBuf);
  CommandIo io{noted, err};
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << HelpOf(app);
    return kExitOk;
  } catch (const CLI::CallForAllHelp&) {
    out << HelpOf(app);
    return kExitOk;
  } catch (const CLI::CallForVersion& e) {
    out << e.what() << '\n';
    return kExitOk;
  } catch (const CLI::ParseError& e) {
    // One line says what is wrong; the usage is one option away rather than a screen of text.
    return UsageError(io, ParseErrorText(e));
  }

  for (Command& c : commands) {
    if (!c.sub->parsed()) continue;
    // Memory may run out anywhere in a command (a huge picture, a huge drawing); what was being
    // written is discarded on the way out, and the user is told why the command stopped.
    // A write to standard output that fails throws, so that the command stops at once rather
    // than go on working for a reader that left; its reason is said below.
    int code = kExitOk;
    io.out.exceptions(std::ios::badbit);
    try {
      code = c.run(io);
    } catch (const std::bad_alloc&) {
      io.out.exceptions(std::ios::goodbit);
      io.out.flush();
      err << "tovrin: " << Say(CliText::kNoMemory) << '\n';
      return kExitUnreadable;
    } catch (const std::ios_base::failure&) {
      // Told below, as a failure of the final flush is.
    }
    io.out.exceptions(std::ios::goodbit);
    io.out.flush();
    if (!io.out || outBuf.Failed()) {
      err << "tovrin: "
          << (outBuf.Reason().empty() ? Say(CliText::kCannotWriteStdoutBare)
                                      : Say(CliText::kCannotWriteStdout, {outBuf.Reason()}))
          << '\n';
      return kExitUnreadable;
    }
    return code;
  }
  if (windowFile == "-") return UsageError(io, Say(CliText::kStdinForWindow));
  // A file named on the command line that cannot be read is said on stderr, and the window opens
  // all the same and says it too: a file dropped onto the program has no console to tell. The
  // exit code is that of an unreadable file whatever the window did.
  if (!windowFile.empty()) {
    const ReadStatus st = CheckReadable(PathFromArgument(windowFile));
    if (!st.ok) {
      err << "tovrin: " << Say(CliText::kCannotRead, {PrintableName(windowFile), ReasonOf(st)})
          << '\n';
      err.flush();
      RunMainWindow(argc, argv, PathFromArgument(windowFile));
      return kExitUnreadable;
    }
  }
  return RunMainWindow(argc, argv, PathFromArgument(windowFile));
}

}  // namespace tovrin
