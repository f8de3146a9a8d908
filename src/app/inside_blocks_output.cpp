/*
 * Renders what was learned about the insides of block references, as additions to the tally in
 * text, CSV and JSON and as a list of single elements. The summary functions give the tally table
 * only when the insides were looked at. The list first goes through InnerRows, which folds the
 * placed copies of an element back to the one in its definition; the three formats then print the
 * same rows. Rows point into the look, so it must stay unchanged while they are in use.
 */
#include "app/inside_blocks_output.h"

#include <map>
#include <tuple>
#include <vector>

#include "app/commands.h"
#include "app/json_writer.h"
#include "app/tally_format.h"
#include "ui/blocks_line.h"
#include "util/csv.h"
#include "util/numeric.h"

namespace tovrin {

namespace {

const char* StateName(TBlocksLook::State s) {
  switch (s) {
    case TBlocksLook::State::kLooked: return "looked";
    case TBlocksLook::State::kNotSaved: return "not_saved";
    case TBlocksLook::State::kUnreadable: return "unreadable";
    default: return "none";
  }
}

std::string TwoDigits(int32_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// Local time without a zone suffix; the parts after the year are padded to two digits, as in
// 2024-03-07T09:05:00.
std::string SavedAtIso(const LocalDateTime& t) {
  return std::to_string(t.year) + "-" + TwoDigits(t.month) + "-" + TwoDigits(t.day) + "T" + TwoDigits(t.hour) +
         ":" + TwoDigits(t.minute) + ":" + TwoDigits(t.second);
}

// Resolves each note of the wanted kind to its block reference in the top drawing and skips it
// when there is none. A name shared by several references is listed once, in order of first
// appearance.
std::vector<std::string> NamesOf(const TBlocksLook& look, const TJGdata& top, TReferenceNote::Kind kind) {
  std::vector<std::string> names;
  for (const TReferenceNote& n : look.inside.notes) {
    const TJwwEntBlk* b = top.EntBlk.At(n.reference);
    if (n.kind != kind || !b) continue;
    const std::string name = ToUtf8(b->nam);
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

// The element's fields as named values: ends for segments and dimension lines, centre and radius
// for circles, and angles (degrees), flatness and tilt for arcs.
using Coords = std::vector<std::pair<const char*, double>>;
// An etp other than circle, arc or dimension is looked up among the lines. An index without an
// element gives an empty list, which later prints as empty CSV cells or an empty JSON object.
Coords CoordsOf(const TJwwRecords& r, int32_t etp, int32_t index) {
  if (etp == kEntCirc) {
    if (const TJwwEntCircle* c = r.EntCirc.At(index)) return {{"cx", c->cx}, {"cy", c->cy}, {"r", c->cr}};
  } else if (etp == kEntArc) {
    if (const TJwwEntArc* a = r.EntArc.At(index))
      return {{"cx", a->cx}, {"cy", a->cy}, {"r", a->cr}, {"sa", a->sa}, {"ea", a->ea}, {"he", a->he}, {"ka", a->ka}};
  } else {
    const TJwwEntLine* l = nullptr;
    if (etp == kEntDim) {
      if (const TJwwEntDim* d = r.EntDim.At(index)) l = &d->lin;
    } else {
      l = r.EntLine.At(index);
    }
    if (l) return {{"x1", l->x1}, {"y1", l->y1}, {"x2", l->x2}, {"y2", l->y2}};
  }
  return {};
}

// Holds all the names CoordsOf can return. The CSV looks values up by these names, so a name added
// there but not here would be missing from the CSV while text and JSON show it.
constexpr const char* kCoordColumns[] = {"x1", "y1", "x2", "y2", "cx", "cy", "r", "sa", "ea", "he", "ka"};

struct InnerRow {
  const TCountedElement* placed = nullptr;  // at the first placement
  const TPlacedOrigin* origin = nullptr;
  const TInsideDef* def = nullptr;
  Coords own, atFirst;
  bool marked = false;
  double markX = 0, markY = 0;
};

std::vector<InnerRow> InnerRows(const TBlocksLook& look, const TJGdata& top) {
  const TInsideBlocks& in = look.inside;
  const TJGdata& defs = look.Definitions(top);
  std::vector<InnerRow> rows;
  std::map<std::tuple<int32_t, int32_t, int32_t>, bool> seen;
  for (const TCountedElement& e : in.counted) {
    const TPlacedOrigin* o = in.OriginOf(e.etp, e.index);
    // The key is the element's place in its definition, not in the drawing. If a line of a
    // definition placed three times turns up three times in `counted`, the three share one key and
    // the first gives the row.
    if (!o || !seen.emplace(std::make_tuple(o->def, o->etp, o->index), true).second) continue;
    // A definition's index in the drawing and its row in in.defs are different numbers; both are
    // checked before they serve as subscripts.
    const int32_t row = in.RowOf(o->def);
    if (row < 0 || static_cast<size_t>(o->def) >= defs.BlockDefs.size()) continue;
    InnerRow r;
    r.placed = &e;
    r.origin = o;
    r.def = &in.defs[static_cast<size_t>(row)];
    r.own = CoordsOf(defs.BlockDefs[static_cast<size_t>(o->def)].Records, o->etp, o->index);
    r.atFirst = CoordsOf(in.placed, e.etp, e.index);
    double x = 0, y = 0;
    // Both calls must succeed for a mark, but only the point from the second one is kept.
    r.marked = CountedAnchor(in.placed, e, true, x, y) && CountedAnchor(in.placed, e, false, r.markX, r.markY);
    rows.push_back(std::move(r));
  }
  return rows;
}

// Gives an empty cell for a field the element lacks. As k is a string_view, the comparison is of
// the text and not of pointers.
std::string Field(const Coords& c, std::string_view k) {
  for (const auto& [name, v] : c)
    if (k == name) return NumberText(v);
  return {};
}

std::string CoordsText(const Coords& c) {
  std::string out;
  for (const auto& [name, v] : c) out += std::string(out.empty() ? "" : " ") + name + "=" + NumberText(v);
  return out;
}

}  // namespace

std::string InsideBlocksText(const TBlocksLook& look, const TJGdata& top) {
  if (look.state == TBlocksLook::State::kNoReferences) return {};
  std::string out;
  if (look.state == TBlocksLook::State::kLooked) {
    out += "ブロック内\n" + TallyText(look.inside.tally);
    std::vector<std::vector<std::u16string>> rows = {{u"ブロック", u"参照", u"配置", u"SXFユーザー線種"}};
    for (const TInsideDef& d : look.inside.defs)
      rows.push_back({d.name, IntToText(d.references), IntToText(d.placements), IntToText(d.userTypes)});
    out += AlignedTable(rows, 1);
  }
  return out + ToUtf8(BlocksLineText(look, top)) + "\n";
}

std::string HiddenLayersLine(const TBlocksLook& look, const TJGdata& top) {
  const std::u16string t = HiddenLayersText(HiddenCounted(top, look));
  return t.empty() ? std::string() : ToUtf8(t) + "\n";
}

std::string InsideBlocksCsvRows(const TBlocksLook& look) {
  if (look.state != TBlocksLook::State::kLooked) return {};
  const std::string csv = TallyCsv(look.inside.tally);
  std::string out;
  size_t pos = csv.find('\n') + 1;  // the header row is the tally's own
  while (pos < csv.size()) {
    const size_t end = csv.find('\n', pos);
    // The row is copied with its line feed, hence the + 1, so one that starts with 17 starts with
    // ブロック内 17 here. Stepping to end + 1 relies on each row, the last included, ending in a line
    // feed.
    out += "ブロック内 " + csv.substr(pos, end - pos + 1);
    pos = end + 1;
  }
  return out;
}

nlohmann::json InsideBlocksJson(const TBlocksLook& look, const TJGdata& top) {
  nlohmann::json j = nlohmann::json::object();
  j["line"] = ToUtf8(BlocksLineText(look, top));
  j["state"] = StateName(look.state);
  j["file"] = ToUtf8(look.fileName);
  j["saved_at"] = look.hasSavedAt ? nlohmann::json(SavedAtIso(look.savedAt)) : nlohmann::json();
  j["references"] = look.references;
  j["not_inspected"] = look.NotInspected();
  j["found"] = look.Found();
  // Zeros would read as "looked and found none": a table only when the insides were looked at.
  j["tally"] = look.state == TBlocksLook::State::kLooked ? TallyJson(look.inside.tally) : nlohmann::json();
  // Created as an array so that an empty list comes out as [] and not as null; the same holds for
  // the cycles below.
  nlohmann::json defs = nlohmann::json::array();
  for (const TInsideDef& d : look.inside.defs) {
    defs.push_back({{"name", ToUtf8(d.name)},
                    {"references", d.references},
                    {"placements", d.placements},
                    {"user_types", d.userTypes}});
  }
  j["definitions"] = std::move(defs);
  nlohmann::json cycles = nlohmann::json::array();
  for (const std::u16string& c : look.inside.cycles) cycles.push_back(ToUtf8(c));
  j["cycles"] = std::move(cycles);
  j["missing"] = NamesOf(look, top, TReferenceNote::kNoDefinition);
  j["at_base_point"] = NamesOf(look, top, TReferenceNote::kAtBasePoint);
  j["cut_short"] = look.inside.cutShort;
  return j;
}

void WriteInsideBlocksList(std::ostream& out, const TBlocksLook& look, const TJGdata& top,
                           const std::string& format) {
  const std::vector<InnerRow> rows = InnerRows(look, top);
  if (format == "csv") {
    out << "no,block,placements,kind,type,ltp,layer,col,mark_x,mark_y";
    for (const char* k : kCoordColumns) out << ",def_" << k;
    for (const char* k : kCoordColumns) out << ",at_" << k;
    out << '\n';
    size_t no = 0;
    for (const InnerRow& r : rows) {
      const TCountedElement& e = *r.placed;
      // Group and layer share one cell as two hexadecimal digits, so group 0 with layer 10 gives
      // 0-A; the mask keeps the subscript within 0 to 15. The JSON form writes the two plain
      // numbers instead.
      constexpr char kHex[] = "0123456789ABCDEF";
      out << ++no << ',' << CsvText(ToUtf8(r.def->name)) << ',' << r.def->placements << ','
          << CsvText(ToUtf8(TallyColumnName(e.column))) << ',' << e.UserType() << ',' << e.ltp << ','
          << kHex[e.lgrp & 15] << '-' << kHex[e.lay & 15] << ',' << e.col << ','
          << (r.marked ? NumberText(r.markX) : "") << ',' << (r.marked ? NumberText(r.markY) : "");
      // Missing fields still get their comma, so a row has 10 + 11 + 11 = 32 cells like the
      // header. A line fills the first four of each group of 11 and leaves seven empty.
      for (const char* k : kCoordColumns) out << ',' << Field(r.own, k);
      for (const char* k : kCoordColumns) out << ',' << Field(r.atFirst, k);
      out << '\n';
    }
  } else if (format == "json") {
    JsonWriter w(out);
    w.BeginArray();
    size_t no = 0;
    for (const InnerRow& r : rows) {
      const TCountedElement& e = *r.placed;
      w.NewLine();
      w.BeginObject();
      w.Key("no").Int(static_cast<int64_t>(++no));
      w.Key("block").String(r.def->name);
      w.Key("references").Int(r.def->references);
      w.Key("placements").Int(r.def->placements);
      w.Key("kind").String(TallyColumnName(e.column));
      w.Key("type").Int(e.UserType());
      w.Key("ltp").Int(e.ltp);
      w.Key("lgrp").Int(e.lgrp);
      w.Key("lay").Int(e.lay);
      w.Key("col").Int(e.col);
      w.Key("definition").BeginObject();
      for (const auto& [name, v] : r.own) w.Key(name).Real(v);
      w.EndObject();
      w.Key("at_first_reference").BeginObject();
      for (const auto& [name, v] : r.atFirst) w.Key(name).Real(v);
      w.EndObject();
      w.Key("mark").PointOrNull(r.marked, r.markX, r.markY);
      w.EndObject();
    }
    if (!rows.empty()) w.NewLine();
    w.EndArray();
    out << '\n';
  } else {
    size_t no = 0;
    for (const InnerRow& r : rows) {
      const TCountedElement& e = *r.placed;
      out << ++no << "  「" << ToUtf8(r.def->name) << "」 配置 " << r.def->placements << "  "
          << ToUtf8(TallyColumnName(e.column)) << "  線種 " << e.UserType() << " (" << e.ltp << ")  定義 "
          << CoordsText(r.own) << "  最初の配置 " << CoordsText(r.atFirst) << '\n';
    }
    // An empty text list prints the blocks line in place of rows; CSV then holds just its header
    // and JSON just [].
    if (look.state != TBlocksLook::State::kLooked || rows.empty()) out << ToUtf8(BlocksLineText(look, top)) << '\n';
  }
}

}  // namespace tovrin
