// The reader of the external-transformation file (JWC_TEMP.TXT): it fills a TJGdata line by line
// and carries from line to line what the file states once for the lines after it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "data/entity_kinds.h"
#include "data/tjg_data.h"

namespace tovrin {

// What one line leaves for the lines after it: the current attributes, text settings, polyline
// and dimension in progress. Never part of the drawing.
struct SelectionReaderState {
  // Whether the first of each setting is still to come (it also becomes the drawing's Cur* value).
  bool w_FlgLGrp = true, w_FlgLay = true, w_FlgCol = true, w_FlgLtp = true, w_FlgWid = true,
       w_FlgMjs = true;
  int32_t w_IPNo = 0;
  int32_t w_LGrp = 0, w_Lay = 0;
  int32_t w_Col = 1;
  int32_t w_Ltp = 1;
  int32_t w_Wid = 0;
  int32_t w_Mjs = 1;
  double w_MjsW = 2, w_MjsH = 2, w_MjsD = 0;
  int32_t w_MjsC = 1;
  int32_t w_Mbs = 0;
  std::u16string w_Font = u"<ＭＳ ゴシック>";
  int32_t w_Attr = 0;
  int32_t w_CrvNo = 0;
  bool w_CrvFl = false;
  bool w_DimFl = false;
  int32_t w_PtCol = 1;
  int32_t w_SlCol = 0;
  // The dimension line read last, waiting for its text.
  TJwwEntLine EntSunLine{.att = {.Col = 1, .Ltp = 1}, .x2 = 1};
};

class SelectionReader {
 public:
  explicit SelectionReader(TJGdata& drawing) : Drawing(drawing) {}

  // Reads the whole file in chunks, decoding line by line, so that a huge selection is never held
  // whole in memory. A file that is missing or cannot be opened leaves the drawing as it is; the
  // status says why. A read that stops part-way (a read error, memory exhausted, more than
  // EntityLimit entities) keeps what was read and says why it stopped.
  ReadStatus ReadFile(const std::filesystem::path& fn);
  // Reads a file already in memory, as ReadFile does after loading it.
  ReadStatus ReadBytes(std::string_view bytes);
  // Applies one decoded line; false when the drawing could not take it (see ReadFile).
  bool ReadLine(std::u16string_view line);

  // Reading stops at this many entities; tests lower it.
  int32_t EntityLimit = TJGdata::kMaxEntities;
  // Thrown inside the reader when EntityLimit is reached; never leaves ReadFile/ReadBytes/ReadLine.
  struct EntityLimitReached {};

  // For the line forms (data/reader_forms.cpp): appends a record of kind K stamped with the
  // current attributes.
  template <EntKind K>
  KindRecord<K>& Append() {
    if (Drawing.EntNo.Count() >= EntityLimit) throw EntityLimitReached{};
    KindRecord<K>& rec = AppendRecord<K>(Drawing);
    StampAttributes(rec.att);
    return rec;
  }
  // Copies the current attributes into `at`.
  void StampAttributes(TJwwEntAttr& at) const {
    at.IPNo = State.w_IPNo;
    at.LGrp = State.w_LGrp;
    at.Lay = State.w_Lay;
    at.Col = State.w_Col;
    at.Ltp = State.w_Ltp;
    at.Wid = State.w_Wid;
    at.Attr = State.w_Attr;
  }

  TJGdata& Drawing;
  SelectionReaderState State;
};

}  // namespace tovrin
