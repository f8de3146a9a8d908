// The Windows command line's edges: the arguments as UTF-8 from the wide command line, and output
// that a console shows correctly whatever its code page.
#pragma once

#include <cstdio>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::win32 {

// The program's arguments, argv[0] included, as UTF-8, read from GetCommandLineW so that names
// outside the ANSI code page survive.
std::vector<std::string> Utf8Arguments();

// A command line split into arguments as CommandLineToArgvW splits it (and without loading the
// shell's library, which brings the window's with it): the program's name runs to the next space
// or tab, or is the quoted text; after it, spaces and tabs outside quotes end an argument, a
// quotation mark after 2n backslashes gives n backslashes and begins or ends a quoted part, after
// 2n + 1 backslashes n backslashes and a literal quotation mark; other backslashes stay as they
// are. A line that begins with a space or tab has an empty program name.
std::vector<std::wstring> SplitCommandLine(std::wstring_view line);

// How text goes to a file or a pipe (a console always gets UTF-16).
enum class FileEncoding {
  kAnsi,     // the system's ANSI code page (932 on a Japanese system), as type and more read it;
             // a character the code page lacks is written as "?"
  kUtf8,     // UTF-8 as it stands (JSON, and on request)
  kUtf8Bom,  // UTF-8 after a byte-order mark (CSV, as spreadsheets expect it)
};

// The encoding of a command's standard output to a file or pipe, from its arguments: `--encoding
// utf-8|ansi` (taken out of `args`) when given, else UTF-8 for JSON (export, --format json),
// UTF-8 with a byte-order mark for CSV (--format csv), the ANSI code page for the rest.
// `errEncoding` is the same for standard error, whose messages are text.
FileEncoding OutputEncodingOf(std::vector<std::string>& args, FileEncoding& errEncoding);

// A stream buffer for stdout or stderr that takes UTF-8: to a console it writes UTF-16 through
// WriteConsoleW, to a file or pipe in `encoding`. A write that fails (a reader that closed the
// pipe) fails the stream, errno or the last Win32 error left as the write set them.
class ConsoleBuf : public std::streambuf {
 public:
  explicit ConsoleBuf(std::FILE* stream, FileEncoding encoding = FileEncoding::kUtf8);
  ~ConsoleBuf() override;
  ConsoleBuf(const ConsoleBuf&) = delete;
  ConsoleBuf& operator=(const ConsoleBuf&) = delete;

  // Whether the stream is a console (else the bytes go out as they are).
  bool IsConsole() const { return console_ != nullptr; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  // Writes the complete UTF-8 sequences of pending_ and keeps a cut one for the next write.
  void Flush(bool all);

  std::FILE* stream_;
  FileEncoding encoding_;
  bool bomWritten_ = false;
  bool failed_ = false;
  void* console_ = nullptr;  // the console's handle, or null
  std::string pending_;
};

// Attaches to the console of the process that started this one (a GUI-subsystem program has none
// of its own), so that a command run from cmd.exe prints there; true when attached or when the
// standard handles already lead somewhere (a redirection).
bool AttachParentConsole();

}  // namespace tovrin::win32
