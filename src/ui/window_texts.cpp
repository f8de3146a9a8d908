/*
 * Builds the messages the window shows and turns its tables into clipboard and CSV text. Tally
 * cells are first copied into TableCells; verdict rows, where wanted, have to be appended before
 * the table is written out, since both writers take the rows as they find them. No state is kept
 * between calls, and AppendVerdictRows alone changes an argument.
 */
#include "ui/window_texts.h"

#include <algorithm>

#include "data/verdict.h"

#include "util/csv.h"
#include "util/numeric.h"
#include "util/text.h"

namespace tovrin {

namespace {

const char16_t* const kNoteLines[] = {
    u"◇マークは該当する線分の中点、",
    u"　円弧始点に付けられます。",
    u"　マーク内の数字は",
    u"　SXF対応拡張線種ユーザー線種",
    u"　の番号です。",
    u"　",
    u"◆ブロック図形内のものは処理",
    u"　出来ませんので御注意下さい。",
    u"　ブロック編集内で行う場合には、",
    u"　本ソフトをJw_cadのインストール",
    u"　・フォルダに配置して実行を行う",
    u"　必要がある場合があります。",
};

}  // namespace

std::span<const char16_t* const> NoteLines() { return kNoteLines; }

std::u16string CannotSaveMessage(std::u16string_view file, std::u16string_view reason) {
  std::u16string out(file);
  out += u" に保存できません: ";
  out += reason;
  return out;
}

// Each row becomes a vector of its own, so the copy can grow by the rows AppendVerdictRows adds.
TableCells ToTableCells(const TallyCells& cells) {
  TableCells out;
  out.reserve(cells.size());
  for (const auto& row : cells) out.emplace_back(row.begin(), row.end());
  return out;
}

// Tabs stand only between cells, while `lineEnd` follows the last row too: the rows {a, b} and {c}
// give "a\tb\nc\n". An empty table gives an empty string.
std::u16string TableAsTsv(const TableCells& cells, std::u16string_view lineEnd) {
  std::u16string out;
  for (const auto& row : cells) {
    for (size_t c = 0; c < row.size(); ++c) {
      if (c > 0) out += u'\t';
      out += row[c];
    }
    out += lineEnd;
  }
  return out;
}

std::string TableAsCsv(const TableCells& cells) {
  std::string out = "\xEF\xBB\xBF";
  for (const auto& row : cells) {
    for (size_t c = 0; c < row.size(); ++c) {
      if (c > 0) out += ',';
      out += CsvText(ToUtf8(row[c]));
    }
    out += "\r\n";
  }
  return out;
}

TallyCells UncountedCells() {
  TallyCells cells = TallyCellTexts(TLtpTally{});
  // The headers come from an empty tally; starting at 1 in both directions spares row 0 and column
  // 0 while the zeros are cleared.
  for (size_t r = 1; r < cells.size(); ++r) {
    for (size_t c = 1; c < cells[r].size(); ++c) cells[r][c].clear();
  }
  return cells;
}

std::vector<std::u16string> ReadFailureLines(const std::filesystem::path& file, const ReadStatus& st,
                                             std::u16string_view systemWords) {
  const std::u16string name = PathText(file.filename());
  if (st.failure == ReadFailure::kNotASelection) return {NotASelectionText(name), PathText(file)};
  const std::u16string system = systemWords.empty() ? FromUtf8(st.error) : std::u16string(systemWords);
  // The failures that leave a part read: they choose the "not to the end" wording and add the
  // third line about the missing counts.
  const bool partly = st.failure == ReadFailure::kCutShort || st.failure == ReadFailure::kNoMemory ||
                      st.failure == ReadFailure::kTooMany || st.failure == ReadFailure::kEndsMidLine;
  std::u16string why;
  switch (st.failure) {
    case ReadFailure::kMissing: why = u"ファイルがありません"; break;
    case ReadFailure::kFolder: why = u"フォルダです"; break;
    case ReadFailure::kNotAFile: why = u"ファイルではありません"; break;
    case ReadFailure::kNoMemory:
      // Said first, as every shortage of memory in the window is.
      return {u"メモリが足りません: " + name + u" を最後まで読めません", PathText(file),
              u"読めた所までを描いています。表の数は出していません。"};
    case ReadFailure::kTooMany: why = u"要素が多すぎます"; break;
    case ReadFailure::kEndsMidLine: why = CutShortReason(st); break;
    // A read cut short lands here too: for a.txt and the system words X the first line is "a.txt
    // を最後まで読めません: X".
    default: why = system; break;
  }
  std::vector<std::u16string> lines;
  lines.push_back(name + (partly ? u" を最後まで読めません: " : u" を読めません: ") + why);
  lines.push_back(PathText(file));
  if (partly) lines.push_back(u"読めた所までを描いています。表の数は出していません。");
  return lines;
}

std::vector<std::u16string> LabelLines(std::u16string_view text, int32_t width, size_t lines,
                                       const std::function<int32_t(std::u16string_view)>& textWidth) {
  return WrapText(text, width, textWidth, lines, u" · ");
}

// The caveats displace the sentence: it is returned only when both are empty. Two caveats are
// joined by one full-width space.
std::u16string VerdictLineText(const TVerdict& v, std::u16string_view file) {
  std::u16string line;
  for (const std::u16string& part : {SkippedLinesCaveat(v.in.read), CutShortCaveat(v.in.read)}) {
    if (part.empty()) continue;
    if (!line.empty()) line += u"　";
    line += part;
  }
  return line.empty() ? VerdictSentence(v, file) : line;
}

void AppendVerdictRows(TableCells& cells, const TVerdict& v, std::u16string_view blocksLine, size_t columns,
                       std::u16string_view file) {
  // Unlike VerdictLineText, this keeps the sentence beside the caveats, each text in its own row.
  for (const std::u16string& text : {std::u16string(blocksLine), VerdictSentence(v, file), SkippedLinesCaveat(v.in.read),
                                     CutShortCaveat(v.in.read)}) {
    if (text.empty()) continue;
    // At least one cell, so that row[0] exists even when `columns` is 0; with 3 columns the row is
    // the text and two empty cells.
    std::vector<std::u16string> row(std::max<size_t>(columns, 1));
    row[0] = text;
    cells.push_back(std::move(row));
  }
}

std::vector<std::u16string> NoMemoryLines(const std::filesystem::path& file) {
  return {u"メモリが足りません: " + PathText(file.filename()) + u" の要素を数えられません", PathText(file),
          u"表の数は出していません。"};
}

}  // namespace tovrin
