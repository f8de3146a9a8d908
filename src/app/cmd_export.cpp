// tovrin export FILE: the drawing data as JSON on standard output.
#include <CLI/CLI.hpp>
#include <memory>

#include "app/cli_texts.h"
#include "app/commands.h"
#include "app/export_json.h"
#include "app/verdict_output.h"
#include "data/tally.h"
#include "data/verdict.h"
#include "app/inside_blocks_output.h"
#include "data/tjg_data.h"

namespace tovrin {

// Registers `export` and returns it with the action to run. That action loads the drawing, looks
// inside its blocks and forms a verdict from both, then hands WriteExportJson the drawing with two
// JSON texts already dumped. The parser fills `file` after this function has returned, so the
// action shares ownership of it.
Command AddExportCommand(CLI::App& app) {
  auto file = std::make_shared<std::string>();
  CLI::App* sub = app.add_subcommand("export", Say(CliText::kHelpExport));
  sub->add_option("FILE", *file, Say(CliText::kHelpFile))
      ->required()
      ->type_name("");
  return {sub, [file](CommandIo& io) {
            TJGdata jg;
            ReadStatus st;
            if (!LoadDrawing(*file, jg, io, &st)) return kExitUnreadable;
            const TBlocksLook look = LookInsideBlocksOf(jg, PathFromArgument(*file));
            // "Tally" is what `tally --format json` prints, the verdict included.
            const TVerdict v = CommandVerdict(st, jg, look);
            // Without block references the first text is empty, not an empty JSON object.
            WriteExportJson(jg, io.out,
                            look.state == TBlocksLook::State::kNoReferences ? std::string() : InsideBlocksJson(look, jg).dump(),
                            TallyCommandJson(TallyUserLineTypes(jg), jg, look, v).dump());
            return kExitOk;
          }};
}

}  // namespace tovrin
