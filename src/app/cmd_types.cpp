// tovrin types FILE [--format text|csv|json]: every line type the selection's segments, curves and
// dimension lines use, with its group, its name and whether the drawing standard allows it as a
// rule, counted by kind as the user-type table counts.
#include <CLI/CLI.hpp>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/cli_texts.h"
#include "app/commands.h"
#include "app/inside_blocks_output.h"
#include "app/tally_format.h"
#include "app/verdict_output.h"
#include "data/line_types.h"
#include "data/tjg_data.h"
#include "data/verdict.h"
#include "util/csv.h"
#include "util/numeric.h"

namespace tovrin {

namespace {

// Lists the line types a selection uses, as an aligned table, CSV or JSON. The command loads the
// drawing, tallies it once into rows, and passes those same rows to the writer for the chosen
// format, then adds what was found inside blocks and the verdict. The writers share no state and
// only format. Whether a type is basic has three answers, and the unknown one stays distinct from
// "no" in each format: a dash in text, an empty field in CSV, null in JSON.
std::u16string BasicText(std::optional<bool> basic) {
  if (!basic) return u"-";
  return *basic ? u"はい" : u"いいえ";
}

std::string TypesText(const std::vector<TLineTypeRow>& rows) {
  std::vector<std::vector<std::u16string>> cells;
  std::vector<std::u16string> header = {u"コード", u"区分", u"線種名", u"基本"};
  // Column c of the header names r.counts[c] below, so the order of TallyColumn and that of the
  // counts must stay the same.
  for (int32_t c = 0; c < 6; ++c) header.emplace_back(TallyColumnName(static_cast<TallyColumn>(c)));
  header.emplace_back(u"計");
  cells.push_back(std::move(header));
  // Slots 0 to 5 sum the kinds and slot 6 sums the row totals. Rows with counts 2,0,1,0,0,0 (total
  // 3) and 1,0,0,0,0,4 (total 5) give 3,0,1,0,0,4,8.
  std::array<int64_t, 7> totals{};
  for (const TLineTypeRow& r : rows) {
    const std::string_view group = LineTypeGroupKey(GroupOfLineType(r.code));
    // The group key is widened one char at a time, which is right only while the keys are ASCII.
    std::vector<std::u16string> row = {IntToText(r.code), std::u16string(group.begin(), group.end()),
                                       LineTypeName(r.code), BasicText(IsBasicLineType(r.code))};
    for (size_t c = 0; c < 6; ++c) {
      // A zero count is left blank here, while the closing sum row does print its zeros.
      row.push_back(r.counts[c] != 0 ? IntToText(r.counts[c]) : std::u16string());
      totals[c] += r.counts[c];
    }
    row.push_back(IntToText(r.total));
    totals[6] += r.total;
    cells.push_back(std::move(row));
  }
  // Three empty cells follow the label so that the seven sums land under their own columns, after
  // the four descriptive ones.
  std::vector<std::u16string> sum = {u"計", u"", u"", u""};
  for (int64_t n : totals) sum.push_back(IntToText(n));
  cells.push_back(std::move(sum));
  return AlignedTable(cells, 4);
}

std::string TypesCsv(const std::vector<TLineTypeRow>& rows) {
  std::string out =
      "code,group,name,basic,segments,circles,arcs,ellipses,elliptic_arcs,dimensions,total\n";
  for (const TLineTypeRow& r : rows) {
    const std::optional<bool> basic = IsBasicLineType(r.code);
    // Only the name goes through CsvText, so the group keys must stay free of commas and quotes.
    out += std::to_string(r.code) + ',' + std::string(LineTypeGroupKey(GroupOfLineType(r.code))) +
           ',' + CsvText(ToUtf8(LineTypeName(r.code))) + ',' + (basic ? (*basic ? "true" : "false") : "");
    for (int32_t n : r.counts) out += ',' + std::to_string(n);
    out += ',' + std::to_string(r.total) + '\n';
  }
  return out;
}

// ordered_json keeps the keys in the order they are assigned, where plain json would sort them by
// name. The blocks count is written even when it is 0.
nlohmann::ordered_json TypesJson(const std::vector<TLineTypeRow>& rows, int32_t blocks) {
  nlohmann::ordered_json types = nlohmann::ordered_json::array();
  for (const TLineTypeRow& r : rows) {
    nlohmann::ordered_json row;
    row["code"] = r.code;
    row["group"] = LineTypeGroupKey(GroupOfLineType(r.code));
    row["name"] = ToUtf8(LineTypeName(r.code));
    const std::optional<bool> basic = IsBasicLineType(r.code);
    row["basic"] = basic ? nlohmann::ordered_json(*basic) : nlohmann::ordered_json(nullptr);
    row["counts"] = r.counts;
    row["total"] = r.total;
    types.push_back(std::move(row));
  }
  nlohmann::ordered_json j;
  j["types"] = std::move(types);
  j["blocks"] = blocks;
  return j;
}

}  // namespace

Command AddTypesCommand(CLI::App& app) {
  struct Options {
    std::string file;
    std::string format = "text";
  };
  auto opt = std::make_shared<Options>();
  CLI::App* sub = app.add_subcommand(
      "types", Say(CliText::kHelpTypes));
  sub->add_option("FILE", opt->file, Say(CliText::kHelpFile))
      ->required()
      ->type_name("");
  sub->add_option("--format", opt->format, Say(CliText::kHelpFormatText))
      ->type_name("FORMAT")
      ->check(OneOf({"text", "csv", "json"}))
      ->capture_default_str();
  return {sub, [opt](CommandIo& io) {
            TJGdata jg;
            ReadStatus st;
            // LoadDrawing has already written the reason to io.err when it fails. The status is
            // kept on success too, because the verdict is built from it.
            if (!LoadDrawing(opt->file, jg, io, &st)) return kExitUnreadable;
            const std::vector<TLineTypeRow> rows = TallyEveryLineType(jg);
            const int32_t blocks = BlockReferenceCount(jg);
            const TBlocksLook look = LookInsideBlocksOf(jg, PathFromArgument(opt->file));
            const TVerdict v = CommandVerdict(st, jg, look);
            if (opt->format == "csv") {
              io.out << TypesCsv(rows)
                     << VerdictCsvRows(v, 11, {.sentence = true, .blocks = true, .look = &look, .top = &jg});
            } else if (opt->format == "json") {
              nlohmann::ordered_json j = TypesJson(rows, blocks);
              // The member is absent, not empty, when the drawing refers to no blocks.
              if (blocks > 0) j["inside_blocks"] = InsideBlocksJson(look, jg);
              AddVerdictMembers(j, v);
              io.out << j.dump() << '\n';
            } else {
              // The blocks line is switched off in the verdict because InsideBlocksText already
              // ends with it; the CSV branch has no such text and leaves it on.
              io.out << TypesText(rows) << InsideBlocksText(look, jg) << HiddenLayersLine(look, jg)
                     << VerdictLines(v, {.sentence = true, .blocks = false});
            }
            // The exit code tells only that the file was read and listed, whatever the verdict
            // says.
            return kExitOk;
          }};
}

}  // namespace tovrin
