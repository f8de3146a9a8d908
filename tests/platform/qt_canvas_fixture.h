// Drawing on a QtCanvas into an image and reading its pixels back, for the canvas's tests.
#pragma once

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <functional>
#include <set>
#include <utility>

#include "platform/qt/qt_canvas.h"

namespace tovrin {
namespace {

constexpr TColor kOdd = 0x123456;  // $00BBGGRR: red 0x56, green 0x34, blue 0x12
constexpr TColor kGreen = 0x00FF00;
constexpr QRgb kWhite = 0xFFFFFFFF;

using Pixels = std::set<std::pair<int, int>>;

inline QImage Blank(int w, int h, QRgb fill = kWhite) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(fill);
  return img;
}

inline Pixels Changed(const QImage& img, QRgb background = kWhite) {
  Pixels out;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      if (img.pixel(x, y) != background) out.insert({x, y});
    }
  }
  return out;
}

inline QRect InkBox(const QImage& img, QRgb background = kWhite) {
  QRect box;
  for (const auto& [x, y] : Changed(img, background)) box |= QRect(x, y, 1, 1);
  return box;
}

// How many pixels of `a` have none of `b` within two pixels.
inline int FarFrom(const Pixels& a, const Pixels& b) {
  const auto near = [&](std::pair<int, int> p) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (b.count({p.first + dx, p.second + dy})) return true;
    return false;
  };
  int far = 0;
  for (const auto& p : a) far += !near(p);
  return far;
}

// The SVG's picture as QtSvg renders it, on white.
inline QImage RenderSvg(const QByteArray& svg, int w, int h) {
  QImage img = Blank(w, h);
  QSvgRenderer renderer(svg);
  QPainter p(&img);
  renderer.render(&p);
  return img;
}

// Draws on a fresh white image with a thin solid pen of colour kOdd.
inline QImage Draw(int w, int h, const std::function<void(QtCanvas&)>& draw) {
  QImage img = Blank(w, h);
  QtCanvas c(img);
  c.SetPenColor(kOdd);
  c.SetBrushStyle(BrushStyle::Clear);
  draw(c);
  c.Finish();
  return img;
}

}  // namespace
}  // namespace tovrin
