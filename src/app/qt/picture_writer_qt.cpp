// The pictures of `tovrin render` on Qt: PNG through QImage, SVG and PDF through Qt's painters,
// all written through AtomicDevice.
#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPdfWriter>
#include <cstdio>
#include <memory>
#include <new>

#include "app/picture_writer.h"
#include "app/qt/gui_for_render.h"
#include "platform/qt/atomic_device.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/svg_device.h"
#include "render/marking.h"

namespace tovrin {
namespace {

// Draws the picture on an SVG or PDF device without what later figures paint over, which draws
// it twice: the clock the notations read stands still for both, which must take the same figures,
// and the marks are planned once for both.
// The PDF engine compresses and writes its page at the end, where memory may run out: the command
// catches that and discards the output.
void DrawVectorPicture(const RenderJob& job, QPaintDevice& device) {
  RenderJob still = job;
  const LocalDateTime now = job.notes.Now ? job.notes.Now() : LocalNow();
  still.notes.Now = [now] { return now; };
  MarkPlans plans;
  DrawWithoutHidden(device, [&](QtCanvas& canvas) {
    plans.Rewind();
    DrawRenderJob(canvas, still, &plans);
  });
}

// Draws the picture into the device in its format. False with the reason in `error` when the
// picture could not be made (the device's own errors are its to tell).
bool DrawImage(const RenderJob& job, ImageFormat format, QIODevice& device, std::string& error) {
  if (format == ImageFormat::Png) {
    QImage image(job.w, job.h, QImage::Format_RGB32);
    if (image.isNull()) throw std::bad_alloc();
    {
      QtCanvas canvas(image);
      DrawRenderJob(canvas, job);
      canvas.Finish();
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
    DrawVectorPicture(job, svg);
    return true;
  }
  // One page of the paint area's size at 96 pixels per inch.
  QPdfWriter pdf(&device);
  pdf.setCreator(QStringLiteral("tovrin"));
  pdf.setResolution(96);
  pdf.setPageSize(QPageSize(QSizeF(job.w * 0.75, job.h * 0.75), QPageSize::Point, QString(),
                            QPageSize::ExactMatch));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  DrawVectorPicture(job, pdf);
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

bool CanWriteFormat(ImageFormat, std::string&) { return true; }

// The Qt platform is started on the thread that draws, when the picture is drawn.
PictureWarmUp::PictureWarmUp(ImageFormat) {}
PictureWarmUp::~PictureWarmUp() = default;

bool WritePicture(const RenderJob& job, ImageFormat format, const std::filesystem::path& path,
                  std::string& error) {
  GuiForRender gui;
  return WriteImage(job, format, path, error);
}

}  // namespace tovrin
