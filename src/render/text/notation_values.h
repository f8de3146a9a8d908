// The drawing-wide values that text notations print (file name, dates, scale), set at startup.
#pragma once

#include <functional>
#include <string>

#include "util/date_time.h"

namespace tovrin {

struct NotationValues {
  std::u16string DrawingFile;
  LocalDateTime FileDate;
  std::u16string TextT = u"0:00";
  std::u16string TextM1 = u"%m1";
  std::u16string TextM2 = u"%m2";
  double DrawingScale = 1.0;
  double ScaleDivisor = 1.0;
  // "Now" for the date notations; injected so that tests can fix it.
  std::function<LocalDateTime()> Now;
};

}  // namespace tovrin
