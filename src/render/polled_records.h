// Walking one kind's records inside a drawing pass that the window may interrupt.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/entity_array.h"
#include "render/draw_context.h"

namespace tovrin {

// Whether the pass must stop now; a context without an abort check never stops.
inline bool Aborted(const DrawContext& ctx) { return ctx.AbortRequested && ctx.AbortRequested(); }

// Visits the records of `arr` in index order, polling after the records whose index is a
// multiple of 10. Returns false when the poll asked to stop.
template <class T, class F>
bool ForEachPolled(const DrawContext& ctx, const EntityArray<T>& arr, F&& visit) {
  size_t i = 0;
  for (const T& e : arr) {
    visit(e);
    if (i++ % 10 == 0 && Aborted(ctx)) return false;
  }
  return true;
}

// How many records or marks a stretch that draws nothing (collecting, planning) walks between two
// polls: a poll per tenth record would cost more than such a step, and a thousand of them take
// well under a millisecond.
inline constexpr size_t kQuietPollEvery = 1024;

// Counts the quiet steps and polls after every kQuietPollEvery of them; false once the poll
// asked to stop (and from then on).
class QuietPoller {
 public:
  explicit QuietPoller(const DrawContext& ctx) : ctx_(ctx) {}
  bool Go() {
    if (stopped_) return false;
    if (++steps_ % kQuietPollEvery == 0 && Aborted(ctx_)) stopped_ = true;
    return !stopped_;
  }
  bool Stopped() const { return stopped_; }

 private:
  const DrawContext& ctx_;
  size_t steps_ = 0;
  bool stopped_ = false;
};

}  // namespace tovrin
