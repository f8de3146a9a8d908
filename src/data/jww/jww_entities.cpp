#include "data/jww/jww_entities.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <string_view>
#include <utility>

#include "data/entity_kinds.h"

namespace tovrin::jww {

namespace {

constexpr double kDegPerRad = 180.0 / std::numbers::pi;

// The smallest object a list can hold: its tag and the CData members.
constexpr size_t kMinObjectSize = 2 + 13;

// Jw_cad's point style of a point that carries a mark (arrow, point marker).
constexpr uint8_t kMarkStyle = 100;
// Colour number of a solid painted in its own colour.
constexpr uint16_t kOwnColour = 10;
// Solid styles of the round forms, and the attribute bits of texts.
constexpr uint8_t kRoundSolid = 101, kRingSolid1 = 105, kRingSolid2 = 106, kArcOutlineSolid = 111;
constexpr uint16_t kVerticalText = 0x0020;
constexpr uint32_t kItalicAdd = 10000, kBoldAdd = 20000;

std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

bool Coincide(double xa, double ya, double xb, double yb) {
  return std::fabs(xa - xb) <= 1e-12 && std::fabs(ya - yb) <= 1e-12;
}

template <EntKind K>
KindRecord<K>& Append(TJwwRecords& into, const TJwwEntAttr& att) {
  KindRecord<K>& r = AppendRecord<K>(into);
  r.att = att;
  return r;
}

struct Pt {
  double x = 0, y = 0;
};

// A polygonal solid of corners p1..p4, with coinciding corners dropped as the selection drops them.
void AppendPolygonSolid(TJwwRecords& into, const TJwwEntAttr& att, int32_t colour, Pt p1, Pt p2, Pt p3, Pt p4) {
  auto same = [](Pt a, Pt b) { return Coincide(a.x, a.y, b.x, b.y); };
  auto two = [&](Pt a, Pt b) {
    auto& r = Append<kEntSld2>(into, att);
    r.Color = colour;
    r.x1 = a.x, r.y1 = a.y, r.x2 = b.x, r.y2 = b.y;
  };
  auto three = [&](Pt a, Pt b, Pt d) {
    auto& r = Append<kEntSld3>(into, att);
    r.Color = colour;
    r.x1 = a.x, r.y1 = a.y, r.x2 = b.x, r.y2 = b.y, r.x3 = d.x, r.y3 = d.y;
  };
  if (same(p1, p2) && same(p1, p3)) return two(p1, p4);
  if (same(p2, p3) && same(p2, p4)) return two(p1, p2);
  if (same(p1, p2) && same(p3, p4)) return two(p1, p3);
  if (same(p4, p1) || same(p4, p2) || same(p4, p3)) return three(p1, p2, p3);
  if (same(p3, p1) || same(p3, p2)) return three(p1, p2, p4);
  if (same(p2, p1)) return three(p1, p3, p4);
  auto& r = Append<kEntSld4>(into, att);
  r.Color = colour;
  r.x1 = p1.x, r.y1 = p1.y, r.x2 = p2.x, r.y2 = p2.y, r.x3 = p3.x, r.y3 = p3.y, r.x4 = p4.x, r.y4 = p4.y;
}

}  // namespace

EntityReader::Base EntityReader::ReadBase() {
  using C = ArchiveCursor;
  const bool width = h_.Version >= 351;
  const char* q = c_.Take(width ? 15 : 13);
  Base b;
  b.group = C::Get<uint32_t>(q);
  b.style = C::Get<uint8_t>(q);
  b.color = C::Get<uint16_t>(q);
  if (width) b.width = C::Get<uint16_t>(q);
  b.layer = C::Get<uint16_t>(q);
  b.group16 = C::Get<uint16_t>(q);
  b.flag = C::Get<uint16_t>(q);
  return b;
}

TJwwEntAttr EntityReader::AttrOf(const Base& b) const {
  TJwwEntAttr a;
  a.LGrp = b.group16 < 16 ? b.group16 : 0;
  a.Lay = b.layer < 16 ? b.layer : 0;
  a.Col = b.color;
  a.Ltp = b.style;
  a.Wid = b.width;
  return a;
}

double EntityReader::ScaleOf(const Base& b) const { return h_.Groups[b.group16 < 16 ? b.group16 : 0].Scale; }

void EntityReader::ReadEntityList(TJwwRecords& into, int32_t owner) {
  owner_ = owner;
  const uint64_t n = c_.Count(kMinObjectSize);
  for (uint64_t i = 0; i < n; ++i) {
    const int32_t cls = tags_.ReadObjectClass(c_);
    if (cls < 0) continue;
    if (into.EntNo.size() >= static_cast<size_t>(std::numeric_limits<int32_t>::max() - 1000)) {
      c_.Fail(u"図形が多すぎます");
    }
    const size_t before = into.EntNo.size();
    ReadEntity(cls, into);
    if (into.EntNo.size() != before) CountRecordMemory(into);
  }
}

// A list takes its records a block at a time, so a drawing of many definitions holding a record or
// two each asks for far more memory than its bytes: the reading stops before that passes the budget.
void EntityReader::CountRecordMemory(const TJwwRecords& into) {
  constexpr size_t kBlock = EntityArray<TJwwEntNo>::kBlockSize;
  const TJwwEntNo& no = into.EntNo[into.EntNo.size() - 1];
  if (into.EntNo.size() % kBlock == 1) reserved_ += kBlock * sizeof(TJwwEntNo);
  if (no.no % static_cast<int32_t>(kBlock) == 0) {
    VisitKind(into, no.yn, [&](const auto&, const auto& list) { reserved_ += kBlock * sizeof(list[0]); });
  }
  if (reserved_ > budget_) c_.Fail(u"メモリが足りません: ブロック定義が多すぎます");
}

EntityReader::EntityClass EntityReader::ClassOf(int32_t cls) {
  const size_t k = static_cast<size_t>(cls);
  if (k < classes_.size()) return classes_[k];
  static constexpr std::pair<std::string_view, EntityClass> kNames[] = {
      {"CDataSen", EntityClass::kLine},       {"CDataEnko", EntityClass::kArc},
      {"CDataTen", EntityClass::kPoint},      {"CDataMoji", EntityClass::kText},
      {"CDataSunpou", EntityClass::kDimension}, {"CDataSolid", EntityClass::kSolid},
      {"CDataBlock", EntityClass::kReference}, {"CDataList", EntityClass::kDefinition},
  };
  while (classes_.size() <= k) {
    const std::string& name = tags_.ClassName(static_cast<int32_t>(classes_.size()));
    EntityClass found = EntityClass::kOther;
    for (const auto& [n, c] : kNames) {
      if (name == n) found = c;
    }
    classes_.push_back(found);
  }
  return classes_[k];
}

void EntityReader::ReadEntity(int32_t cls, TJwwRecords& into) {
  switch (ClassOf(cls)) {
    case EntityClass::kLine: return ReadLine(into);
    case EntityClass::kArc: return ReadArc(into);
    case EntityClass::kPoint: return ReadPoint(into);
    case EntityClass::kText: return ReadText(into);
    case EntityClass::kDimension: return ReadDimension(into);
    case EntityClass::kSolid: return ReadSolid(into);
    case EntityClass::kReference: return ReadReference(into);
    case EntityClass::kDefinition: c_.Fail(u"ブロック定義が図形の並びの中にあります");
    case EntityClass::kOther: break;
  }
  c_.Fail(u"未対応の図形クラス " + Ascii(tags_.ClassName(cls)));
}

TJwwEntLine EntityReader::LineBody(const Base& b) {
  TJwwEntLine e;
  e.att = AttrOf(b);
  const double s = ScaleOf(b);
  const char* q = c_.Take(32);
  e.x1 = ArchiveCursor::Get<double>(q) * s;
  e.y1 = ArchiveCursor::Get<double>(q) * s;
  e.x2 = ArchiveCursor::Get<double>(q) * s;
  e.y2 = ArchiveCursor::Get<double>(q) * s;
  return e;
}

void EntityReader::ReadLine(TJwwRecords& into) {
  const Base b = ReadBase();
  const TJwwEntLine body = LineBody(b);
  auto& e = Append<kEntLine>(into, body.att);
  e = body;
  e.CrvNo = static_cast<int32_t>(b.group & 0x7FFFFFFF);
}

void EntityReader::ReadArc(TJwwRecords& into) {
  const Base b = ReadBase();
  const double s = ScaleOf(b);
  const char* q = c_.Take(7 * 8 + 4);
  using C = ArchiveCursor;
  const double cx = C::Get<double>(q) * s, cy = C::Get<double>(q) * s, r = C::Get<double>(q) * s;
  const double start = C::Get<double>(q), sweep = C::Get<double>(q), tilt = C::Get<double>(q), flat = C::Get<double>(q);
  const bool whole = C::Get<uint32_t>(q) != 0;
  if (whole && flat == 1) {
    auto& e = Append<kEntCirc>(into, AttrOf(b));
    e.cx = cx, e.cy = cy, e.cr = r;
    return;
  }
  auto& e = Append<kEntArc>(into, AttrOf(b));
  e.cx = cx, e.cy = cy, e.cr = r;
  e.sa = start * kDegPerRad;
  // A whole ellipse runs one full turn from its start.
  e.ea = whole ? e.sa + 360 : (start + sweep) * kDegPerRad;
  e.he = flat;
  e.ka = tilt * kDegPerRad;
}

void EntityReader::SkipPointBody(const Base& b) {
  c_.Skip(8 * 2 + 4);
  if (b.style == kMarkStyle && h_.Version >= 252) c_.Skip(4 + 8 + 8);
}

void EntityReader::ReadPoint(TJwwRecords& into) {
  const Base b = ReadBase();
  const double s = ScaleOf(b);
  const double x = c_.F64() * s, y = c_.F64() * s;
  c_.U32();  // a temporary point or not: both are points of the drawing
  if (b.style == kMarkStyle && h_.Version >= 252) {
    auto& e = Append<kEntMark>(into, AttrOf(b));
    e.px = x, e.py = y;
    e.cod = c_.I32();
    e.ang = c_.F64() * kDegPerRad;
    e.bai = c_.F64();
    return;
  }
  auto& e = Append<kEntPnt>(into, AttrOf(b));
  e.px = x, e.py = y;
}

TJwwEntText EntityReader::TextBody(const Base& b) {
  TJwwEntText e;
  e.att = AttrOf(b);
  // A text keeps its base point in the line-type byte and its dimension flags in the width.
  e.att.Ltp = 1;
  e.att.Wid = 0;
  e.no = (b.flag & kVerticalText) ? 1 : 0;
  const double s = ScaleOf(b);
  const double x1 = c_.F64() * s, y1 = c_.F64() * s, x2 = c_.F64() * s, y2 = c_.F64() * s;
  e.x1 = x1, e.y1 = y1;
  e.x2 = x2 - x1, e.y2 = y2 - y1;
  uint32_t kind = c_.U32();
  const bool bold = kind % 100000 >= kBoldAdd;
  if (bold) kind -= kBoldAdd;
  const bool italic = kind >= kItalicAdd;
  e.cn = static_cast<int32_t>(kind % kItalicAdd);
  e.mw = c_.F64();
  e.mh = c_.F64();
  e.md = c_.F64();
  c_.F64();  // the angle, which the baseline vector already gives
  e.fo = c_.String();
  if (bold && italic) {
    e.fo += u"!/";
  } else if (bold) {
    e.fo += u"!";
  } else if (italic) {
    e.fo += u"/";
  }
  e.st = c_.String();
  return e;
}

// Jw_cad 7 keeps settings of its own ("Printer_Orientation = 0") as texts at (0, -1000) on paper,
// which it takes back as settings when it opens the drawing: they are not part of the drawing.
static bool IsSettingText(const TJwwEntText& e, double scale) {
  if (e.x1 != 0 || e.y1 != -1000 * scale) return false;
  const size_t eq = e.st.find(u" = ");
  if (eq == 0 || eq == std::u16string::npos) return false;
  for (size_t i = 0; i < eq; ++i) {
    const char16_t ch = e.st[i];
    if (!((ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9') || ch == u'_')) {
      return false;
    }
  }
  return true;
}

void EntityReader::ReadText(TJwwRecords& into) {
  const Base b = ReadBase();
  TJwwEntText body = TextBody(b);
  if (h_.Version >= 700 && owner_ < 0 && IsSettingText(body, ScaleOf(b))) {
    ++settingTexts_;
    return;
  }
  auto& e = Append<kEntText>(into, body.att);
  e = std::move(body);
}

void EntityReader::ReadDimension(TJwwRecords& into) {
  const Base b = ReadBase();
  const Base lb = ReadBase();
  TJwwEntLine lin = LineBody(lb);
  const Base tb = ReadBase();
  TJwwEntText txt = TextBody(tb);
  txt.no = 2;
  if (h_.Version >= 420) {
    c_.U16();  // SXF mode
    for (int k = 0; k < 2; ++k) {  // the extension lines
      const Base sb = ReadBase();
      c_.Skip(8 * 4);
      (void)sb;
    }
    for (int k = 0; k < 4; ++k) SkipPointBody(ReadBase());  // the arrow and base points
  }
  auto& e = Append<kEntDim>(into, AttrOf(b));
  e.lin = lin;
  e.txt = std::move(txt);
}

void EntityReader::ReadSolid(TJwwRecords& into) {
  const Base b = ReadBase();
  const double s = ScaleOf(b);
  double v[8];
  std::memcpy(v, c_.Take(sizeof v), sizeof v);
  const int32_t colour = b.color == kOwnColour ? c_.I32() : 0;
  TJwwEntAttr att = AttrOf(b);
  if (b.style < kRoundSolid) {
    // Stored as the first point, the fourth, the second and the third.
    AppendPolygonSolid(into, att, colour, {v[0] * s, v[1] * s}, {v[4] * s, v[5] * s}, {v[6] * s, v[7] * s},
                       {v[2] * s, v[3] * s});
    return;
  }
  att.Ltp = 1;
  auto fill = [&](auto& e) {
    e.Color = colour;
    e.cx = v[0] * s, e.cy = v[1] * s, e.cr = v[2] * s;
    e.he = v[3];
    e.ka = v[4];
    e.sa = v[5];
    e.da = v[6];
  };
  switch (b.style) {
    case kRoundSolid:
    case kArcOutlineSolid: {
      auto& e = b.style == kRoundSolid ? Append<kEntSldC>(into, att) : Append<kEntSldE>(into, att);
      fill(e);
      e.fl = std::isfinite(v[7]) && std::fabs(v[7]) < 1e9 ? static_cast<int32_t>(std::lround(v[7])) : 0;
      return;
    }
    case kRingSolid1:
    case kRingSolid2: {
      auto& e = b.style == kRingSolid1 ? Append<kEntSldO>(into, att) : Append<kEntSldG>(into, att);
      fill(e);
      e.ri = v[7] * s;
      return;
    }
    default:
      c_.Fail(u"未対応のソリッドの形 " + Ascii(std::to_string(b.style)));
  }
}

void EntityReader::ReadReference(TJwwRecords& into) {
  const Base b = ReadBase();
  const double s = ScaleOf(b);
  auto& e = Append<kEntBlk>(into, AttrOf(b));
  e.px = c_.F64() * s;
  e.py = c_.F64() * s;
  e.sx = c_.F64();
  e.sy = c_.F64();
  e.rot = c_.F64();
  refs_.push_back({owner_, into.EntBlk.Count() - 1, c_.U32()});
}

void EntityReader::ReadDefinitionList(std::vector<TBlockDef>& defs) {
  const uint64_t n = c_.Count(kMinObjectSize);
  for (uint64_t i = 0; i < n; ++i) {
    const int32_t cls = tags_.ReadObjectClass(c_);
    if (cls < 0) continue;
    if (ClassOf(cls) != EntityClass::kDefinition) c_.Fail(u"ブロック定義の並びに " + Ascii(tags_.ClassName(cls)) + u" があります");
    ReadBase();
    // The definition itself, twice over while the list of them grows.
    reserved_ += 2 * sizeof(TBlockDef);
    if (reserved_ > budget_) c_.Fail(u"メモリが足りません: ブロック定義が多すぎます");
    TBlockDef& d = defs.emplace_back();
    d.Number = c_.I32();
    c_.U32();  // referenced or not
    c_.U32();  // the time it was made
    std::u16string name = c_.String();
    static constexpr std::u16string_view kFigureMark = u"@@SfigorgFlag@@";
    if (const size_t at = name.rfind(kFigureMark); at != std::u16string::npos) {
      const std::u16string_view digits = std::u16string_view(name).substr(at + kFigureMark.size());
      // A few digits make a kind; anything else stays part of the name.
      int32_t kind = 0;
      bool ok = !digits.empty() && digits.size() <= 4;
      for (size_t i = 0; ok && i < digits.size(); ++i) {
        ok = digits[i] >= u'0' && digits[i] <= u'9';
        kind = kind * 10 + (digits[i] - u'0');
      }
      if (ok) {
        d.FigureKind = kind;
        name.resize(at);
      }
    }
    d.Name = std::move(name);
    ReadEntityList(d.Records, static_cast<int32_t>(defs.size()) - 1);
    // A drawing read from SXF holds thousands of small definitions.
    ForEachKind(d.Records, [](const auto&, auto& list) { list.ShrinkToFit(); });
    d.Records.EntNo.ShrinkToFit();
  }
}

}  // namespace tovrin::jww
