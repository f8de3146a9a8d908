/*
 * Draws the page into an off-screen canvas before any print job exists, then opens a job,
 * stretches the finished pixels over the sheet and closes the job. An exception from `draw` or
 * from a failed allocation therefore leaves no job open on the printer.
 */
#include "platform/win32/printer_page.h"

#include <algorithm>
#include <new>

#include "platform/win32/gdi_canvas.h"
#include "platform/win32/system_message.h"

namespace tovrin {

bool PrintPageOnDc(HDC dc, std::u16string_view documentName,
                   const std::function<void(Canvas& canvas, const RecordPage& page)>& draw, std::string& error) {
  const int dpiX = std::max(1, GetDeviceCaps(dc, LOGPIXELSX));
  const int physW = GetDeviceCaps(dc, PHYSICALWIDTH), physH = GetDeviceCaps(dc, PHYSICALHEIGHT);
  const int offX = GetDeviceCaps(dc, PHYSICALOFFSETX), offY = GetDeviceCaps(dc, PHYSICALOFFSETY);
  if (physW < 1 || physH < 1) {
    error = "the printer gives no page size";
    return false;
  }
  const double dpi = std::min(dpiX, 300);
  // A sheet of 4960 by 7016 dots at 600 dpi becomes a page of 2480 by 3508 at 300. Both sides use
  // the horizontal density, which keeps the sheet's proportions.
  const RecordPage page{std::max(1, static_cast<int32_t>(physW * dpi / dpiX)),
                        std::max(1, static_cast<int32_t>(physH * dpi / dpiX)), dpi};
  GdiCanvas canvas(page.w, page.h);
  if (!canvas.Valid()) throw std::bad_alloc();
  draw(canvas, page);

  const std::wstring name(documentName.begin(), documentName.end());
  DOCINFOW doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = name.c_str();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = page.w;
  info.bmiHeader.biHeight = -page.h;  // rows from the top, as the canvas keeps them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  const auto fail = [&error] {
    error = win32::SystemMessage(static_cast<long>(GetLastError()));
    return false;
  };
  if (StartDocW(dc, &doc) <= 0) return fail();
  // The device origin is the corner of the printable area, so the negative offsets move the
  // picture back to the sheet's corner.
  if (StartPage(dc) <= 0 ||
      StretchDIBits(dc, -offX, -offY, physW, physH, 0, 0, page.w, page.h, canvas.Bits(), &info, DIB_RGB_COLORS,
                    SRCCOPY) == 0 ||
      EndPage(dc) <= 0) {
    // Reads the error before AbortDoc, which can replace it.
    fail();
    AbortDoc(dc);
    return false;
  }
  if (EndDoc(dc) <= 0) return fail();
  return true;
}

}  // namespace tovrin
