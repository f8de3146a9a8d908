// tovrin render FILE -o OUT [--size WxH] [--window X1,Y1,X2,Y2] [--trace]: the picture the window
// first shows (or the given part of the drawing), into a PNG, SVG or PDF file, or the canvas calls
// that make it.
#include <CLI/CLI.hpp>
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPdfWriter>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "app/commands.h"
#include "attr/gra_attribute.h"
#include "data/extents.h"
#include "data/tjg_data.h"
#include "platform/qt/atomic_device.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/svg_device.h"
#include "render/recording_canvas.h"
#include "render/redraw.h"
#include "render/text/notation_values.h"
#include "render/view_navigation.h"
#include "render/view_ops.h"

namespace tovrin {
namespace {

enum class ImageFormat { Png, Svg, Pdf };

constexpr int kMaxSide = 10000;

bool FormatOf(const std::string& path, ImageFormat& format) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  std::string ext = path.substr(dot + 1);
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

bool ParseSize(const std::string& text, int& w, int& h) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  const auto number = [](const std::string& s, int& out) {
    if (s.empty() || s.size() > 5 || !std::all_of(s.begin(), s.end(), ::isdigit)) return false;
    out = std::stoi(s);
    return out >= 1 && out <= kMaxSide;
  };
  return number(text.substr(0, x), w) && number(text.substr(x + 1), h);
}

// Four finite numbers separated by commas, the corners of a rectangle in view units.
bool ParseWindow(const std::string& text, double (&v)[4]) {
  const char* p = text.data();
  const char* end = p + text.size();
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (p == end || *p != ',') return false;
      ++p;
    }
    const auto [next, ec] = std::from_chars(p, end, v[i]);
    if (ec != std::errc() || !std::isfinite(v[i])) return false;
    p = next;
  }
  return p == end;
}

// Qt's notes about its environment (a missing runtime folder and the like) are not the
// command's to print; its errors still are.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    std::fprintf(stderr, "tovrin: %s\n", message.toLocal8Bit().constData());
  }
}

// Text needs a GUI application. A render needs no screen, so unless the user chose a platform
// it draws on the offscreen one, which works with or without a display.
class GuiForRender {
 public:
  GuiForRender() {
    if (QCoreApplication::instance() != nullptr) return;
    previousHandler_ = qInstallMessageHandler(QuietQtMessages);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) argc_ = 3;
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }
  ~GuiForRender() {
    if (!app_) return;
    app_.reset();
    qInstallMessageHandler(previousHandler_);
  }
  GuiForRender(const GuiForRender&) = delete;
  GuiForRender& operator=(const GuiForRender&) = delete;

 private:
  char name_[7] = "tovrin";
  char platformFlag_[10] = "-platform";
  char platform_[10] = "offscreen";
  char* argv_[4] = {name_, platformFlag_, platform_, nullptr};
  int argc_ = 1;
  QtMessageHandler previousHandler_ = nullptr;
  std::unique_ptr<QGuiApplication> app_;
};

struct RenderJob {
  const TJGdata& jg;
  TViewWindow view;
  NotationValues notes;
  int w;
  int h;
};

void Draw(Canvas& canvas, const RenderJob& job) {
  TgraAttribute attr;
  DrawContext ctx{canvas, job.view, attr, job.notes};
  DrawView(ctx, job.jg, job.w, job.h);
}

// Draws the picture into the device in its format. False with the reason in `error` when the
// picture could not be made (the device's own errors are its to tell).
bool DrawImage(const RenderJob& job, ImageFormat format, QIODevice& device, std::string& error) {
  if (format == ImageFormat::Png) {
    QImage image(job.w, job.h, QImage::Format_RGB32);
    if (image.isNull()) throw std::bad_alloc();
    {
      QtCanvas canvas(image);
      Draw(canvas, job);
    }
    // Encoded in memory first: the encoder reports a failed write on its own, in a line of its
    // own on standard error, and the device's reason is the one to tell.
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    QImageWriter writer(&png, "png");
    if (!writer.write(image)) {
      error = writer.errorString().toStdString();
      return false;
    }
    device.write(png.data());
    return true;
  }
  if (format == ImageFormat::Svg) {
    SvgDevice svg(device, QSize(job.w, job.h), QStringLiteral("tovrin render"));
    QtCanvas canvas(svg);
    Draw(canvas, job);
    return true;
  }
  // One page of the paint area's size at 96 pixels per inch.
  QPdfWriter pdf(&device);
  pdf.setCreator(QStringLiteral("tovrin"));
  pdf.setResolution(96);
  pdf.setPageSize(QPageSize(QSizeF(job.w * 0.75, job.h * 0.75), QPageSize::Point, QString(),
                            QPageSize::ExactMatch));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  QtCanvas canvas(pdf);
  Draw(canvas, job);
  return true;
}

