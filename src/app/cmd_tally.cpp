// tovrin tally FILE [--format text|csv|json]: the table of user line types of one selection.
#include <CLI/CLI.hpp>
#include <memory>

#include "app/cli_texts.h"
#include "app/commands.h"
#include "app/inside_blocks_output.h"
#include "app/tally_format.h"
#include "data/line_types.h"
#include "data/tally.h"
#include "data/tjg_data.h"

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
            if (!LoadDrawing(opt->file, jg, io)) return kExitUnreadable;
            const TLtpTally t = TallyUserLineTypes(jg);
            // The table counts only what the file shows; what lies inside blocks is said, so
            // that an empty table never reads as a clean drawing.
            const int32_t blocks = BlockReferenceCount(jg);
            const TBlocksLook look = LookInsideBlocksOf(jg, PathFromArgument(opt->file));
            if (opt->format == "csv") {
              io.out << TallyCsv(t) << InsideBlocksCsvRows(look);
            } else if (opt->format == "json") {
              nlohmann::json j = TallyJson(t);
              j["blocks"] = blocks;
              if (jg.Jww) j["hidden_layer_elements"] = HiddenCounted(jg, look);
              if (blocks > 0) j["inside_blocks"] = InsideBlocksJson(look, jg);
              io.out << j.dump() << '\n';
            } else {
              io.out << TallyText(t) << InsideBlocksText(look, jg) << HiddenLayersLine(look, jg);
            }
            return kExitOk;
          }};
}

}  // namespace tovrin
