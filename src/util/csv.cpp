/*
 * Makes one CSV field, guarding first and quoting second: =A,"B" becomes '=A,"B" and then
 * "'=A,""B""".
 */
#include "util/csv.h"

namespace tovrin {

std::string CsvText(std::string_view text) {
  std::string field;
  field.reserve(text.size() + 3);
  if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) field += '\'';
  field += text;
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (const char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace tovrin
