// A small streaming JSON writer for the export. It exists beside nlohmann-json because the
// export's number and string rules differ from nlohmann's dump: reals in the shortest form that
// reads back (std::to_chars: 100, not 100.0), and strings taken as UTF-16 so that a lone surrogate
// can be written as \uXXXX (nlohmann holds UTF-8 and refuses such a string).
#pragma once

#include <cstdint>
#include <ios>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin {

class JsonWriter {
 public:
  explicit JsonWriter(std::ostream& out) : out_(out) {}
  // Writes what is still buffered. A stream that fails (and throws, as the command line's does)
  // has already said so where the write failed; a destructor must not throw again.
  ~JsonWriter() {
    try {
      Flush();
    } catch (const std::ios_base::failure&) {
    }
  }
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // The key of the next value inside an object.
  JsonWriter& Key(std::string_view key);

  void Int(int64_t v);
  // Shortest round-trip form; NaN and infinities as null.
  void Real(double v);
  void Bool(bool v);
  void String(std::u16string_view s);
  // A value already written as JSON text (trusted).
  void Raw(std::string_view json);
  // A point as [x, y], or null when there is none.
  void PointOrNull(bool present, double x, double y);

  // Starts a new line before the next member or element (or before the closing bracket, when
  // called last), indented by depth, for a readable layout.
  void NewLine() { newLine_ = true; }
  // Hands the buffered text to the stream. Closing the outermost value does it too.
  void Flush();

 private:
  void BeforeValue();
  void Open(char bracket);
  void Close(char bracket);
  void CloseLine();

  // Appends to the buffer; a piece larger than the whole buffer goes straight to the stream.
  void Put(std::string_view text) {
    if (text.size() > kBufSize - used_) Spill(text);
    else {
      text.copy(buf_.get() + used_, text.size());
      used_ += text.size();
    }
  }
  void Put(char c) {
    if (used_ == kBufSize) Flush();
    buf_[used_++] = c;
  }
  void Spill(std::string_view text);

  static constexpr size_t kBufSize = size_t{1} << 16;

  std::ostream& out_;
  // The text goes out in large pieces: one stream insertion per token would cost more than
  // making the text, and a fixed buffer costs less per token than a growing string.
  std::unique_ptr<char[]> buf_ = std::make_unique<char[]>(kBufSize);
  size_t used_ = 0;
  // Reused for each string value's escaped form.
  std::string scratch_;
  // One entry per open container: whether it holds a member or element yet.
  std::vector<bool> nonEmpty_;
  bool afterKey_ = false;
  bool newLine_ = false;
};

// The JSON text of a UTF-16 string, quotes included.
std::string JsonString(std::u16string_view s);
// The same, appended to `out`.
void AppendJsonString(std::string& out, std::u16string_view s);
// The JSON text of a real: shortest round-trip form, null when not finite.
std::string JsonReal(double v);

}  // namespace tovrin
