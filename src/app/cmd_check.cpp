// tovrin check FILE...: one line per file saying whether it uses SXF user line types; the exit
// code tells a delivery script (0 none anywhere, 1 some found, 3 a file could not be read).
#include <CLI/CLI.hpp>
#include <memory>
#include <vector>

#include "app/commands.h"
#include "data/line_types.h"
#include "data/tally.h"
#include "data/tjg_data.h"

namespace tovrin {

namespace {

// "; 12 block references not inspected", or nothing when there are none.
std::string BlocksClause(int32_t blocks) {
  if (blocks <= 0) return {};
  return "; " + std::to_string(blocks) +
         (blocks == 1 ? " block reference" : " block references") + " not inspected";
}

std::string CheckLine(const std::string& file, const TLtpTally& t, int32_t blocks) {
  const int32_t total = t.Totals[6];
  if (total == 0) return PrintableName(file) + ": no SXF user line types" + BlocksClause(blocks);
  std::string line = PrintableName(file) + ": " + std::to_string(total) +
                     (total == 1 ? " element" : " elements") + " in SXF user line types (";
  bool first = true;
  for (size_t r = 0; r < t.RowTotals.size(); ++r) {
    if (t.RowTotals[r] == 0) continue;
    if (!first) line += ", ";
    first = false;
    line += std::to_string(static_cast<int32_t>(r) + kUserLtpFirst - kUserLtpShownOffset) + ": " +
            std::to_string(t.RowTotals[r]);
  }
  return line + ")" + BlocksClause(blocks);
}

}  // namespace

Command AddCheckCommand(CLI::App& app) {
  auto files = std::make_shared<std::vector<std::string>>();
  CLI::App* sub = app.add_subcommand(
      "check", "Say for each file whether it uses SXF user line types; exit 1 when any does.");
  sub->add_option("FILE", *files, "selection files")->required()->type_name("");
  return {sub, [files](CommandIo& io) {
            bool found = false;
            bool unreadable = false;
            for (const std::string& file : *files) {
              TJGdata jg;
              if (!LoadDrawing(file, jg, io)) {
                unreadable = true;
                continue;
              }
              const TLtpTally t = TallyUserLineTypes(jg);
              found = found || t.Totals[6] > 0;
              io.out << CheckLine(file, t, BlockReferenceCount(jg)) << '\n';
            }
            if (unreadable) return kExitUnreadable;
            return found ? kExitFound : kExitOk;
          }};
}

}  // namespace tovrin
