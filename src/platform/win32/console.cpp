/*
 * Turns the wide command line into UTF-8 arguments, picks an encoding for the output and sends
 * UTF-8 text to a console or a file. The arguments are split first, then searched for an encoding
 * option, which is removed before the parser sees them; the result goes to the ConsoleBuf
 * constructor. The buffer gathers bytes in pending_, and every write leaves through Flush, which
 * converts them for the destination found at construction. As that destination is looked up only
 * once, missing streams must be attached to the parent's console before a buffer is built on them.
 */
#include "platform/win32/console.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

namespace tovrin::win32 {

namespace {

// The first call only measures and the second fills the string. The length is passed explicitly,
// so no terminator is counted, and a failed conversion gives an empty string.
std::string ToUtf8(const wchar_t* w, int len) {
  if (len == 0) return {};
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, w, len, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) ::WideCharToMultiByte(CP_UTF8, 0, w, len, out.data(), n, nullptr, nullptr);
  return out;
}

std::wstring FromUtf8(std::string_view s) {
  if (s.empty()) return {};
  const int len = static_cast<int>(s.size());
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, s.data(), len, nullptr, 0);
  std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) ::MultiByteToWideChar(CP_UTF8, 0, s.data(), len, out.data(), n);
  return out;
}

// Bytes of a complete UTF-8 text at the start of `s`: a sequence cut at the end waits.
size_t CompletePrefix(std::string_view s) {
  // Counts the continuation bytes passed on the way back. For "a" E3 81 the byte 81 makes back 1,
  // then E3 announces 3 bytes where only 2 are there, so the result is 1 and E3 81 waits.
  size_t back = 0;
  for (size_t i = s.size(); i > 0 && back < 4; --i, ++back) {
    const auto b = static_cast<unsigned char>(s[i - 1]);
    if ((b & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    return len > back + 1 ? i - 1 : s.size();
  }
  // Reached for empty text, or when no lead byte is near the end. Such malformed text is passed on
  // whole, as waiting would never complete it.
  return s.size();
}

}  // namespace

std::vector<std::wstring> SplitCommandLine(std::wstring_view line) {
  const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t'; };
  std::vector<std::wstring> args;
  size_t i = 0;
  // The program's name: backslashes are path separators there, never escapes.
  std::wstring name;
  // Text directly after the closing quotation mark still belongs to the name: "a b"c gives a bc.
  // Without a closing mark the name takes the whole line.
  if (i < line.size() && line[i] == L'"') {
    const size_t close = line.find(L'"', i + 1);
    const size_t end = close == std::wstring_view::npos ? line.size() : close;
    name.assign(line.substr(i + 1, end - i - 1));
    i = close == std::wstring_view::npos ? line.size() : close + 1;
  }
  while (i < line.size() && !blank(line[i])) name += line[i++];
  args.push_back(std::move(name));
  for (;;) {
    while (i < line.size() && blank(line[i])) ++i;
    // Checked after the blanks, so trailing ones add no empty argument.
    if (i == line.size()) return args;
    std::wstring arg;
    bool quoted = false;
    while (i < line.size() && (quoted || !blank(line[i]))) {
      size_t slashes = 0;
      while (i < line.size() && line[i] == L'\\') ++slashes, ++i;
      // Three backslashes and a quotation mark give one backslash and a literal mark; two give one
      // backslash and switch quoting.
      if (i < line.size() && line[i] == L'"') {
        arg.append(slashes / 2, L'\\');
        if (slashes % 2 == 1) {
          arg += L'"';
        } else {
          quoted = !quoted;
        }
        ++i;
      } else {
        arg.append(slashes, L'\\');
        // The backslashes may have run up to a blank or the end of the line, so both are checked
        // again before a character is taken.
        if (i < line.size() && (quoted || !blank(line[i]))) arg += line[i++];
      }
    }
    // A bare pair of quotation marks arrives here with arg empty and still counts as an argument.
    args.push_back(std::move(arg));
  }
}

std::vector<std::string> Utf8Arguments() {
  std::vector<std::string> args;
  for (const std::wstring& a : SplitCommandLine(::GetCommandLineW())) {
    args.push_back(ToUtf8(a.data(), static_cast<int>(a.size())));
  }
  return args;
}

FileEncoding OutputEncodingOf(std::vector<std::string>& args, FileEncoding& errEncoding) {
  errEncoding = FileEncoding::kAnsi;
  for (size_t i = 1; i < args.size(); ++i) {
    std::string value;
    size_t taken = 0;
    if (args[i] == "--encoding" && i + 1 < args.size()) {
      value = args[i + 1];
      taken = 2;
    } else if (args[i].starts_with("--encoding=")) {
      value = args[i].substr(11);
      taken = 1;
    }
    if (taken == 0) continue;
    // A value of neither kind stays for the parser, which says what is wrong with it.
    if (value != "utf-8" && value != "ansi") break;
    // Only the first valid option is removed, as one or two elements; the return follows at once,
    // so the shifted indices are not used again.
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i + taken));
    const FileEncoding e = value == "ansi" ? FileEncoding::kAnsi : FileEncoding::kUtf8;
    errEncoding = e;
    return e;
  }
  const bool exportCommand = args.size() > 1 && args[1] == "export";
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    const std::string format = a == "--format" && i + 1 < args.size() ? args[i + 1]
                               : a.starts_with("--format=")          ? a.substr(9)
                                                                     : std::string();
    // The first json or csv decides, and other formats let the search go on. It comes before the
    // export default, so export with csv still gets the byte-order mark.
    if (format == "json") return FileEncoding::kUtf8;
    if (format == "csv") return FileEncoding::kUtf8Bom;
  }
  return exportCommand ? FileEncoding::kUtf8 : FileEncoding::kAnsi;
}

