// Processor time of this process: the machine is shared, and wall time would count the others.
#pragma once

#ifdef _WIN32
#include "platform/win32/windows_api.h"
#else
#include <ctime>
#endif

namespace tovrin::bench {

inline double CpuSeconds() {
#ifdef _WIN32
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
  const auto ticks = [](const FILETIME& t) {
    return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
  };
  return (ticks(kernel) + ticks(user)) * 1e-7;  // 100-nanosecond units
#else
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
#endif
}

template <typename F>
double CpuOf(F&& run) {
  const double t0 = CpuSeconds();
  run();
  return CpuSeconds() - t0;
}

}  // namespace tovrin::bench
