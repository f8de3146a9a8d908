// Reading JWC_TEMP.TXT: the file is read in chunks and decoded line by line, so that a huge
// selection is never held whole in memory, neither as bytes nor as UTF-16.
#include "data/selection_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <optional>
#include <string>

#include "data/reader_forms.h"
#include "util/decode.h"
#include "util/input_file.h"
#include "util/text.h"

namespace tovrin {

namespace {

// Decodes, tokenizes and applies lines one at a time, reusing its buffers.
class LineFeeder {
 public:
  LineFeeder(SelectionReader& reader, TextEncoding enc)
      : reader_(reader), enc_(enc), bytesAreText_(UnitSize(enc) == 1) {}

  void operator()(std::string_view lineBytes) {
    ++line_;
    // A line of ASCII alone (most lines: numbers and keys) is read as it stands; one with any
    // other byte is decoded first. UTF-16 is never read as bytes.
    if (bytesAreText_ && ascii_.Tokenize(lineBytes)) {
      Note(ApplyLineTokens(reader_, ascii_));
      return;
    }
    const size_t need = MaxDecodedUnits(lineBytes.size());
    if (decoded_.size() < need) decoded_.resize(std::max(need, decoded_.size() * 2));
    const size_t len = DecodeInto(enc_, lineBytes, decoded_.data());
    tokens_.Tokenize(std::u16string_view(decoded_.data(), len));
    Note(ApplyLineTokens(reader_, tokens_));
  }

  // The rest of the line just fed was cut off unread.
  void RestSkipped() {
    if (lastSkipped_) return;  // counted already
    lastSkipped_ = true;
    Skipped();
  }

  // The account of the lines read so far, into `st`. A file with no "hq" line and no element
  // line is no selection the host wrote (prose, a binary, another program's drawing), however
  // its lines happened to match: it is said so, never counted as a clean selection.
  // A last line without a line end that no form takes was cut off in the middle, as by a copy
  // that stopped: the read is then partial, as if the system had stopped it.
  void Account(ReadStatus& st) const {
    st.skippedLines = skipped_;
    st.firstSkippedLine = firstSkipped_;
    st.lines = line_;
    if (!st.ok) return;
    if (!selection_) {
      st.ok = false;
      st.error = "not a Jw_cad selection";
      st.failure = ReadFailure::kNotASelection;
    } else if (endsMidLine_ && lastSkipped_) {
      st.ok = false;
      st.error = "the file ends in the middle of a line";
      st.failure = ReadFailure::kEndsMidLine;
    }
  }

  // Called before the last bytes of the file are split: whether its last line has no line end.
  void LastBytes(TextEncoding enc, std::string_view bytes) {
    const size_t unit = UnitSize(enc);
    if (bytes.size() < unit) return;
    const size_t p = bytes.size() - unit;
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
    unsigned c = byte(p);
    if (enc == TextEncoding::kUtf16LE) c = byte(p) | byte(p + 1) << 8;
    if (enc == TextEncoding::kUtf16BE) c = byte(p) << 8 | byte(p + 1);
    endsMidLine_ = c != '\n' && c != '\r';
  }

 private:
  void Note(LineKind kind) {
    lastSkipped_ = kind == LineKind::kSkipped;
    if (lastSkipped_) Skipped();
    if (kind == LineKind::kMark || kind == LineKind::kElement) selection_ = true;
  }
  void Skipped() {
    if (skipped_ == 0) firstSkipped_ = line_;
    ++skipped_;
  }

  int64_t line_ = 0;
  int64_t skipped_ = 0;
  int64_t firstSkipped_ = 0;
  bool selection_ = false;
  bool lastSkipped_ = false;
  bool endsMidLine_ = false;