// Writes the picture to a temporary beside OUT and puts it in place only when all of it was
// written and flushed; false with the reason in `error`, OUT then as it was.
bool WriteImage(const RenderJob& job, ImageFormat format, const std::filesystem::path& path,
                std::string& error) {
  AtomicDevice device;
  if (!device.Open(path)) {
    error = device.Error();
    return false;
  }
  const bool drawn = DrawImage(job, format, device, error);
  // A failed write is the first reason: the writers only see that the device stopped taking
  // bytes. An unfinished picture is discarded with the device.
  if (drawn && device.Commit()) return true;
  if (!device.Error().empty()) error = device.Error();
  return false;
}

}  // namespace

Command AddRenderCommand(CLI::App& app) {
  struct Options {
    std::string file;
    std::string out;
    std::string size = "1024x768";
    std::string window;
    bool trace = false;
  };
  auto opt = std::make_shared<Options>();
  CLI::App* sub = app.add_subcommand(
      "render", "Draw the selection with its user line-type marks as the window first shows it.");
  sub->add_option("FILE", opt->file, "the selection file (JWC_TEMP.TXT)")->required()->type_name("");
  sub->add_option("-o,--output", opt->out, "the picture to write: .png, .svg or .pdf")
      ->type_name("OUT")
      ->check(CLI::Validator(
          [](std::string& path) {
            ImageFormat f;
            return FormatOf(path, f) ? std::string() : "OUT must end in .png, .svg or .pdf";
          },
          "", "image format"));
  sub->add_option("--size", opt->size, "the paint area in pixels, each side 1 to 10000")
      ->type_name("WxH")
      ->check(CLI::Validator(
          [](std::string& s) {
            int w = 0, h = 0;
            return ParseSize(s, w, h) ? std::string() : "--size must be WxH, each 1 to 10000";
          },
          "", "size"))
      ->capture_default_str();
  sub->add_option("--window", opt->window,
                  "draw this rectangle of the drawing (view units, as the window shows them) "
                  "fitted to the picture, as the zoom to a rectangle does")
      ->type_name("X1,Y1,X2,Y2")
      ->check(CLI::Validator(
          [](std::string& s) {
            double v[4];
            return ParseWindow(s, v) ? std::string() : "--window must be four numbers X1,Y1,X2,Y2";
          },
          "", "window"));
  sub->add_flag("--trace", opt->trace, "print one line per canvas call instead of writing OUT");
  sub->callback([opt] {
    if (opt->out.empty() && !opt->trace) throw CLI::RequiredError("-o,--output");
  });
  return {sub, [opt](CommandIo& io) {
            int w = 0, h = 0;
            ParseSize(opt->size, w, h);
            TJGdata jg;
            if (!LoadDrawing(opt->file, jg, io)) return kExitUnreadable;
            TDrawExtents ext;
            GetMinMaxZahyo(jg, ext);
            TViewWindow view = ZoomAll(ext, w, h);
            double rect[4];
            if (ParseWindow(opt->window, rect)) ZoomToRect(view, rect[0], rect[1], rect[2], rect[3]);
            const RenderJob job{jg, view, MakeNotationValues(jg), w, h};
            if (opt->trace) {
              RecordingCanvas canvas([&io](const CanvasCall& call) { io.out << call.ToString() << '\n'; });
              Draw(canvas, job);
              return kExitOk;
            }
            ImageFormat format = ImageFormat::Png;
            FormatOf(opt->out, format);
            GuiForRender gui;
            std::string error;
            // The name as the system gave it: bytes, whatever the locale makes of them.
            if (!WriteImage(job, format, std::filesystem::path(opt->out), error)) {
              io.err << "tovrin: cannot write " << PrintableName(opt->out) << ": " << error << '\n';
              return kExitUnreadable;
            }
            return kExitOk;
          }};
}

}  // namespace tovrin
