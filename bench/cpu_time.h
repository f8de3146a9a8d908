// Processor time of this process: the machine is shared, and wall time would count the others.
#pragma once

#include <ctime>

namespace tovrin::bench {

inline double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

template <typename F>
double CpuOf(F&& run) {
  const double t0 = CpuSeconds();
  run();
  return CpuSeconds() - t0;
}

}  // namespace tovrin::bench
