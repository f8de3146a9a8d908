/*
 * Turns one drawing into a single JSON object. Tables of pointers to members say which fields of a
 * record type are written, under which key and in which order; one generic loop walks them and
 * picks the writer call by the field's type. Exporter::Run fixes the order of the top-level
 * members: settings and tables, then the entity lists, the extents and the tally. Output goes
 * through one JsonWriter, so the calls must nest and close as the JSON does. A new entity type
 * needs a table with a FieldsFor overload, or a Record overload of its own.
 */
#include "app/export_json.h"

#include <concepts>
#include <span>
#include <type_traits>
#include <variant>

#include "app/json_writer.h"
#include "app/tally_format.h"
#include "data/entity_kinds.h"
#include "data/extents.h"
#include "data/tally.h"

namespace tovrin {

namespace {

// One member of a record as it is written: its key and the field that holds its value.
template <class T>
struct Field {
  std::string_view key;
  // Says where in the record the value lies, not the value itself. A field of a fourth type needs
  // another alternative here and a matching Value overload, since Members visits the whole
  // variant.
  std::variant<int32_t T::*, double T::*, std::u16string T::*> member;
};
// A record's fields in the order they are written (deduced from the record, not the table).
template <class T>
using FieldsOf = std::span<const Field<std::type_identity_t<T>>>;

// Written as the nested object "att" that opens each record. In this and the tables below the key
// repeats the member's name; the key is part of the output format, so it must stay when a member
// is renamed.
constexpr Field<TJwwEntAttr> kAttFields[] = {
    {"IPNo", &TJwwEntAttr::IPNo}, {"LGrp", &TJwwEntAttr::LGrp}, {"Lay", &TJwwEntAttr::Lay},
    {"Col", &TJwwEntAttr::Col},   {"Ltp", &TJwwEntAttr::Ltp},   {"Wid", &TJwwEntAttr::Wid},
    {"Attr", &TJwwEntAttr::Attr},
};
constexpr Field<TJwwEntLine> kLineFields[] = {
    {"CrvNo", &TJwwEntLine::CrvNo}, {"x1", &TJwwEntLine::x1}, {"y1", &TJwwEntLine::y1},
    {"x2", &TJwwEntLine::x2},       {"y2", &TJwwEntLine::y2},
};
constexpr Field<TJwwEntText> kTextFields[] = {
    {"no", &TJwwEntText::no}, {"cc", &TJwwEntText::cc}, {"cn", &TJwwEntText::cn},
    {"mw", &TJwwEntText::mw}, {"mh", &TJwwEntText::mh}, {"md", &TJwwEntText::md},
    {"x1", &TJwwEntText::x1}, {"y1", &TJwwEntText::y1}, {"x2", &TJwwEntText::x2},
    {"y2", &TJwwEntText::y2}, {"fo", &TJwwEntText::fo}, {"st", &TJwwEntText::st},
};
constexpr Field<TJwwEntCircle> kCircleFields[] = {
    {"cx", &TJwwEntCircle::cx}, {"cy", &TJwwEntCircle::cy}, {"cr", &TJwwEntCircle::cr}};
constexpr Field<TJwwEntArc> kArcFields[] = {
    {"cx", &TJwwEntArc::cx}, {"cy", &TJwwEntArc::cy}, {"cr", &TJwwEntArc::cr},
    {"sa", &TJwwEntArc::sa}, {"ea", &TJwwEntArc::ea}, {"he", &TJwwEntArc::he},
    {"ka", &TJwwEntArc::ka},
};
constexpr Field<TJwwEntPnt> kPointFields[] = {{"px", &TJwwEntPnt::px}, {"py", &TJwwEntPnt::py}};
constexpr Field<TJwwEntMark> kMarkFields[] = {
    {"px", &TJwwEntMark::px},   {"py", &TJwwEntMark::py},   {"bai", &TJwwEntMark::bai},
    {"ang", &TJwwEntMark::ang}, {"cod", &TJwwEntMark::cod},
};
constexpr Field<TJwwEntBlk> kBlockFields[] = {
    {"px", &TJwwEntBlk::px}, {"py", &TJwwEntBlk::py}, {"nam", &TJwwEntBlk::nam}};
constexpr Field<TJwwEntSld2> kSolid2Fields[] = {
    {"Color", &TJwwEntSld2::Color}, {"x1", &TJwwEntSld2::x1}, {"y1", &TJwwEntSld2::y1},
    {"x2", &TJwwEntSld2::x2},       {"y2", &TJwwEntSld2::y2},
};
constexpr Field<TJwwEntSld3> kSolid3Fields[] = {
    {"Color", &TJwwEntSld3::Color}, {"x1", &TJwwEntSld3::x1}, {"y1", &TJwwEntSld3::y1},
    {"x2", &TJwwEntSld3::x2},       {"y2", &TJwwEntSld3::y2}, {"x3", &TJwwEntSld3::x3},
    {"y3", &TJwwEntSld3::y3},
};
constexpr Field<TJwwEntSld4> kSolid4Fields[] = {
    {"Color", &TJwwEntSld4::Color}, {"x1", &TJwwEntSld4::x1}, {"y1", &TJwwEntSld4::y1},
    {"x2", &TJwwEntSld4::x2},       {"y2", &TJwwEntSld4::y2}, {"x3", &TJwwEntSld4::x3},
    {"y3", &TJwwEntSld4::y3},       {"x4", &TJwwEntSld4::x4}, {"y4", &TJwwEntSld4::y4},
};
// Solid circles and ellipses end with the fill form `fl`, rings with the second radius `ri`.
constexpr Field<TJwwEntSldC> kSolidCircleFields[] = {
    {"Color", &TJwwEntSldC::Color}, {"cx", &TJwwEntSldC::cx}, {"cy", &TJwwEntSldC::cy},
    {"cr", &TJwwEntSldC::cr},       {"he", &TJwwEntSldC::he}, {"ka", &TJwwEntSldC::ka},
    {"sa", &TJwwEntSldC::sa},       {"da", &TJwwEntSldC::da}, {"fl", &TJwwEntSldC::fl},
};
constexpr Field<TJwwEntSldD> kSolidRingFields[] = {
    {"Color", &TJwwEntSldD::Color}, {"cx", &TJwwEntSldD::cx}, {"cy", &TJwwEntSldD::cy},
    {"cr", &TJwwEntSldD::cr},       {"he", &TJwwEntSldD::he}, {"ka", &TJwwEntSldD::ka},
    {"sa", &TJwwEntSldD::sa},       {"da", &TJwwEntSldD::da}, {"ri", &TJwwEntSldD::ri},
};

// The fields each record type writes; a dimension writes its line and text as records of their own.
constexpr FieldsOf<TJwwEntLine> FieldsFor(const TJwwEntLine*) { return kLineFields; }
// The pointer serves overload resolution and is never read. An entity type with neither an
// overload in this group nor a Record of its own fails to compile instead of being exported with
// fields left out.
constexpr FieldsOf<TJwwEntCircle> FieldsFor(const TJwwEntCircle*) { return kCircleFields; }
constexpr FieldsOf<TJwwEntArc> FieldsFor(const TJwwEntArc*) { return kArcFields; }
constexpr FieldsOf<TJwwEntText> FieldsFor(const TJwwEntText*) { return kTextFields; }
constexpr FieldsOf<TJwwEntPnt> FieldsFor(const TJwwEntPnt*) { return kPointFields; }
constexpr FieldsOf<TJwwEntMark> FieldsFor(const TJwwEntMark*) { return kMarkFields; }
constexpr FieldsOf<TJwwEntBlk> FieldsFor(const TJwwEntBlk*) { return kBlockFields; }
constexpr FieldsOf<TJwwEntSld2> FieldsFor(const TJwwEntSld2*) { return kSolid2Fields; }
constexpr FieldsOf<TJwwEntSld3> FieldsFor(const TJwwEntSld3*) { return kSolid3Fields; }
constexpr FieldsOf<TJwwEntSld4> FieldsFor(const TJwwEntSld4*) { return kSolid4Fields; }
constexpr FieldsOf<TJwwEntSldC> FieldsFor(const TJwwEntSldC*) { return kSolidCircleFields; }
constexpr FieldsOf<TJwwEntSldD> FieldsFor(const TJwwEntSldD*) { return kSolidRingFields; }

// Serves one export and keeps references to the drawing and the stream, so both must outlive it.
// The helpers write at the writer's current position and count on the caller having opened the
// right object or array.
class Exporter {
 public:
  Exporter(const TJGdata& jg, std::ostream& out) : jg_(jg), w_(out) {}

