/*
 * Draws the same figures into SVG twice, once whole and once through DrawWithoutHidden, to check
 * that dropping what later figures cover changes nothing visible. Svg makes the bytes, Elements
 * counts the shapes in them, and Rendered with MostApart compares two documents as pixels. The
 * first test feeds random piles through this path and needs both a near-equal picture and a
 * smaller count. The second runs small fixed scenes and checks the exact number of shapes kept.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "attr/color.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/svg_device.h"

namespace tovrin {
namespace {

using Figure = std::function<void(QtCanvas&)>;

// The SVG of a picture of w x h pixels, with what later figures hide left out or not.
QByteArray Svg(int w, int h, const Figure& draw, bool leaveOutHidden) {
  QBuffer svg;
  svg.open(QIODevice::WriteOnly);
  {
    // The inner scope destroys the device before the buffer is read, so whatever it writes on its
    // way out is in the returned bytes.
    SvgDevice device(svg, QSize(w, h), QString());
    if (leaveOutHidden) {
      DrawWithoutHidden(device, draw);
    } else {
      QtCanvas canvas(device);
      draw(canvas);
      canvas.Finish();
    }
  }
  return svg.data();
}

int Elements(const QByteArray& svg) {
  int n = 0;
  // The angle bracket is part of each search word, so a polyline isn't counted again as a line,
  // and closing tags don't count.
  for (const char* e : {"<line", "<rect", "<polyline", "<polygon", "<path", "<circle", "<ellipse", "<text"}) {
    n += static_cast<int>(svg.count(e));
  }
  return n;
}

// The SVG as QtSvg renders it (antialiased) on white, `scale` times its size.
QImage Rendered(const QByteArray& svg, int w, int h, int scale) {
  QImage img(w * scale, h * scale, QImage::Format_RGB32);
  // A new QImage holds undefined pixels; without the fill, two renderings could differ where
  // nothing is drawn.
  img.fill(Qt::white);
  QSvgRenderer renderer(svg);
  QPainter p(&img);
  renderer.render(&p, QRectF(0, 0, w * scale, h * scale));
  return img;
}

// The largest difference of one colour channel between the pictures.
int MostApart(const QImage& a, const QImage& b) {
  // Loops over the size of a, so b must be at least as large; the caller renders both with the
  // same size and scale.
  int most = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                       std::abs(qBlue(p) - qBlue(q))});
    }
  }
  return most;
}

// A pile of figures of every kind, pen and brush over a small picture and a little beyond it.
Figure Pile(unsigned seed, int count, int side) {
  return [=](QtCanvas& c) {
    // Seeded within the lambda, so each run of one Figure repeats the same pile; a generator kept
    // outside would give the two SVGs different drawings.
    std::mt19937 rng(seed);
    const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // With side 40 both coordinates run from -4 to 43, so some figures cross the edges. The braces
    // fix the order of the two picks, x first.
    const auto at = [&] { return PixelPoint{pick(side + 8) - 4, pick(side + 8) - 4}; };
    const TColor colors[] = {kClRed, kClBlue, kClAqua, kClBlack};
    // Solid stands twice to make it likelier: two picks in five here, two in four for the brushes.
    const PenStyle styles[] = {PenStyle::Solid, PenStyle::Solid, PenStyle::Dot, PenStyle::Dash, PenStyle::Clear};
    const BrushStyle brushes[] = {BrushStyle::Solid, BrushStyle::Solid, BrushStyle::Clear, BrushStyle::BDiagonal};
    FontRequest font;
    font.height = 8;
    c.SetFont(font);
    for (int i = 0; i < count; ++i) {
      c.SetPenColor(colors[pick(4)]);
      c.SetPenStyle(styles[pick(5)]);
      c.SetPenWidth(pick(4) == 0 ? 3 : 1);
      c.SetPenMode(pick(12) == 0 ? PenMode::Xor : PenMode::Copy);
      c.SetBrushColor(colors[pick(4)]);
      c.SetBrushStyle(brushes[pick(4)]);
      const PixelPoint a = at();
      const int d = pick(9) + 1;
      switch (pick(8)) {
        case 0:
          c.SetPixel(a.x, a.y, colors[pick(4)]);
          break;
        case 1: {
          // 0 gives a level line, 1 an upright one, 2 a diagonal. As d is at least 1, the line has
          // a length in each case.
          const int way = pick(3);
          const PixelPoint b{a.x + (way != 1 ? d : 0), a.y + (way != 0 ? d : 0)};
          c.MoveTo(a.x, a.y);
          c.LineTo(b.x, b.y);
          // The end pixel, as a line with its end is drawn.
          if (pick(2) == 0) c.SetPixel(b.x, b.y, c.PenColor());
          break;
        }
        case 2:
          c.Rectangle(a.x, a.y, a.x + d, a.y + pick(9) + 1);
          break;
        case 3: {
          const int e = pick(9) + 1;
          const std::vector<PixelPoint> upright{{a.x, a.y}, {a.x + d, a.y}, {a.x + d, a.y + e}, {a.x, a.y + e}};
          const std::vector<PixelPoint> slanted{{a.x, a.y}, {a.x + d, a.y + 1}, {a.x + 1, a.y + e}};
          c.Polygon(pick(3) == 0 ? slanted : upright);
          break;
        }
        case 4: {
          std::vector<PixelPoint> run{a};
          for (int k = pick(3) + 1; k > 0; --k) {
            // A step moves -3 to 3 pixels in x, or one time in three in y, and one in four adds a
            // bend of -2 to 2 in y. A step of zero repeats the point.
            PixelPoint next = run.back();
            (pick(3) == 0 ? next.y : next.x) += pick(7) - 3;
            if (pick(4) == 0) next.y += pick(5) - 2;
            run.push_back(next);
          }
          c.Polyline(run);
          break;
        }
        case 5: {
          CurveShape circle;
          circle.cx = a.x + 0.3;
          circle.cy = a.y + 0.6;
          circle.rx = circle.ry = 1 + pick(12);
          circle.whole = true;
          c.Curve(circle);
          break;
        }
        case 6:
          c.SetFontColor(colors[pick(4)]);
          c.TextOut(a.x, a.y, pick(2) == 0 ? u"ab" : u"W");
          break;
        // Reached for 7 only. Whatever was picked above, this rectangle is opaque, so that each
        // pile has figures that hide earlier ones.
        default:
          c.SetPenStyle(PenStyle::Solid);
          c.SetBrushStyle(BrushStyle::Solid);
          c.SetPenMode(PenMode::Copy);
          c.Rectangle(a.x, a.y, a.x + d + 3, a.y + d + 2);
          break;
      }
    }
  };
}

// Piles of figures of every kind: the picture without what later figures paint over is the
// picture with everything, rendered at its size and enlarged, and it holds fewer elements.
TEST(QtCanvasHidden, LeavingOutWhatIsPaintedOverChangesNothingSeenAtAnyScale) {
  constexpr int kSide = 40;
  int all = 0, kept = 0;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Figure pile = Pile(seed, 60 + 30 * static_cast<int>(seed), kSide);
    const QByteArray whole = Svg(kSide, kSide, pile, false);
    const QByteArray left = Svg(kSide, kSide, pile, true);
    // Enlarging three times brings out differences at edges that blend into one pixel at the plain
    // size.
    for (const int scale : {1, 3}) {
      // Antialiased edges under opaque paint may tint a pixel by a unit or two.
      EXPECT_LE(MostApart(Rendered(whole, kSide, kSide, scale), Rendered(left, kSide, kSide, scale)), 3)
          << "scale " << scale << "\n" << left.toStdString();
    }
    all += Elements(whole);
    kept += Elements(left);
  }
  // Equal pictures alone would also pass if nothing were left out, so at least about 15 percent
  // must go: of 1000 elements, at most 849 may stay.
  EXPECT_LT(kept, all * 17 / 20) << kept << " of " << all;
}

// What is left out and what is kept, case by case.
TEST(QtCanvasHidden, OnlyWhatLaterFiguresPaintOverWholeIsLeftOut) {
  // Neither helper sets the pen mode, so a mode chosen before the call holds for the figure it
  // draws.
  const auto solidSquare = [](QtCanvas& c, PenStyle border) {
    c.SetPenColor(kClBlack);
    c.SetPenStyle(border);
    c.SetBrushStyle(BrushStyle::Solid);
    c.SetBrushColor(kClAqua);
    c.Rectangle(10, 10, 30, 30);  // border pixels 10..29, inside 11..28
  };
  const auto line = [](QtCanvas& c, int x0, int y0, int x1, int y1) {
    c.SetPenColor(kClRed);
    c.MoveTo(x0, y0);
    c.LineTo(x1, y1);
  };
  struct Case {
    const char* name;
    Figure draw;
    int elements;
  } cases[] = {
      {"dots on one pixel: the last", [](QtCanvas& c) {
         for (TColor color : {kClRed, kClBlue, kClAqua, kClBlack}) c.SetPixel(5, 5, color);
       }, 1},
      {"a line under a later square", [&](QtCanvas& c) {
         line(c, 14, 14, 24, 20);
         solidSquare(c, PenStyle::Solid);
       }, 1},
      {"a line whose pen reaches the border", [&](QtCanvas& c) {
         // The pen's edge spreads from column 11 into column 10, which the solid border paints.
         // Starting at 10, as in the next case, it can touch column 9, which stays uncovered.
         line(c, 11, 14, 24, 20);
         solidSquare(c, PenStyle::Solid);
       }, 1},
      {"a line whose pen reaches beyond it", [&](QtCanvas& c) {
         line(c, 10, 14, 24, 20);
         solidSquare(c, PenStyle::Solid);
       }, 2},
      {"a line under a dotted border", [&](QtCanvas& c) {
         // A dotted border has gaps, so only the inside from 11 on hides anything: a pen at 11
         // touches column 10 and stays, one at 12 goes.
         line(c, 11, 14, 24, 20);
         solidSquare(c, PenStyle::Dot);
       }, 2},
      {"a line within a dotted border", [&](QtCanvas& c) {
         line(c, 12, 14, 24, 20);
         solidSquare(c, PenStyle::Dot);
       }, 1},
      {"an XOR square hides nothing", [&](QtCanvas& c) {
         line(c, 14, 14, 24, 20);
         // XOR results depend on the pixels beneath, so the line must stay for the square to look
         // right.
         c.SetPenMode(PenMode::Xor);
         solidSquare(c, PenStyle::Solid);
       }, 2},
      {"an XOR line is not hidden", [&](QtCanvas& c) {
         c.SetPenMode(PenMode::Xor);
         line(c, 14, 14, 24, 20);
         c.SetPenMode(PenMode::Copy);
         solidSquare(c, PenStyle::Solid);
       }, 2},
      {"under level and upright lines and an upright solid", [&](QtCanvas& c) {
         c.SetPixel(3, 3, kClRed);
         c.SetPixel(3, 8, kClRed);
         c.SetPixel(36, 36, kClRed);
         line(c, 0, 3, 6, 3);
         // Covers y 5 to 8, the end at 9 being left out, so the dot at (3, 8) lies under its last
         // pixel.
         line(c, 3, 5, 3, 9);
         c.SetBrushStyle(BrushStyle::Solid);
         c.SetPenStyle(PenStyle::Clear);
         c.Polygon(std::vector<PixelPoint>{{35, 35}, {38, 35}, {38, 37}, {35, 37}});
       }, 3},
      {"within and beside a later ring", [&](QtCanvas& c) {
         c.SetPixel(20, 11, kClBlue);  // on the ring's top
         c.SetPixel(20, 20, kClBlue);  // in its hole
         c.SetPenWidth(3);
         CurveShape circle;
         circle.cx = circle.cy = 20;
         // With a pen of 3 the ring covers distances 7 to 10 from the centre: the dot 9 above it
         // goes, the one in the hole stays.
         circle.rx = circle.ry = 8.5;
         circle.whole = true;
         c.Curve(circle);
       }, 2},
      {"a ring under a later square", [&](QtCanvas& c) {
         CurveShape circle;
         circle.cx = circle.cy = 20;
         circle.rx = circle.ry = 5;
         circle.whole = true;
         c.Curve(circle);
         solidSquare(c, PenStyle::Clear);
       }, 1},
      {"off the picture", [&](QtCanvas& c) { line(c, -20, 5, -10, 5); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray svg = Svg(40, 40, c.draw, true);
    EXPECT_EQ(Elements(svg), c.elements) << svg.toStdString();
  }
}

}  // namespace
}  // namespace tovrin
