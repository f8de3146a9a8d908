/*
 * Sorts line type codes into groups and tallies how often each code occurs among a selection's
 * records. GroupOfLineType makes the split on which the names, the basic-type test and the mark
 * numbers rest, so a changed range moves them together. TallyEveryLineType walks the record lists
 * once and returns rows only for codes in use.
 */
#include "data/line_types.h"

#include <algorithm>
#include <map>

#include "util/numeric.h"

namespace tovrin {

namespace {

constexpr int32_t kSxfFirst = 31;
constexpr int32_t kSxfLast = 46;
// Codes below this are counted in a plain array; the rest (no program writes them) in a map.
constexpr int32_t kDenseCodes = 256;

}  // namespace

LineTypeGroup GroupOfLineType(int32_t code) {
  if (code >= 1 && code < kSxfFirst) return LineTypeGroup::kJw;
  if (code >= kSxfFirst && code <= kSxfLast) return LineTypeGroup::kSxf;
  if (IsUserLtp(code)) return LineTypeGroup::kSxfUser;
  return LineTypeGroup::kOther;
}

std::string_view LineTypeGroupKey(LineTypeGroup g) {
  switch (g) {
    case LineTypeGroup::kJw: return "jw";
    case LineTypeGroup::kSxf: return "sxf";
    case LineTypeGroup::kSxfUser: return "sxf-user";
    case LineTypeGroup::kOther: break;
  }
  return "other";
}

std::u16string LineTypeName(int32_t code) {
  // The SXF predefined line types 1..15 by their standard names; 16 has none.
  static constexpr std::u16string_view kSxfNames[15] = {
      u"実線",       u"破線",       u"跳び破線",     u"一点長鎖線",   u"二点長鎖線",
      u"三点長鎖線", u"点線",       u"一点鎖線",     u"二点鎖線",     u"一点短鎖線",
      u"一点二短鎖線", u"二点短鎖線", u"二点二短鎖線", u"三点短鎖線", u"三点二短鎖線"};
  switch (GroupOfLineType(code)) {
    case LineTypeGroup::kSxf:
      // Codes 31 to 45 index the names 0 to 14; code 46 gives 15, falls past the table and is
      // named by its number instead.
      if (code - kSxfFirst < 15) return std::u16string(kSxfNames[code - kSxfFirst]);
      return u"SXF 線種 " + IntToText(code - kUserLtpShownOffset);
    case LineTypeGroup::kSxfUser: return u"SXFユーザー線種 " + IntToText(code - kUserLtpShownOffset);
    case LineTypeGroup::kJw: return u"Jw_cad 線種 " + IntToText(code);
    case LineTypeGroup::kOther: break;
  }
  return u"線種 " + IntToText(code);
}

std::optional<bool> IsBasicLineType(int32_t code) {
  if (GroupOfLineType(code) == LineTypeGroup::kJw) return std::nullopt;
  // 実線 31, 破線 32, 一点鎖線 38, 二点鎖線 39.
  return code == 31 || code == 32 || code == 38 || code == 39;
}

bool NeedsAgreement(int32_t code) {
  const LineTypeGroup g = GroupOfLineType(code);
  // The dereference holds because IsBasicLineType returns no value only for the kJw group, which
  // the test on its left has ruled out.
  return g == LineTypeGroup::kSxfUser || (g == LineTypeGroup::kSxf && !*IsBasicLineType(code));
}

int32_t MarkNumberOf(int32_t code) {
  const LineTypeGroup g = GroupOfLineType(code);
  return g == LineTypeGroup::kSxf || g == LineTypeGroup::kSxfUser ? code - kUserLtpShownOffset
                                                                  : code;
}

std::vector<TLineTypeRow> TallyEveryLineType(const TJGdata& jg) {
  std::array<std::array<int32_t, 6>, kDenseCodes> dense{};
  std::map<int32_t, std::array<int32_t, 6>> sparse;
  auto add = [&](int32_t ltp, TallyColumn col) {
    // Negative codes must go to the map as well, since they would index before the array.
    if (ltp >= 0 && ltp < kDenseCodes) {
      ++dense[static_cast<size_t>(ltp)][col];
    } else {
      ++sparse[ltp][col];
    }
  };
  for (const auto& e : jg.EntLine) add(e.att.Ltp, kTallySegment);
  for (const auto& e : jg.EntCirc) add(e.att.Ltp, kTallyCircle);
  for (const auto& e : jg.EntArc) add(e.att.Ltp, TallyColumnOfArc(e));
  for (const auto& e : jg.EntDim) add(e.lin.att.Ltp, kTallyDimension);

  for (int32_t c = 0; c < kDenseCodes; ++c) {
    const auto& counts = dense[static_cast<size_t>(c)];
    if (std::any_of(counts.begin(), counts.end(), [](int32_t n) { return n != 0; })) {
      // Merging the used dense codes into the ordered map gives the rows their ascending order,
      // negative codes first. No key can collide, as the map holds only codes outside 0 to 255
      // until here.
      sparse.emplace(c, counts);
    }
  }
  std::vector<TLineTypeRow> rows;
  rows.reserve(sparse.size());
  for (const auto& [code, counts] : sparse) {
    TLineTypeRow row{code, counts, 0};
    for (int32_t n : counts) row.total += n;
    rows.push_back(row);
  }
  return rows;
}

int32_t BlockReferenceCount(const TJGdata& jg) {
  return static_cast<int32_t>(jg.EntBlk.size());
}

}  // namespace tovrin