  // Both strings go into the output as they are, so each must be empty or one complete JSON value.
  void Run(const std::string& insideBlocks, const std::string& tally) {
    w_.BeginObject();
    Member("MojiCode").Bool(jg_.MojiCode);
    Member("Jikukaku").Real(jg_.Jikukaku);
    Member("ZumenFile").String(jg_.ZumenFile);
    Member("LGrpScale");
    RealArray(jg_.LGrpScale);
    Member("ZumenXsize").Real(jg_.ZumenXsize);
    Member("ZumenYsize").Real(jg_.ZumenYsize);
    Member("Mojisyu");
    w_.BeginArray();
    // Slot 0 is not exported: the first object of the JSON array is Mojisyu[1], so its position 0
    // stands for number 1.
    for (size_t k = 1; k <= 10; ++k) {
      const TMojisyu& m = jg_.Mojisyu[k];
      w_.BeginObject();
      w_.Key("W").Real(m.W);
      w_.Key("H").Real(m.H);
      w_.Key("D").Real(m.D);
      w_.Key("C").Int(m.C);
      w_.EndObject();
    }
    w_.EndArray();
    Member("RGB");
    w_.BeginArray();
    for (int32_t v : jg_.RGB) w_.Int(v);
    w_.EndArray();
    Member("Zusun").Bool(jg_.Zusun);
    Member("AreaX1").Real(jg_.AreaX1);
    Member("AreaY1").Real(jg_.AreaY1);
    Member("AreaX2").Real(jg_.AreaX2);
    Member("AreaY2").Real(jg_.AreaY2);
    Member("CurLGrp").Int(jg_.CurLGrp);
    Member("CurLay").Int(jg_.CurLay);
    Member("CurCol").Int(jg_.CurCol);
    Member("CurLtp").Int(jg_.CurLtp);
    Member("CurWid").Int(jg_.CurWid);
    Member("CurMjs").Int(jg_.CurMjs);
    Member("CurMjsW").Real(jg_.CurMjsW);
    Member("CurMjsH").Real(jg_.CurMjsH);
    Member("CurMjsD").Real(jg_.CurMjsD);
    Member("CurMjsC").Int(jg_.CurMjsC);
    Member("CurFont").String(jg_.CurFont);
    Member("IPoints");
    w_.BeginArray();
    // Covers slots 1 to 99 but stops at the end of a shorter table. Unset points are skipped, so
    // the number is written with each point: with only 3 and 7 set, the array holds two objects
    // whose "no" is 3 and 7.
    for (size_t no = 1; no <= 99 && no < jg_.IPoints.size(); ++no) {
      const TJwwIndPoint& p = jg_.IPoints[no];
      if (!p.flg) continue;
      w_.BeginObject();
      w_.Key("no").Int(static_cast<int64_t>(no));
      w_.Key("x").Real(p.x);
      w_.Key("y").Real(p.y);
      w_.Key("sta").Int(p.sta);
      w_.EndObject();
    }
    w_.EndArray();
    Member("IPointN").Int(jg_.IPointN);
    Member("WidF").Bool(jg_.WidF);
    Member("LGrpStat");
    IntTable(jg_.LGrpStat, 16);
    Member("LGrpName");
    StringTable(jg_.LGrpName, 16);
    Member("LayStat");
    IntTable(jg_.LayStat, 256);
    Member("LayName");
    StringTable(jg_.LayName, 256);

    Member("EntNo");
    Records(jg_.EntNo, [&](const TJwwEntNo& e) {
      w_.BeginArray();
      w_.Int(e.yn);
      w_.Int(e.no);
      w_.EndArray();
    });
    ForEachKind(jg_, [&](const auto& kind, const auto& list) {
      Member(kind.name);
      Records(list, [&](const auto& e) { Record(e); });
    });

    TDrawExtents ext;  // from 0, 0, 0, 0, as on the first fit of a fresh window
    GetMinMaxZahyo(jg_, ext);
    Member("DrawExtents");
    w_.BeginObject();
    w_.Key("MinX").Real(ext.MinX);
    w_.Key("MinY").Real(ext.MinY);
    w_.Key("MaxX").Real(ext.MaxX);
    w_.Key("MaxY").Real(ext.MaxY);
    w_.EndObject();
    // Without a given tally the table is counted from the drawing here. The conditional yields a
    // temporary string, which lives until Raw has taken the text.
    Member("Tally").Raw(tally.empty() ? TallyJson(TallyUserLineTypes(jg_)).dump() : tally);
    if (!insideBlocks.empty()) Member("inside_blocks").Raw(insideBlocks);
    w_.NewLine();
    w_.EndObject();
  }

