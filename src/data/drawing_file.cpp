// Which reader a file needs: a Jw_cad drawing is told by its first bytes, whatever its name.
#include <algorithm>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

#include "data/jww/jww_drawing_file.h"
#include "data/jww/jww_reader.h"
#include "data/selection_reader.h"
#include "data/tjg_data.h"
#include "util/input_file.h"

namespace tovrin {

namespace {

constexpr size_t kHead = 8;  // "JwwData."

// The bytes of an open file, after the head that was read to tell what the file is.
class FileSource : public jww::ArchiveSource {
 public:
  FileSource(InputFile& file, std::string head) : file_(file), head_(std::move(head)) {}
  long long Read(char* buf, size_t size) override {
    if (given_ < head_.size()) {
      const size_t n = std::min(size, head_.size() - given_);
      std::memcpy(buf, head_.data() + given_, n);
      given_ += n;
      return static_cast<long long>(n);
    }
    return file_.Read(buf, size);
  }

 private:
  InputFile& file_;
  std::string head_;
  size_t given_ = 0;
};

// Reads up to `size` bytes; fewer only at the end or on an error (then `error` is set).
size_t ReadSome(InputFile& file, char* buf, size_t size, bool& error) {
  size_t got = 0;
  while (got < size) {
    const long long r = file.Read(buf + got, size - got);
    if (r < 0) {
      error = true;
      break;
    }
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  return got;
}

}  // namespace

ReadStatus TJGdata::OpenTempFile(const std::filesystem::path& fn) {
  {
    InputFile file(fn);
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(fn, ec);
    if (file.IsOpen() && !ec) {
      std::string head(kHead, '\0');
      bool error = false;
      head.resize(ReadSome(file, head.data(), kHead, error));
      if (!error && jww::IsJwwDrawing(head)) {
        // A drawing is read as it streams in, a window at a time, its lists by count.
        FileSource source(file, std::move(head));
        jww::ArchiveCursor c(source, size);
        ReadStatus st = jww::ReadDrawingInto(*this, c, fn);
        if (c.SourceFailed()) st = ReadStatus{false, ErrorText(file.Error()), ReadFailure::kCutShort, file.OsError()};
        return st;
      }
    }
  }
  // Anything else, and whatever cannot be opened, is the selection reader's to read or to refuse.
  return SelectionReader(*this).ReadFile(fn);
}

ReadStatus TJGdata::ReadTempBytes(std::string_view bytes) {
  if (jww::IsJwwDrawing(bytes)) return jww::ReadDrawingInto(*this, bytes, {});
  return SelectionReader(*this).ReadBytes(bytes);
}

}  // namespace tovrin
