// One drawing as read from the external-transformation file. Filled once by the reader,
// read-only afterwards: drawing, marking, picking, extents and the tally take a const TJGdata&.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/entities.h"
#include "data/entity_array.h"

namespace tovrin {

// Why a read did not give the whole file.
enum class ReadFailure {
  kNone,
  kMissing,   // no such file (or folder on its path)
  kFolder,    // the name is a folder
  kNotAFile,  // a device, a pipe, ...
  kOpen,      // the file is there but does not open (no permission, locked, ...)
  kCutShort,  // reading stopped part-way on an error of the system
  kNoMemory,  // memory ran out part-way
  kTooMany,   // more than EntityLimit entities
};

// What a caller needs to know about a read: the command line and the window both say why a file
// could not be read or was read only in part, never showing it as a clean drawing.
struct ReadStatus {
  bool ok = true;
  std::string error;  // the reason in words (the C library's for the system's errors)
  ReadFailure failure = ReadFailure::kNone;
  // The system's own error code where it gave one (the Win32 code on Windows, errno elsewhere),
  // so that an edge can say it in the system's words; 0 when there is none.
  int osError = 0;
};

// Whether `fn` is a file that opens for reading, without reading it; when not, why, as
// TJGdata::OpenTempFile would say.
ReadStatus CheckReadable(const std::filesystem::path& fn);

class TJGdata {
 public:
  TJGdata() { DataInit(); }

  // Brings every field to its default: arrays emptied, tables sized, counts 0.
  void DataInit();
  // Releases every array; counts stay as they are.
  void DataFree();

  // Reads the whole file (decoding, then one ReadTempLine per line). A file that is missing or
  // cannot be opened leaves the defaults; the status says why for callers that report it. A read
  // that stops part-way (a read error, memory exhausted, more than EntityLimit entities) keeps
  // what was read and says why it stopped.
  ReadStatus OpenTempFile(const std::filesystem::path& fn);
  // Reads a file already in memory, as OpenTempFile does after loading it.
  ReadStatus ReadTempBytes(std::string_view bytes);
  // Applies one decoded line; false when the drawing could not take it (see OpenTempFile).
  bool ReadTempLine(std::u16string_view line);

  // Counts are 32-bit: a drawing holds at most this many entities, far beyond any selection the
  // host writes. Reading stops there and says so rather than wrap a count.
  static constexpr int32_t kMaxEntities = std::numeric_limits<int32_t>::max() - 1000;
  int32_t EntityLimit = kMaxEntities;  // tests lower it
  // Thrown inside the reader when EntityLimit is reached; never leaves OpenTempFile/ReadTemp*.
  struct EntityLimitReached {};

  void SetEntNo(int32_t yn, int32_t no);
  void SetEntAttr(TJwwEntAttr& at) const;

  // Sets the length of `arr` to count + 999.
  template <class T>
  static void GrowBy1000(EntityArray<T>& arr, int32_t count) {
    arr.resize(static_cast<size_t>(count) + 999);
  }

  // Appends one record of kind `kind` to `arr` (count `n`), growing in steps of 1000, stamps the
  // reader's current attributes on it and returns it for the kind-specific fields.
  template <class T>
  T& AppendEntity(int32_t kind, EntityArray<T>& arr, int32_t& n) {
    // Room first, counts after: a failed allocation leaves every count matching its array.
    if (n % 1000 == 0) GrowBy1000(arr, n + 1);
    SetEntNo(kind, n);
    ++n;
    T& rec = arr[static_cast<size_t>(n) - 1];
    SetEntAttr(rec.att);
    return rec;
  }

  // ---- reader state, carried from line to line ----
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
  std::u16string w_Font;
  int32_t w_Attr = 0;
  int32_t w_CrvNo = 0;
  bool w_CrvFl = false;
  bool w_DimFl = false;
  int32_t w_PtCol = 1;
  int32_t w_SlCol = 0;

  // ---- file-level settings ----
  bool MojiCode = false;
  double Jikukaku = 0;
  std::u16string ZumenFile;
  std::array<double, 16> LGrpScale{};
  double ZumenXsize = 1189, ZumenYsize = 841;
  std::array<TMojisyu, 11> Mojisyu{};  // index 1..10; 0 unused
  std::array<int32_t, 356> RGB{};
  int32_t RGBN = 0;  // how many values the "hrgb" line gave
  bool Zusun = false;
  double AreaX1 = 0, AreaY1 = 0, AreaX2 = 0, AreaY2 = 0;
  int32_t CurLGrp = 0, CurLay = 0, CurCol = 1, CurLtp = 1, CurWid = 0, CurMjs = 1;
  double CurMjsW = 2, CurMjsH = 2, CurMjsD = 0;
  int32_t CurMjsC = 1;
  std::u16string CurFont;
  std::vector<TJwwIndPoint> IPoints;  // 100 entries, 1..99 used
  int32_t IPointN = 0;
  bool WidF = false;
  std::vector<int32_t> LGrpStat;
  std::vector<std::u16string> LGrpName;
  std::vector<int32_t> LayStat;  // index LGrp*16 + Lay
  std::vector<std::u16string> LayName;

  // ---- entities ----
  int32_t EntN = 0;
  EntityArray<TJwwEntNo> EntNo;
  int32_t EntLineN = 0;
  EntityArray<TJwwEntLine> EntLine;
  TJwwEntLine EntSunLine;  // the dimension line read last, waiting for its text
  int32_t EntCircN = 0;
  EntityArray<TJwwEntCircle> EntCirc;
  int32_t EntArcN = 0;
  EntityArray<TJwwEntArc> EntArc;
  int32_t EntTextN = 0;
  EntityArray<TJwwEntText> EntText;
  int32_t EntPntN = 0;
  EntityArray<TJwwEntPnt> EntPnt;
  int32_t EntMarkN = 0;
  EntityArray<TJwwEntMark> EntMark;
  int32_t EntDimN = 0;
  EntityArray<TJwwEntDim> EntDim;
  int32_t EntBlkN = 0;
  EntityArray<TJwwEntBlk> EntBlk;
  int32_t EntSld2N = 0;
  EntityArray<TJwwEntSld2> EntSld2;
  int32_t EntSld3N = 0;
  EntityArray<TJwwEntSld3> EntSld3;
  int32_t EntSld4N = 0;
  EntityArray<TJwwEntSld4> EntSld4;
  int32_t EntSldCN = 0;
  EntityArray<TJwwEntSldC> EntSldC;
  int32_t EntSldEN = 0;
  EntityArray<TJwwEntSldC> EntSldE;
  int32_t EntSldON = 0;
  EntityArray<TJwwEntSldD> EntSldO;
  int32_t EntSldGN = 0;
  EntityArray<TJwwEntSldD> EntSldG;

  int32_t aCol = 0;  // colour of the square that marks a picked element

  // Layer-group scale that turns an entity's stored coordinates into view coordinates.
  double ScaleOf(const TJwwEntAttr& att) const { return Zusun ? 1.0 : LGrpScale[att.LGrp & 15]; }
};

}  // namespace tovrin
