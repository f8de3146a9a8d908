#include "ui/window_texts.h"

#include "util/csv.h"
#include "util/numeric.h"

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

TableCells ToTableCells(const TallyCells& cells) {
  TableCells out;
  out.reserve(cells.size());
  for (const auto& row : cells) out.emplace_back(row.begin(), row.end());
  return out;
}

std::u16string TableAsTsv(const TableCells& cells) {
  std::u16string out;
  for (const auto& row : cells) {
    for (size_t c = 0; c < row.size(); ++c) {
      if (c > 0) out += u'\t';
      out += row[c];
    }
    out += u'\n';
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

}  // namespace tovrin
