#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/file_output.h"

namespace tovrin {
namespace {

std::string Reason(int err) { return std::strerror(err); }

// A name that no earlier run left behind is found within a few tries: the process id, the clock
// and a counter make every try differ.
std::string TempName(const std::string& base, unsigned attempt) {
  static unsigned counter = 0;
  const auto now = static_cast<uint64_t>(
      std::chrono::steady_clock::now().time_since_epoch().count());
  uint64_t x = now ^ (uint64_t{static_cast<uint32_t>(::getpid())} << 32) ^ (++counter * 0x9E3779B97F4A7C15u) ^ attempt;
  x ^= x >> 29;
  x *= 0xBF58476D1CE4E5B9u;
  x ^= x >> 32;
  char suffix[24];
  std::snprintf(suffix, sizeof suffix, ".%012llx.tmp", static_cast<unsigned long long>(x & 0xFFFFFFFFFFFFull));
  // A short head of the target's name keeps the temporary within the folder's name limit.
  return "." + base.substr(0, 64) + suffix;
}

}  // namespace

AtomicFile::~AtomicFile() { Discard(); }

bool AtomicFile::Fail(std::string reason) {
  if (error_.empty()) error_ = reason.empty() ? "unknown error" : std::move(reason);
  return false;
}

bool AtomicFile::Open(const std::filesystem::path& target, LinkAtTarget links) {
  Discard();
  error_.clear();
  direct_ = false;
  target_ = target;
  std::error_code ec;
  if (links == LinkAtTarget::Follow && std::filesystem::is_symlink(target, ec)) {
    target_ = std::filesystem::weakly_canonical(target, ec);
    if (ec) return Fail(ec.message());
  }
  struct stat st {};
  const bool exists = ::lstat(target_.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return Fail(Reason(errno));
  if (exists && S_ISDIR(st.st_mode)) return Fail(Reason(EISDIR));
  if (exists && links == LinkAtTarget::Follow && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
    // A device or a pipe: there is nothing to rename over, so it is written as it stands.
    const int fd = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return Fail(Reason(errno));
    handle_ = fd;
    direct_ = true;
    return true;
  }
  std::filesystem::path folder = target_.parent_path();
  if (folder.empty()) folder = ".";
  const std::string base = target_.filename().native();
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path temp = folder / TempName(base, attempt);
    // O_EXCL also refuses a link at the name, even one that leads nowhere.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return Fail(Reason(errno));
    }
    handle_ = fd;
    temp_ = temp;
    // A replaced file keeps its permissions.
    if (exists && S_ISREG(st.st_mode)) (void)::fchmod(fd, st.st_mode & 07777);
    return true;
  }
  return Fail(Reason(EEXIST));
}

bool AtomicFile::Write(const void* data, size_t size) {
  if (Failed()) return false;
  if (handle_ < 0) return Fail(Reason(EBADF));
  const auto* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(static_cast<int>(handle_), p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(Reason(errno));
    }
    if (n == 0) return Fail(Reason(EIO));
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool AtomicFile::Commit() {
  if (handle_ < 0 && !Failed()) Fail(Reason(EBADF));
  if (Failed()) {
    Discard();
    return false;
  }
  const int fd = static_cast<int>(handle_);
  handle_ = -1;
  // The rename must not become visible before the data is on disk. A device or pipe written
  // directly may not support syncing; its writes have already reported their errors.
  if (!direct_ && ::fsync(fd) != 0) Fail(Reason(errno));
  if (::close(fd) != 0 && errno != EINTR) Fail(Reason(errno));
  if (direct_) return !Failed();
  if (!Failed() && std::rename(temp_.c_str(), target_.c_str()) != 0) Fail(Reason(errno));
  if (Failed()) {
    Discard();
    return false;
  }
  temp_.clear();
  // Best effort: the folder's entry reaches the disk too.
  std::filesystem::path folder = target_.parent_path();
  if (folder.empty()) folder = ".";
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
  return true;
}

void AtomicFile::Discard() {
  if (handle_ >= 0) {
    ::close(static_cast<int>(handle_));
    handle_ = -1;
  }
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    temp_.clear();
  }
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         LinkAtTarget links, std::string& error) {
  AtomicFile f;
  const bool ok = f.Open(target, links) && f.Write(bytes.data(), bytes.size()) && f.Commit();
  if (!ok) error = f.Error();
  return ok;
}

}  // namespace tovrin
