/*
 * Puts together the Japanese sentences about a drawing's block references. BlocksLineText branches
 * on the state of the look: without references the line is empty, with insides that could not be
 * read it ends at the reason, and otherwise it goes on to the count of line types found and then
 * to what was not as it should be. Those later clauses bring their own full stop in front, so that
 * they can be present or absent in any combination.
 */
#include "ui/blocks_line.h"

#include <algorithm>
#include <vector>

#include "util/numeric.h"

namespace tovrin {

namespace {

// 7 gives "07", while 12 stays as it is.
std::u16string TwoDigits(int32_t v) {
  std::u16string t = IntToText(v);
  return t.size() < 2 ? u"0" + t : t;
}

// 「X」「Y」 for the names of the references in `refs`, each name once.
std::u16string Names(const TJGdata& top, const std::vector<int32_t>& refs) {
  std::vector<std::u16string> seen;
  std::u16string out;
  for (int32_t r : refs) {
    const TJwwEntBlk* b = top.EntBlk.At(r);
    // A reference that the table does not hold is passed over; the names keep the order in which
    // they first appear.
    if (!b || std::find(seen.begin(), seen.end(), b->nam) != seen.end()) continue;
    seen.push_back(b->nam);
    out += u"「" + b->nam + u"」";
  }
  return out;
}

std::vector<int32_t> RefsOf(const TInsideBlocks& in, TReferenceNote::Kind kind) {
  std::vector<int32_t> refs;
  for (const TReferenceNote& n : in.notes)
    if (n.kind == kind) refs.push_back(n.reference);
  return refs;
}

}  // namespace

std::u16string HiddenLayersText(int64_t n) {
  return n > 0 ? u"非表示レイヤの要素 " + IntToText(n) + u" を含む" : std::u16string();
}

std::u16string SavedAtText(const LocalDateTime& t) {
  return IntToText(t.year) + u"/" + TwoDigits(t.month) + u"/" + TwoDigits(t.day) + u" " + TwoDigits(t.hour) +
         u":" + TwoDigits(t.minute);
}

std::u16string BlocksLineText(const TBlocksLook& look, const TJGdata& top) {
  if (look.state == TBlocksLook::State::kNoReferences) return {};
  std::u16string line = u"ブロック " + IntToText(look.references) + u" 個: ";
  switch (look.state) {
    case TBlocksLook::State::kNotSaved:
      return line + u"図面が保存されていません（中は検査できません）";
    case TBlocksLook::State::kUnreadable:
      return line + look.fileName + u" を読めません: " + FromUtf8(look.reason) + u"（中は検査できません）";
    default: break;
  }
  const TInsideBlocks& in = look.inside;
  line += u"中に SXFユーザー線種 " + IntToText(look.Found()) + u"（" + look.fileName;
  if (look.hasSavedAt) line += u" " + SavedAtText(look.savedAt) + u" 保存";
  line += u"の定義）";
  // A partial read keeps the count above and adds the reason behind it, instead of returning early
  // as an unreadable drawing does.
  if (look.partial) line += u"。" + look.fileName + u" を最後まで読めません: " + FromUtf8(look.reason);
  // A drawing read whole holds its own definitions; a selection's come from the saved drawing.
  const std::u16string where = look.saved ? u"保存された図面" : u"図面";
  if (const auto refs = RefsOf(in, TReferenceNote::kNoDefinition); !refs.empty())
    line += u"。ブロック" + Names(top, refs) + u"は" + where + u"にありません";
  if (const auto refs = RefsOf(in, TReferenceNote::kAtBasePoint); !refs.empty())
    line += u"。ブロック" + Names(top, refs) + u"は" + where + u"の同じ位置に配置がなく、倍率 1・回転なしで基準点に印を付けています";
  if (!in.cycles.empty()) {
    line += u"。ブロック";
    for (const std::u16string& c : in.cycles) line += u"「" + c + u"」";
    line += u"は自分自身を参照しています（その参照はたどっていません）";
  }
  if (in.cutShort) line += u"。配置が多すぎるため一部の配置だけ描いて印を付けています";
  return line;
}

}  // namespace tovrin
