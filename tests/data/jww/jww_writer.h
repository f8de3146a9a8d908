// A test-only writer of Jw_cad drawings (.jww), laid out as the format document and MFC's CArchive
// lay them out, for fixtures that the samples do not cover: SXF user line types, dimensions,
// solids, nested and self-referencing blocks, each version's fields, cut and hostile files.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

namespace tovrin::testing {

class ArchiveWriter {
 public:
  std::string bytes;

  void U8(uint8_t v) { bytes.push_back(static_cast<char>(v)); }
  void U16(uint16_t v) {
    U8(static_cast<uint8_t>(v));
    U8(static_cast<uint8_t>(v >> 8));
  }
  void U32(uint32_t v) {
    U16(static_cast<uint16_t>(v));
    U16(static_cast<uint16_t>(v >> 16));
  }
  void U64(uint64_t v) {
    U32(static_cast<uint32_t>(v));
    U32(static_cast<uint32_t>(v >> 32));
  }
  void F64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    U64(bits);
  }
  void Raw(std::string_view s) { bytes.append(s); }

  // A CString's length prefix as CArchive writes it.
  void Length(uint64_t n) {
    if (n < 0xFF) return U8(static_cast<uint8_t>(n));
    U8(0xFF);
    if (n < 0xFFFE) return U16(static_cast<uint16_t>(n));
    U16(0xFFFF);
    if (n < 0xFFFFFFFF) return U32(static_cast<uint32_t>(n));
    U32(0xFFFFFFFF);
    U64(n);
  }
  // A single-byte string (code page 932 bytes as given).
  void Ansi(std::string_view s) {
    Length(s.size());
    Raw(s);
  }
  // A UTF-16 string, marked as MFC marks one.
  void Wide(std::u16string_view s) {
    U8(0xFF);
    U16(0xFFFE);
    Length(s.size());
    for (char16_t ch : s) U16(ch);
  }
  // A list's element count as CObList::Serialize writes it.
  void Count(uint64_t n) {
    if (n < 0xFFFF) return U16(static_cast<uint16_t>(n));
    U16(0xFFFF);
    if (n < 0xFFFFFFFF) return U32(static_cast<uint32_t>(n));
    U32(0xFFFFFFFF);
    U64(n);
  }
  // The tag of an object of class `cls`: the class in full the first time, its index after; both
  // the class and the object take the next running index.
  void ObjectTag(const std::string& cls, uint16_t schema) {
    const auto it = classIndex_.find(cls);
    if (it == classIndex_.end()) {
      U16(0xFFFF);
      U16(schema);
      U16(static_cast<uint16_t>(cls.size()));
      Raw(cls);
      classIndex_[cls] = next_++;
    } else if (it->second < 0x7FFF) {
      U16(static_cast<uint16_t>(0x8000 | it->second));
    } else {
      U16(0x7FFF);
      U32(0x80000000u | it->second);
    }
    ++next_;
  }

 private:
  std::map<std::string, uint32_t> classIndex_;
  uint32_t next_ = 1;
};

// The CData members every entity starts with.
struct JwwAtt {
  uint32_t curve = 0;
  uint8_t style = 1;  // line type (a text's base point, a point's mark flag, a solid's form)
  uint16_t color = 1;
  uint16_t width = 1;
  uint16_t layer = 0;
  uint16_t group = 0;
  uint16_t flag = 0;
};

struct JwwHeaderValues {
  uint32_t version = 700;
  std::array<double, 16> scales = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  std::array<uint32_t, 16> groupStates = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
  std::array<std::array<uint32_t, 16>, 16> layerStates{};  // 0 = hidden; filled with 2 by default
  uint32_t writeGroup = 0;
  std::u16string groupName0 = u"平面図";
  std::u16string layerName00 = u"通り芯";
  // The names of SXF line types 17..32 and their first pitch.
  std::array<std::u16string, 33> sxfNames{};
  std::array<double, 33> sxfPitch{};
  JwwHeaderValues() {
    for (auto& g : layerStates) g.fill(2);
  }
};

