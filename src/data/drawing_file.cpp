// Which reader a file needs: a Jw_cad drawing is told by its first bytes, whatever its name.
#include <new>
#include <string>

#include "data/jww/jww_drawing_file.h"
#include "data/jww/jww_reader.h"
#include "data/selection_reader.h"
#include "data/tjg_data.h"
#include "util/input_file.h"

namespace tovrin {

namespace {

constexpr size_t kHead = 8;  // "JwwData."
constexpr size_t kChunk = size_t{1} << 20;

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
    if (file.IsOpen()) {
      std::string bytes(kHead, '\0');
      bool error = false;
      bytes.resize(ReadSome(file, bytes.data(), kHead, error));
      if (!error && jww::IsJwwDrawing(bytes)) {
        try {
          // A drawing is read whole: its lists are read by count, not line by line.
          for (;;) {
            const size_t have = bytes.size();
            bytes.resize(have + kChunk);
            const size_t got = ReadSome(file, bytes.data() + have, kChunk, error);
            bytes.resize(have + got);
            if (error) return ReadStatus{false, ErrorText(file.Error()), ReadFailure::kCutShort, file.OsError()};
            if (got < kChunk) break;
          }
        } catch (const std::bad_alloc&) {
          return ReadStatus{false, "not enough memory to read the drawing", ReadFailure::kNoMemory, 0};
        }
        return jww::ReadDrawingInto(*this, bytes, fn);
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
