// The check record: one printed page that keeps what a check found, for the client's agreement on
// paper. The drawing with its marks, and beside it (landscape) or under it (portrait) the verdict,
// the table of the user line types, the line types that need agreement, what lies inside blocks,
// the drawing's name and save time, when the check ran and with which Tovrin. Laid out once here
// on the Canvas; each platform only supplies the surface (a PDF page, a printer's page).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/blocks_look.h"
#include "data/tjg_data.h"
#include "data/verdict.h"
#include "render/canvas.h"
#include "render/text/notation_values.h"
#include "render/view_window.h"
#include "util/date_time.h"

namespace tovrin {

class MarkPlans;

enum class PaperSize { kA4, kA3 };
enum class PageOrientation { kPortrait, kLandscape };

// A page in the device's pixels, and how many of them make an inch.
struct RecordPage {
  int32_t w = 0;
  int32_t h = 0;
  double dpi = 96;
};

// The paper's size in millimetres, the long side down in portrait.
void PaperMillimetres(PaperSize paper, PageOrientation orientation, double& w, double& h);
// The whole page of that paper at `dpi`.
RecordPage PageOf(PaperSize paper, PageOrientation orientation, double dpi);

struct CheckRecord {
  const TJGdata* jg = nullptr;
  bool readWhole = true;              // false: the tables are shown uncounted
  NotationValues notes;               // for the drawing's date notations
  std::u16string checkedFile;         // the file the check read, as the user named it
  std::u16string drawingFile;         // the drawing's own name (図面ファイル名), or (新規)
  std::u16string drawingSavedAt;      // "2026/12/01 10:23"; empty when not known
  LocalDateTime checkedAt;            // when the check ran
  std::u16string version;             // Tovrin's, "0.1.0"
  std::u16string verdict;             // the verdict sentence
  const TBlocksLook* look = nullptr;  // what lies inside block references; null: none looked at
  const TViewWindow* view = nullptr;  // the part of the drawing to show (the window's); null: all
};

// The captions of the page.
inline constexpr char16_t kRecordTitle[] = u"SXFユーザー線種 チェック記録";
inline constexpr char16_t kRecordAgreementCaption[] = u"全線種（受発注者協議が必要な線種）";
inline constexpr char16_t kRecordNoAgreementRows[] = u"協議が必要な線種はありません";
inline constexpr char16_t kRecordInsideCaption[] = u"ブロック内";
inline constexpr char16_t kRecordCheckedFileCaption[] = u"検査したファイル：";
inline constexpr char16_t kRecordCheckedAtCaption[] = u"検査日時：";
inline constexpr char16_t kRecordSavedCaption[] = u"保存";
// The record's verdict in the window's words: the one verdict's sentence, then what could not be
// read (skipped lines, a read cut short), so that the page never says less than the window.
std::u16string RecordVerdictText(const TVerdict& v);
// The last line of a column when the page cannot hold every row, even in its smallest type.
std::u16string RecordRowsLeftOut(int64_t rows);

// What the page is made of besides the drawing, in the order it is laid out: the lines of text
// and the tables' rows. Exposed for tests and for the shells that say what they print.
struct RecordBlock {
  enum class Kind { kTitle, kText, kVerdict, kBlocksLine, kCaption, kTable };
  Kind kind = Kind::kText;
  std::u16string text;                         // all but tables
  std::vector<std::vector<std::u16string>> rows;  // tables: row 0 the header
};
std::vector<RecordBlock> RecordHeaderBlocks(const CheckRecord& r);
std::vector<RecordBlock> RecordSideBlocks(const CheckRecord& r);

// Where the page put things, in page pixels.
struct RecordLayout {
  int32_t drawX = 0, drawY = 0, drawW = 0, drawH = 0;  // the drawing's area
  double typeScale = 1;    // the text's size against the full size (smaller where rows are many)
  int64_t rowsLeftOut = 0;  // rows that did not fit even in the smallest type
};

// Draws the record on a page of `page` (white first). The drawing is drawn with its marks as the
// window draws them, pens, marks and text scaled for page.dpi so that the page reads as the
// screen does; the texts shrink (to half their size at most) until everything fits, and what
// still does not is left out with a line that says how much. `plans` as DrawView takes them.
RecordLayout DrawCheckRecord(Canvas& c, const RecordPage& page, const CheckRecord& r, MarkPlans* plans = nullptr);

}  // namespace tovrin
