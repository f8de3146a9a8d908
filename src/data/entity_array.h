// The records of one entity kind; its size is the kind's count. Records live in fixed-size blocks
// that never move once made, so growing the array never holds its records twice: on a huge
// selection a contiguous array would briefly need its largest kind's records twice over while it
// moved them to a bigger home.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace tovrin {

template <class T>
class EntityArray {
 public:
  static constexpr size_t kBlockBits = 10;
  static constexpr size_t kBlockSize = size_t{1} << kBlockBits;
  static constexpr size_t kBlockMask = kBlockSize - 1;

  EntityArray() = default;
  EntityArray(const EntityArray& o) { *this = o; }
  EntityArray(EntityArray&&) noexcept = default;
  EntityArray& operator=(EntityArray&&) noexcept = default;
  EntityArray& operator=(const EntityArray& o) {
    if (this == &o) return *this;
    EntityArray copy;
    copy.resize(o.size_);
    for (size_t i = 0; i < o.size_; ++i) copy[i] = o[i];
    return *this = std::move(copy);
  }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  T& operator[](size_t i) { return blocks_[i >> kBlockBits][i & kBlockMask]; }
  const T& operator[](size_t i) const { return blocks_[i >> kBlockBits][i & kBlockMask]; }
  T& back() { return (*this)[size_ - 1]; }

  // New records are value-initialized: a shrink resets what it cuts off, and records past the
  // size are never written otherwise. Throws std::bad_alloc with the size unchanged when a block
  // cannot be had.
  void resize(size_t n) {
    if (!blocks_.empty() && first_ < kBlockSize && n > first_) {
      // A first block cut to size takes its full size again before the array grows on.
      auto whole = std::make_unique<T[]>(kBlockSize);
      for (size_t i = 0; i < size_; ++i) whole[i] = std::move(blocks_[0][i]);
      blocks_[0] = std::move(whole);
      first_ = kBlockSize;
    }
    while (blocks_.size() * kBlockSize < n) {
      blocks_.push_back(std::make_unique<T[]>(kBlockSize));
      if (blocks_.size() == 1) first_ = kBlockSize;
    }
    for (size_t i = n; i < size_; ++i) (*this)[i] = T{};
    size_ = n;
  }

  T& emplace_back() {
    resize(size_ + 1);
    return back();
  }

  // Empties the array and gives its memory back.
  void clear() {
    std::vector<std::unique_ptr<T[]>>().swap(blocks_);
    size_ = 0;
    first_ = kBlockSize;
  }

  // Gives back what a short list does not use: a list of fewer records than a block keeps them in
  // a block of their own size. For the many small lists of a drawing's block definitions, which
  // would otherwise hold a whole block per kind each. Records move; call it once a list is filled.
  void ShrinkToFit() {
    if (size_ == 0) {
      clear();
      return;
    }
    if (blocks_.size() != 1 || size_ >= first_) return;
    auto fit = std::make_unique<T[]>(size_);
    for (size_t i = 0; i < size_; ++i) fit[i] = std::move(blocks_[0][i]);
    blocks_[0] = std::move(fit);
    first_ = size_;
  }

  // Drops the last record (there must be one); its block stays for the next append.
  void pop_back() { resize(size_ - 1); }

  // The number of records: a list never holds more than a drawing's 32-bit entity count.
  int32_t Count() const { return static_cast<int32_t>(size_); }
  // Record i, or nullptr when there is none (a negative i or one past the end).
  const T* At(int32_t i) const {
    return i >= 0 && static_cast<size_t>(i) < size_ ? &(*this)[static_cast<size_t>(i)] : nullptr;
  }

  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;
    Iterator() = default;
    Iterator(const EntityArray* arr, size_t i) : arr_(arr), i_(i), p_(arr->RecordOrNull(i)) {}
    const T& operator*() const { return *p_; }
    const T* operator->() const { return p_; }
    // Steps within a block by pointer, and looks the block up only when it ends.
    Iterator& operator++() {
      ++i_;
      p_ = (i_ & kBlockMask) != 0 ? p_ + 1 : arr_->RecordOrNull(i_);
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const Iterator& o) const { return i_ == o.i_; }

   private:
    const EntityArray* arr_ = nullptr;
    size_t i_ = 0;
    const T* p_ = nullptr;
  };

  // Every record in index order, for range-for.
  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, size_); }

 private:
  const T* RecordOrNull(size_t i) const {
    return (i >> kBlockBits) < blocks_.size() ? &(*this)[i] : nullptr;
  }

  std::vector<std::unique_ptr<T[]>> blocks_;
  size_t size_ = 0;
  size_t first_ = kBlockSize;  // the records the first block holds (fewer once cut to size)
};

}  // namespace tovrin
