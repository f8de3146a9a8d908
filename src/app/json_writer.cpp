/*
 * Writes JSON piece by piece through a buffer into a stream, so the whole document need not be
 * held in memory. Keys and values pass BeforeValue, which adds the comma and a requested line
 * break; a stack with one flag per open bracket remembers whether that level already has content.
 * Callers must pair the Begin and End calls themselves, and closing the outermost bracket flushes
 * the buffer.
 */
#include "app/json_writer.h"

#include <charconv>
#include <cmath>

#include "util/numeric.h"

namespace tovrin {

namespace {

void AppendEscape(std::string& out, char16_t u) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(u >> shift) & 0xF];
}

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

std::string JsonString(std::u16string_view s) {
  std::string out;
  AppendJsonString(out, s);
  return out;
}

void AppendJsonString(std::string& out, std::u16string_view s) {
  out.reserve(out.size() + s.size() + 2);
  out += '"';
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t u = s[i];
    if (u == u'"') {
      out += "\\\"";
    } else if (u == u'\\') {
      out += "\\\\";
    } else if (u < 0x20) {
      AppendEscape(out, u);
    } else if (IsHigh(u) && i + 1 < s.size() && IsLow(s[i + 1])) {
      // A surrogate pair becomes one code point: D83D DE00 gives 10000 + F400 + 200 = 1F600, all
      // in hexadecimal.
      AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(s[i + 1]) - 0xDC00));
      ++i;
    } else if (IsHigh(u) || IsLow(u)) {
      AppendEscape(out, u);  // a lone surrogate has no UTF-8 form
    } else {
      AppendUtf8(out, u);
    }
  }
  out += '"';
}

std::string JsonReal(double v) {
  // JSON has no number for infinity or NaN.
  if (!std::isfinite(v)) return "null";
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Buffered text goes out first, which keeps the order; a piece larger than the whole buffer then
// bypasses it.
void JsonWriter::Spill(std::string_view text) {
  Flush();
  if (text.size() > kBufSize) {
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    return;
  }
  text.copy(buf_.get(), text.size());
  used_ = text.size();
}

void JsonWriter::Flush() {
  if (used_ == 0) return;
  out_.write(buf_.get(), static_cast<std::streamsize>(used_));
  used_ = 0;
}

void JsonWriter::BeforeValue() {
  // A value straight after its key takes neither comma nor break, since Key has already dealt with
  // both.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (nonEmpty_.empty()) return;
  if (nonEmpty_.back()) Put(',');
  nonEmpty_.back() = true;
  CloseLine();
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  BeforeValue();
  Put('"');
  Put(key);
  Put("\":");
  afterKey_ = true;
  return *this;
}

void JsonWriter::BeginObject() { Open('{'); }
void JsonWriter::EndObject() { Close('}'); }
void JsonWriter::BeginArray() { Open('['); }
void JsonWriter::EndArray() { Close(']'); }

void JsonWriter::Open(char bracket) {
  BeforeValue();
  Put(bracket);
  nonEmpty_.push_back(false);
}

void JsonWriter::Close(char bracket) {
  // Popped before the break is written, so the bracket is indented one level less than the content
  // it closes.
  nonEmpty_.pop_back();
  CloseLine();
  Put(bracket);
  if (nonEmpty_.empty()) Flush();
}

void JsonWriter::CloseLine() {
  if (newLine_) {
    Put('\n');
    for (size_t i = 0; i < nonEmpty_.size() * 2; ++i) Put(' ');
  }
  newLine_ = false;
}

void JsonWriter::Int(int64_t v) {
  BeforeValue();
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  Put(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

void JsonWriter::Real(double v) {
  BeforeValue();
  if (!std::isfinite(v)) {
    Put("null");
    return;
  }
  // The shortest form of a double takes at most 24 characters, so the conversion cannot run out of
  // room.
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  Put(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

void JsonWriter::Bool(bool v) {
  BeforeValue();
  Put(v ? "true" : "false");
}

void JsonWriter::String(std::u16string_view s) {
  BeforeValue();
  scratch_.clear();
  AppendJsonString(scratch_, s);
  Put(scratch_);
}

void JsonWriter::Raw(std::string_view json) {
  BeforeValue();
  Put(json);
}

void JsonWriter::PointOrNull(bool present, double x, double y) {
  if (!present) {
    Raw("null");
    return;
  }
  BeginArray();
  Real(x);
  Real(y);
  EndArray();
}

}  // namespace tovrin
