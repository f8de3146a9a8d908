// The one answer every output gives about a selection: SXF user line types found, none found,
// none found where not everything could be looked at, or the file could not be read at all. The
// window's words, each command's text, CSV and JSON, the clipboard and the exit code all come
// from this value, so that none of them can look clean where another admits it could not see.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/tjg_data.h"

namespace tovrin {

enum class VerdictKind {
  kFound,       // some element uses an SXF user line type (whatever else could not be seen)
  kNoneFound,   // everything was looked at and none does
  kIncomplete,  // none found, but block insides, skipped lines or the end of the file went unseen
  kUnreadable,  // nothing can be said: not read, not a selection, or memory ran out
};

// What a verdict is made of.
struct TVerdictInputs {
  ReadStatus read;
  int64_t elements = 0;            // records read (0: a selection of nothing)
  int64_t found = 0;               // elements in user line types that were counted
  int64_t blocksNotInspected = 0;  // block references whose inside was not looked at
};

struct TVerdict {
  VerdictKind kind = VerdictKind::kNoneFound;
  TVerdictInputs in;
  // The read stopped before the file's end (a system error, too many elements, a last line cut
  // off in the middle): what was read is shown, marked as partial.
  bool cutShort = false;
};

TVerdict MakeVerdict(const TVerdictInputs& in);
// The verdict of a selection read into `jg`: the top level's tally, every block reference as not
// inspected.
TVerdict VerdictOf(const ReadStatus& read, const TJGdata& jg);

// Whether a read gave nothing to count (no counts are shown): the file did not open, is no
// selection, or memory ran out.
bool ReadGaveNothing(const ReadStatus& st);
// Whether a read stopped before the file's end (after its first line) but what was read stands.
bool ReadCutShort(const ReadStatus& st);

// Exit codes of `check`: 1 found, 0 none found, 4 none found but not everything inspected,
// 3 unreadable.
inline constexpr int kExitIncomplete = 4;
int VerdictExitCode(const TVerdict& v);
// Of two exit codes of files checked together, the one to report: 1, then 3, then 4, then 0.
int MoreSeriousExit(int a, int b);

// "found", "none", "incomplete" or "unreadable": the value of "verdict" in JSON.
std::string_view VerdictKey(VerdictKind k);

// ---- the words, in Japanese (the window, CSV closing rows, the check record) ----
// The verdict in one sentence: "SXFユーザー線種の図形が 3 個あります", "SXFユーザー線種はありません",
// "選択図形がありません", "SXFユーザー線種は見つかりませんが、検査できなかった所があります", or
// for an unreadable file why (`file` names it).
std::u16string VerdictSentence(const TVerdict& v, std::u16string_view file = u"JWC_TEMP.TXT");
// The caveats, each one line, empty when there is none to say:
std::u16string BlocksCaveat(int64_t blocks);                 // "ブロック 12 個（中は検査できません）"
std::u16string SkippedLinesCaveat(const ReadStatus& st);     // "読めない行 3（最初は 5 行目）"
std::u16string CutShortCaveat(const ReadStatus& st);         // "最後まで読めませんでした: reason"
// Why a read stopped part-way, in the window's words ("ファイルが行の途中で終わっています").
std::u16string CutShortReason(const ReadStatus& st);
// "JWC_TEMP.TXT は Jw_cad の選択図形ファイルではありません", with the file's own name.
std::u16string NotASelectionText(std::u16string_view file);

}  // namespace tovrin
