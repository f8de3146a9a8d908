// The verdict as the commands write it: the lines under a table, the closing rows of a CSV, the
// members of a JSON object. Every command takes them from here, so that they say it alike.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/blocks_look.h"
#include "data/tally.h"
#include "data/tjg_data.h"
#include "data/verdict.h"

namespace tovrin {

// The verdict of a selection as the commands give it: its top level's tally and what the look
// inside its block references found, or could not inspect.
TVerdict CommandVerdict(const ReadStatus& st, const TJGdata& jg, const TBlocksLook& look);

// Which of the verdict's lines an output carries. A list (one row per element, counted by
// scripts) carries only the caveats; a table ends with the sentence too.
struct VerdictParts {
  bool sentence = true;
  // The line about block references: not where the output says it already (the inside-blocks
  // text under a table) nor in the list of the references themselves.
  bool blocks = true;
  const TBlocksLook* look = nullptr;  // gives that line its words (the blocks line) when set
  const TJGdata* top = nullptr;       // the drawing `look` was made for
};

// The line about block references, the verdict's sentence, then a line for each other caveat
// (skipped lines, a read cut short). UTF-8, each line ending in '\n'.
std::string VerdictLines(const TVerdict& v, VerdictParts parts = {});
// The same, each line a CSV row of `columns` cells (the text in the first one), so that a
// spreadsheet keeps them with the table above.
std::string VerdictCsvRows(const TVerdict& v, size_t columns, VerdictParts parts = {});
// "verdict", "blocks" (references not inspected), "skipped_lines" and "first_skipped_line".
// "blocks" stays the number of block references (as before the insides could be looked at); the
// references not inspected are "blocks_not_inspected".
template <class Json>
void AddVerdictMembers(Json& j, const TVerdict& v) {
  j["verdict"] = std::string(VerdictKey(v.kind));
  j["blocks_not_inspected"] = v.in.blocksNotInspected;
  j["skipped_lines"] = v.in.read.skippedLines;
  j["first_skipped_line"] = v.in.read.firstSkippedLine;
}

// What `tally --format json` prints (and `export` as its "Tally"): the table, "blocks" (the
// block references), "inside_blocks" when there are any, and the verdict's members.
nlohmann::json TallyCommandJson(const TLtpTally& t, const TJGdata& jg, const TBlocksLook& look, const TVerdict& v);

}  // namespace tovrin
