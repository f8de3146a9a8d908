// A file opened for reading its bytes as they are: a wide path on Windows (so that a folder named in
// Japanese opens) and binary mode there (so that a 0x1A byte does not end the read).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace tovrin {

class InputFile {
 public:
  // Opens `path`; on failure IsOpen() is false and Error() holds the errno value.
  explicit InputFile(const std::filesystem::path& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  int Error() const { return error_; }
  // The system's own code for the last failure: the Win32 error on Windows (what the C runtime
  // mapped to Error()), errno elsewhere.
  int OsError() const { return osError_; }

  // Reads up to `size` bytes into `buf`: the count, 0 at the end, -1 on an error (then Error()).
  // An interrupted read is retried.
  long long Read(char* buf, size_t size);

 private:
  int fd_ = -1;
  int error_ = 0;
  int osError_ = 0;

  void Failed();
};

// The system's words for an errno value, e.g. "No such file or directory".
std::string ErrorText(int err);

// Why `path` cannot be read as a file: it is missing, a folder, no regular file, or does not open
// (then the system's reason). Empty when it opens for reading.
std::string UnreadableReason(const std::filesystem::path& path);

}  // namespace tovrin
