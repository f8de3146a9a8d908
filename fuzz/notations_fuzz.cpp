// Any text, width and spacing through the notation expansion, with fuzzed file name, dates and
// scale.
#include <string>

#include "fuzz_input.h"
#include "render/text/notations.h"
#include "util/text_columns.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tovrin;
  fuzz::FuzzInput in(data, size);
  auto date = [&in] {
    LocalDateTime d;
    d.year = static_cast<int8_t>(in.Byte()) * 16 + 2000;
    d.month = in.Byte() % 14;
    d.day = in.Byte() % 33;
    d.hour = in.Byte() % 25;
    d.minute = in.Byte() % 61;
    d.second = in.Byte() % 61;
    d.dayOfWeek = in.Byte() % 8;
    return d;
  };
  NotationValues values;
  values.FileDate = date();
  const LocalDateTime now = date();
  values.Now = [now] { return now; };
  values.DrawingScale = in.Double();
  values.ScaleDivisor = in.Double();
  const double w = in.Double();
  const double d = in.Double();
  // The rest: the drawing file's name up to the first 0 unit, then the text, as UTF-16.
  const std::string_view rest = in.Rest();
  std::u16string units(rest.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(static_cast<uint8_t>(rest[2 * i]) |
                                     static_cast<uint8_t>(rest[2 * i + 1]) << 8);
  const size_t cut = units.find(u'\0');
  values.DrawingFile = units.substr(0, cut == std::u16string::npos ? 0 : cut);
  const std::u16string text = cut == std::u16string::npos ? units : units.substr(cut + 1);
  (void)ExpandTextNotations(values, text, w, d, TextColumns(text));
  return 0;
}
