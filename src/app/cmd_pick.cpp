// tovrin pick FILE X Y [--tol T]: what a click at view point (X, Y) finds, as the window's click
// inspection does, printed as "kind index x y" or "none".
#include <CLI/CLI.hpp>
#include <cmath>
#include <memory>
#include <string>

#include "app/commands.h"
#include "data/tjg_data.h"
#include "pick/get_element.h"

namespace tovrin {

namespace {

const CLI::Validator kFinite(
    [](const std::string& s) {
      double v = 0;
      if (!DecimalReal(s, v))
        return std::string("not a finite number: ") + s;
      return std::string();
    },
    "NUMBER");

const CLI::Validator kSize(
    [](const std::string& s) {
      double v = 0;
      if (!DecimalReal(s, v) || v < 0)
        return std::string("not a size (a finite number, 0 or more): ") + s;
      return std::string();
    },
    "SIZE");

}  // namespace

Command AddPickCommand(CLI::App& app) {
  struct Options {
    std::string file;
    std::string x, y;
    std::string tol = "1";
  };
  auto opt = std::make_shared<Options>();
  CLI::App* sub = app.add_subcommand(
      "pick", "Print the element a click at view point X Y finds: \"kind index x y\" or \"none\".");
  sub->add_option("FILE", opt->file, "the selection file (JWC_TEMP.TXT)")->required();
  sub->add_option("X", opt->x, "x of the view point")->required()->check(kFinite);
  sub->add_option("Y", opt->y, "y of the view point")->required()->check(kFinite);
  sub->add_option("--tol", opt->tol, "half size of the square searched, in view units")
      ->check(kSize)
      ->capture_default_str();
  return {sub, [opt](CommandIo& io) {
            TJGdata jg;
            if (!LoadDrawing(opt->file, jg, io)) return kExitUnreadable;
            double x = 0, y = 0, tol = 1;
            DecimalReal(opt->x, x);
            DecimalReal(opt->y, y);
            DecimalReal(opt->tol, tol);
            const PickResult r = GetElement2(jg, x, y, tol);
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
