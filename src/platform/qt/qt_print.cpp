// 印刷… of the Qt window: Qt's print dialog (the system's printers and printing to a PDF file),
// then the page drawn by the QtCanvas over the printer chosen.
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_window.h"

namespace tovrin {

WindowShell::PrintOutcome QtWindow::PrintPage(std::u16string_view documentName,
                                              const std::function<void(Canvas&, const RecordPage&)>& draw,
                                              std::u16string& reason) {
  QPrinter printer;
  // The drawing keeps its places to a twelfth of a millimetre; finer only costs the printer time.
  printer.setResolution(300);
  printer.setFullPage(true);
  printer.setDocName(QString::fromUtf16(documentName.data(), static_cast<qsizetype>(documentName.size())));
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return PrintOutcome::kCancelled;
  const RecordPage page{printer.width(), printer.height(), static_cast<double>(printer.resolution())};
  // Drawn twice, surveyed first, as every vector output is (a printer keeps shapes too).
  DrawWithoutHidden(printer, [&](QtCanvas& canvas) { draw(canvas, page); });
  if (printer.printerState() == QPrinter::Error) {
    reason = u"the printer reported an error";
    return PrintOutcome::kFailed;
  }
  return PrintOutcome::kPrinted;
}

}  // namespace tovrin