// Writes a drawing: the header, then the caller's entity list and definition list.
class JwwWriter : public ArchiveWriter {
 public:
  explicit JwwWriter(const JwwHeaderValues& h = {}) : h_(h) { Header(); }

  uint32_t Version() const { return h_.version; }
  uint16_t Schema() const { return static_cast<uint16_t>(h_.version); }

  // Strings as the version writes them: UTF-16 from 7.00, single bytes (ASCII here) before.
  void Str(std::u16string_view s) {
    if (h_.version >= 700) return Wide(s);
    std::string a;
    for (char16_t ch : s) a.push_back(ch < 0x80 ? static_cast<char>(ch) : '?');
    Ansi(a);
  }

  void Base(const JwwAtt& a) {
    U32(a.curve);
    U8(a.style);
    U16(a.color);
    if (h_.version >= 351) U16(a.width);
    U16(a.layer);
    U16(a.group);
    U16(a.flag);
  }

  void LineBody(const JwwAtt& a, double x1, double y1, double x2, double y2) {
    Base(a);
    F64(x1), F64(y1), F64(x2), F64(y2);
  }
  void Line(const JwwAtt& a, double x1, double y1, double x2, double y2) {
    ObjectTag("CDataSen", Schema());
    LineBody(a, x1, y1, x2, y2);
  }
  // Angles in radians, as the drawing stores them.
  void Arc(const JwwAtt& a, double cx, double cy, double r, double start, double sweep, double tilt, double flat,
           bool whole) {
    ObjectTag("CDataEnko", Schema());
    Base(a);
    F64(cx), F64(cy), F64(r), F64(start), F64(sweep), F64(tilt), F64(flat);
    U32(whole ? 1 : 0);
  }
  void PointBody(const JwwAtt& a, double x, double y, uint32_t code = 0, double angle = 0, double size = 1) {
    Base(a);
    F64(x), F64(y);
    U32(0);
    if (a.style == 100) {
      U32(code);
      F64(angle);
      F64(size);
    }
  }
  void Point(const JwwAtt& a, double x, double y, uint32_t code = 0, double angle = 0, double size = 1) {
    ObjectTag("CDataTen", Schema());
    PointBody(a, x, y, code, angle, size);
  }
  void TextBody(const JwwAtt& a, double x1, double y1, double x2, double y2, uint32_t kind, std::u16string_view font,
                std::u16string_view text) {
    Base(a);
    F64(x1), F64(y1), F64(x2), F64(y2);
    U32(kind);
    F64(3), F64(3.5), F64(0.5), F64(0);
    Str(font);
    Str(text);
  }
  void Text(const JwwAtt& a, double x1, double y1, double x2, double y2, uint32_t kind, std::u16string_view font,
            std::u16string_view text) {
    ObjectTag("CDataMoji", Schema());
    TextBody(a, x1, y1, x2, y2, kind, font, text);
  }
  void Dimension(const JwwAtt& a, const JwwAtt& lineAtt, double x1, double y1, double x2, double y2,
                 std::u16string_view value) {
    ObjectTag("CDataSunpou", Schema());
    Base(a);
    LineBody(lineAtt, x1, y1, x2, y2);
    TextBody(JwwAtt{}, x1, y1, x2, y1, 1, u"ＭＳ ゴシック", value);
    if (h_.version >= 420) {
      U16(0);
      LineBody(lineAtt, x1, y1 - 5, x1, y1);
      LineBody(lineAtt, x2, y2 - 5, x2, y2);
      JwwAtt mark = lineAtt;
      mark.style = 100;
      PointBody(mark, x1, y1, 3, 0, 1);
      PointBody(lineAtt, x2, y2);
      PointBody(lineAtt, x1, y1 - 5);
      PointBody(lineAtt, x2, y2 - 5);
    }
  }
  // Corners in the drawing's order: the first, the fourth, the second, the third.
  void Solid(const JwwAtt& a, const std::array<double, 8>& v, uint32_t colour = 0) {
    ObjectTag("CDataSolid", Schema());
    Base(a);
    for (double d : v) F64(d);
    if (a.color == 10) U32(colour);
  }
  void Reference(const JwwAtt& a, double x, double y, double sx, double sy, double rot, uint32_t number) {
    ObjectTag("CDataBlock", Schema());
    Base(a);
    F64(x), F64(y), F64(sx), F64(sy), F64(rot);
    U32(number);
  }
  // A definition's members; its entity list follows (Count, then the entities).
  void Definition(uint32_t number, std::u16string_view name) {
    ObjectTag("CDataList", Schema());
    Base(JwwAtt{});
    U32(number);
    U32(1);
    U32(0x5F000000);  // its time
    Str(name);
  }
  // What a 7.00 drawing writes after the definitions.
  void End() {
    if (h_.version >= 700) U32(0);
  }