  SelectionReader& reader_;
  TextEncoding enc_;
  bool bytesAreText_;  // the encoding reads every ASCII byte as that character
  std::u16string decoded_;
  LineTokens tokens_;
  AsciiLineTokens ascii_;
};

// Why a path that is not an existing regular file cannot be read.
ReadStatus MissingReason(const std::filesystem::path& fn) {
  std::error_code ec;
  const auto st = std::filesystem::status(fn, ec);
  // A missing file comes with an error code set as well: its type decides first.
  if (st.type() == std::filesystem::file_type::not_found) {
    // Opening it gives the system's own code for what is missing (the file or a folder on the way).
    const InputFile probe(fn);
    return ReadStatus{false, ErrorText(ENOENT), ReadFailure::kMissing, probe.IsOpen() ? 0 : probe.OsError()};
  }
  if (ec) return ReadStatus{false, ec.message(), ReadFailure::kOpen, ec.value()};
  if (st.type() == std::filesystem::file_type::directory) {
    return ReadStatus{false, ErrorText(EISDIR), ReadFailure::kFolder, 0};
  }
  return ReadStatus{false, "not a regular file", ReadFailure::kNotAFile, 0};
}

constexpr size_t kChunk = size_t{1} << 20;

// The longest line kept whole. No line the host writes comes near it; a longer one is read from
// its first kMaxLineBytes and the rest of it skipped, so one endless line cannot take all memory.
constexpr size_t kMaxLineBytes = size_t{16} << 20;

// Runs one stage of reading; what stops it part-way becomes the status, and what was read stays.
template <class Read>
ReadStatus Guarded(const SelectionReader& reader, Read read) {
  try {
    read();
    return ReadStatus{};
  } catch (const SelectionReader::EntityLimitReached&) {
    return ReadStatus{false,
                      "more than " + std::to_string(reader.EntityLimit) + " elements; the rest of the file was not read",
                      ReadFailure::kTooMany, 0};
  } catch (const std::bad_alloc&) {
    return ReadStatus{false, "not enough memory; the rest of the file was not read", ReadFailure::kNoMemory, 0};
  }
}

}  // namespace

ReadStatus CheckReadable(const std::filesystem::path& fn) {
  if (!FileExistsZ(fn)) return MissingReason(fn);
  const InputFile file(fn);
  if (!file.IsOpen()) return ReadStatus{false, ErrorText(file.Error()), ReadFailure::kOpen, file.OsError()};
  return ReadStatus{};
}

bool SelectionReader::ReadLine(std::u16string_view line) {
  return Guarded(*this, [&] {
    LineTokens tokens;
    tokens.Tokenize(line);
    ApplyLineTokens(*this, tokens);
  }).ok;
}

ReadStatus SelectionReader::ReadBytes(std::string_view bytes) {
  const DetectedEncoding d = DetectEncoding(bytes);
  Drawing.MojiCode = d.encoding == TextEncoding::kUtf8;
  bytes.remove_prefix(d.bomLength);
  LineFeeder feeder(*this, d.encoding);
  feeder.LastBytes(d.encoding, bytes);
  ReadStatus st = Guarded(*this, [&] { SplitLines(d.encoding, bytes, true, feeder); });
  feeder.Account(st);
  return st;
}

ReadStatus SelectionReader::ReadFile(const std::filesystem::path& fn) {
  Drawing.MojiCode = false;
  if (!FileExistsZ(fn)) return MissingReason(fn);
  InputFile file(fn);
  if (!file.IsOpen()) return ReadStatus{false, ErrorText(file.Error()), ReadFailure::kOpen, file.OsError()};

  ReadStatus readError;
  std::optional<LineFeeder> feeder;  // outlives the read: it holds the account of the lines
  const ReadStatus stopped = Guarded(*this, [&] {
    std::string buf(kChunk, '\0');
    size_t have = 0;  // bytes in buf not yet consumed
    bool detected = false;
    bool skipping = false;  // inside the cut-off rest of an over-long line
    TextEncoding enc = TextEncoding::kCp932;
    for (;;) {
      if (have == buf.size()) {
        if (buf.size() < kMaxLineBytes) {
          buf.resize(buf.size() * 2);  // one line longer than the buffer
        } else {
          (*feeder)(std::string_view(buf.data(), have));
          feeder->RestSkipped();
          have = 0;
          skipping = true;
        }
      }
      const long long r = file.Read(buf.data() + have, buf.size() - have);
      if (r < 0) {
        // Lines read so far stay; the caller learns that the file was cut short.
        readError = ReadStatus{false, ErrorText(file.Error()), ReadFailure::kCutShort, file.OsError()};
        return;
      }
      const bool atEnd = r == 0;
      have += static_cast<size_t>(r);
      size_t skip = 0;
      if (!detected) {
        if (have < 3 && !atEnd) continue;  // a byte-order mark needs up to three bytes
        const DetectedEncoding d = DetectEncoding(std::string_view(buf.data(), have));
        enc = d.encoding;
        skip = d.bomLength;
        Drawing.MojiCode = enc == TextEncoding::kUtf8;
        feeder.emplace(*this, enc);
        detected = true;
      }
      if (skipping) {
        const size_t end = FindLineEnd(enc, std::string_view(buf.data(), have), 0);
        // Without a line end all of it goes, but a UTF-16 unit split by the read keeps its byte.
        skip = end != std::string_view::npos ? end : have - have % UnitSize(enc);
        skipping = end == std::string_view::npos;
      }
      const std::string_view pending(buf.data() + skip, have - skip);
      if (atEnd && !skipping) feeder->LastBytes(enc, pending);
      const size_t used = skipping ? 0 : SplitLines(enc, pending, atEnd, *feeder);
      const size_t rest = pending.size() - used;
      std::memmove(buf.data(), pending.data() + used, rest);
      have = rest;
      if (atEnd) return;
    }
  });
  ReadStatus st = stopped.ok ? readError : stopped;
  if (feeder) {
    feeder->Account(st);
  } else if (st.ok) {
    st = ReadStatus{false, "not a Jw_cad selection", ReadFailure::kNotASelection, 0};
  }
  return st;
}

}  // namespace tovrin
