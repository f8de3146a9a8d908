// The texts the window shows: its title, the captions of its controls and of the table's menu,
// the fixed note, what startup fills in and what the window says. Both shells take them from
// here, so that they spell them alike.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/tally.h"
#include "data/tjg_data.h"
#include "data/verdict.h"

namespace tovrin {

// The application's title and the window caption.
inline constexpr char16_t kWindowTitle[] = u"Tovrin－SXFユーザー線種を検索";

// The buttons under the drawing; "&" marks the Alt key's letter.
inline constexpr char16_t kOkCaption[] = u"ＯＫ (&Y)";
inline constexpr char16_t kCancelCaption[] = u"キャンセル (&N)";
inline constexpr char16_t kPreviousCaption[] = u"前へ";
inline constexpr char16_t kNextCaption[] = u"次へ";
inline constexpr char16_t kShowAllCaption[] = u"全て表示";
// Above the drawing file's name, and the name of a drawing without one.
inline constexpr char16_t kFileCaption[] = u"図面ファイル名：";
inline constexpr char16_t kNewFileLabel[] = u"(新規)";

// The table's menu, and the file dialog of its CSV save.
inline constexpr char16_t kCopyTableItem[] = u"表をコピー";
inline constexpr char16_t kSaveCsvItem[] = u"CSVで保存…";
inline constexpr char16_t kSaveCsvTitle[] = u"CSVで保存";
// Ctrl+O's dialog: a Jw_cad drawing or a selection, told apart by their first bytes.
inline constexpr char16_t kOpenTitle[] = u"図面または選択範囲を開く";
// The name lists the patterns as Qt reads them (blanks between, both cases for Linux); Win32 takes
// the pattern.
inline constexpr char16_t kOpenFilterName[] = u"Jw_cad の図面・選択範囲 (*.jww *.JWW *.txt *.TXT)";
inline constexpr char16_t kOpenFilterPattern[] = u"*.jww;*.txt";
inline constexpr char16_t kCsvFilterName[] = u"CSV (*.csv)";
inline constexpr char16_t kCsvFilterPattern[] = u"*.csv";
inline constexpr char16_t kCsvExtension[] = u"csv";
// The table's menu entry (also Ctrl+P) that prints the check record, and what the window says
// when the printer could not take it (`reason` in the system's words).
inline constexpr char16_t kPrintItem[] = u"印刷…";
inline constexpr char16_t kCannotPrintText[] = u"印刷できません：";
// Why, where the system has no printer to offer.
inline constexpr char16_t kNoPrinterText[] = u"プリンターがありません";
// Where the system's file dialog itself cannot be opened.
inline constexpr char16_t kNoSaveDialogText[] = u"保存のダイアログを開けません。";
// Why OK could not save the settings file: "設定を保存できません: <reason>".
inline std::u16string CannotSaveSettingsMessage(std::u16string_view reason) {
  return u"設定を保存できません: " + std::u16string(reason);
}
// Why the table could not be saved to `file` (`reason` in the system's words).
std::u16string CannotSaveMessage(std::u16string_view file, std::u16string_view reason);

// Boxed on the drawing while the file is read, and while a long redraw runs.
inline constexpr char16_t kLoadingText[] = u"読み込み中…";
inline constexpr char16_t kDrawingText[] = u"描画中… Escで中止";
inline constexpr char16_t kAbortedText[] = u"中止しました（Homeで再描画）";
// Where memory ran out while the picture was drawn: what was drawn stays, marks may be missing.
inline constexpr char16_t kNoMemoryToDrawText[] = u"メモリが足りません: 図面と印を描き切れません";

// The twelve lines of the note under the table.
std::span<const char16_t* const> NoteLines();

// A table of any size as the window shows it, cells[row][column], headers in row 0.
using TableCells = std::vector<std::vector<std::u16string>>;
TableCells ToTableCells(const TallyCells& cells);

// The whole table with its headers as tab-separated lines, for the clipboard (pastes into a
// spreadsheet as a grid). Each line ends in `lineEnd`: Windows text on its clipboard wants CR LF.
std::u16string TableAsTsv(const TableCells& cells, std::u16string_view lineEnd = u"\n");
// The same as a CSV file: UTF-8 with a byte-order mark (so that spreadsheets read the Japanese
// headers), CR LF line ends, every cell written as CsvText writes it.
std::string TableAsCsv(const TableCells& cells);

// The table's headers with every count cell and total empty: the table of a selection that was
// not read whole, which must not read as "none found".
TallyCells UncountedCells();

// What the drawing area says when the selection could not be read, or not to its end: the file's
// name and why, the path, and for a part read that its counts are not shown. `systemWords` is the
// system's own text for st.osError where the platform gives one; else st.error serves.
std::vector<std::u16string> ReadFailureLines(const std::filesystem::path& file, const ReadStatus& st,
                                             std::u16string_view systemWords);

struct WindowTexts {
  std::u16string label2 = kNewFileLabel;  // the drawing file's name, or "(新規)"
  std::u16string labelM;  // under the drawing
  std::u16string labelN;  // under the side panel
  // The tally table, cells[row][column], headers in row 0 and column 0.
  TallyCells cells;
  // The table of every line type (the side panel's second page), headers in row 0.
  TableCells typesCells;
  // "ブロック 12 個（中は検査できません）" under the table, empty when there are no references.
  std::u16string blocksLine;
  TableCells insideCells;  // the ブロック内 page
  // The verdict under the table: what else could not be inspected ("読めない行 3（最初は 5 行目）",
  // a read cut short), else its sentence ("SXFユーザー線種の図形が 9 個あります").
  std::u16string verdictLine;

  // The one line under the table, as both shells show it: the blocks line, then the verdict.
  std::u16string UnderTableLine() const {
    if (blocksLine.empty()) return verdictLine;
    if (verdictLine.empty()) return blocksLine;
    return blocksLine + u"　" + verdictLine;
  }
};

// A label's text as it shows in `lines` lines (labelM has two, labelN one) of `width` pixels:
// broken after a " · " between its parts where it can, a last line that still does not fit
// shortened in its middle, never at its end (where the coordinates are).
std::vector<std::u16string> LabelLines(std::u16string_view text, int32_t width, size_t lines,
                                       const std::function<int32_t(std::u16string_view)>& textWidth);

// The verdict's words under the table (WindowTexts::verdictLine); `file` names the selection.
std::u16string VerdictLineText(const TVerdict& v, std::u16string_view file);
// The rows a copied or saved table ends with: the blocks line, the sentence, what could not be
// read; each a row of `columns` cells, the text in the first.
void AppendVerdictRows(TableCells& cells, const TVerdict& v, std::u16string_view blocksLine, size_t columns,
                       std::u16string_view file);
// What the paint area says when memory ran out after the file was read: "メモリが足りません:
// JWC_TEMP.TXT の要素を数えられません", the path, and that the table has no counts.
std::vector<std::u16string> NoMemoryLines(const std::filesystem::path& file);

}  // namespace tovrin
