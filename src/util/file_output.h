// Writing a whole file so that a reader finds either the old file or the complete new one: the
// bytes go to a temporary in the target's folder, are flushed to disk, and the temporary then
// takes the target's place. A failure leaves the target as it was and removes the temporary.
// On Linux the temporary has no name until it is complete (O_TMPFILE) where the file system
// allows; it is then named ".NAME.<12 hex>.tmp" for the moment before it is renamed over NAME.
// Elsewhere it has that name from the start. A named temporary is removed on Ctrl-C, SIGTERM and
// SIGHUP; one that a run killed outright left (SIGKILL, a power cut) is removed by the next write
// to the same target (on Windows, to the same folder). A living writer's temporary is never
// taken for one: it is held locked (Linux) or open to no one else (Windows). Declared once; each platform defines it (file_output_posix.cpp,
// file_output_win32.cpp). Only the standard library appears here, so the window logic can use it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tovrin {

// What to do when the target's name is a link.
enum class LinkAtTarget {
  // The link itself is replaced by the new file; nothing it points to is touched (the settings
  // file, whose folder others may write to).
  Replace,
  // The file the link leads to is replaced and the link kept (an output the user named, as
  // other programs write through the links their users make).
  Follow,
};

class AtomicFile {
 public:
  AtomicFile() = default;
  ~AtomicFile();  // discards an uncommitted temporary
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Creates the temporary beside `target`: a new name, created exclusively, never opened through
  // an existing name or link. A target that exists and is no regular file (a device, a pipe) is
  // written directly instead, since it cannot be replaced. Under LinkAtTarget::Follow, links are
  // followed to their end, which need not exist yet (it is then created), and a name of one of
  // the program's own open files ("-" and /dev/stdout for standard output, /proc/self/fd/N) is
  // written through that file as it stands, whatever it is. False with Error() on failure.
  bool Open(const std::filesystem::path& target, LinkAtTarget links);
  // Writes to standard output as it stands (Open of "-").
  bool OpenStandardOutput();
  // Appends bytes. After a failure every later call fails at once and keeps the first reason.
  bool Write(const void* data, size_t size);
  // Flushes the bytes to disk, closes the temporary and renames it over the target. False with
  // Error() on failure; the temporary is gone afterwards either way.
  bool Commit();
  // Closes and removes the temporary, leaving the target as it was. Safe to call twice.
  void Discard();

  // The first failure's reason as the system words it (UTF-8), e.g. "No space left on device".
  const std::string& Error() const { return error_; }
  bool Failed() const { return !error_.empty(); }

  // Named temporaries from the start, for every later Open in this process (tests of what
  // happens to them); unnamed ones are the default where the system has them.
  static void UseNamedTemporaries(bool named);

 private:
  bool Fail(std::string reason);
  bool OpenDirect(intptr_t handle);
  bool NameUnnamed(int fd);

  std::filesystem::path target_;  // what Commit replaces (the link's target under Follow)
  std::filesystem::path temp_;    // empty when writing the target directly
  intptr_t handle_ = -1;          // the platform's file descriptor or HANDLE; -1 when closed
  bool direct_ = false;
  bool unnamed_ = false;  // an O_TMPFILE file, given its name by Commit
  int slot_ = -1;         // where the signal handler finds the temporary's name
  std::string error_;
};

// Removes the named temporaries of this process's uncommitted AtomicFiles, for a program that ends
// without unwinding (std::terminate). Safe in a signal handler. On Windows the next write to the
// folder removes them instead.
void RemoveTemporariesNow();

// Writes `bytes` as the whole file with AtomicFile. False with the reason in `error`.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         LinkAtTarget links, std::string& error);

}  // namespace tovrin
