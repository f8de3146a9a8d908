// tovrin export FILE: the drawing data as JSON on standard output.
#include <CLI/CLI.hpp>
#include <memory>

#include "app/cli_texts.h"
#include "app/commands.h"
#include "app/export_json.h"
#include "app/inside_blocks_output.h"
#include "data/tjg_data.h"

namespace tovrin {

Command AddExportCommand(CLI::App& app) {
  auto file = std::make_shared<std::string>();
  CLI::App* sub = app.add_subcommand("export", Say(CliText::kHelpExport));
  sub->add_option("FILE", *file, Say(CliText::kHelpFile))
      ->required()
      ->type_name("");
  return {sub, [file](CommandIo& io) {
            TJGdata jg;
            if (!LoadDrawing(*file, jg, io)) return kExitUnreadable;
            const TBlocksLook look = LookInsideBlocksOf(jg, PathFromArgument(*file));
            WriteExportJson(jg, io.out,
                            look.state == TBlocksLook::State::kNoReferences ? std::string() : InsideBlocksJson(look, jg).dump());
            return kExitOk;
          }};
}

}  // namespace tovrin
