#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <new>
#include <vector>

#include "app/commands.h"
#include "app/window_entry.h"
#include "util/file_output.h"
#include "data/tjg_data.h"
#ifdef _WIN32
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
};

// The help of the subcommand that was being parsed, else of the program.
std::string UsageOf(const CLI::App& app) {
  for (const CLI::App* sub : app.get_subcommands()) return sub->help(app.get_name());
  return app.help();
}

// Why a read failed, in the system's own words where it gave its code (on Windows those of
// FormatMessageW, in the system's language, as the errors of writing are), else the C library's.
std::string ReasonOf(const ReadStatus& st) {
#ifdef _WIN32
  if (st.osError != 0) return win32::SystemMessage(st.osError);
#endif
  return st.error;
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
      if (gErr != nullptr) *gErr << "tovrin: not enough memory\n" << std::flush;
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

bool LoadDrawing(const std::string& file, TJGdata& jg, CommandIo& io) {
  const ReadStatus st = jg.OpenTempFile(PathFromArgument(file));
  if (st.ok) return true;
  io.err << "tovrin: cannot read " << PrintableName(file) << ": " << ReasonOf(st) << '\n';
  return false;
}

int RunCommandLine(int argc, char** argv) {
  return RunCommandLine(argc, argv, std::cout, std::cerr);
}

int RunCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"Finds the SXF user line types (17 to 32) in a Jw_cad selection (JWC_TEMP.TXT).",
               "tovrin"};
  // Options are written as on Linux on every build: "/x" is a file (a path under Wine, a drive's
  // root on Windows), not the option "-x". Set before the subcommands, which take it over.
  app.allow_windows_style_options(false);
  app.set_version_flag("--version", std::string("tovrin ") + TOVRIN_VERSION);
  app.require_subcommand(0, 1);
  app.footer(
      "Exit codes: 0 done (check: no SXF user line types), 1 check found some, 2 usage error,\n"
      "3 a file could not be read.");
  std::vector<Command> commands;
  for (CommandFactory add : kCommands) commands.push_back(add(app));
  // Without a command the window opens: on FILE, or as the host starts it, on JWC_TEMP.TXT beside
  // the program.
  std::string windowFile;
  app.add_option("FILE", windowFile,
                 "Open the window on this selection (default: JWC_TEMP.TXT beside the program)");

#ifndef _WIN32
  // A reader that goes away (`| head`) is a failed write to report, not a signal that ends the
  // program without a word.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  gErr = &err;
  if (gPreviousTerminate == nullptr) gPreviousTerminate = std::set_terminate(TerminateOnNoMemory);
  CommandIo io{out, err};
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << UsageOf(app);
    return kExitOk;
  } catch (const CLI::CallForAllHelp&) {
    out << app.help("", CLI::AppFormatMode::All);
    return kExitOk;
  } catch (const CLI::CallForVersion& e) {
    out << e.what() << '\n';
    return kExitOk;
  } catch (const CLI::ParseError& e) {
    // One line says what is wrong; the usage is one option away rather than a screen of text.
    err << "tovrin: " << e.what() << "\nRun with --help for more information.\n";
    return kExitUsage;
  }

  for (Command& c : commands) {
    if (!c.sub->parsed()) continue;
    // Memory may run out anywhere in a command (a huge picture, a huge drawing); what was being
    // written is discarded on the way out, and the user is told why the command stopped.
    int code = kExitOk;
    try {
      code = c.run(io);
    } catch (const std::bad_alloc&) {
      io.out.flush();
      err << "tovrin: not enough memory\n";
      return kExitUnreadable;
    }
    errno = 0;
    io.out.flush();
    if (!io.out) {
      const int why = errno;
      err << "tovrin: cannot write standard output" << (why != 0 ? ": " + std::string(std::strerror(why)) : "")
          << '\n';
      return kExitUnreadable;
    }
    return code;
  }
  // A file named on the command line that cannot be read is said on stderr, and the window opens
  // all the same and says it too: a file dropped onto the program has no console to tell. The
  // exit code is that of an unreadable file whatever the window did.
  if (!windowFile.empty()) {
    const ReadStatus st = CheckReadable(PathFromArgument(windowFile));
    if (!st.ok) {
      err << "tovrin: cannot read " << PrintableName(windowFile) << ": " << ReasonOf(st) << '\n';
      err.flush();
      RunMainWindow(argc, argv, PathFromArgument(windowFile));
      return kExitUnreadable;
    }
  }
  return RunMainWindow(argc, argv, PathFromArgument(windowFile));
}

}  // namespace tovrin
