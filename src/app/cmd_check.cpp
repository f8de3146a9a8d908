// tovrin check FILE...: one line per file saying whether it uses SXF user line types; the exit
// code tells a delivery script (0 none anywhere, 1 some found, 3 a file could not be read).
#include <CLI/CLI.hpp>
#include <memory>
#include <vector>

#include "app/cli_texts.h"
#include "app/commands.h"
#include "app/inside_blocks_output.h"
#include "data/line_types.h"
#include "data/tally.h"
#include "data/tjg_data.h"
#include "ui/blocks_line.h"
#include "util/numeric.h"

namespace tovrin {

namespace {

// "17: 3, 20: 1": the rows that count something.
std::string ByType(const TLtpTally& t) {
  std::string out;
  for (size_t r = 0; r < t.RowTotals.size(); ++r) {
    if (t.RowTotals[r] == 0) continue;
    if (!out.empty()) out += ", ";
    out += std::to_string(static_cast<int32_t>(r) + kUserLtpFirst - kUserLtpShownOffset) + ": " +
           std::to_string(t.RowTotals[r]);
  }
  return out;
}

// "FILE: 3 elements in SXF user line types (17: 3)", with what lies inside the block definitions
// ("5 inside blocks (20: 5)") and the blocks line's words, which say which saved drawing was
// looked into or why it could not be.
std::string CheckLine(const std::string& file, const TLtpTally& t, const TBlocksLook& look, const TJGdata& jg) {
  const int32_t top = t.Totals[6];
  const TLtpTally& in = look.inside.tally;
  const int32_t inside = in.Totals[6];
  const std::string name = PrintableName(file);
  std::string line;
  if (top > 0) {
    line = Say(top == 1 ? CliText::kCheckFoundOne : CliText::kCheckFound, {name, std::to_string(top), ByType(t)});
    if (inside > 0) {
      line += Say(inside == 1 ? CliText::kCheckAlsoInsideOne : CliText::kCheckAlsoInside,
                  {std::to_string(inside), ByType(in)});
    }
  } else if (inside > 0) {
    line = Say(inside == 1 ? CliText::kCheckOnlyInsideOne : CliText::kCheckOnlyInside,
               {name, std::to_string(inside), ByType(in)});
  } else {
    line = Say(CliText::kCheckNone, {name});
  }
  if (look.state != TBlocksLook::State::kNoReferences) line += Say(CliText::kCheckBlocksLine, {ToUtf8(BlocksLineText(look, jg))});
  return line;
}

}  // namespace

Command AddCheckCommand(CLI::App& app) {
  auto files = std::make_shared<std::vector<std::string>>();
  CLI::App* sub = app.add_subcommand("check", Say(CliText::kHelpCheck));
  sub->add_option("FILE", *files, Say(CliText::kHelpFiles))->required()->type_name("");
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
              const TBlocksLook look = LookInsideBlocksOf(jg, PathFromArgument(file));
              found = found || t.Totals[6] > 0 || look.Found() > 0;
              io.out << CheckLine(file, t, look, jg) << '\n';
            }
            if (unreadable) return kExitUnreadable;
            return found ? kExitFound : kExitOk;
          }};
}

}  // namespace tovrin
