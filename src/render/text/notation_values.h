// The drawing-wide values that text notations print (file name, dates, scale), set at startup.
#pragma once

#include <functional>
#include <string>

#include "util/date_time.h"

namespace tovrin {

class TJGdata;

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

// The current local date and time of this machine.
LocalDateTime LocalNow();
// The file's last modification time in local time (links followed), cut to the two-second
// resolution of a file date; `now()` when the path is empty or names no file.
LocalDateTime FileDateOf(const std::u16string& path, const std::function<LocalDateTime()>& now);
// The values of a freshly read drawing: its file name and date, its current layer group's scale.
// `now` serves the date notations and stands in for a missing file's date (LocalNow when empty).
NotationValues MakeNotationValues(const TJGdata& jg, std::function<LocalDateTime()> now = {});

}  // namespace tovrin
