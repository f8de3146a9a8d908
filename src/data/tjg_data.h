// One drawing as read from the external-transformation file: its records, file-level settings
// and layer tables, nothing of the reader's own.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/entities.h"
#include "data/jww/jww_info.h"
#include "data/records.h"

namespace tovrin {

// Why a read did not give the whole file.
enum class ReadFailure {
  kNone,
  kMissing,   // no such file (or folder on its path)
  kFolder,    // the name is a folder
  kNotAFile,  // a device, a pipe, ...
  kOpen,      // the file is there but does not open (no permission, locked, ...)
  kCutShort,  // reading stopped part-way: an error of the system, or a drawing (.jww) that could not
              // be read on (an unknown entity class, its bytes cut short, a definition looping back)
  kBadDrawing,  // a drawing (.jww) of which nothing could be read (an unknown version, a broken header)
  kNoMemory,  // memory ran out part-way
  kTooMany,   // more entities than the reader takes (kMaxEntities at most)
  kEndsMidLine,    // the last line was cut off before its end (what was read stands)
  kNotASelection,  // read to its end, but nothing in it is a line the host writes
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
  // Lines that are not blank and that no line form takes (the "hq" line aside, which carries
  // nothing): they are skipped, as a damaged line always was, and counted so that no output
  // shows a clean drawing where lines went unread. The rest of an over-long line counts as one.
  int64_t skippedLines = 0;
  int64_t firstSkippedLine = 0;  // the first one's line number, from 1; 0 when none
  int64_t lines = 0;             // lines read, blank ones included
};

// Whether `fn` is a file that opens for reading, without reading it; when not, why, as
// TJGdata::OpenTempFile would say.
ReadStatus CheckReadable(const std::filesystem::path& fn);

// The drawing as its reader filled it; read-only afterwards: drawing, marking, picking, extents
// and the tally take a const TJGdata&. The top level's records are its TJwwRecords base.
class TJGdata : public TJwwRecords {
 public:
  // Reads a Jw_cad drawing (.jww, told by its first bytes "JwwData.", whatever its name) through
  // the drawing reader (data/jww/), and any other file as a selection through a SelectionReader
  // of its own (data/selection_reader.h): the file is decoded in chunks and its lines applied in
  // file order. A file that is missing or
  // cannot be opened leaves the defaults; the status says why for callers that report it. A read
  // that stops part-way (a read error, memory exhausted, more than kMaxEntities entities) keeps
  // what was read and says why it stopped.
  ReadStatus OpenTempFile(const std::filesystem::path& fn);
  // Reads a drawing or a selection already in memory, as OpenTempFile does after loading it.
  ReadStatus ReadTempBytes(std::string_view bytes);

  // Counts are 32-bit: a drawing holds at most this many entities, far beyond any selection the
  // host writes. Reading stops there and says so rather than wrap a count.
  static constexpr int32_t kMaxEntities = std::numeric_limits<int32_t>::max() - 1000;

  // ---- file-level settings ----
  bool MojiCode = false;
  double Jikukaku = 0;
  std::u16string ZumenFile;
  std::array<double, 16> LGrpScale{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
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
  std::vector<TJwwIndPoint> IPoints = std::vector<TJwwIndPoint>(100);  // 1..99 used
  int32_t IPointN = 0;
  bool WidF = false;
  std::vector<int32_t> LGrpStat = std::vector<int32_t>(16);
  std::vector<std::u16string> LGrpName = std::vector<std::u16string>(16);
  std::vector<int32_t> LayStat = std::vector<int32_t>(256);  // index LGrp*16 + Lay
  std::vector<std::u16string> LayName = std::vector<std::u16string>(256);

  // ---- block definitions (a saved drawing's; a selection has none) ----
  std::vector<TBlockDef> BlockDefs;
  // What a drawing read from a .jww keeps of its file; empty for a selection.
  std::optional<TJwwInfo> Jww;

  // Layer-group scale that turns an entity's stored coordinates into view coordinates.
  double ScaleOf(const TJwwEntAttr& att) const { return Zusun ? 1.0 : LGrpScale[att.LGrp & 15]; }
};

}  // namespace tovrin