 private:
  void Header();
  JwwHeaderValues h_;
};

inline void JwwWriter::Header() {
  const uint32_t v = h_.version;
  Raw("JwwData.");
  U32(v);
  Str(u"memo");
  U32(3);  // A3
  U32(h_.writeGroup);
  for (size_t g = 0; g < 16; ++g) {
    U32(h_.groupStates[g]);
    U32(0);
    F64(h_.scales[g]);
    U32(0);
    for (size_t l = 0; l < 16; ++l) {
      U32(h_.layerStates[g][l]);
      U32(0);
    }
  }
  for (int i = 0; i < 14 + 5 + 1 + 1; ++i) U32(0);
  F64(0), F64(0), F64(1);
  U32(0), U32(0);
  for (int i = 0; i < 5; ++i) F64(0);
  for (size_t g = 0; g < 16; ++g) {
    for (size_t l = 0; l < 16; ++l) Str(g == 0 && l == 0 ? h_.layerName00 : u"");
  }
  for (size_t g = 0; g < 16; ++g) Str(g == 0 ? h_.groupName0 : u"");
  F64(0), F64(0), U32(0), F64(0);
  if (v >= 300) F64(0), F64(0);
  U32(0);
  for (int i = 0; i < 6; ++i) F64(1);
  if (v >= 300) {
    for (int n = 0; n < 8; ++n) F64(1), F64(0), F64(0), U32(0);
    F64(0), F64(0), F64(0), U32(0), F64(0), F64(0), F64(0), U32(0);
  } else {
    for (int n = 0; n < 4; ++n) F64(1), F64(0), F64(0);
  }
  for (int i = 0; i < 11; ++i) F64(0);
  for (int i = 0; i < 10; ++i) U32(0), U32(1);
  for (int i = 0; i < 10; ++i) U32(0), U32(1), F64(0.3);
  for (int i = 0; i < 8 * 4 + 5 * 5 + 4 * 4 + 11; ++i) U32(1);
  U32(0);  // drawing time
  U32(0), U32(0), U32(0), U32(0);
  for (int i = 0; i < 5 + 4; ++i) F64(0);
  U32(0), U32(0);
  if (v >= 420) {
    for (int n = 0; n <= 256; ++n) U32(0), U32(1);
    for (int n = 0; n <= 256; ++n) {
      Str(u"");
      U32(0), U32(1), F64(0.3);
    }
    for (int n = 0; n <= 32; ++n) U32(0), U32(0), U32(0), U32(0);
    for (size_t n = 0; n <= 32; ++n) {
      Str(h_.sxfNames[n]);
      U32(h_.sxfNames[n].empty() ? 0 : 2);
      for (int j = 1; j <= 10; ++j) F64(j == 1 ? h_.sxfPitch[n] : 0);
    }
  }
  for (int i = 1; i <= 10; ++i) F64(i), F64(i + 0.5), F64(0.25), U32(static_cast<uint32_t>(i % 9 + 1));
  F64(3), F64(3), F64(0), U32(1), U32(3);
  F64(0), F64(0), U32(0);
  for (int i = 0; i < 6; ++i) F64(0);
}

}  // namespace tovrin::testing
