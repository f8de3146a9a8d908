// Splits a fuzz input into a few numbers that steer the run and the file bytes that follow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tovrin::fuzz {

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  // The next 8 bytes as a double (any bit pattern: NaN, infinities, denormals), 0 when short.
  double Double() {
    double v = 0;
    if (size_ - pos_ >= sizeof v) std::memcpy(&v, data_ + pos_, sizeof v);
    pos_ += sizeof v;
    if (pos_ > size_) pos_ = size_;
    return v;
  }
  // The next byte, 0 when none is left.
  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  std::string_view Rest() const {
    return {reinterpret_cast<const char*>(data_ + pos_), size_ - pos_};
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace tovrin::fuzz
