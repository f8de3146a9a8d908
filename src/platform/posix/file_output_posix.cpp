#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "util/file_output.h"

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

// The named temporaries alive in this process, for the signal handler to remove: a fixed table
// that the handler reads without locks (a slot's path is complete before the slot is marked used).
struct LiveTemporary {
  std::atomic<bool> used{false};
  char path[4096] = {};
};
LiveTemporary gLive[8];
bool gNamedOnly = false;

void RemoveLiveTemporaries(int signal) {
  RemoveTemporariesNow();
  // The handler was reset to the default on entry: the signal, raised again, ends the program
  // as it would have without us, once the handler returns.
  ::raise(signal);
}

// Ctrl-C, a terminal hanging up and a polite kill remove the temporaries before the program ends.
// A signal the program was started with ignored (nohup) stays ignored.
void InstallCleanupOnSignals() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction previous {};
    if (::sigaction(signal, nullptr, &previous) != 0) continue;
    if (previous.sa_handler != SIG_DFL || (previous.sa_flags & SA_SIGINFO) != 0) continue;
    struct sigaction action {};
    action.sa_handler = RemoveLiveTemporaries;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    ::sigaction(signal, &action, nullptr);
  }
}

// Marks a temporary for removal on a signal; -1 when the table is full (it is then only removed
// the ordinary way).
int RememberTemporary(const std::filesystem::path& temp) {
  const std::string& s = temp.native();
  if (s.size() >= sizeof gLive[0].path) return -1;
  for (int i = 0; i < static_cast<int>(std::size(gLive)); ++i) {
    LiveTemporary& t = gLive[i];
    if (t.used.load(std::memory_order_relaxed)) continue;
    std::memcpy(t.path, s.c_str(), s.size() + 1);
    t.used.store(true, std::memory_order_release);
    return i;
  }
  return -1;
}

void ForgetTemporary(int& slot) {
  if (slot >= 0) gLive[slot].used.store(false, std::memory_order_release);
  slot = -1;
}

// The descriptor a name of one of this process's own open files stands for: "-", /dev/stdin,
// /dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N and /proc/<this process>/fd/N; -1 for any
// other name. Such a name is the file the descriptor has open, whatever it is (a pipe, a terminal,
// a file opened for appending), and is written through the descriptor itself.
int OwnDescriptorNamed(const std::filesystem::path& path) {
  const std::string& s = path.native();
  if (s == "-" || s == "/dev/stdout") return 1;
  if (s == "/dev/stdin") return 0;
  if (s == "/dev/stderr") return 2;
  std::string_view rest;
  const std::string self = "/proc/" + std::to_string(::getpid()) + "/fd/";
  for (const std::string_view prefix : {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/"),
                                        std::string_view("/proc/thread-self/fd/"), std::string_view(self)}) {
    if (s.starts_with(prefix)) rest = std::string_view(s).substr(prefix.size());
  }
  if (rest.empty()) return -1;
  int fd = -1;
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), fd);
  return ec == std::errc() && end == rest.data() + rest.size() && fd >= 0 ? fd : -1;
}

// Follows the links at `path` to the name at their end, which need not exist (a link that leads
// nowhere yet names the file to create), stopping early at a name of an own descriptor.
bool FollowLinks(std::filesystem::path& path, int& err) {
  for (int hops = 0; hops < 40; ++hops) {
    if (OwnDescriptorNamed(path) >= 0) return true;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::error_code ec;
    const std::filesystem::path to = std::filesystem::read_symlink(path, ec);
    if (ec) {
      err = ec.value();
      return false;
    }
    path = to.is_absolute() ? to : path.parent_path() / to;
  }
  err = ELOOP;
  return false;
}

// Whether the kernel gives an unnamed file a name through /proc (linkat of /proc/self/fd/N).
bool CanNameUnnamedFiles() {
  static const bool can = ::access("/proc/self/fd", X_OK) == 0;
  return can;
}

