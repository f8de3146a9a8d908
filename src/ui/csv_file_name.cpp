/*
 * Derives CSV file names: a proposed one from the drawing or the file read, and a final one from
 * the name given.
 */
#include "ui/csv_file_name.h"

#include "util/paths.h"

namespace tovrin {

std::u16string ProposedCsvName(std::u16string_view drawingFile, const std::filesystem::path& readFile) {
  std::u16string name = FileNameZ(drawingFile);
  if (name.empty()) name = readFile.filename().u16string();
  const std::u16string csv = ChangeExtZ(name, u".csv");
  // A name that is only an extension (".jww") has nothing left before it.
  return csv.empty() || csv == u".csv" ? std::u16string(u"表.csv") : csv;
}

std::filesystem::path WithCsvExtension(const std::filesystem::path& file) {
  std::u16string ext = file.extension().u16string();
  for (char16_t& c : ext)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  // Only the copy in ext was lowered, so "A.CSV" comes back unchanged, as does a path without a
  // file name.
  if (ext == u".csv" || file.filename().empty()) return file;
  std::filesystem::path out = file;
  // Appending keeps "集計.2027" whole; replace_extension would drop the ".2027".
  out += ".csv";
  return out;
}

}  // namespace tovrin
