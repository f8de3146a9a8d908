// tovrin render FILE -o OUT [--size WxH] [--window X1,Y1,X2,Y2] [--trace]: the picture the window
// first shows (or the given part of the drawing), into a PNG, SVG or PDF file, or the canvas calls
// that make it.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/cli_texts.h"
#include "app/commands.h"
#include "app/inside_blocks_output.h"
#include "app/picture_writer.h"
#include "attr/gra_attribute.h"
#include "data/extents.h"
#include "data/tjg_data.h"
#include "render/recording_canvas.h"
#include "render/redraw.h"
#include "render/text/notation_values.h"
#include "render/view_grid.h"
#include "render/view_navigation.h"
#include "render/view_ops.h"

namespace tovrin {
namespace {

// Draws a selection file into a picture, or prints the canvas calls that would draw it. The option
// checks run the parsers once to reject bad text, and the action runs them again to get the
// values. The action loads the drawing, fits its extents to the requested size, narrows the view
// when --window is given, and gathers drawing, view, notation values and size in one RenderJob.
// That job goes either to DrawRenderJob with a recording canvas or to WritePicture.
constexpr int kMaxSide = 10000;

// Works on its own copy of the name, so "PNG" and "png" are the same. An unknown name returns
// false and leaves format as it was.
bool FormatNamed(std::string ext, ImageFormat& format) {
  // The unsigned char parameter matters: tolower has undefined behaviour for negative values,
  // which a plain char can hold for non-ASCII bytes.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ext == "png") {
    format = ImageFormat::Png;
  } else if (ext == "svg") {
    format = ImageFormat::Svg;
  } else if (ext == "pdf") {
    format = ImageFormat::Pdf;
  } else {
    return false;
  }
  return true;
}

// The dot has to lie in the last part of the path: "out.d/picture" is refused, its dot at 3 coming
// before its slash at 5, while "out.d/picture.svg" gives svg. "-" has no dot, so standard output
// needs --format.
bool FormatOf(const std::string& path, ImageFormat& format) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of("/\\");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  return FormatNamed(path.substr(dot + 1), format);
}

// The format --format names, else the one OUT's extension names.
bool ChosenFormat(const std::string& formatOption, const std::string& out, ImageFormat& format) {
  return formatOption.empty() ? FormatOf(out, format) : FormatNamed(formatOption, format);
}

// Splits at the first x of either case: "1024x768" gives 1024 and 768. When the second number
// fails, w may already have been set, so neither is to be used after false.
bool ParseSize(const std::string& text, int& w, int& h) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  const auto number = [](const std::string& s, int& out) {
    int64_t n = 0;
    // The range is tested on the 64-bit value, before the narrowing to int.
    if (!DecimalInteger(s, n) || n < 1 || n > kMaxSide) return false;
    out = static_cast<int>(n);
    return true;
  };
  return number(text.substr(0, x), w) && number(text.substr(x + 1), h);
}

// Four finite numbers separated by commas, the corners of a rectangle in view units.
bool ParseWindow(const std::string& text, double (&v)[4]) {
  // from_chars skips no spaces, so "1, 2,3,4" is refused. An empty text fails at the first number,
  // which the action uses to tell that --window was not given. A failure may leave the first
  // entries of v already set.
  const char* p = text.data();
  const char* end = p + text.size();
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (p == end || *p != ',') return false;
      ++p;
    }
    const auto [next, ec] = std::from_chars(p, end, v[i]);
    // from_chars also accepts "inf" and "nan", which is why a successful parse is not enough.
    if (ec != std::errc() || !std::isfinite(v[i])) return false;
    p = next;
  }
  // Refuses anything after the fourth number, such as a fifth one.
  return p == end;
}

}  // namespace

void DrawRenderJob(Canvas& canvas, const RenderJob& job, MarkPlans* plans, std::function<bool()> stop) {
  TgraAttribute attr;
  DrawContext ctx{canvas, job.view, attr, job.notes};
  ctx.markPlans = plans;
  if (stop) ctx.AbortRequested = std::move(stop);
  DrawView(ctx, job.jg, job.w, job.h, nullptr, nullptr, 1, {}, {job.inside, nullptr});
}

