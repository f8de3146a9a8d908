// tovrin report FILE (-o OUT.pdf | --printer NAME) [--paper a4|a3] [--orientation portrait|landscape]:
// the check record, one page with the drawing, its marks and its tables, as PDF or on a printer.
#include <CLI/CLI.hpp>
#include <memory>

#include "app/commands.h"
#include "app/inside_blocks_output.h"
#include "app/record_writer.h"
#include "data/blocks_look.h"
#include "data/tally.h"
#include "data/tjg_data.h"
#include "render/text/notation_values.h"
#include "ui/blocks_line.h"
#include "ui/window_texts.h"
#include "util/numeric.h"
#include "util/version.h"

namespace tovrin {
Command AddReportCommand(CLI::App& app) {
  struct Options {
    std::string file;
    std::string out;
    std::string printer;
    std::string paper = "a4";
    std::string orientation = "landscape";
  };
  auto opt = std::make_shared<Options>();
  CLI::App* sub = app.add_subcommand(
      "report", "Write the check record: one page with the drawing, its marks and its tables, as PDF or on a printer.");
  sub->add_option("FILE", opt->file, "the selection file (JWC_TEMP.TXT) or a drawing (.jww)")->required()->type_name("");
  CLI::Option* out = sub->add_option("-o,--output", opt->out, "the PDF file to write")->type_name("OUT.pdf");
  CLI::Option* printer =
      sub->add_option("--printer", opt->printer, "print on this printer instead")->type_name("NAME");
  out->excludes(printer);
  sub->add_option("--paper", opt->paper, "a4 or a3")
      ->type_name("PAPER")
      ->check(CLI::IsMember({"a4", "a3"}))
      ->capture_default_str();
  sub->add_option("--orientation", opt->orientation, "portrait or landscape")
      ->type_name("ORIENTATION")
      ->check(CLI::IsMember({"portrait", "landscape"}))
      ->capture_default_str();
  sub->callback([opt] {
    if (opt->out.empty() && opt->printer.empty()) throw CLI::RequiredError("-o,--output or --printer");
  });
  return {sub, [opt](CommandIo& io) {
            TJGdata jg;
            if (!LoadDrawing(opt->file, jg, io)) return kExitUnreadable;
            const std::filesystem::path path = PathFromArgument(opt->file);
            const TBlocksLook look = LookInsideBlocksOf(jg, path);
            CheckRecord record;
            record.jg = &jg;
            record.notes = MakeNotationValues(jg);
            record.checkedAt = record.notes.Now ? record.notes.Now() : LocalNow();
            record.checkedFile = FromUtf8(opt->file);
            record.drawingFile = jg.ZumenFile.empty() ? std::u16string(kNewFileLabel) : jg.ZumenFile;
            if (look.hasSavedAt) {
              record.drawingSavedAt = SavedAtText(look.savedAt);
            } else if (LocalDateTime at; jg.Jww && FileSavedAt(path, at)) {
              record.drawingSavedAt = SavedAtText(at);
            }
            record.version = FromUtf8(TovrinVersion());
            record.verdict = RecordVerdictSentence(jg, &look);
            record.look = &look;
            const ReportJob job{record, opt->paper == "a3" ? PaperSize::kA3 : PaperSize::kA4,
                                opt->orientation == "portrait" ? PageOrientation::kPortrait
                                                               : PageOrientation::kLandscape};
            std::string error;
            if (!opt->printer.empty()) {
              if (!PrintRecord(job, opt->printer, error)) {
                io.err << "tovrin: cannot print on " << PrintableName(opt->printer) << ": " << error << '\n';
                return kExitUnreadable;
              }
              return kExitOk;
            }
            if (!WriteRecordPdf(job, PathFromArgument(opt->out), error)) {
              io.err << "tovrin: cannot write " << PrintableName(opt->out) << ": " << error << '\n';
              return kExitUnreadable;
            }
            return kExitOk;
          }};
}

}  // namespace tovrin