// Gives the unnamed file open at `fd` the name `name`; fails with EEXIST where the name is taken.
bool LinkUnnamed(int fd, const std::filesystem::path& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
  std::filesystem::path folder = target.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// Whether `name` is one of the temporaries TempName makes for a target named `base`.
bool IsTempNameOf(std::string_view name, const std::string& base) {
  const std::string head = "." + base.substr(0, 64) + ".";
  constexpr size_t kTag = 12;
  if (name.size() != head.size() + kTag + 4 || !name.starts_with(head) || !name.ends_with(".tmp")) return false;
  for (const char c : name.substr(head.size(), kTag)) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// A writer holds its temporary locked while it lives; the lock goes with the process, however it
// ends. A temporary whose lock can be taken is one a killed run left.
bool LockTemporary(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }

// Removes the temporaries of `base` in `folder` that runs killed part-way left (a SIGKILL, a power
// cut), as a write to the same target finds them. One that a running writer holds stays.
void RemoveLeftTemporaries(const std::filesystem::path& folder, const std::string& base) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const int dirFd = ::dirfd(dir);
  while (const dirent* e = ::readdir(dir)) {
    if (!IsTempNameOf(e->d_name, base)) continue;
    const int fd = ::openat(dirFd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held {}, named {};
    // Still the file that was locked, and a plain file: nothing else under such a name is removed.
    if (LockTemporary(fd) && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
        ::fstatat(dirFd, e->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == held.st_dev &&
        named.st_ino == held.st_ino) {
      ::unlinkat(dirFd, e->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(dir);
}

}  // namespace

void RemoveTemporariesNow() {
  for (LiveTemporary& t : gLive) {
    if (t.used.load(std::memory_order_acquire)) ::unlink(t.path);
  }
}

void AtomicFile::UseNamedTemporaries(bool named) { gNamedOnly = named; }

AtomicFile::~AtomicFile() { Discard(); }

bool AtomicFile::Fail(std::string reason) {
  if (error_.empty()) error_ = reason.empty() ? "unknown error" : std::move(reason);
  return false;
}

bool AtomicFile::OpenDirect(intptr_t fd) {
  handle_ = fd;
  direct_ = true;
  return true;
}

bool AtomicFile::Open(const std::filesystem::path& target, LinkAtTarget links) {
  Discard();
  error_.clear();
  direct_ = false;
  unnamed_ = false;
  target_ = target;
  InstallCleanupOnSignals();
  if (links == LinkAtTarget::Follow) {
    int err = 0;
    if (!FollowLinks(target_, err)) return Fail(Reason(err));
    // One of this process's own descriptors is written as it stands: a pipe, a terminal, or a file
    // the shell opened (for appending, with >>) is never replaced by another file.
    if (const int own = OwnDescriptorNamed(target_); own >= 0) {
      const int fd = ::fcntl(own, F_DUPFD_CLOEXEC, 3);
      if (fd < 0) return Fail(Reason(errno));
      return OpenDirect(fd);
    }
  }
  struct stat st {};
  const bool exists = ::lstat(target_.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return Fail(Reason(errno));
  if (exists && S_ISDIR(st.st_mode)) return Fail(Reason(EISDIR));
  if (exists && links == LinkAtTarget::Follow && !S_ISREG(st.st_mode)) {
    // A device or a pipe: there is nothing to rename over, so it is written as it stands.
    const int fd = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return Fail(Reason(errno));
    return OpenDirect(fd);
  }
  const std::filesystem::path folder = FolderOf(target_);
  const std::string base = target_.filename().native();
  RemoveLeftTemporaries(folder, base);
  // Unnamed until complete where the file system allows: a run killed part-way leaves nothing
  // but in the moment between the naming and the rename, and the next write removes that.
  if (!gNamedOnly && CanNameUnnamedFiles()) {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0) {
      LockTemporary(fd);
      handle_ = fd;
      unnamed_ = true;
      if (exists && S_ISREG(st.st_mode)) (void)::fchmod(fd, st.st_mode & 07777);
      return true;
    }
  }
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path temp = folder / TempName(base, attempt);
    // O_EXCL also refuses a link at the name, even one that leads nowhere.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return Fail(Reason(errno));
    }
    LockTemporary(fd);
    handle_ = fd;
    temp_ = temp;
    slot_ = RememberTemporary(temp);
    // A replaced file keeps its permissions.
    if (exists && S_ISREG(st.st_mode)) (void)::fchmod(fd, st.st_mode & 07777);
    return true;
  }
  return Fail(Reason(EEXIST));
}

bool AtomicFile::OpenStandardOutput() { return Open("-", LinkAtTarget::Follow); }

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

// Names the complete unnamed file: the target itself where there is none yet, else a temporary
// that is renamed over the target at once.
bool AtomicFile::NameUnnamed(int fd) {
  if (LinkUnnamed(fd, target_)) return true;
  if (errno != EEXIST) return Fail(Reason(errno));
  const std::filesystem::path folder = FolderOf(target_);
  const std::string base = target_.filename().native();
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path temp = folder / TempName(base, attempt);
    if (LinkUnnamed(fd, temp)) {
      temp_ = temp;
      slot_ = RememberTemporary(temp);
      return true;
    }
    if (errno != EEXIST) return Fail(Reason(errno));
  }
  return Fail(Reason(EEXIST));
}

bool AtomicFile::Commit() {
  if (handle_ < 0 && !Failed()) Fail(Reason(EBADF));
  if (Failed()) {
    Discard();
    return false;
  }
  const int fd = static_cast<int>(handle_);
  // The name must not become visible before the data is on disk. A device or pipe written
  // directly may not support syncing; its writes have already reported their errors.
  if (!direct_ && ::fsync(fd) != 0) Fail(Reason(errno));
  if (unnamed_ && !Failed()) NameUnnamed(fd);
  // Renamed while still open and locked, so that no other run takes it for one left behind.
  if (!direct_ && !Failed() && !temp_.empty()) {
    if (std::rename(temp_.c_str(), target_.c_str()) != 0) {
      Fail(Reason(errno));
    } else {
      temp_.clear();
      ForgetTemporary(slot_);
    }
  }
  handle_ = -1;
  if (::close(fd) != 0 && errno != EINTR) Fail(Reason(errno));
  if (direct_) return !Failed();
  if (Failed()) {
    Discard();
    return false;
  }
  // Best effort: the folder's entry reaches the disk too.
  const int dir = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
  ForgetTemporary(slot_);
  unnamed_ = false;
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         LinkAtTarget links, std::string& error) {
  AtomicFile f;
  const bool ok = f.Open(target, links) && f.Write(bytes.data(), bytes.size()) && f.Commit();
  if (!ok) error = f.Error();
  return ok;
}

}  // namespace tovrin
