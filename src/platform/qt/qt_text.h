// The core's UTF-16 text as Qt's: both are UTF-16, so the code units are taken as they are.
#pragma once

#include <QString>
#include <string_view>

namespace tovrin {

inline QString ToQString(std::u16string_view s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace tovrin
