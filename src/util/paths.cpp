/*
 * Takes path text apart without touching the file system. The file-name and extension functions
 * first return empty for text that cannot be a path, then share one backward scan for the start of
 * the name. Splitting makes no such check and walks the text once from the front, into a vector
 * the caller owns.
 */
#include "util/paths.h"

#include "util/text_columns.h"

namespace tovrin {

namespace {

bool IsDelimiter(char16_t c) { return c == u'\\' || c == u'/' || c == u':'; }

bool HasInvalidPathChar(std::u16string_view path) {
  for (char16_t c : path) {
    if (c < 0x20 || c == u'"' || c == u'<' || c == u'>' || c == u'|') return true;
  }
  return false;
}

// Position just after the last path or drive delimiter (0 when there is none).
size_t NameStart(std::u16string_view path) {
  for (size_t i = path.size(); i > 0; --i) {
    if (IsDelimiter(path[i - 1])) return i;
  }
  return 0;
}

}  // namespace

std::u16string FileNameZ(std::u16string_view path) {
  if (RemoveSpaces(path).empty() || HasInvalidPathChar(path)) return {};
  return std::u16string(path.substr(NameStart(path)));
}

std::u16string ChangeExtZ(std::u16string_view path, std::u16string_view ext) {
  if (path.empty() || HasInvalidPathChar(path)) return {};
  const size_t nameStart = NameStart(path);
  size_t end = path.size();
  for (size_t i = path.size(); i > nameStart; --i) {
    // Only dots inside the name count: "a.b\c" with ".txt" becomes "a.b\c.txt", and a name without
    // a dot just gains `ext`.
    if (path[i - 1] == u'.') {
      end = i - 1;
      break;
    }
  }
  std::u16string out(path.substr(0, end));
  out.append(ext);
  return out;
}

int32_t SplitPath(std::u16string_view path, std::vector<std::u16string>& parts, int32_t hi) {
  if (hi < 0) hi = 0;
  if (parts.size() < static_cast<size_t>(hi) + 1) parts.resize(static_cast<size_t>(hi) + 1);
  for (int32_t i = 0; i <= hi; ++i) parts[static_cast<size_t>(i)].clear();
  int32_t k = 0;
  auto nextPart = [&] {
    // Beyond the last slot the newer part replaces the older: with hi 1, "a\b\c" leaves "a" and
    // "c" and returns 1.
    if (++k > hi) {
      k = hi;
      parts[static_cast<size_t>(hi)].clear();
    }
  };
  for (size_t i = 0; i < path.size(); ++i) {
    const char16_t c = path[i];
    if (c == u'\\' || c == u'/') {
      // Only the same separator twice counts as doubled; "\/" opens two parts.
      if (i + 1 < path.size() && path[i + 1] == c) ++i;
      nextPart();
    } else {
      parts[static_cast<size_t>(k)].push_back(c);
    }
  }
  return k;
}

}  // namespace tovrin
