/*
 * Turns the outcome of a read and the counts taken from its records into one verdict, then derives
 * exit codes, keys and Japanese sentences. VerdictOf gathers the inputs and hands them to
 * MakeVerdict, which picks the kind; the output functions work from that value or from the
 * ReadStatus kept in it. No state is held between calls.
 */
#include "data/verdict.h"

#include "data/line_types.h"
#include "data/tally.h"
#include "util/numeric.h"

namespace tovrin {

bool ReadGaveNothing(const ReadStatus& st) {
  // A failed read is either cut short or gave nothing, never both; kCutShort with lines at 0
  // therefore counts as nothing.
  return !st.ok && !ReadCutShort(st);
}

// A read that stopped before its first line gave nothing to say anything of.
bool ReadCutShort(const ReadStatus& st) {
  return !st.ok &&
         (st.failure == ReadFailure::kCutShort || st.failure == ReadFailure::kTooMany ||
          st.failure == ReadFailure::kEndsMidLine) &&
         st.lines > 0;
}

TVerdict MakeVerdict(const TVerdictInputs& in) {
  TVerdict v;
  v.in = in;
  v.cutShort = ReadCutShort(in.read);
  // The order of these tests decides: 3 found with 2 skipped lines is kFound, 0 found with 2
  // skipped lines is kIncomplete, and kNoneFound remains only when no gap was reported.
  if (ReadGaveNothing(in.read)) {
    v.kind = VerdictKind::kUnreadable;
  } else if (in.found > 0) {
    v.kind = VerdictKind::kFound;
  } else if (v.cutShort || in.blocksNotInspected > 0 || in.read.skippedLines > 0) {
    v.kind = VerdictKind::kIncomplete;
  } else {
    v.kind = VerdictKind::kNoneFound;
  }
  return v;
}

TVerdict VerdictOf(const ReadStatus& read, const TJGdata& jg) {
  TVerdictInputs in;
  in.read = read;
  // After a read that gave nothing the counts stay 0 and jg is not consulted.
  if (!ReadGaveNothing(read)) {
    in.elements = jg.EntNo.Count();
    in.found = TallyUserLineTypes(jg).Totals[6];
    in.blocksNotInspected = BlockReferenceCount(jg);
  }
  return MakeVerdict(in);
}

int VerdictExitCode(const TVerdict& v) {
  switch (v.kind) {
    case VerdictKind::kFound: return 1;
    case VerdictKind::kNoneFound: return 0;
    case VerdictKind::kIncomplete: return kExitIncomplete;
    case VerdictKind::kUnreadable: return 3;
  }
  // A value outside the enum counts as unreadable, so it cannot pass as exit code 0.
  return 3;
}

int MoreSeriousExit(int a, int b) {
  // Found outweighs everything: a delivery with a user type in it is stopped whatever else the
  // other files are. An unreadable file outweighs one read in part.
  for (const int code : {1, 3, kExitIncomplete}) {
    // So 3 and 4 give 3, while 0 and 4 give 4.
    if (a == code || b == code) return code;
  }
  // Reached when neither code is 1, 3 or 4; another nonzero code still wins, so 0 and 2 give 2.
  return a != 0 ? a : b;
}

std::string_view VerdictKey(VerdictKind k) {
  switch (k) {
    case VerdictKind::kFound: return "found";
    case VerdictKind::kNoneFound: return "none";
    case VerdictKind::kIncomplete: return "incomplete";
    case VerdictKind::kUnreadable: return "unreadable";
  }
  return "unreadable";
}

std::u16string NotASelectionText(std::u16string_view file) {
  return std::u16string(file) + u" は Jw_cad の選択図形ファイルではありません";
}

std::u16string BlocksCaveat(int64_t blocks) {
  if (blocks <= 0) return {};
  return u"ブロック " + IntToText(blocks) + u" 個（中は検査できません）";
}

std::u16string SkippedLinesCaveat(const ReadStatus& st) {
  if (st.skippedLines <= 0) return {};
  return u"読めない行 " + IntToText(st.skippedLines) + u"（最初は " + IntToText(st.firstSkippedLine) + u" 行目）";
}

std::u16string CutShortReason(const ReadStatus& st) {
  if (st.failure == ReadFailure::kEndsMidLine) return u"ファイルが行の途中で終わっています";
  if (st.failure == ReadFailure::kTooMany) return u"要素が多すぎます";
  return FromUtf8(st.error);
}

std::u16string CutShortCaveat(const ReadStatus& st) {
  if (!ReadCutShort(st)) return {};
  return u"最後まで読めませんでした: " + CutShortReason(st);
}

std::u16string VerdictSentence(const TVerdict& v, std::u16string_view file) {
  switch (v.kind) {
    case VerdictKind::kFound:
      return u"SXFユーザー線種の図形が " + IntToText(v.in.found) + u" 個あります";
    case VerdictKind::kNoneFound:
      // An empty selection keeps kNoneFound and exit code 0; only the wording differs.
      return v.in.elements == 0 ? u"選択図形がありません" : u"SXFユーザー線種はありません";
    case VerdictKind::kIncomplete:
      return u"SXFユーザー線種は見つかりませんが、検査できなかった所があります";
    case VerdictKind::kUnreadable:
      break;
  }
  const ReadStatus& st = v.in.read;
  if (st.failure == ReadFailure::kNotASelection) return NotASelectionText(file);
  if (st.failure == ReadFailure::kNoMemory) return u"メモリが足りません: " + std::u16string(file) + u" を読めません";
  return std::u16string(file) + u" を読めません: " + FromUtf8(st.error);
}

}  // namespace tovrin
