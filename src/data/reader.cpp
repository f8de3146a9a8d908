// Reading JWC_TEMP.TXT: the file is read in chunks and decoded line by line, so that a huge
// selection is never held whole in memory, neither as bytes nor as UTF-16.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <algorithm>
#include <system_error>

#include "data/reader_forms.h"
#include "data/tjg_data.h"
#include "util/decode.h"
#include "util/text.h"

namespace tovrin {

namespace {

// Decodes, tokenizes and applies lines one at a time, reusing its buffers.
class LineFeeder {
 public:
  LineFeeder(TJGdata& jg, TextEncoding enc) : jg_(jg), enc_(enc) {}

  void operator()(std::string_view lineBytes) {
    const size_t need = MaxDecodedUnits(lineBytes.size());
    if (decoded_.size() < need) decoded_.resize(std::max(need, decoded_.size() * 2));
    const size_t len = DecodeInto(enc_, lineBytes, decoded_.data());
    tokens_.Tokenize(std::u16string_view(decoded_.data(), len));
    ApplyLineTokens(jg_, tokens_);
  }

 private:
  TJGdata& jg_;
  TextEncoding enc_;
  std::u16string decoded_;
  LineTokens tokens_;
};

std::string SystemMessage(int err) { return std::generic_category().message(err); }

// Why a path that is not an existing regular file cannot be read.
std::string MissingReason(const std::filesystem::path& fn) {
  std::error_code ec;
  const auto st = std::filesystem::status(fn, ec);
  if (ec) return ec.message();
  if (st.type() == std::filesystem::file_type::not_found) return SystemMessage(ENOENT);
  if (st.type() == std::filesystem::file_type::directory) return SystemMessage(EISDIR);
  return "not a regular file";
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

constexpr size_t kChunk = size_t{1} << 20;

}  // namespace

void TJGdata::ReadTempBytes(std::string_view bytes) {
  const DetectedEncoding d = DetectEncoding(bytes);
  MojiCode = d.encoding == TextEncoding::kUtf8;
  bytes.remove_prefix(d.bomLength);
  LineFeeder feeder(*this, d.encoding);
  SplitLines(d.encoding, bytes, true, feeder);
}

ReadStatus TJGdata::OpenTempFile(const std::filesystem::path& fn) {
  MojiCode = false;
  if (!FileExistsZ(fn)) return ReadStatus{false, MissingReason(fn)};
  const FileDescriptor fd(::open(fn.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return ReadStatus{false, SystemMessage(errno)};

  std::string buf(kChunk, '\0');
  size_t have = 0;  // bytes in buf not yet consumed
  bool detected = false;
  TextEncoding enc = TextEncoding::kCp932;
  LineFeeder* feeder = nullptr;
  std::optional<LineFeeder> feederStore;
  ReadStatus status;
  for (;;) {
    if (have == buf.size()) buf.resize(buf.size() * 2);  // one line longer than the buffer
    const ssize_t r = ::read(fd.get(), buf.data() + have, buf.size() - have);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      // Lines read so far stay; the caller learns that the file was cut short.
      status = ReadStatus{false, SystemMessage(errno)};
      break;
    }
    const bool atEnd = r == 0;
    have += static_cast<size_t>(r);
    size_t skip = 0;
    if (!detected) {
      if (have < 3 && !atEnd) continue;  // a byte-order mark needs up to three bytes
      const DetectedEncoding d = DetectEncoding(std::string_view(buf.data(), have));
      enc = d.encoding;
      skip = d.bomLength;
      MojiCode = enc == TextEncoding::kUtf8;
      feeder = &feederStore.emplace(*this, enc);
      detected = true;
    }
    const std::string_view pending(buf.data() + skip, have - skip);
    const size_t used = SplitLines(enc, pending, atEnd, *feeder);
    const size_t rest = pending.size() - used;
    std::memmove(buf.data(), pending.data() + used, rest);
    have = rest;
    if (atEnd) break;
  }
  return status;
}

}  // namespace tovrin