 private:
  // The break is only requested here and comes out after the comma that Key puts before a further
  // member: after "MojiCode":true follow a comma, a line feed, two spaces and "Jikukaku":.
  JsonWriter& Member(std::string_view key) {
    w_.NewLine();
    return w_.Key(key);
  }

  // One record per line.
  template <class T, std::invocable<const T&> F>
  void Records(const EntityArray<T>& arr, F writeOne) {
    // No break is requested before the end, so the closing bracket follows the last record
    // directly and an empty list comes out as [].
    w_.BeginArray();
    for (const T& e : arr) {
      w_.NewLine();
      writeOne(e);
    }
    w_.EndArray();
  }

  template <class A>
  void RealArray(const A& values) {
    w_.BeginArray();
    for (double v : values) w_.Real(v);
    w_.EndArray();
  }

  // A table shorter than its fixed size is written at that size all the same.
  void IntTable(const std::vector<int32_t>& v, size_t n) {
    // With n = 16 and 14 stored values the array ends in two zeros; with 20 stored values the last
    // four are dropped.
    w_.BeginArray();
    for (size_t i = 0; i < n; ++i) w_.Int(i < v.size() ? v[i] : 0);
    w_.EndArray();
  }

  void StringTable(const std::vector<std::u16string>& v, size_t n) {
    w_.BeginArray();
    for (size_t i = 0; i < n; ++i) w_.String(i < v.size() ? std::u16string_view(v[i]) : u"");
    w_.EndArray();
  }

