#include "platform/qt/vector_state.h"

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#include <immintrin.h>

namespace tovrin {
namespace {

// Built for AVX on its own, so that the rest of the program keeps running on any x86 processor;
// called only where the processor and the system support AVX.
__attribute__((target("avx"))) void ZeroUpper() { _mm256_zeroupper(); }

bool HasAvx() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx");
}

}  // namespace

void ClearUpperVectorState() {
  static const bool hasAvx = HasAvx();
  if (hasAvx) ZeroUpper();
}

}  // namespace tovrin

#else

namespace tovrin {
void ClearUpperVectorState() {}
}  // namespace tovrin

#endif
