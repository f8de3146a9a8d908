// tovrin check FILE...: one line per file, unreadable ones included, saying whether it uses SXF
// user line types; the exit code tells a delivery script the most serious verdict among them
// (1 found, 3 unreadable, 4 none found but not everything inspected, 0 none anywhere).
#include <CLI/CLI.hpp>
#include <memory>
#include <vector>

#include "app/cli_texts.h"
#include "app/commands.h"
#include "app/inside_blocks_output.h"
#include "app/verdict_output.h"
#include "data/line_types.h"
#include "data/tally.h"
#include "data/tjg_data.h"
#include "data/verdict.h"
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
// looked into or why it could not be; then the lines that could not be read and a read cut
// short. "FILE: 0 elements" for a selection of nothing; "FILE: not a Jw_cad selection" and
// "FILE: cannot read: reason" for what gave nothing.
std::string CheckLine(const std::string& file, const TVerdict& v, const TLtpTally& t, const TBlocksLook& look,
                      const TJGdata& jg) {
  const std::string name = PrintableName(file);
  if (v.kind == VerdictKind::kUnreadable) {
    if (v.in.read.failure == ReadFailure::kNotASelection) return Say(CliText::kNotASelection, {name});
    return Say(CliText::kCheckCannotRead, {name, ReadReason(v.in.read)});
  }
  if (v.kind == VerdictKind::kNoneFound && v.in.elements == 0) return Say(CliText::kCheckNoElements, {name});
  const int32_t top = t.Totals[6];
  const TLtpTally& in = look.inside.tally;
  const int32_t inside = in.Totals[6];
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
  const ReadStatus& st = v.in.read;
  if (st.skippedLines > 0) {
    line += Say(st.skippedLines == 1 ? CliText::kCheckSkippedOne : CliText::kCheckSkipped,
                {std::to_string(st.skippedLines), std::to_string(st.firstSkippedLine)});
  }
  if (v.cutShort) line += Say(CliText::kCheckCutShort, {ReadReason(st)});
  return line;
}

}  // namespace

Command AddCheckCommand(CLI::App& app) {
  auto files = std::make_shared<std::vector<std::string>>();
  CLI::App* sub = app.add_subcommand("check", Say(CliText::kHelpCheck));
  sub->add_option("FILE", *files, Say(CliText::kHelpFiles))->required()->type_name("");
  return {sub, [files](CommandIo& io) {
            int code = kExitOk;
            for (const std::string& file : *files) {
              TJGdata jg;
              const ReadStatus st = ReadSelection(file, jg);
              const TBlocksLook look =
                  ReadGaveNothing(st) ? TBlocksLook{} : LookInsideBlocksOf(jg, PathFromArgument(file));
              const TVerdict v = CommandVerdict(st, jg, look);
              // Stdout holds every file, so that a saved report lacks none; stderr says it too.
              if (v.kind == VerdictKind::kUnreadable) ReportUnreadable(file, st, io);
              io.out << CheckLine(file, v, TallyUserLineTypes(jg), look, jg) << '\n';
              code = MoreSeriousExit(code, VerdictExitCode(v));
            }
            return code;
          }};
}

}  // namespace tovrin