ConsoleBuf::ConsoleBuf(std::FILE* stream, FileEncoding encoding) : stream_(stream), encoding_(encoding) {
  const int fd = ::_fileno(stream);
  const HANDLE h = fd >= 0 ? reinterpret_cast<HANDLE>(::_get_osfhandle(fd)) : INVALID_HANDLE_VALUE;
  DWORD mode = 0;
  // GetConsoleMode succeeds only on a console handle, which tells a console from a file, a pipe or
  // another device.
  if (h != INVALID_HANDLE_VALUE && h != nullptr && ::GetConsoleMode(h, &mode)) {
    console_ = h;
  } else if (fd >= 0) {
    // A file or pipe gets the bytes the Linux build writes: LF stays LF.
    ::_setmode(fd, _O_BINARY);
  }
}

ConsoleBuf::~ConsoleBuf() { Flush(true); }

// No put area is ever set, so each single character put into the stream comes through here.
ConsoleBuf::int_type ConsoleBuf::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  if (failed_) return traits_type::eof();
  pending_ += traits_type::to_char_type(c);
  if (c == '\n' || pending_.size() >= 4096) Flush(false);
  return failed_ ? traits_type::eof() : c;
}

std::streamsize ConsoleBuf::xsputn(const char* s, std::streamsize n) {
  if (failed_) return 0;
  pending_.append(s, static_cast<size_t>(n));
  // A newline anywhere sends all complete text, including what follows the newline.
  if (pending_.size() >= 4096 || pending_.find('\n') != std::string::npos) Flush(false);
  return failed_ ? 0 : n;
}

int ConsoleBuf::sync() {
  // An explicit flush also writes a sequence cut at the end, unlike the flushes made while text is
  // arriving.
  Flush(true);
  return failed_ ? -1 : 0;
}

void ConsoleBuf::Flush(bool all) {
  const size_t n = all ? pending_.size() : CompletePrefix(pending_);
  if (n == 0) return;
  const std::string_view text(pending_.data(), n);
  if (console_ != nullptr) {
    const std::wstring w = FromUtf8(text);
    DWORD written = 0;
    if (!::WriteConsoleW(static_cast<HANDLE>(console_), w.data(), static_cast<DWORD>(w.size()), &written,
                         nullptr)) {
      failed_ = true;
    }
  } else {
    std::string bytes;
    // Set on the first write that has text, so the mark appears once and empty output stays empty.
    if (encoding_ == FileEncoding::kUtf8Bom && !bomWritten_) {
      bytes = "\xEF\xBB\xBF";
      bomWritten_ = true;
    }
    if (encoding_ == FileEncoding::kAnsi) {
      // Windows converts between code pages by way of UTF-16, hence the two steps.
      const std::wstring w = FromUtf8(text);
      const int len = static_cast<int>(w.size());
      const int n = len == 0 ? 0 : ::WideCharToMultiByte(CP_ACP, 0, w.data(), len, nullptr, 0, "?", nullptr);
      const size_t at = bytes.size();
      bytes.resize(at + static_cast<size_t>(n > 0 ? n : 0));
      if (n > 0) ::WideCharToMultiByte(CP_ACP, 0, w.data(), len, bytes.data() + at, n, "?", nullptr);
    } else {
      bytes.append(text);
    }
    // Flushing each time makes a closed pipe show up in this call rather than in a later one.
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size() || std::fflush(stream_) != 0) {
      failed_ = true;
    }
  }
  // Dropped after a failure too, so the destructor does not try the same text again.
  pending_.erase(0, n);
}

bool AttachParentConsole() {
  // A redirected handle is already usable; only a missing one needs the parent's console. cmd
  // gives a window program only the streams it redirects, so `tovrin.exe tally x > out.txt`
  // has a standard output but no standard error: its errors go to the console.
  const auto usable = [](DWORD which) {
    const HANDLE h = ::GetStdHandle(which);
    return h != nullptr && h != INVALID_HANDLE_VALUE;
  };
  // Both are read before attaching, so they describe the handles the process was started with.
  const bool out = usable(STD_OUTPUT_HANDLE);
  const bool err = usable(STD_ERROR_HANDLE);
  if (out && err) return true;
  // Fails when the parent has no console or this process already has one.
  if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return false;
  std::FILE* f = nullptr;
  // Only a missing stream is reopened, which leaves a redirection of the other in place.
  if (!out) ::_wfreopen_s(&f, L"CONOUT$", L"w", stdout);
  if (!err) ::_wfreopen_s(&f, L"CONOUT$", L"w", stderr);
  return true;
}

}  // namespace tovrin::win32