  void Att(const TJwwEntAttr& a) {
    w_.Key("att").BeginObject();
    Members(a, kAttFields);
    w_.EndObject();
  }

  template <class T>
  void Members(const T& e, FieldsOf<T> fields) {
    for (const Field<T>& f : fields) {
      w_.Key(f.key);
      // Visiting turns the variant into a pointer to member of one known type; e.*member then has
      // the field's type and selects the Value overload, so a double goes to Real and an int32_t
      // to Int.
      std::visit([&](auto member) { Value(e.*member); }, f.member);
    }
  }

  void Value(int32_t v) { w_.Int(v); }
  void Value(double v) { w_.Real(v); }
  void Value(const std::u16string& v) { w_.String(v); }

  // An entity record: its attributes, then its own fields.
  template <class T>
  void Record(const T& e, FieldsOf<T> fields) {
    w_.BeginObject();
    Att(e.att);
    Members(e, fields);
    w_.EndObject();
  }

  template <class T>
  void Record(const T& e) {
    Record(e, FieldsFor(&e));
  }

  // Chosen over the template for a dimension because it is no template itself; FieldsFor has no
  // overload for this type. The line and the text each carry an "att" of their own inside the
  // dimension's record.
  void Record(const TJwwEntDim& e) {
    w_.BeginObject();
    Att(e.att);
    w_.Key("lin");
    Record(e.lin);
    w_.Key("txt");
    Record(e.txt);
    w_.EndObject();
  }

  const TJGdata& jg_;
  JsonWriter w_;
};

}  // namespace

void WriteExportJson(const TJGdata& jg, std::ostream& out, const std::string& insideBlocks,
                     const std::string& tally) {
  // The writer may hold text in its buffer until the outermost object closes at the end of Run.
  // Only after that can the line feed go directly to the stream, or it would land ahead of the
  // buffered text.
  Exporter(jg, out).Run(insideBlocks, tally);
  out << '\n';
}

}  // namespace tovrin