bool TraceRenderJob(const RenderJob& job, std::ostream& out) {
  bool failed = false;
  RecordingCanvas canvas([&](const CanvasCall& call) {
    if (failed) return;
    // A stream that throws on failure is caught here: the drawing is never unwound by it, it is
    // stopped at its next check.
    try {
      out << call.ToString() << '\n';
      failed = !out;
    } catch (const std::ios_base::failure&) {
      failed = true;
    }
  });
  DrawRenderJob(canvas, job, nullptr, [&failed] { return failed; });
  return !failed;
}

Command AddRenderCommand(CLI::App& app) {
  struct Options {
    std::string file;
    std::string out;
    std::string format;
    std::string size = "1024x768";
    std::string window;
    bool viewUnits = false;
    bool trace = false;
  };
  auto opt = std::make_shared<Options>();
  CLI::App* sub = app.add_subcommand("render", Say(CliText::kHelpRender));
  sub->add_option("FILE", opt->file, Say(CliText::kHelpFile))->required();
  sub->add_option("-o,--output", opt->out, Say(CliText::kHelpRenderOut))->type_name("OUT");
  sub->add_option("--format", opt->format, Say(CliText::kHelpRenderFormat))
      ->type_name("FORMAT")
      ->check(OneOf({"png", "svg", "pdf"}));
  sub->add_option("--size", opt->size, Say(CliText::kHelpRenderSize))
      ->type_name("WxH")
      ->check(CLI::Validator(
          [](std::string& s) {
            int w = 0, h = 0;
            return ParseSize(s, w, h) ? std::string() : Say(CliText::kSizeForm);
          },
          ""));
  sub->add_option("--window", opt->window, Say(CliText::kHelpRenderWindow))
      ->type_name("X1,Y1,X2,Y2")
      ->check(CLI::Validator(
          [](std::string& s) {
            double v[4];
            return ParseWindow(s, v) ? std::string() : Say(CliText::kWindowForm);
          },
          ""));
  sub->add_flag("--view-units", opt->viewUnits, Say(CliText::kHelpRenderViewUnits));
  sub->add_flag("--trace", opt->trace, Say(CliText::kHelpRenderTrace));
  sub->callback([opt] {
    if (opt->out.empty() && !opt->trace) throw CLI::ValidationError(Say(CliText::kMissing, {"-o OUT"}));
    ImageFormat f;
    if (!opt->out.empty() && !ChosenFormat(opt->format, opt->out, f)) {
      throw CLI::ValidationError("--output", Say(CliText::kOutputFormat));
    }
  });
  return {sub, [opt](CommandIo& io) {
            ImageFormat format = ImageFormat::Png;
            std::string error;
            if (!opt->trace && ChosenFormat(opt->format, opt->out, format) && !CanWriteFormat(format, error)) {
              return UsageError(io, error);
            }
            int w = 0, h = 0;
            ParseSize(opt->size, w, h);
            // Started before the drawing is read, to go on beside the reading.
            std::optional<PictureWarmUp> warmUp;
            if (!opt->trace) warmUp.emplace(format);
            TJGdata jg;
            if (!LoadDrawing(opt->file, jg, io)) return kExitUnreadable;
            const TBlocksLook look = LookInsideBlocksOf(jg, PathFromArgument(opt->file));
            TDrawExtents ext;
            GetMinMaxZahyo(jg, look.inside.placed, ext);
            TViewWindow view = ZoomAll(ext, w, h);
            double rect[4];
            if (ParseWindow(opt->window, rect)) {
              // Drawing units to view units by the scale the file was written at, as the window's
              // grid takes it: exact for a selection of one scale.
              const double s = opt->viewUnits || jg.Zusun ? 1.0 : GridScaleOf(jg);
              ZoomToRect(view, rect[0] / s, rect[1] / s, rect[2] / s, rect[3] / s);
            }
            const RenderJob job{jg, view, MakeNotationValues(jg), w, h, &look.inside.placed};
            if (opt->trace) {
              // A failed write is told by the command line, with the system's reason.
              TraceRenderJob(job, io.out);
              return kExitOk;
            }
            if (!WritePicture(job, format, PathFromArgument(opt->out), error)) {
              io.err << "tovrin: " << Say(CliText::kCannotWrite, {PrintableName(opt->out), SystemReason(error)})
                     << '\n';
              return kExitUnreadable;
            }
            return kExitOk;
          }};
}

}  // namespace tovrin
