// A one-page PDF that holds one picture covering the page: what a build without a PDF engine of
// its own writes from the pixels it drew. The picture is run-length coded (PDF's RunLengthDecode),
// which keeps a mostly white page small without a compressor.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tovrin {

// Gives row `y` (0 at the top) of the picture as width × 3 bytes R, G, B in `rgb`.
using RasterRow = std::function<void(int32_t y, uint8_t* rgb)>;

// The PDF file's bytes: a page of pageW × pageH points (1/72 inch) showing the width × height
// picture stretched over it.
std::string RasterPdf(int32_t width, int32_t height, double pageW, double pageH, const RasterRow& row,
                      const std::string& title = {});

// PDF's run-length coding of `data`, appended to `out` (without the end-of-data byte).
void AppendRunLength(std::string& out, const uint8_t* data, size_t size);

}  // namespace tovrin
