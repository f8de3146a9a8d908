/*
 * Turns a parsed .jww archive into the program's drawing data. The reader fills a temporary
 * JwwDrawing, whose records and block definitions are moved into the target before the header's
 * layers, text sizes and paper are applied. This happens even when reading stopped early, so the
 * caller keeps what was read and learns of the stop from the status.
 */
#include "data/jww/jww_drawing_file.h"

#include <utility>

#include "data/jww/jww_reader.h"
#include "util/numeric.h"
#include "util/text.h"

namespace tovrin::jww {

namespace {

// Width and height of the sheet sizes Jw_cad numbers (A0..A4, 2A..5A); other numbers keep the
// defaults.
void SetPaper(TJGdata& jg, int32_t paper) {
  static constexpr double kA[5][2] = {{1189, 841}, {841, 594}, {594, 420}, {420, 297}, {297, 210}};
  static constexpr double kMultiA[4][2] = {{1682, 1189}, {2378, 1682}, {3364, 2378}, {4756, 3364}};
  if (paper >= 0 && paper <= 4) {
    jg.ZumenXsize = kA[paper][0], jg.ZumenYsize = kA[paper][1];
  } else if (paper >= 8 && paper <= 11) {
    jg.ZumenXsize = kMultiA[paper - 8][0], jg.ZumenYsize = kMultiA[paper - 8][1];
  }
}

void SetLayers(TJGdata& jg, const JwwHeader& h) {
  for (size_t g = 0; g < 16; ++g) {
    const JwwLayerGroup& lg = h.Groups[g];
    jg.LGrpScale[g] = lg.Scale;
    jg.LGrpStat[g] = lg.State;
    jg.LGrpName[g] = lg.Name;
    for (size_t l = 0; l < 16; ++l) {
      // Layers of all groups share one flat array, 16 to a group: group 2, layer 3 is entry 35.
      jg.LayStat[g * 16 + l] = lg.LayerState[l];
      jg.LayName[g * 16 + l] = lg.LayerNames[l];
    }
  }
  // An out-of-range group falls back to 0 here, before it is used as an index on the next line.
  jg.CurLGrp = h.WriteGroup >= 0 && h.WriteGroup < 16 ? h.WriteGroup : 0;
  const int32_t lay = h.Groups[static_cast<size_t>(jg.CurLGrp)].WriteLayer;
  jg.CurLay = lay >= 0 && lay < 16 ? lay : 0;
  for (size_t i = 1; i <= 10; ++i) {
    const JwwTextSize& t = h.TextSizes[i];
    jg.Mojisyu[i] = TMojisyu{t.W, t.H, t.D, t.C};
  }
}

}  // namespace

ReadStatus ReadDrawingInto(TJGdata& jg, std::string_view bytes, const std::filesystem::path& file) {
  ArchiveCursor c(bytes);
  return ReadDrawingInto(jg, c, file);
}

ReadStatus ReadDrawingInto(TJGdata& jg, ArchiveCursor& c, const std::filesystem::path& file) {
  JwwDrawing d;
  ReadJwwDrawing(c, d);
  // Assigns only the record lists of the base part; the other members of jg stay as they were.
  static_cast<TJwwRecords&>(jg) = std::move(d.Top);
  jg.BlockDefs = std::move(d.Defs);
  jg.Zusun = false;
  SetLayers(jg, d.Header);
  SetPaper(jg, d.Header.PaperSize);
  // With no path, as for bytes in memory, jg keeps its earlier ZumenFile, while info.FileName
  // becomes empty.
  if (!file.empty()) jg.ZumenFile = PathText(file);
  TJwwInfo info;
  info.FileName = file.empty() ? std::u16string() : PathText(file.filename());
  info.Version = d.Header.Version;
  info.SxfLineTypes = d.Header.SxfLineTypes;
  info.Images = d.Images;
  info.SettingTexts = d.SettingTexts;
  jg.Jww = std::move(info);
  if (d.Complete) return ReadStatus{};
  // Stopped inside the header: nothing of the drawing could be read.
  const bool nothing = !d.HeaderRead;
  return ReadStatus{false, ToUtf8(d.Reason), nothing ? ReadFailure::kBadDrawing : ReadFailure::kCutShort, 0};
}

}  // namespace tovrin::jww
