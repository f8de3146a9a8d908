// tovrin report FILE (-o OUT.pdf | --printer NAME) [--paper a4|a3] [--orientation portrait|landscape]:
// the check record, one page with the drawing, its marks and its tables, as PDF or on a printer.
#include <CLI/CLI.hpp>
#include <memory>

#include "app/cli_texts.h"
#include "app/commands.h"
#include "app/inside_blocks_output.h"
#include "app/record_writer.h"
#include "app/verdict_output.h"
#include "data/blocks_look.h"
#include "data/tally.h"
#include "data/tjg_data.h"
#include "render/text/notation_values.h"
#include "ui/blocks_line.h"
#include "ui/window_texts.h"
#include "util/numeric.h"
#include "util/version.h"

namespace tovrin {
// Registers the report subcommand and returns it with the closure that RunCommandLine runs once
// parsing has succeeded. Parsing fills a shared Options object, and a callback at that stage
// refuses a call that names no destination. The closure then loads the drawing, looks inside its
// blocks, gathers times, names and verdict into one CheckRecord, and hands that record to either
// the printer or the PDF writer. Any failure ends with kExitUnreadable.
Command AddReportCommand(CLI::App& app) {
  struct Options {
    std::string file;
    std::string out;
    std::string printer;
    std::string paper = "a4";
    std::string orientation = "landscape";
  };
  // Both closures below hold a copy of this pointer, so the strings CLI11 writes into stay alive
  // after this function returns.
  auto opt = std::make_shared<Options>();
  CLI::App* sub = app.add_subcommand("report", Say(CliText::kHelpReport));
  sub->add_option("FILE", opt->file, Say(CliText::kHelpReportFile))->required()->type_name("");
  CLI::Option* out = sub->add_option("-o,--output", opt->out, Say(CliText::kHelpReportOut))->type_name("OUT.pdf");
  CLI::Option* printer =
      sub->add_option("--printer", opt->printer, Say(CliText::kHelpReportPrinter))->type_name("NAME");
  out->excludes(printer);
  sub->add_option("--paper", opt->paper, Say(CliText::kHelpReportPaper))
      ->type_name("PAPER")
      ->check(OneOf({"a4", "a3"}));
  sub->add_option("--orientation", opt->orientation, Say(CliText::kHelpReportOrientation))
      ->type_name("ORIENTATION")
      ->check(OneOf({"portrait", "landscape"}));
  // Runs during parsing, so a missing destination becomes a usage error before any drawing is
  // read. An empty value, as in --printer "", counts as not given. Naming both is already refused
  // by excludes.
  sub->callback([opt] {
    if (opt->out.empty() && opt->printer.empty()) throw CLI::ValidationError(Say(CliText::kReportWhere));
  });
  return {sub, [opt](CommandIo& io) {
            TJGdata jg;
            ReadStatus st;
            if (!LoadDrawing(opt->file, jg, io, &st)) return kExitUnreadable;
            const std::filesystem::path path = PathFromArgument(opt->file);
            const TBlocksLook look = LookInsideBlocksOf(jg, path);
            CheckRecord record;
            record.jg = &jg;
            record.notes = MakeNotationValues(jg);
            // Now may be unset, so it is tested before the call and LocalNow stands in for it.
            record.checkedAt = record.notes.Now ? record.notes.Now() : LocalNow();
            record.checkedFile = FromUtf8(opt->file);
            record.drawingFile = jg.ZumenFile.empty() ? std::u16string(kNewFileLabel) : jg.ZumenFile;
            // The time found by the look comes first. The file system is asked only when jg.Jww is
            // set, and if neither gives a time the field keeps its initial value.
            if (look.hasSavedAt) {
              record.drawingSavedAt = SavedAtText(look.savedAt);
            } else if (LocalDateTime at; jg.Jww && FileSavedAt(path, at)) {
              record.drawingSavedAt = SavedAtText(at);
            }
            record.version = FromUtf8(TovrinVersion());
            record.verdict = RecordVerdictText(CommandVerdict(st, jg, look));
            // The record keeps bare pointers to jg and look, so both must outlive the print or PDF
            // call below.
            record.look = &look;
            // Any value other than "a3" or "portrait" falls to the other choice; OneOf has already
            // limited the input, so a new size needs a change in both places.
            const ReportJob job{record, opt->paper == "a3" ? PaperSize::kA3 : PaperSize::kA4,
                                opt->orientation == "portrait" ? PageOrientation::kPortrait
                                                               : PageOrientation::kLandscape};
            std::string error;
            if (!opt->printer.empty()) {
              if (!PrintRecord(job, opt->printer, error)) {
                io.err << "tovrin: " << Say(CliText::kCannotPrint, {PrintableName(opt->printer), error}) << '\n';
                return kExitUnreadable;
              }
              return kExitOk;
            }
            if (!WriteRecordPdf(job, PathFromArgument(opt->out), error)) {
              io.err << "tovrin: " << Say(CliText::kCannotWrite, {PrintableName(opt->out), SystemReason(error)})
                     << '\n';
              return kExitUnreadable;
            }
            return kExitOk;
          }};
}

}  // namespace tovrin
