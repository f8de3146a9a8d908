// tovrin list FILE [--format text|csv|json] [--type N] [--kind KIND]: every counted element, one
// row each, in the order the window steps through them.
#include <CLI/CLI.hpp>
#include <map>
#include <memory>
#include <sstream>

#include "app/cli_texts.h"
#include "app/commands.h"
#include "app/inside_blocks_output.h"
#include "app/json_writer.h"
#include "app/verdict_output.h"
#include "data/counted_elements.h"
#include "data/tjg_data.h"
#include "data/verdict.h"
#include "pick/element_labels.h"
#include "util/csv.h"
#include "util/numeric.h"

namespace tovrin {

namespace {

// --kind takes the table's headers or these words.
const std::map<std::string, TallyColumn> kKinds = {
    {"segment", kTallySegment},      {"線分", kTallySegment},
    {"circle", kTallyCircle},        {"円", kTallyCircle},
    {"arc", kTallyArc},              {"円弧", kTallyArc},
    {"ellipse", kTallyEllipse},      {"楕円", kTallyEllipse},
    {"elliptic-arc", kTallyEllipticArc}, {"楕円弧", kTallyEllipticArc},
    {"dimension", kTallyDimension},  {"寸法線", kTallyDimension},
};

// The element's own coordinates in the file's units, as named values in a fixed order: ends for
// segments and dimensions, centre and radius for circles, and angles (degrees), flatness and
// tilt for arcs.
using Coords = std::vector<std::pair<const char*, double>>;
// The order of the values is a contract: WriteText reads them by position, while the CSV and JSON
// writers go by name. A value inserted in the middle would shift the text output without any
// error. The index must be valid for the array that etp selects, since nothing checks it here.
Coords CoordsOf(const TJGdata& jg, const TCountedElement& e) {
  const auto i = static_cast<size_t>(e.index);
  switch (e.etp) {
    case kEntCirc: {
      const TJwwEntCircle& c = jg.EntCirc[i];
      return {{"cx", c.cx}, {"cy", c.cy}, {"r", c.cr}};
    }
    case kEntArc: {
      const TJwwEntArc& a = jg.EntArc[i];
      return {{"cx", a.cx}, {"cy", a.cy}, {"r", a.cr}, {"sa", a.sa},
              {"ea", a.ea}, {"he", a.he}, {"ka", a.ka}};
    }
    // Whatever is neither circle nor arc is taken as a line; a dimension gives the ends of the
    // line it holds.
    default: {
      const TJwwEntLine& l = e.etp == kEntDim ? jg.EntDim[i].lin : jg.EntLine[i];
      return {{"x1", l.x1}, {"y1", l.y1}, {"x2", l.x2}, {"y2", l.y2}};
    }
  }
}

// Every coordinate column of the CSV, each kind filling its own.
constexpr const char* kCoordColumns[] = {"x1", "y1", "x2", "y2", "cx", "cy", "r",
                                         "sa", "ea", "he", "ka"};

// One row of output. `e` points into the vector of counted elements that the command's action
// holds, so that vector must outlive the rows and must not be resized while they are in use.
struct Row {
  size_t no = 0;
  const TCountedElement* e = nullptr;
  bool marked = false;  // the drawing marks it (its layer group's scale is usable)
  double markX = 0, markY = 0;
  Coords coords;
};

// An index past the end gives an empty name, so a drawing with fewer names than layers is still
// listed.
std::u16string NameOf(const std::vector<std::u16string>& names, size_t i) {
  return i < names.size() ? names[i] : std::u16string();
}

// The mask keeps the group within 0 to 15, so a number such as 18 wraps to 2.
std::u16string LayerGroupName(const TJGdata& jg, int32_t lgrp) {
  return NameOf(jg.LGrpName, static_cast<size_t>(lgrp & 15));
}
// Layer names lie in one flat list, 16 to a group: group 2, layer 3 is entry 2 * 16 + 3 = 35.
std::u16string LayerName(const TJGdata& jg, int32_t lgrp, int32_t lay) {
  return NameOf(jg.LayName, static_cast<size_t>((lgrp & 15) * 16 + (lay & 15)));
}
std::u16string LayerGroupName(const TJGdata& jg, const TCountedElement& e) {
  return LayerGroupName(jg, e.lgrp);
}
std::u16string LayerName(const TJGdata& jg, const TCountedElement& e) {
  return LayerName(jg, e.lgrp, e.lay);
}
// Group and layer as one hexadecimal digit each: group 10, layer 3 gives "A-3". The result holds
// no comma or quote, which is why the CSV writers print it without CsvText.
std::string LayerCode(int32_t lgrp, int32_t lay) {
  constexpr char kHex[] = "0123456789ABCDEF";
  return {kHex[lgrp & 15], '-', kHex[lay & 15]};
}
std::string LayerCode(const TCountedElement& e) { return LayerCode(e.lgrp, e.lay); }

std::string PointText(double x, double y) {
  return "(" + NumberText(x) + ", " + NumberText(y) + ")";
}

// A list carries what could not be looked at under its rows, but no sentence: scripts count its
// rows, and a clean file adds none.
constexpr VerdictParts kListParts{.sentence = false, .blocks = true};
// The list of the block references is the list of what was not looked into.
constexpr VerdictParts kBlockListParts{.sentence = false, .blocks = false};

// Writes one line per row and then the verdict's lines. An element without a mark shows "-" in
// place of the point, and a layer group without a name leaves its part out.
void WriteText(std::ostream& out, const TJGdata& jg, const std::vector<Row>& rows, const TVerdict& v) {
  for (const Row& r : rows) {
    const TCountedElement& e = *r.e;
    out << r.no << "  " << ToUtf8(TallyColumnName(e.column)) << "  線種 " << e.UserType() << " ("
        << e.ltp << ")  レイヤ " << ToUtf8(LayerText(jg, e.lgrp, e.lay));
    const std::u16string group = LayerGroupName(jg, e);
    if (!group.empty()) out << " グループ「" << ToUtf8(group) << "」";
    out << "  色 " << e.col << "  マーク " << (r.marked ? PointText(r.markX, r.markY) : "-");
    const Coords& c = r.coords;
    // Segments and dimensions carry x1, y1, x2, y2 in places 0 to 3, as CoordsOf builds them.
    if (e.etp == kEntLine || e.etp == kEntDim) {
      out << "  始点 " << PointText(c[0].second, c[1].second) << " 終点 "
          << PointText(c[2].second, c[3].second);
    } else {
      out << "  中心 " << PointText(c[0].second, c[1].second) << " 半径 " << NumberText(c[2].second);
      // Places 3 to 6 exist for arcs alone; a circle's list ends after the radius, so reading
      // further would run past its end.
      if (e.etp == kEntArc) {
        out << " 始角 " << NumberText(c[3].second) << " 終角 " << NumberText(c[4].second)
            << " 扁平率 " << NumberText(c[5].second) << " 傾き " << NumberText(c[6].second);
      }
    }
    out << '\n';
  }
  out << VerdictLines(v, kListParts);
}

// The header is ten fixed columns followed by those of kCoordColumns, and each row must fill them
// in the same order. Names go through CsvText because they come from the drawing and may hold
// separators.
void WriteCsv(std::ostream& out, const TJGdata& jg, const std::vector<Row>& rows, const TVerdict& v) {
  out << "no,kind,type,ltp,layer,lgrp_name,lay_name,col,mark_x,mark_y";
  for (const char* k : kCoordColumns) out << ',' << k;
  out << '\n';
  for (const Row& r : rows) {
    const TCountedElement& e = *r.e;
    out << r.no << ',' << CsvText(ToUtf8(TallyColumnName(e.column))) << ',' << e.UserType() << ','
        << e.ltp << ',' << LayerCode(e) << ',' << CsvText(ToUtf8(LayerGroupName(jg, e))) << ','
        << CsvText(ToUtf8(LayerName(jg, e))) << ',' << e.col << ','
        << (r.marked ? NumberText(r.markX) : "") << ',' << (r.marked ? NumberText(r.markY) : "");
    // The comma goes out for every column, matched or not, which keeps the rows equally wide: a
    // circle fills cx, cy and r and leaves the other eight cells empty. Names are compared by
    // content, since comparing the bare pointers would not be reliable.
    for (const char* k : kCoordColumns) {
      out << ',';
      for (const auto& [name, value] : r.coords)
        if (std::string_view(name) == k) out << NumberText(value);
    }
    out << '\n';
  }
  // The width is 10 fixed columns plus 11 coordinates, 21 in all. The 10 is written by hand and
  // has to follow any change to the fixed part of the header.
  out << VerdictCsvRows(v, 10 + std::size(kCoordColumns), kListParts);
}

// The verdict's members first, then "elements", the rows.
void BeginVerdictObject(JsonWriter& w, const TJGdata& jg, const TVerdict& v) {
  // The object is left open right after the "elements" key. The caller must write exactly one
  // value there, the array of rows, and then close the object itself.
  w.BeginObject();
  w.Key("verdict").String(FromUtf8(VerdictKey(v.kind)));
  w.Key("blocks").Int(jg.EntBlk.Count());
  w.Key("blocks_not_inspected").Int(v.in.blocksNotInspected);
  w.Key("skipped_lines").Int(v.in.read.skippedLines);
  w.Key("first_skipped_line").Int(v.in.read.firstSkippedLine);
  w.Key("elements");
}

// Completes the object that BeginVerdictObject opened. The coordinates become members of the row
// under their own names, so a circle has cx, cy and r but no x1, and a reader must look at the
// kind or etp first.
void WriteJson(std::ostream& out, const TJGdata& jg, const std::vector<Row>& rows, const TVerdict& v) {
  JsonWriter w(out);
  BeginVerdictObject(w, jg, v);
  w.BeginArray();
  for (const Row& r : rows) {
    const TCountedElement& e = *r.e;
    w.NewLine();
    w.BeginObject();
    w.Key("no").Int(static_cast<int64_t>(r.no));
    w.Key("kind").String(TallyColumnName(e.column));
    w.Key("etp").Int(e.etp);
    w.Key("index").Int(e.index);
    w.Key("type").Int(e.UserType());
    w.Key("ltp").Int(e.ltp);
    w.Key("lgrp").Int(e.lgrp);
    w.Key("lay").Int(e.lay);
    w.Key("lgrpName").String(LayerGroupName(jg, e));
    w.Key("layName").String(LayerName(jg, e));
    w.Key("col").Int(e.col);
    w.Key("mark").PointOrNull(r.marked, r.markX, r.markY);
    for (const auto& [name, value] : r.coords) w.Key(name).Real(value);
    w.EndObject();
  }
  // The closing bracket gets a line of its own only after rows; an empty list stays on one line.
  if (!rows.empty()) w.NewLine();
  w.EndArray();
  w.EndObject();
  out << '\n';
}

// --kind block: the block references, one row each in file order. Their insides never reach
// the file, so this is the list of what the counts above could not look into.
constexpr std::u16string_view kBlockKind = u"ブロック";

// Writes the references straight from jg.EntBlk, without rows or filter, in the same three formats
// as the elements. `format` is "csv" or "json", and anything else gives text.
void WriteBlocks(std::ostream& out, const TJGdata& jg, const std::string& format, const TVerdict& v) {
  const auto& blocks = jg.EntBlk;
  if (format == "csv") {
    out << "no,kind,name,layer,lgrp_name,lay_name,col,x,y\n";
    for (size_t i = 0; i < blocks.size(); ++i) {
      const TJwwEntBlk& b = blocks[i];
      out << i + 1 << ',' << CsvText(ToUtf8(kBlockKind)) << ',' << CsvText(ToUtf8(b.nam)) << ','
          << LayerCode(b.att.LGrp, b.att.Lay) << ','
          << CsvText(ToUtf8(LayerGroupName(jg, b.att.LGrp))) << ','
          << CsvText(ToUtf8(LayerName(jg, b.att.LGrp, b.att.Lay))) << ',' << b.att.Col << ','
          << NumberText(b.px) << ',' << NumberText(b.py) << '\n';
    }
    // 9 is the number of columns in the header above, and the two must change together.
    out << VerdictCsvRows(v, 9, kBlockListParts);
  } else if (format == "json") {
    JsonWriter w(out);
    BeginVerdictObject(w, jg, v);
    w.BeginArray();
    for (size_t i = 0; i < blocks.size(); ++i) {
      const TJwwEntBlk& b = blocks[i];
      w.NewLine();
      w.BeginObject();
      // "no" counts from 1 as in the other formats, while "index" is the place in EntBlk, from 0:
      // the first reference has no 1 and index 0.
      w.Key("no").Int(static_cast<int64_t>(i + 1));
      w.Key("kind").String(kBlockKind);
      w.Key("etp").Int(kEntBlk);
      w.Key("index").Int(static_cast<int64_t>(i));
      w.Key("name").String(b.nam);
      w.Key("lgrp").Int(b.att.LGrp);
      w.Key("lay").Int(b.att.Lay);
      w.Key("lgrpName").String(LayerGroupName(jg, b.att.LGrp));
      w.Key("layName").String(LayerName(jg, b.att.LGrp, b.att.Lay));
      w.Key("col").Int(b.att.Col);
      w.Key("point");
      w.BeginArray();
      w.Real(b.px);
      w.Real(b.py);
      w.EndArray();
      w.EndObject();
    }
    if (blocks.size() > 0) w.NewLine();
    w.EndArray();
    w.EndObject();
    out << '\n';
  } else {
    for (size_t i = 0; i < blocks.size(); ++i) {
      const TJwwEntBlk& b = blocks[i];
      out << i + 1 << "  " << ToUtf8(kBlockKind) << "  「" << ToUtf8(b.nam) << "」  レイヤ "
          << ToUtf8(LayerText(jg, b.att.LGrp, b.att.Lay));
      const std::u16string group = LayerGroupName(jg, b.att.LGrp);
      if (!group.empty()) out << " グループ「" << ToUtf8(group) << "」";
      out << "  色 " << b.att.Col << "  挿入点 " << PointText(b.px, b.py) << '\n';
    }
    out << VerdictLines(v, kBlockListParts);
  }
}

// These two words are not keys of kKinds, so the action has to test for them before it looks a
// kind up there.
bool IsBlockKind(const std::string& kind) { return kind == "block" || kind == "ブロック"; }

}  // namespace

// Declares the options and returns the subcommand with its action. The parser writes into Options
// after this function has returned, so the action holds a share of it. Conflicting options are
// refused before the file is read; after loading, the action takes one of three ways: the insides
// of blocks, the block references, or the counted elements.
Command AddListCommand(CLI::App& app) {
  struct Options {
    std::string file;
    std::string format = "text";
    std::string type;
    std::string kind;
    bool insideBlocks = false;
  };
  auto opt = std::make_shared<Options>();
  CLI::App* sub = app.add_subcommand("list", Say(CliText::kHelpList));
  sub->add_option("FILE", opt->file, Say(CliText::kHelpFile))
      ->required()
      ->type_name("");
  sub->add_option("--format", opt->format, Say(CliText::kHelpFormatText))
      ->type_name("FORMAT")
      ->check(OneOf({"text", "csv", "json"}))
      ->capture_default_str();
  sub->add_option("--type", opt->type, Say(CliText::kHelpListType))
      ->type_name("N")
      ->check(CLI::Validator(
          [](std::string& s) {
            // An empty string tells CLI11 that the value is good, any other is the error message.
            // So "17" and "32" pass, while "16", "33" and "abc" are refused.
            int64_t n = 0;
            return DecimalInteger(s, n) && n >= 17 && n <= 32 ? std::string() : Say(CliText::kTypeRange);
          },
          "", "type"));
  // The accepted words are taken from kKinds itself, so a kind added there is offered here too.
  // The block words are added by hand because they select another list, not a table column.
  std::vector<std::string> kinds;
  for (const auto& [k, c] : kKinds) kinds.push_back(k);
  kinds.push_back("block");
  kinds.push_back(ToUtf8(kBlockKind));
  sub->add_option("--kind", opt->kind, Say(CliText::kHelpListKind))
      ->type_name("KIND")
      ->check(OneOf(kinds));
  sub->add_flag("--inside-blocks", opt->insideBlocks, Say(CliText::kHelpListInsideBlocks));
  return {sub, [opt](CommandIo& io) {
            if (opt->insideBlocks && (!opt->type.empty() || !opt->kind.empty())) {
              return UsageError(io, Say(CliText::kInsideBlocksAlone));
            }
            // WriteBlocks has no filter by type, so a --type given with it would otherwise be
            // ignored without a word.
            if (IsBlockKind(opt->kind) && !opt->type.empty()) {
              return UsageError(io, Say(CliText::kTypeForBlocks));
            }
            TJGdata jg;
            ReadStatus st;
            if (!LoadDrawing(opt->file, jg, io, &st)) return kExitUnreadable;
            const TBlocksLook look = LookInsideBlocksOf(jg, PathFromArgument(opt->file));
            if (opt->insideBlocks) {
              WriteInsideBlocksList(io.out, look, jg, opt->format);
              return kExitOk;
            }
            // The verdict only goes into the output. Unlike `check`, this command ends with
            // kExitOk whatever the verdict is, once the drawing has loaded.
            const TVerdict v = CommandVerdict(st, jg, look);
            if (IsBlockKind(opt->kind)) {
              WriteBlocks(io.out, jg, opt->format, v);
              return kExitOk;
            }
            // 0 stands for no --type, which cannot clash with a real one since those start at 17.
            // The result of DecimalInteger can be ignored, as the option's check has already
            // parsed the same string.
            int64_t type = 0;
            if (!opt->type.empty()) DecimalInteger(opt->type, type);
            TCountedFilter filter{static_cast<int32_t>(type), -1, std::nullopt};
            // `at` throws on an unknown key, but the block words have returned above and the
            // option's check was built from these keys.
            if (!opt->kind.empty()) filter.column = kKinds.at(opt->kind);
            const auto elements = FilterCounted(CountedElements(jg), filter);
            // Sized once to match `elements`, which stays unchanged until the rows are written, so
            // the pointers stored below remain valid.
            std::vector<Row> rows(elements.size());
            for (size_t k = 0; k < elements.size(); ++k) {
              Row& r = rows[k];
              r.no = k + 1;
              r.e = &elements[k];
              // The point from the first call is thrown away; only its success counts. If it
              // fails, the second call is skipped and the mark stays at 0, 0, so writers must test
              // `marked` before using it.
              double x = 0, y = 0;
              r.marked = CountedAnchor(jg, elements[k], true, x, y) &&
                         CountedAnchor(jg, elements[k], false, r.markX, r.markY);
              r.coords = CoordsOf(jg, elements[k]);
            }
            if (opt->format == "csv") {
              WriteCsv(io.out, jg, rows, v);
            } else if (opt->format == "json") {
              WriteJson(io.out, jg, rows, v);
            } else {
              WriteText(io.out, jg, rows, v);
            }
            return kExitOk;
          }};
}

}  // namespace tovrin
