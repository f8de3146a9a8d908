// The check record of `tovrin report` on each build's surfaces: a PDF file, or a printer. The page
// itself is laid out once (ui/check_record.h); each build supplies only the surface.
#pragma once

#include <filesystem>
#include <string>

#include "ui/check_record.h"

namespace tovrin {

struct ReportJob {
  const CheckRecord& record;
  PaperSize paper = PaperSize::kA4;
  PageOrientation orientation = PageOrientation::kLandscape;
};

// Writes the record as a one-page PDF that replaces `path` only when it is whole; false with the
// reason in `error`, the file at `path` then as it was. Memory running out throws std::bad_alloc.
bool WriteRecordPdf(const ReportJob& job, const std::filesystem::path& path, std::string& error);

// Prints the record on the printer named `printer` (as the system lists it); false with the
// reason in `error`.
bool PrintRecord(const ReportJob& job, const std::string& printer, std::string& error);

}  // namespace tovrin
