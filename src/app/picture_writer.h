// The picture of `tovrin render`: what to draw, and the file formats each build writes. The Qt
// build writes PNG, SVG and PDF; the Windows build PNG, drawn by GDI and encoded by WIC.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "data/tjg_data.h"
#include "render/canvas.h"
#include "render/text/notation_values.h"
#include "render/view_window.h"

namespace tovrin {

class MarkPlans;

enum class ImageFormat { Png, Svg, Pdf };

struct RenderJob {
  const TJGdata& jg;
  TViewWindow view;
  NotationValues notes;
  int32_t w;
  int32_t h;
  // What the drawing's block references place, drawn and marked with it; null: none.
  const TJGdata* inside = nullptr;
};

// Draws the job's picture, marks included, on `canvas`. A picture drawn more than once passes
// the same `plans` each time (rewound), and its marks are planned only once. `stop`, when set,
// is asked between elements whether to stop drawing.
void DrawRenderJob(Canvas& canvas, const RenderJob& job, MarkPlans* plans = nullptr,
                   std::function<bool()> stop = {});

// `render --trace`: one line per canvas call on `out`. Stops drawing as soon as a line cannot be
// written (a reader that went away), rather than draw on for no one; false then.
bool TraceRenderJob(const RenderJob& job, std::ostream& out);

// Whether this build writes `format`; when not, `why` says so in one line.
bool CanWriteFormat(ImageFormat format, std::string& why);

// Draws the job into a temporary beside `path` that replaces it only when the whole picture was
// written and flushed; false with the reason in `error`, the file at `path` then as it was.
// Memory running out throws std::bad_alloc.
bool WritePicture(const RenderJob& job, ImageFormat format, const std::filesystem::path& path,
                  std::string& error);

// Readies, on a thread of its own, what drawing a picture of `format` needs and the drawing does
// not decide, so that it goes on while the drawing is read. On Windows that is the process's first
// device context (under Wine it starts the desktop process and waits for it, a quarter of a
// second) and the PNG encoder's library. Nothing where nothing is slow. WritePicture does not wait
// for it; the destructor does.
class PictureWarmUp {
 public:
  explicit PictureWarmUp(ImageFormat format);
  ~PictureWarmUp();
  PictureWarmUp(const PictureWarmUp&) = delete;
  PictureWarmUp& operator=(const PictureWarmUp&) = delete;

 private:
  void* thread_ = nullptr;
  void* library_ = nullptr;  // loaded by the thread, given back by the destructor
};

}  // namespace tovrin
