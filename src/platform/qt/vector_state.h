// Leaving the processor's vector registers as the compiler expects them after Qt's drawing code.
#pragma once

namespace tovrin {

// Clears the upper halves of the AVX registers (VZEROUPPER) where the processor has them; does
// nothing elsewhere. Qt's raster routines built for AVX2 can return with those halves in use,
// and while they are, some processors make every switch between SSE code (this program) and
// AVX code (the libm routines that glibc picks for it) pay a state transition: a curve's sine
// and cosine then cost ten times as much. Called after each use of QPainter.
void ClearUpperVectorState();

// Calls ClearUpperVectorState when the scope ends, on every way out.
class UpperVectorStateGuard {
 public:
  UpperVectorStateGuard() = default;
  ~UpperVectorStateGuard() { ClearUpperVectorState(); }
  UpperVectorStateGuard(const UpperVectorStateGuard&) = delete;
  UpperVectorStateGuard& operator=(const UpperVectorStateGuard&) = delete;
};

}  // namespace tovrin
