// A paint device that streams what is painted on it to an output device as compact SVG: every
// shape one element with its own coordinates, consecutive shapes of one style in one group, no
// state written again for each shape. The file grows by a few dozen bytes a shape, and nothing
// but a small buffer is held in memory. Write errors are the output device's to report.
#pragma once

#include <QIODevice>
#include <QPaintDevice>
#include <QSize>
#include <QString>
#include <memory>

namespace tovrin {

class SvgEngine;

class SvgDevice final : public QPaintDevice {
 public:
  // A picture of `size` pixels at 96 per inch, with `title` as its title.
  SvgDevice(QIODevice& out, QSize size, const QString& title);
  ~SvgDevice() override;
  SvgDevice(const SvgDevice&) = delete;
  SvgDevice& operator=(const SvgDevice&) = delete;

  QPaintEngine* paintEngine() const override;

 protected:
  int metric(PaintDeviceMetric metric) const override;

 private:
  QSize size_;
  std::unique_ptr<SvgEngine> engine_;
};

}  // namespace tovrin
