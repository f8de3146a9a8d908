/*
 * Wraps a C file descriptor that the object owns from constructor to destructor, and explains why
 * a path cannot be read. Each failing call goes through Failed, which stores the error codes for
 * the caller to fetch later.
 */
#include "util/input_file.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <stdlib.h>  // _doserrno
#else
#include <unistd.h>
#endif

namespace tovrin {

InputFile::InputFile(const std::filesystem::path& path) {
#ifdef _WIN32
  fd_ = ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
#else
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
#endif
  if (fd_ < 0) Failed();
}

void InputFile::Failed() {
  // Copied at once, because a later library call may overwrite errno.
  error_ = errno;
#ifdef _WIN32
  osError_ = static_cast<int>(_doserrno);
#else
  osError_ = error_;
#endif
}

InputFile::~InputFile() {
#ifdef _WIN32
  if (fd_ >= 0) ::_close(fd_);
#else
  if (fd_ >= 0) ::close(fd_);
#endif
}

long long InputFile::Read(char* buf, size_t size) {
  for (;;) {
#ifdef _WIN32
    // The CRT reads at most INT_MAX bytes a call.
    const long long r = ::_read(fd_, buf, static_cast<unsigned>(std::min<size_t>(size, INT_MAX)));
#else
    const long long r = ::read(fd_, buf, size);
#endif
    if (r >= 0) return r;
    if (errno == EINTR) continue;
    Failed();
    return -1;
  }
}

std::string ErrorText(int err) { return std::generic_category().message(err); }

std::string UnreadableReason(const std::filesystem::path& path) {
  std::error_code ec;
  const auto type = std::filesystem::status(path, ec).type();
  // Tested before ec, which may also be set for a missing file, so that a missing path gets the
  // ENOENT wording.
  if (type == std::filesystem::file_type::not_found) return ErrorText(ENOENT);
  if (ec) return ec.message();
  if (type == std::filesystem::file_type::directory) return ErrorText(EISDIR);
  if (type != std::filesystem::file_type::regular) return "not a regular file";
  // Opened only once the path is known to be a regular file, as opening a pipe could block.
  const InputFile f(path);
  return f.IsOpen() ? std::string() : ErrorText(f.Error());
}

}  // namespace tovrin
