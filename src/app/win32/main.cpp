// tovrin.exe and tovrin.com: one program for Jw_cad's BAT and for the command prompt, built twice.
// tovrin.exe is a window program (no console opens when Jw_cad starts it); with arguments it
// attaches to the console of the program that started it, so the commands print there. tovrin.com
// is the same as a console program, which cmd waits for; it has its console already. UTF-8
// inside; a console shows Unicode, a file or pipe gets the ANSI code page for text, UTF-8 for
// JSON, UTF-8 with a byte-order mark for CSV (console.h), `--encoding utf-8|ansi` overriding.
#include <ostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/win32/console.h"

int main() {
  std::vector<std::string> args = tovrin::win32::Utf8Arguments();
  if (args.empty()) args.emplace_back("tovrin");
  if (args.size() > 1) tovrin::win32::AttachParentConsole();

  tovrin::win32::FileEncoding errEncoding = tovrin::win32::FileEncoding::kAnsi;
  const tovrin::win32::FileEncoding outEncoding = tovrin::win32::OutputEncodingOf(args, errEncoding);
  tovrin::win32::ConsoleBuf outBuf(stdout, outEncoding);
  tovrin::win32::ConsoleBuf errBuf(stderr, errEncoding);
  std::ostream out(&outBuf);
  std::ostream err(&errBuf);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int code = tovrin::RunCommandLine(static_cast<int>(args.size()), argv.data(), out, err);
  out.flush();
  err.flush();
  return code;
}
