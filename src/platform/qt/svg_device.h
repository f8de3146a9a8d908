// A paint device that streams what is painted on it to an output device as compact SVG: every
// shape one element with its own coordinates, consecutive shapes of one style in one group (a
// shape whose style neither neighbour shares carries it itself), no state written again for each
// shape. The file grows by a few dozen bytes a shape, and nothing
// but a small buffer is held in memory. Write errors are the output device's to report.
#pragma once

#include <QIODevice>
#include <QColor>
#include <QFont>
#include <QPaintDevice>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QTransform>
#include <memory>
#include <vector>

namespace tovrin {

class SvgEngine;

// Characters in one font and colour, each at its own place (in the coordinates `transform` maps
// to the device, on the baseline): written as one text element with a position per character.
// Each character is one UTF-16 code unit.
struct SvgTextRun {
  QFont font;
  QColor color;
  QTransform transform;
  QString chars;
  std::vector<QPointF> positions;
};

class SvgDevice final : public QPaintDevice {
 public:
  // A picture of `size` pixels at 96 per inch, with `title` as its title.
  SvgDevice(QIODevice& out, QSize size, const QString& title);
  ~SvgDevice() override;
  SvgDevice(const SvgDevice&) = delete;
  SvgDevice& operator=(const SvgDevice&) = delete;

  QPaintEngine* paintEngine() const override;
  // Writes the run between the shapes the painter writes; the painter must be active.
  void WriteTextRun(const SvgTextRun& run);

 protected:
  int metric(PaintDeviceMetric metric) const override;

 private:
  QSize size_;
  std::unique_ptr<SvgEngine> engine_;
};

}  // namespace tovrin
