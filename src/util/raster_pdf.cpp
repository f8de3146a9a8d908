/*
 * Builds the whole PDF in memory as one string. Rows pulled from the caller's callback are
 * run-length coded into one image stream, then the numbered objects are appended while their byte
 * offsets are collected for the cross-reference table. The object bodies name each other by fixed
 * numbers, so the order in which they are appended must match those references.
 */
#include "util/raster_pdf.h"

#include <cstdio>
#include <vector>

#include "util/numeric.h"

namespace tovrin {
namespace {

// Fixed notation, since PDF numbers have no exponent form: 595.2756 becomes "595.276".
std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

// A PDF string literal: the title in UTF-16BE with its byte-order mark, every byte written as an
// octal escape, so that nothing in it can end or break the literal.
std::string TitleLiteral(const std::string& utf8) {
  std::string out = "(\\376\\377";
  for (const char16_t u : FromUtf8(utf8)) {
    for (const unsigned b : {static_cast<unsigned>(u >> 8), static_cast<unsigned>(u & 0xFF)}) {
      // Always three octal digits, so a digit that follows cannot join the escape: U+3042 becomes
      // \060\102.
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", b);
      out += buf;
    }
  }
  return out + ")";
}

}  // namespace

// A run of 2 to 128 equal bytes becomes 257 - run and the byte; other stretches become their
// length less one and the bytes themselves. So 5 5 5 7 8 gives 254 5 1 7 8. Neither form yields a
// length byte of 128, which stays free to mark the end.
void AppendRunLength(std::string& out, const uint8_t* data, size_t size) {
  size_t i = 0;
  while (i < size) {
    size_t run = 1;
    while (i + run < size && run < 128 && data[i + run] == data[i]) ++run;
    if (run >= 2) {
      out += static_cast<char>(257 - run);
      out += static_cast<char>(data[i]);
      i += run;
      continue;
    }
    // Bytes up to the next run of two or more, 128 at most.
    size_t n = 1;
    while (i + n < size && n < 128 && !(i + n + 1 < size && data[i + n] == data[i + n + 1])) ++n;
    out += static_cast<char>(n - 1);
    out.append(reinterpret_cast<const char*>(data + i), n);
    i += n;
  }
}

std::string RasterPdf(int32_t width, int32_t height, double pageW, double pageH, const RasterRow& row,
                      const std::string& title) {
  std::string image;
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * 3);
  for (int32_t y = 0; y < height; ++y) {
    // The buffer is reused without clearing, so the callback must fill the full row.
    row(y, rgb.data());
    AppendRunLength(image, rgb.data(), rgb.size());
  }
  image += static_cast<char>(128);  // end of data

  std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<size_t> offsets;
  const auto object = [&](const std::string& body) {
    // Taken before the object's header is appended; the new count is also its number, from 1.
    offsets.push_back(pdf.size());
    pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
  };
  // PDF draws an image into the unit square with its first row at the top, so scaling alone covers
  // the page without a flip.
  const std::string content = "q " + Number(pageW) + " 0 0 " + Number(pageH) + " 0 0 cm /Im0 Do Q\n";
  object("<< /Type /Catalog /Pages 2 0 R >>");
  object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Number(pageW) + " " + Number(pageH) +
         "] /Resources << /XObject << /Im0 4 0 R >> >> /Contents 5 0 R >>");
  object("<< /Type /XObject /Subtype /Image /Width " + std::to_string(width) + " /Height " +
         std::to_string(height) + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /RunLengthDecode /Length " +
         std::to_string(image.size()) + " >>\nstream\n" + image + "\nendstream");
  // The content's own final newline is counted in its length, so endstream follows directly.
  object("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream");
  object("<< /Creator (tovrin)" + (title.empty() ? std::string() : " /Title " + TitleLiteral(title)) + " >>");
  const size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (const size_t at : offsets) {
    char line[24];
    // Readers rely on entries of exactly 20 bytes, including the space before the newline.
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", at);
    pdf += line;
  }
  pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R /Info " +
         std::to_string(offsets.size()) + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

}  // namespace tovrin
