// The check record on Windows.
#include "app/record_writer.h"

namespace tovrin {

bool WriteRecordPdf(const ReportJob&, const std::filesystem::path&, std::string& error) {
  error = "this build does not write the check record yet; the Linux build writes it";
  return false;
}

bool PrintRecord(const ReportJob&, const std::string&, std::string& error) {
  error = "this build does not print the check record yet; the Linux build prints it";
  return false;
}

}  // namespace tovrin
