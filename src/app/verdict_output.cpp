/*
 * Builds a verdict from the read status, the top level's tally and the look inside blocks, then
 * writes it as text lines, CSV rows or JSON members. Text and CSV share LinesOf, so the same parts
 * give the same lines in the same order in both; the JSON carries the verdict's key and numbers
 * instead.
 */
#include "app/verdict_output.h"

#include "app/inside_blocks_output.h"
#include "app/tally_format.h"
#include "data/line_types.h"
#include "data/tally.h"
#include "ui/blocks_line.h"
#include "util/csv.h"
#include "util/numeric.h"

namespace tovrin {

namespace {

// The blocks line first, as under the window's table and after the inside-blocks text, then the
// sentence, then the lines that could not be read.
std::vector<std::u16string> LinesOf(const TVerdict& v, VerdictParts parts) {
  std::vector<std::u16string> lines;
  // A caveat with nothing to report comes back empty and is dropped here, so it leaves no blank
  // line or row.
  const auto add = [&lines](std::u16string line) {
    if (!line.empty()) lines.push_back(std::move(line));
  };
  if (parts.blocks) {
    add(parts.look != nullptr && parts.top != nullptr ? BlocksLineText(*parts.look, *parts.top)
                                                      : BlocksCaveat(v.in.blocksNotInspected));
  }
  if (parts.sentence) add(VerdictSentence(v));
  add(SkippedLinesCaveat(v.in.read));
  add(CutShortCaveat(v.in.read));
  return lines;
}

}  // namespace

TVerdict CommandVerdict(const ReadStatus& st, const TJGdata& jg, const TBlocksLook& look) {
  TVerdictInputs in;
  in.read = st;
  // When the read gave nothing, the counts keep their defaults and the read status is all that
  // MakeVerdict is given to judge by.
  if (!ReadGaveNothing(st)) {
    in.elements = jg.EntNo.Count();
    // Totals[6] is the sum over the six counts' columns; 3 found at the top level and 2 inside
    // blocks give 5.
    in.found = TallyUserLineTypes(jg).Totals[6] + look.Found();
    in.blocksNotInspected = look.NotInspected();
  }
  return MakeVerdict(in);
}

std::string VerdictLines(const TVerdict& v, VerdictParts parts) {
  std::string out;
  for (const std::u16string& line : LinesOf(v, parts)) out += ToUtf8(line) + '\n';
  return out;
}

std::string VerdictCsvRows(const TVerdict& v, size_t columns, VerdictParts parts) {
  std::string out;
  for (const std::u16string& line : LinesOf(v, parts)) {
    out += CsvText(ToUtf8(line));
    // The text fills the first cell, so 8 columns need 7 commas; the test keeps 0 columns from
    // wrapping to a huge count.
    out.append(columns > 1 ? columns - 1 : 0, ',');
    out += '\n';
  }
  return out;
}

nlohmann::json TallyCommandJson(const TLtpTally& t, const TJGdata& jg, const TBlocksLook& look, const TVerdict& v) {
  nlohmann::json j = TallyJson(t);
  const int32_t blocks = BlockReferenceCount(jg);
  j["blocks"] = blocks;
  if (jg.Jww) j["hidden_layer_elements"] = HiddenCounted(jg, look);
  if (blocks > 0) j["inside_blocks"] = InsideBlocksJson(look, jg);
  AddVerdictMembers(j, v);
  return j;
}

}  // namespace tovrin
