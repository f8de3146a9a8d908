/*
 * Collects a drawing's file name, file date and current scale for its text notations, passing the
 * clock along as a function so that the date fallback and the notations share one source.
 */
#include "render/text/notation_values.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include "data/tjg_data.h"
#include "util/numeric.h"
#include "util/text.h"

namespace tovrin {

namespace {

std::filesystem::path PathOf(const std::u16string& text) {
  // The copy into char8_t makes the path read the bytes as UTF-8 whatever the system's narrow
  // encoding is.
  const std::string utf8 = ToUtf8(text);
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace

LocalDateTime LocalNow() {
  return LocalDateTimeOf(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
}

LocalDateTime FileDateOf(const std::u16string& path, const std::function<LocalDateTime()>& now) {
  const auto fallback = [&] { return now ? now() : LocalNow(); };
  if (path.empty()) return fallback();
  const std::filesystem::path p = PathOf(path);
  LocalDateTime t;
  if (!FileExistsZ(p) || !FileModifiedAt(p, t)) return fallback();
  // File dates count seconds in twos.
  t.second -= t.second % 2;
  return t;
}

NotationValues MakeNotationValues(const TJGdata& jg, std::function<LocalDateTime()> now) {
  if (!now) now = LocalNow;
  NotationValues v;
  v.DrawingFile = jg.ZumenFile;
  v.FileDate = FileDateOf(jg.ZumenFile, now);
  // The mask keeps the index within 0..15: a group of 16 reads entry 0.
  v.DrawingScale = jg.LGrpScale[static_cast<size_t>(jg.CurLGrp & 15)];
  v.ScaleDivisor = 1.0;
  // Moved last, because FileDateOf above still needs it.
  v.Now = std::move(now);
  return v;
}

}  // namespace tovrin
