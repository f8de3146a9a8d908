// The check record on Windows, drawn by the window's own GDI canvas: as a PDF of the page's
// pixels (util/raster_pdf), or on a printer (platform/win32/printer_page).
#include <algorithm>
#include <new>
#include <vector>

#include "app/cli_texts.h"
#include "app/record_writer.h"
#include "platform/win32/gdi_canvas.h"
#include "platform/win32/printer_page.h"
#include "platform/win32/system_message.h"
#include "util/file_output.h"
#include "util/numeric.h"
#include "util/raster_pdf.h"

#include <winspool.h>

namespace tovrin {
namespace {

// Fine enough for the drawing's thinnest lines and the table's type on paper; an A3 page is then
// a 70 MB picture while it is drawn.
constexpr double kPageDpi = 300;

// Copying unit by unit is enough because wchar_t holds one UTF-16 code unit on Windows, so
// surrogate pairs pass through intact.
std::wstring Wide(const std::string& utf8) {
  const std::u16string u = FromUtf8(utf8);
  return std::wstring(u.begin(), u.end());
}

// Reads the thread's last error code, so it has to run straight after the call that failed, before
// another API call replaces the code.
std::string LastError() { return win32::SystemMessage(static_cast<long>(GetLastError())); }

// The printers this machine lists, for the message that names none of them.
std::string PrinterNames() {
  DWORD needed = 0, count = 0;
  // Called without a buffer first, just to learn how many bytes the list takes.
  EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &count);
  std::vector<BYTE> buffer(needed);
  if (needed == 0 || !EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, buffer.data(),
                                    needed, &needed, &count)) {
    return "none";
  }
  std::string names;
  // The entries' name pointers lead into the same buffer, so it has to outlive the loop.
  const auto* info = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
  for (DWORD i = 0; i < count; ++i) {
    const std::wstring_view n(info[i].pPrinterName);
    names += (i == 0 ? "" : ", ") + ToUtf8(std::u16string(n.begin(), n.end()));
  }
  return names.empty() ? "none" : names;
}

// The printer's settings with the record's paper and orientation; empty when it has none.
std::vector<BYTE> PrinterMode(const std::wstring& name, const ReportJob& job) {
  HANDLE printer = nullptr;
  std::vector<BYTE> mode;
  if (!OpenPrinterW(const_cast<wchar_t*>(name.c_str()), &printer, nullptr)) return mode;
  // With mode 0 the call returns the size of the whole settings block. That includes the driver's
  // private data behind the DEVMODEW, so sizeof(DEVMODEW) would be too small.
  const LONG size = DocumentPropertiesW(nullptr, printer, const_cast<wchar_t*>(name.c_str()), nullptr, nullptr, 0);
  if (size > 0) {
    mode.resize(static_cast<size_t>(size));
    auto* dm = reinterpret_cast<DEVMODEW*>(mode.data());
    if (DocumentPropertiesW(nullptr, printer, const_cast<wchar_t*>(name.c_str()), dm, nullptr, DM_OUT_BUFFER) == IDOK) {
      dm->dmPaperSize = job.paper == PaperSize::kA3 ? DMPAPER_A3 : DMPAPER_A4;
      dm->dmOrientation = job.orientation == PageOrientation::kPortrait ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
      // The driver heeds only members flagged in dmFields; without these bits the paper and
      // orientation set above would be ignored.
      dm->dmFields |= DM_PAPERSIZE | DM_ORIENTATION;
      // The same block goes in and comes out, so the driver can merge the two changes with its
      // private settings.
      DocumentPropertiesW(nullptr, printer, const_cast<wchar_t*>(name.c_str()), dm, dm, DM_IN_BUFFER | DM_OUT_BUFFER);
    } else {
      mode.clear();
    }
  }
  ClosePrinter(printer);
  return mode;
}

}  // namespace

bool WriteRecordPdf(const ReportJob& job, const std::filesystem::path& path, std::string& error) {
  const RecordPage page = PageOf(job.paper, job.orientation, kPageDpi);
  std::string pdf;
  {
    // The canvas lives only in this block, so it is gone before the file is written; `pdf` keeps
    // what is needed.
    GdiCanvas canvas(page.w, page.h);
    if (!canvas.Valid()) throw std::bad_alloc();
    DrawCheckRecord(canvas, page, job.record);
    const uint32_t* bits = canvas.Bits();
    double wMm = 0, hMm = 0;
    PaperMillimetres(job.paper, job.orientation, wMm, hMm);
    // The page size is handed over in points, 72 to the inch: 210 mm becomes 210 * 72 / 25.4,
    // about 595.3.
    pdf = RasterPdf(page.w, page.h, wMm * 72 / 25.4, hMm * 72 / 25.4, [&](int32_t y, uint8_t* rgb) {
      const uint32_t* src = bits + static_cast<size_t>(y) * static_cast<size_t>(page.w);
      for (int32_t x = 0; x < page.w; ++x) {
        // Each pixel is 0x00RRGGBB and the casts keep the low byte: 0x00FF8040 gives FF, 80, 40.
        rgb[3 * x] = static_cast<uint8_t>(src[x] >> 16);
        rgb[3 * x + 1] = static_cast<uint8_t>(src[x] >> 8);
        rgb[3 * x + 2] = static_cast<uint8_t>(src[x]);
      }
    }, ToUtf8(kRecordTitle));
  }
  return WriteFileAtomically(path, pdf, LinkAtTarget::Follow, error);
}

bool PrintRecord(const ReportJob& job, const std::string& printer, std::string& error) {
  const std::wstring name = Wide(printer);
  std::vector<BYTE> mode = PrinterMode(name, job);
  // An empty mode means the printer could not be opened or gave no settings; both end in the
  // message that lists the known names.
  if (mode.empty()) {
    error = Say(CliText::kNoSuchPrinter) + " (" + PrinterNames() + ")";
    return false;
  }
  HDC dc = CreateDCW(L"WINSPOOL", name.c_str(), nullptr, reinterpret_cast<DEVMODEW*>(mode.data()));
  if (dc == nullptr) {
    error = LastError();
    return false;
  }
  bool ok = false;
  // The device context is a bare handle, so an exception from the drawing must release it here
  // before travelling on.
  try {
    ok = PrintPageOnDc(dc, kRecordTitle, [&](Canvas& canvas, const RecordPage& page) {
      DrawCheckRecord(canvas, page, job.record);
    }, error);
  } catch (...) {
    DeleteDC(dc);
    throw;
  }
  DeleteDC(dc);
  return ok;
}

}  // namespace tovrin
