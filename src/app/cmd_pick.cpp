// tovrin pick FILE X Y [--tol T] [--view-units]: what a click at (X, Y) finds, as the window's
// click inspection does, printed as "kind index x y" or "none"; in the drawing's own units (those
// `list` and the window's labels print) unless --view-units asks for view units.
#include <CLI/CLI.hpp>
#include <cmath>
#include <memory>
#include <string>

#include "app/cli_texts.h"
#include "app/commands.h"
#include "data/tjg_data.h"
#include "pick/outline_pick.h"

namespace tovrin {

namespace {

CLI::Validator Finite() {
  return CLI::Validator(
      [](const std::string& s) {
        double v = 0;
        return DecimalReal(s, v) ? std::string() : Say(CliText::kNotFinite, {PrintableName(s)});
      },
      "");
}

CLI::Validator Size() {
  return CLI::Validator(
      [](const std::string& s) {
        double v = 0;
        return DecimalReal(s, v) && v >= 0 ? std::string() : Say(CliText::kNotSize, {PrintableName(s)});
      },
      "");
}

// The drawing seen in its own units: every layer group that the drawing shows at a usable scale
// at 1, so that the search and the point found are in stored coordinates. A group of scale 0
// keeps it: its elements are not drawn and are not found.
void UseDrawingUnits(TJGdata& jg) {
  if (jg.Zusun) return;
  for (double& s : jg.LGrpScale) {
    if (s != 0 && std::isfinite(s)) s = 1;
  }
}

}  // namespace

Command AddPickCommand(CLI::App& app) {
  struct Options {
    std::string file;
    std::string x, y;
    std::string tol = "1";
    bool viewUnits = false;
  };
  auto opt = std::make_shared<Options>();
  CLI::App* sub = app.add_subcommand("pick", Say(CliText::kHelpPick));
  sub->add_option("FILE", opt->file, Say(CliText::kHelpFile))->required();
  sub->add_option("X", opt->x, Say(CliText::kHelpPickX))->required()->check(Finite());
  sub->add_option("Y", opt->y, Say(CliText::kHelpPickY))->required()->check(Finite());
  sub->add_option("--tol", opt->tol, Say(CliText::kHelpPickTol))->type_name("T")->check(Size());
  sub->add_flag("--view-units", opt->viewUnits, Say(CliText::kHelpPickViewUnits));
  return {sub, [opt](CommandIo& io) {
            TJGdata jg;
            if (!LoadDrawing(opt->file, jg, io)) return kExitUnreadable;
            if (!opt->viewUnits) UseDrawingUnits(jg);
            double x = 0, y = 0, tol = 1;
            DecimalReal(opt->x, x);
            DecimalReal(opt->y, y);
            DecimalReal(opt->tol, tol);
            const PickResult r = PickElementAt(jg, x, y, tol);
            if (!r.found) {
              io.out << "none\n";
            } else {
              io.out << r.etp << ' ' << r.eno << ' ' << NumberText(r.picx) << ' '
                     << NumberText(r.picy) << '\n';
            }
            return kExitOk;
          }};
}

}  // namespace tovrin
