#include "data/jww/jww_header.h"

#include <string>

namespace tovrin::jww {

namespace {

int32_t Int(ArchiveCursor& c) { return c.I32(); }

void Skip32(ArchiveCursor& c, size_t n) { c.Skip(4 * n); }
void Skip64(ArchiveCursor& c, size_t n) { c.Skip(8 * n); }

void ReadLayerGroups(ArchiveCursor& c, JwwHeader& h) {
  h.WriteGroup = Int(c);
  for (JwwLayerGroup& g : h.Groups) {
    g.State = Int(c);
    g.WriteLayer = Int(c);
    g.Scale = c.F64();
    g.Protect = Int(c);
    for (size_t k = 0; k < 16; ++k) {
      g.LayerState[k] = Int(c);
      g.LayerProtect[k] = Int(c);
    }
  }
}

// From the dimension settings to the scale marks: nothing this program uses.
void SkipSettings(ArchiveCursor& c) {
  Skip32(c, 14);  // unused
  Skip32(c, 5);   // dimension settings
  Skip32(c, 1);   // unused
  Skip32(c, 1);   // widest line
  Skip64(c, 3);   // print origin and magnification
  Skip32(c, 2);   // print rotation, scale-mark mode
  Skip64(c, 5);   // scale marks: least spacing, spacing, origin
}

void ReadNames(ArchiveCursor& c, JwwHeader& h) {
  for (JwwLayerGroup& g : h.Groups) {
    for (std::u16string& name : g.LayerNames) name = c.String();
  }
  for (JwwLayerGroup& g : h.Groups) g.Name = c.String();
}

// Shadow and sky-figure conditions, the 2.5D unit, the saved views, the mark jumps and the text
// drawing state.
void SkipViews(ArchiveCursor& c, uint32_t version) {
  Skip64(c, 2);
  Skip32(c, 1);
  Skip64(c, 1);                        // shadows
  if (version >= 300) Skip64(c, 2);    // sky figure (Ver.3.00)
  Skip32(c, 1);   // 2.5D unit
  Skip64(c, 6);   // the view when saved, the remembered range
  if (version >= 300) {
    for (int n = 0; n < 8; ++n) {
      Skip64(c, 3);
      Skip32(c, 1);
    }
    Skip64(c, 3);
    Skip32(c, 1);
    Skip64(c, 3);
    Skip32(c, 1);  // text drawing state
  } else {
    Skip64(c, 3 * 4);
  }
}

// Parallel-line spacings, pen colours and widths, line-type patterns and the print flags.
void SkipPens(ArchiveCursor& c) {
  Skip64(c, 10 + 1);
  Skip32(c, 2 * 10);            // screen colours and widths
  for (int n = 0; n < 10; ++n) {  // printer colours, widths, point radii
    Skip32(c, 2);
    Skip64(c, 1);
  }
  Skip32(c, 4 * 8);   // line types 2..9
  Skip32(c, 5 * 5);   // random lines
  Skip32(c, 4 * 4);   // double-length line types
  Skip32(c, 11);      // point drawing, drawing order and print flags
}

// The 2.5D eye points and the last lengths given (Ver.2.23 and 2.25), the solid colour (2.30).
void SkipLastValues(ArchiveCursor& c) {
  Skip32(c, 1);   // drawing time
  Skip32(c, 1 + 3);
  Skip64(c, 5);   // eye points
  Skip64(c, 4);   // last lengths
  Skip32(c, 2);   // solid colour
}

void ReadSxfTables(ArchiveCursor& c, JwwHeader& h) {
  Skip32(c, 2 * 257);  // extended colours on screen
  for (int n = 0; n <= 256; ++n) {
    c.String();  // colour name
    Skip32(c, 2);
    Skip64(c, 1);
  }
  Skip32(c, 4 * 33);  // line-type patterns
  for (JwwSxfLineType& t : h.SxfLineTypes) {
    t.Name = c.String();
    t.Segments = Int(c);
    for (double& p : t.Pitch) p = c.F64();
  }
}

void ReadTextSizes(ArchiveCursor& c, JwwHeader& h) {
  for (size_t i = 1; i <= 10; ++i) {
    JwwTextSize& t = h.TextSizes[i];
    t.W = c.F64();
    t.H = c.F64();
    t.D = c.F64();
    t.C = Int(c);
  }
  Skip64(c, 3);   // the write text's size and spacing
  Skip32(c, 2);   // its colour and size number
  Skip64(c, 2);   // text arrangement
  Skip32(c, 1);
  Skip64(c, 6);   // base-point offsets
}

}  // namespace

std::u16string VersionText(uint32_t version) {
  const std::string minor = std::to_string(version % 100);
  const std::string text = std::to_string(version / 100) + '.' + (minor.size() < 2 ? "0" : "") + minor;
  return std::u16string(text.begin(), text.end());
}

void ReadJwwHeader(ArchiveCursor& c, JwwHeader& h) {
  h.Version = c.U32();
  if (h.Version < kOldestVersion) c.Fail(u"未対応の版 " + VersionText(h.Version));
  h.Memo = c.String();
  h.PaperSize = Int(c);
  ReadLayerGroups(c, h);
  SkipSettings(c);
  ReadNames(c, h);
  SkipViews(c, h.Version);
  SkipPens(c);
  SkipLastValues(c);
  if (h.Version >= 420) ReadSxfTables(c, h);
  ReadTextSizes(c, h);
}

}  // namespace tovrin::jww
