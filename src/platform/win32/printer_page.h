// One page on a printer's device context, drawn by the window's GDI canvas: the page is drawn on
// a surface at the printer's resolution (at most 300 dpi, which keeps an A3 sheet near 70 MB) and
// its pixels sent to the printer, placed from the sheet's corner.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/win32/windows_api.h"
#include "render/canvas.h"
#include "ui/check_record.h"

namespace tovrin {

// Prints one document of one page on `dc`; false with the system's reason in `error`. The caller
// keeps `dc`. Memory running out throws std::bad_alloc.
bool PrintPageOnDc(HDC dc, std::u16string_view documentName,
                   const std::function<void(Canvas& canvas, const RecordPage& page)>& draw, std::string& error);

}  // namespace tovrin
