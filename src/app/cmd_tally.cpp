// tovrin tally FILE [--format text|csv|json]: the table of user line types of one selection.
#include <CLI/CLI.hpp>
#include <memory>

#include "app/cli_texts.h"
#include "app/commands.h"
#include "app/inside_blocks_output.h"
#include "app/tally_format.h"
#include "app/verdict_output.h"
#include "data/line_types.h"
#include "data/tally.h"
#include "data/tjg_data.h"
#include "data/verdict.h"

namespace tovrin {

Command AddTallyCommand(CLI::App& app) {
  struct Options {
    std::string file;
    std::string format = "text";
  };
  auto opt = std::make_shared<Options>();
  CLI::App* sub = app.add_subcommand(
      "tally", Say(CliText::kHelpTally));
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
            if (!LoadDrawing(opt->file, jg, io, &st)) return kExitUnreadable;
            const TLtpTally t = TallyUserLineTypes(jg);
            // The table counts only what the file shows; what lies inside blocks is said, and the
            // verdict under it says what could not be looked at, so that an empty table never
            // reads as a clean drawing.
            const TBlocksLook look = LookInsideBlocksOf(jg, PathFromArgument(opt->file));
            const TVerdict v = CommandVerdict(st, jg, look);
            if (opt->format == "csv") {
              io.out << TallyCsv(t) << InsideBlocksCsvRows(look)
                     << VerdictCsvRows(v, 8, {.sentence = true, .blocks = true, .look = &look, .top = &jg});
            } else if (opt->format == "json") {
              io.out << TallyCommandJson(t, jg, look, v).dump() << '\n';
            } else {
              // The inside-blocks text ends with the blocks line.
              io.out << TallyText(t) << InsideBlocksText(look, jg) << HiddenLayersLine(look, jg)
                     << VerdictLines(v, {.sentence = true, .blocks = false});
            }
            return kExitOk;
          }};
}

}  // namespace tovrin
