// The check record on Qt: a PDF through Qt's PDF writer, written through AtomicDevice, or a page on
// a printer through QPrinter; both drawn by the QtCanvas.
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include "app/cli_texts.h"
#include "app/qt/gui_for_render.h"
#include "app/record_writer.h"
#include "platform/qt/atomic_device.h"
#include "platform/qt/qt_canvas.h"
#include "render/marking.h"

namespace tovrin {
namespace {

// The PDF's pixels: fine enough that the drawing's coordinates keep their places to a seventh of
// a millimetre; pens and marks grow with it.
constexpr int kPdfDpi = 192;

QPageSize QtPaper(PaperSize paper) { return QPageSize(paper == PaperSize::kA3 ? QPageSize::A3 : QPageSize::A4); }

QPageLayout::Orientation QtOrientation(PageOrientation o) {
  return o == PageOrientation::kPortrait ? QPageLayout::Portrait : QPageLayout::Landscape;
}

// Draws the record on a vector device: surveyed first, then drawn, the marks planned once.
void DrawRecordOn(QPaintDevice& device, const ReportJob& job, const RecordPage& page) {
  MarkPlans plans;
  DrawWithoutHidden(device, [&](QtCanvas& canvas) {
    plans.Rewind();
    DrawCheckRecord(canvas, page, job.record, &plans);
  });
}

}  // namespace

bool WriteRecordPdf(const ReportJob& job, const std::filesystem::path& path, std::string& error) {
  GuiForRender gui;
  AtomicDevice device;
  if (!device.Open(path)) {
    error = device.Error();
    return false;
  }
  {
    QPdfWriter pdf(&device);
    pdf.setCreator(QStringLiteral("tovrin"));
    pdf.setTitle(QString::fromUtf16(kRecordTitle));
    pdf.setResolution(kPdfDpi);
    pdf.setPageLayout(QPageLayout(QtPaper(job.paper), QtOrientation(job.orientation), QMarginsF(0, 0, 0, 0)));
    DrawRecordOn(pdf, job, RecordPage{pdf.width(), pdf.height(), static_cast<double>(kPdfDpi)});
  }
  if (device.Commit()) return true;
  error = device.Error();
  return false;
}

bool PrintRecord(const ReportJob& job, const std::string& printer, std::string& error) {
  GuiForRender gui;
  const QString name = QString::fromStdString(printer);
  if (!QPrinterInfo::availablePrinterNames().contains(name)) {
    error = Say(CliText::kNoSuchPrinter);
    return false;
  }
  QPrinter device;
  device.setResolution(300);
  device.setPrinterName(name);
  device.setFullPage(true);
  device.setDocName(QString::fromUtf16(kRecordTitle));
  device.setPageLayout(QPageLayout(QtPaper(job.paper), QtOrientation(job.orientation), QMarginsF(0, 0, 0, 0)));
  if (!device.isValid()) {
    error = Say(CliText::kPrinterUnusable);
    return false;
  }
  DrawRecordOn(device, job, RecordPage{device.width(), device.height(), static_cast<double>(device.resolution())});
  if (device.printerState() == QPrinter::Error) {
    error = Say(CliText::kPrinterError);
    return false;
  }
  return true;
}

}  // namespace tovrin
