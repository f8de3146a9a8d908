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

}  // namespace tovrin
