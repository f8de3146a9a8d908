// The window's view and its history: the view shown, the one before it (what the previous-view
// gesture returns to) and the drawing's extents of the last fit. Every change saves the view
// first and keeps the new one only when it is usable; an overflowing zoom leaves the old one.
#pragma once

#include <cstdint>
#include <functional>

#include "data/extents.h"
#include "data/tjg_data.h"
#include "render/view_window.h"

namespace tovrin {

class WindowView {
 public:
  const TViewWindow& View() const { return view_; }
  const TViewWindow& Previous() const { return prev_; }
  const TDrawExtents& Extents() const { return extents_; }

  // Saves the view as the previous one, lets `change` alter a copy (after giving it the paint
  // size `pixW` x `pixH` when that is asked for, `refreshSize`) and keeps the copy when usable.
  void Change(bool refreshSize, int32_t pixW, int32_t pixH, const std::function<void(TViewWindow& next)>& change);
  // The whole drawing in a paint area of pixW x pixH. The drawing never changes once read, so
  // neither do its extents: a walk over every record that polls no Esc is made at the first fit,
  // not at every Home.
  void Fit(const TJGdata& jg, int32_t pixW, int32_t pixH);
  // Another drawing is read: the next fit measures it.
  void ForgetExtents() { extentsMade_ = false; }
  // The same for a drawing and what its block references place.
  void Fit(const TJGdata& jg, const TJGdata& placed, int32_t pixW, int32_t pixH);
  // Back to the previous view, which becomes the one before; nothing to return to yet: no change.
  void GoBack();
  // The paint area's new size: centre and scale kept, not saved as a previous view.
  void Resize(int32_t pixW, int32_t pixH);

 private:
  bool Commit(const TViewWindow& next);

  TViewWindow view_;
  TViewWindow prev_;
  TDrawExtents extents_;
  bool extentsMade_ = false;
};

}  // namespace tovrin
