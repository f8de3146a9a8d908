// A saved drawing whose block definitions hold SXF user line types, with a nested and a
// self-referencing definition, and a selection of it whose BL lines name those definitions: the
// fixture of looking inside blocks end to end.
#pragma once

#include <cmath>
#include <filesystem>
#include <string>

#include "../../test_files.h"
#include "jww_writer.h"

namespace tovrin::testing {

// Definitions (numbers 1 and 2):
//   窓   a segment of type 17 (0,0)-(10,0) and a circle of type 20 at (0,0), radius 5;
//   扉   窓 at (0, 100) scaled 2, and a segment of type 32 (0,0)-(20,0).
// Top level: 扉 at (1000, 0) turned a quarter; 窓 at (0, 500) and (50, 500); a plain segment.
// Layer group 0, scale 1. (A definition that references itself is no drawing Jw_cad saves: the
// reader reads it as a drawing cut short.)
inline std::string BlocksDrawingBytes() {
  JwwWriter w;
  auto att = [](uint8_t style) {
    JwwAtt a;
    a.style = style;
    return a;
  };
  w.Count(4);
  w.Reference(att(1), 1000, 0, 1, 1, std::acos(0.0), 2);
  w.Reference(att(1), 0, 500, 1, 1, 0, 1);
  w.Reference(att(1), 50, 500, 1, 1, 0, 1);
  w.Line(att(1), 0, -50, 100, -50);
  w.Count(2);
  w.Definition(1, u"窓");
  w.Count(2);
  w.Line(att(47), 0, 0, 10, 0);
  w.Arc(att(50), 0, 0, 5, 0, 2 * std::acos(-1.0), 0, 1, true);
  w.Definition(2, u"扉");
  w.Count(2);
  w.Reference(att(1), 0, 100, 2, 2, 0, 1);
  w.Line(att(62), 0, 0, 20, 0);
  w.End();
  return w.bytes;
}

// The selection as Jw_cad hands it for a selection of the top level's 扉 and 窓 references, one
// more 窓 where the drawing has none (moved since the save) and a block the drawing lacks.
inline std::string BlocksSelectionText(const std::filesystem::path& drawing) {
  const std::u8string p = drawing.u8string();
  return "hq\nfile=" + std::string(p.begin(), p.end()) +
         "\nlg0\nly0\nlc1\nlt1\nBL 1000 0 \"扉\nBL 0 500 \"窓\nBL 50 500 \"窓\nBL 7 7 \"窓\nBL 1 1 \"無い\n";
}

// Writes 平面図.jww and its JWC_TEMP.TXT (UTF-8 with a byte-order mark) into `dir`.
inline void WriteBlocksFixture(const std::filesystem::path& dir) {
  Spit(dir / u8"平面図.jww", BlocksDrawingBytes());
  Spit(dir / "JWC_TEMP.TXT", "\xEF\xBB\xBF" + BlocksSelectionText(dir / u8"平面図.jww"));
}

}  // namespace tovrin::testing
