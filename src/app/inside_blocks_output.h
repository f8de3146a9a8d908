// What the commands say about the insides of block references: the ブロック内 table, one row per
// definition and the blocks line, in text, CSV and JSON; and `list --inside-blocks`.
#pragma once

#include <nlohmann/json.hpp>
#include <filesystem>
#include <ostream>
#include <string>

#include "data/blocks_look.h"
#include "data/tjg_data.h"

namespace tovrin {

// Text: "ブロック内", the 18 x 8 table of the definitions (each once) and a row per definition
// (ブロック, 参照, 配置, SXFユーザー線種), when the insides were looked at; then the blocks line.
// Empty without block references.
std::string InsideBlocksText(const TBlocksLook& look, const TJGdata& top);
// CSV: the rows of the tally CSV again, for the definitions, their first cell "ブロック内 17" ...
// "ブロック内 計" (the header row is the tally's own). Empty unless the insides were looked at.
std::string InsideBlocksCsvRows(const TBlocksLook& look);
// {"line", "state", "file", "saved_at", "references", "not_inspected", "found", "tally",
//  "definitions": [{"name", "references", "placements", "user_types"}], "cycles",
//  "missing", "at_base_point", "cut_short"}.
nlohmann::json InsideBlocksJson(const TBlocksLook& look, const TJGdata& top);

// "非表示レイヤの要素 N を含む" and a line end, when the tables count elements of hidden layers.
std::string HiddenLayersLine(const TBlocksLook& look, const TJGdata& top);

// `list --inside-blocks`: one row per element of a user line type inside the referenced
// definitions (each definition once): the definition, its placements, the element's fields in
// the definition's coordinates and where its first placement puts it.
void WriteInsideBlocksList(std::ostream& out, const TBlocksLook& look, const TJGdata& top,
                           const std::string& format);

}  // namespace tovrin
