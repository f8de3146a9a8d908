#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_fonts.h"
#include "platform/qt/svg_device.h"

#include "attr/color.h"
#include "attr/gra_attribute.h"
#include "render/draw_context.h"
#include "render/marking.h"
#include "render/recording_canvas.h"
#include "data/tjg_data.h"
#include "render/primitives.h"
#include "util/numeric.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPdfWriter>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "probe_drawing.h"
#include "qt_canvas_fixture.h"


namespace tovrin {
namespace {

TEST(QtCanvasVector, SvgAndPdfDrawHatchesAsLines) {
  const auto figure = [](QtCanvas& c) {
    c.SetPenStyle(PenStyle::Clear);
    c.SetBrushColor(kGreen);
    c.SetBrushStyle(BrushStyle::Horizontal);
    c.Polygon(std::vector<PixelPoint>{{10, 10}, {90, 10}, {90, 90}, {10, 90}});
  };
  QBuffer svg;
  svg.open(QIODevice::WriteOnly);
  {
    SvgDevice gen(svg, QSize(100, 100), QString());
    QtCanvas c(gen);
    EXPECT_FALSE(c.IsRaster());
    figure(c);
    c.Finish();
  }
  const QString text = QString::fromUtf8(svg.data());
  // Rows 15, 23, ..., 87 of the pattern lie inside: ten lines, drawn through pixel centres.
  for (int y = 15; y <= 87; y += 8) {
    EXPECT_TRUE(text.contains(QStringLiteral("%1.5").arg(y))) << y;
  }
  EXPECT_TRUE(text.contains("#00ff00", Qt::CaseInsensitive));

  QTemporaryDir dir;
  const QString path = dir.filePath("hatch.pdf");
  {
    QPdfWriter pdf(path);
    pdf.setResolution(96);
    QtCanvas c(pdf);
    figure(c);
    c.Finish();
  }
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
}

// The page's content stream of a one-page PDF, inflated.
QByteArray PdfPageContent(const QByteArray& pdf) {
  QByteArray longest;
  for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at + 1)) {
    const qsizetype begin = at + 7;
    const qsizetype end = pdf.indexOf("endstream", begin);
    if (end < 0) break;
    const qsizetype dict = pdf.lastIndexOf("<<", at);
    if (dict < 0 || !pdf.mid(dict, at - dict).contains("/FlateDecode")) continue;
    QByteArray packed = pdf.mid(begin, end - begin);
    // qUncompress wants the inflated size first; an upper bound will do.
    packed.prepend(QByteArray("\x00\x10\x00\x00", 4));
    const QByteArray content = qUncompress(packed);
    if (content.contains("BT") && content.size() > longest.size()) longest = content;
  }
  return longest;
}

// What `draw` puts on a PDF page, as the page's content, in the 20-pixel Gothic and red.
QByteArray PdfTextContent(const std::function<void(QtCanvas&, FontRequest&)>& draw) {
  QTemporaryDir dir;
  const QString path = dir.filePath("page.pdf");
  {
    QPdfWriter pdf(path);
    pdf.setResolution(96);
    QtCanvas c(pdf);
    FontRequest font;
    font.face = u"ＭＳ ゴシック";
    font.height = 20;
    c.SetFont(font);
    c.SetFontColor(kClRed);
    draw(c, font);
    c.Finish();
  }
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? PdfPageContent(f.readAll()) : QByteArray();
}

// On a PDF, characters written one by one in one font and colour become one text object; a
// change of colour or any other shape ends it, so everything keeps its order on the page.
TEST(QtCanvasVector, PdfCollectsCharactersIntoOneRunInDrawingOrder) {
  const QByteArray content = PdfTextContent([](QtCanvas& c, FontRequest&) {
    c.TextOut(10, 10, u"A");
    c.TextOut(30, 10, u"B");
    c.TextOut(50, 10, u"C");
    c.SetBrushColor(kGreen);
    c.SetBrushStyle(BrushStyle::Solid);
    c.SetPenStyle(PenStyle::Clear);
    c.Rectangle(5, 5, 40, 40);  // over A and B
    c.TextOut(10, 50, u"D");
    c.SetFontColor(kClBlue);
    c.TextOut(30, 50, u"E");
  });
  ASSERT_FALSE(content.isEmpty());
  // Text objects and the rectangle, in the order they were written.
  QList<int> glyphsPerObject;
  QByteArray order;
  for (const QByteArray& line : content.split('\n')) {
    if (line == "BT") glyphsPerObject.append(0), order += 'T';
    if (line.endsWith(" Tj")) ++glyphsPerObject.last();
    if (line == "f*") order += 'R';
  }
  EXPECT_EQ(order, "TRTT") << content.toStdString();
  EXPECT_EQ(glyphsPerObject, (QList<int>{3, 1, 1})) << content.toStdString();
}

// Glyphs of a run are placed in the first text's cell: in a face squeezed to a thousandth of its
// width, texts far apart would lie billions of cell units from it, beyond the numbers the PDF
// engine writes correctly. Such a text starts a run of its own.
TEST(QtCanvasVector, PdfRunsStayWithinTheNumbersThePdfCanHold) {
  const QByteArray content = PdfTextContent([](QtCanvas& c, FontRequest& font) {
    font.width = 1;  // squeezed
    c.SetFont(font);
    c.TextOut(10, 10, u"A");
    c.TextOut(2000000000, 10, u"B");
    c.TextOut(-2000000000, 10, u"C");
  });
  int objects = 0;
  for (const QByteArray& line : content.split('\n')) {
    objects += line == "BT";
    if (!line.endsWith(" Td")) continue;
    for (const QByteArray& number : line.split(' ').mid(0, 2)) {
      EXPECT_LT(std::abs(number.toDouble()), 1e7) << line.toStdString();
    }
  }
  EXPECT_EQ(objects, 3) << content.toStdString();
}

TEST(QtCanvasRedraw, TheProbeDrawingGivesTheExpectedPixels) {
  QImage img = Blank(testing::kProbeW, testing::kProbeH);
  {
    QtCanvas c(img);
    testing::DrawProbeDrawing(c);
  }
  const auto pixel = [&](int x, int y) {
    const QRgb p = img.pixel(x, y);
    return static_cast<TColor>(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
  };
  for (const std::string& failure : testing::ProbeFailures(pixel)) ADD_FAILURE() << failure;
}

// Curves on SVG are written as curves: one shape per curve, where a raster has its 72 chords, and
// the same figure as the raster's within a pixel (the direction of the sweep, the turn and the
// flipped y of the screen all show in it).
TEST(QtCanvasVector, CurvesAreWrittenAsOneShapeOnTheRastersPlace) {
  struct Case {
    const char* name;
    double cx, cy, r, he, ka, start, sweep;  // sweep 0: a whole ellipse
    int width;
  } cases[] = {
      {"a mark's circle", 100, 100, 10, 1, 0, 0, 0, 3},
      {"a turned ellipse", 100, 100, 60, 0.4, 0.5, 0, 0, 1},
      {"an arc counter-clockwise", 100, 100, 50, 1, 0, 0.3, 2.0, 1},
      {"a turned elliptic arc clockwise", 100, 100, 70, 0.5, -0.7, 1.0, -2.5, 1},
      {"a flipped ellipse's arc", 100, 100, 40, -0.8, 0.2, 0.5, 1.5, 1},
      {"a circle partly outside", 190, 100, 30, 1, 0, 0, 0, 1},
  };
  TViewWindow view;
  view.X1 = 0;
  view.Y1 = 0;
  view.X2 = 200;
  view.Y2 = 200;
  view.Scale = 1;
  view.PixW = 200;
  view.PixH = 200;
  TgraAttribute attr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto figure = [&](QtCanvas& canvas) {
      canvas.SetPenColor(kClRed);
      canvas.SetPenWidth(c.width);
      canvas.SetBrushStyle(BrushStyle::Clear);
      const DrawContext ctx{canvas, view, attr, {}};
      if (c.sweep == 0) {
        DrawWorldEllipse(ctx, c.cx, c.cy, c.r, c.he, c.ka);
      } else {
        DrawWorldArc(ctx, c.cx, c.cy, c.r, c.he, c.ka, c.start, c.sweep);
      }
    };
    QImage raster = Blank(200, 200);
    {
      QtCanvas canvas(raster);
      figure(canvas);
    }
    QBuffer svg;
    svg.open(QIODevice::WriteOnly);
    {
      SvgDevice gen(svg, QSize(200, 200), QString());
      QtCanvas canvas(gen);
      figure(canvas);
      canvas.Finish();
    }
    const QString text = QString::fromUtf8(svg.data());
    EXPECT_EQ(text.count("<circle") + text.count("<ellipse") + text.count("<path"), 1)
        << text.toStdString();
    EXPECT_EQ(text.count("<line") + text.count("<rect") + text.count("<polyline"), 0);

    const QImage vector = RenderSvg(svg.data(), 200, 200);
    const Pixels a = Changed(raster);
    const Pixels b = Changed(vector);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(FarFrom(a, b), 0);
    EXPECT_EQ(FarFrom(b, a), 0);
  }
}

// A segment is one line on a vector device: its end pixel, which a raster needs written
// separately, lies under the line's cap already.
TEST(QtCanvasVector, ASegmentIsOneLine) {
  QBuffer svg;
  svg.open(QIODevice::WriteOnly);
  {
    SvgDevice gen(svg, QSize(100, 100), QString());
    QtCanvas c(gen);
    c.SetPenColor(kClRed);
    ScreenLine(c, 10, 10, 80, 40);
    c.SetPenStyle(PenStyle::Dot);
    ScreenLine(c, 10, 50, 80, 50);
    // A pixel that ends no line is still written.
    c.SetPixel(5, 5, kClRed);
    c.Finish();
  }
  const QString text = QString::fromUtf8(svg.data());
  EXPECT_EQ(text.count("<line") + text.count("<path") + text.count("<polyline"), 2) << text.toStdString();
  EXPECT_EQ(text.count("<rect"), 1) << text.toStdString();
}


// The SVG of a figure drawn on a canvas over an SvgDevice of w x h pixels.
QString SvgOf(int w, int h, const std::function<void(QtCanvas&)>& draw) {
  QBuffer svg;
  svg.open(QIODevice::WriteOnly);
  {
    SvgDevice gen(svg, QSize(w, h), QString());
    QtCanvas c(gen);
    draw(c);
    c.Finish();
  }
  return QString::fromUtf8(svg.data());
}

int Elements(const QString& svg) {
  int n = 0;
  for (const char* e : {"<line", "<rect", "<polyline", "<polygon", "<path", "<circle", "<ellipse", "<text"}) {
    n += static_cast<int>(svg.count(QLatin1String(e)));
  }
  return n;
}

// A curve smaller than a pixel is the one pixel the image shows for it, as a dot that no dash
// pattern can hide; never lines of no length.
TEST(QtCanvasVector, ACurveSmallerThanAPixelIsTheImagesOneDot) {
  TViewWindow view;
  view.X1 = 0;
  view.Y1 = 0;
  view.X2 = 100;
  view.Y2 = 100;
  view.Scale = 1;
  view.PixW = 100;
  view.PixH = 100;
  TgraAttribute attr;
  struct Case {
    const char* name;
    double r, he, start, sweep;
  } cases[] = {
      {"circle", 0.01, 1, 0, 0},
      {"arc", 0.01, 1, 0.5, 3},
      {"ellipse", 0.2, 0.5, 0, 0},
      {"elliptic arc", 0.2, 0.5, 1, 4},
  };
  for (const Case& c : cases) {
    for (const PenStyle style : {PenStyle::Solid, PenStyle::Dot, PenStyle::Dash}) {
      SCOPED_TRACE(std::string(c.name) + " pen " + std::to_string(static_cast<int>(style)));
      const auto figure = [&](QtCanvas& canvas) {
        canvas.SetPenColor(kClRed);
        canvas.SetPenStyle(style);
        const DrawContext ctx{canvas, view, attr, {}};
        if (c.sweep == 0) {
          DrawWorldEllipse(ctx, 40.2, 60.2, c.r, c.he, 0);
        } else {
          DrawWorldArc(ctx, 40.2, 60.2, c.r, c.he, 0, c.start, c.sweep);
        }
      };
      const QImage raster = Draw(100, 100, figure);
      const Pixels shown = Changed(raster);
      ASSERT_EQ(shown.size(), 1u);
      const QString svg = SvgOf(100, 100, figure);
      EXPECT_EQ(Elements(svg), 1) << svg.toStdString();
      const auto [x, y] = *shown.begin();
      EXPECT_TRUE(svg.contains(QStringLiteral(" x=\"%1\" y=\"%2\" width=\"1\" height=\"1\"").arg(x).arg(y)))
          << svg.toStdString();
      EXPECT_EQ(Changed(RenderSvg(svg.toUtf8(), 100, 100)), shown);
    }
  }
}

// What shows nothing more is not written: repeated points of a run, a run that stays on one
// pixel, a figure written again where nothing was written over it since. A figure written again
// over something else is written again, as it shows on top.
TEST(QtCanvasVector, WhatIsSeenIsWrittenOnce) {
  const PixelPoint repeated[] = {{10, 10}, {10, 10}, {20, 10}, {20, 10}, {20, 10}, {30, 15}};
  QString svg = SvgOf(100, 100, [&](QtCanvas& c) { c.Polyline(repeated); });
  EXPECT_EQ(Elements(svg), 1);
  EXPECT_TRUE(svg.contains(QLatin1String("points=\"10.5,10.5 20.5,10.5 30.5,15.5\""))) << svg.toStdString();

  const PixelPoint still[] = {{10, 10}, {10, 10}, {10, 10}};
  EXPECT_EQ(Elements(SvgOf(100, 100, [&](QtCanvas& c) {
              c.Polyline(still);
              c.Polygon(still);
            })),
            0);

  const auto frames = [](int times, bool between) {
    return SvgOf(300, 300, [=](QtCanvas& c) {
      for (int i = 0; i < times; ++i) {
        c.SetPenColor(kClRed);
        c.SetBrushColor(kClRed);
        c.SetBrushStyle(BrushStyle::BDiagonal);
        c.Rectangle(20, 20, 140, 110);
        if (between) {
          c.SetPenColor(kClBlue);
          ScreenLine(c, 0, 60 + i % 2, 299, 60 + i % 2);
        }
      }
    });
  };
  const QString once = frames(1, false);
  EXPECT_EQ(frames(500, false), once);
  // A line drawn over the frame each time: the frame and the dot are written after it again.
  EXPECT_EQ(Elements(frames(3, true)), 3 * Elements(frames(1, true)));
}

// A curve wholly in view is one element however flat or large; a run of chords that leaves the
// guard is still written, in pieces.
TEST(QtCanvasVector, ACurveWhollyInViewIsOneElement) {
  TViewWindow view;
  view.X1 = 0;
  view.Y1 = 0;
  view.X2 = 3000;
  view.Y2 = 3000;
  view.Scale = 1;
  view.PixW = 3000;
  view.PixH = 3000;
  TgraAttribute attr;
  for (const double he : {0.001, 1.0}) {
    for (const double r : {5.0, 1400.0}) {
      SCOPED_TRACE("r " + std::to_string(r) + " he " + std::to_string(he));
      const QString svg = SvgOf(3000, 3000, [&](QtCanvas& c) {
        c.SetPenColor(kClRed);
        DrawWorldEllipse(DrawContext{c, view, attr, {}}, 1500.3, 1500.2, r, he, 0.3);
      });
      EXPECT_EQ(Elements(svg), 1) << svg.left(2000).toStdString();
    }
  }
}

// Characters written one by one in one font and colour are one text element with a place for
// each; a space takes its place but is not written.
TEST(QtCanvasVector, TextRunsAreOneElementWithAPlaceForEachCharacter) {
  const QString svg = SvgOf(300, 100, [](QtCanvas& c) {
    FontRequest font;
    font.face = u"ＭＳ ゴシック";
    font.height = 20;
    c.SetFont(font);
    c.SetFontColor(kClRed);
    int x = 10;
    for (const char16_t ch : std::u16string(u"AB C会")) {
      c.TextOut(x, 30, std::u16string(1, ch));
      x += 15;
    }
    c.TextOut(10, 60, u"   ");
  });
  EXPECT_EQ(svg.count(QLatin1String("<text")), 1) << svg.toStdString();
  EXPECT_TRUE(svg.contains(QStringLiteral(">ABC会</text>"))) << svg.toStdString();
  const QRegularExpressionMatch places =
      QRegularExpression(QStringLiteral("<text [^>]*x=\"([-0-9. ]+)\" y=\"([-0-9.]+)\"")).match(svg);
  ASSERT_TRUE(places.hasMatch()) << svg.toStdString();
  // Where the characters were written, in the run's units: the gap of the space is kept.
  const QStringList x = places.captured(1).split(' ');
  ASSERT_EQ(x.size(), 4);
  const double unit = x[1].toDouble() - x[0].toDouble();
  EXPECT_GT(unit, 0);
  EXPECT_NEAR(x[2].toDouble() - x[1].toDouble(), 2 * unit, 0.01);
  EXPECT_NEAR(x[3].toDouble() - x[2].toDouble(), unit, 0.01);
}

// The compact SVG writer puts every kind of shape where the raster has it: thin, wide and dotted
// lines, filled rectangles, an even-odd polygon with its hole, a polyline, a curve.
TEST(SvgDevice, ShapesRenderBackWhereTheRasterHasThem) {
  const auto figure = [](QtCanvas& c) {
    c.SetPenColor(kClRed);
    ScreenLine(c, 10, 10, 150, 40);
    c.SetPenStyle(PenStyle::Dot);
    ScreenLine(c, 10, 60, 150, 60);
    c.SetPenStyle(PenStyle::Solid);
    c.SetPenWidth(3);
    ScreenLine(c, 10, 80, 150, 120);
    c.SetPenWidth(1);
    c.SetBrushStyle(BrushStyle::Solid);
    c.SetBrushColor(kClBlue);
    c.Rectangle(160, 10, 190, 50);
    // A rectangle one pixel wide: its outline only, which a wide pen shows.
    c.SetPenWidth(3);
    c.SetBrushStyle(BrushStyle::Clear);
    c.Rectangle(175, 60, 176, 100);
    c.SetPenWidth(1);
    c.SetBrushStyle(BrushStyle::Solid);
    c.SetBrushColor(kGreen);
    c.Polygon(std::vector<PixelPoint>{{20, 130}, {90, 130}, {90, 190}, {20, 190}, {20, 130},
                                       {40, 150}, {70, 150}, {70, 170}, {40, 170}, {40, 150}});
    c.SetBrushStyle(BrushStyle::Clear);
    c.Polyline(std::vector<PixelPoint>{{110, 140}, {140, 190}, {170, 140}});
    c.SetPixel(195, 195, kClRed);
  };
  QImage raster = Blank(200, 200);
  {
    QtCanvas canvas(raster);
    figure(canvas);
  }
  QBuffer svg;
  svg.open(QIODevice::WriteOnly);
  {
    SvgDevice device(svg, QSize(200, 200), QStringLiteral("shapes"));
    QtCanvas canvas(device);
    figure(canvas);
    canvas.Finish();
  }
  ASSERT_TRUE(QSvgRenderer(svg.data()).isValid()) << svg.data().toStdString();
  const Pixels a = Changed(raster);
  const Pixels b = Changed(RenderSvg(svg.data(), 200, 200));
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(FarFrom(a, b), 0);
  EXPECT_EQ(FarFrom(b, a), 0);
  // The hole of the even-odd polygon stays white.
  EXPECT_EQ(RenderSvg(svg.data(), 200, 200).pixel(55, 160), kWhite);
}

// Texts from a drawing may hold anything: XML's specials, controls, broken surrogate pairs. The
// file stays well-formed XML and keeps what can be kept.
TEST(SvgDevice, TextsOfAnyContentStayWellFormed) {
  QBuffer svg;
  svg.open(QIODevice::WriteOnly);
  {
    SvgDevice device(svg, QSize(300, 100), QStringLiteral("a <title> & \"quotes\""));
    QtCanvas canvas(device);
    FontRequest font;
    font.height = 20;
    canvas.SetFont(font);
    canvas.SetFontColor(kClRed);
    canvas.TextOut(10, 10, u"<a & b> \"c\"");
    canvas.TextOut(10, 40, std::u16string(u"x\u0001y") + char16_t(0xD800) + u"z\uFFFF");
    canvas.TextOut(10, 70, u"会議室");
    canvas.Finish();
  }
  QXmlStreamReader xml(svg.data());
  QStringList texts;
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QStringLiteral("text"))
      texts << xml.readElementText();
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString() << "\n" << svg.data().toStdString();
  // Spaces take their places but are not written.
  EXPECT_TRUE(texts.join(QString()).contains(QStringLiteral("<a&b>\"c\""))) << texts.join('|').toStdString();
  EXPECT_TRUE(texts.join(QString()).contains(QStringLiteral("会議室")));
  EXPECT_TRUE(texts.join(QString()).contains(QString::fromUtf16(u"x\uFFFDy\uFFFDz\uFFFD")));
}

// A mark is a white square, a circle and its digits: the file grows by a few hundred bytes a
// mark, not by the circle's raster steps or a restated style per shape.
TEST(SvgDevice, AMarkTakesAFewHundredBytes) {
  TViewWindow view;
  view.X1 = 0;
  view.Y1 = 0;
  view.X2 = 1000;
  view.Y2 = 1000;
  view.Scale = 1;
  view.PixW = 1000;
  view.PixH = 1000;
  TgraAttribute attr;
  const auto size = [&](int marks) {
    QBuffer svg;
    svg.open(QIODevice::WriteOnly);
    {
      SvgDevice device(svg, QSize(1000, 1000), QString());
      QtCanvas canvas(device);
      const DrawContext ctx{canvas, view, attr, {}};
      for (int i = 0; i < marks; ++i) DrawUserLtypeMark(ctx, u"17", 20 + (i % 40) * 24, 20 + (i / 40) * 24, 10);
      canvas.Finish();
    }
    return svg.size();
  };
  const qint64 perMark = (size(1000) - size(0)) / 1000;
  EXPECT_LT(perMark, 450);
}


// Marks buried under later marks are left out, and no pixel of a raster shows it: a pile of 1,500
// marks draws exactly what drawing every one of them in turn draws.
TEST(QtCanvasMarks, BuriedMarksLeftOutChangeNoPixel) {
  TJGdata jg;
  std::vector<std::pair<int, int>> spots;
  std::set<std::pair<int, int>> taken;
  std::mt19937 rng(7);
  while (spots.size() < 1500) {
    const std::pair<int, int> p{static_cast<int>(rng() % 60) - 30, static_cast<int>(rng() % 60) - 30};
    if (!taken.insert(p).second) continue;
    spots.push_back(p);
    TJwwEntLine& e = jg.EntLine.emplace_back();
    e.att.Ltp = 47;
    e.x1 = p.first - 1, e.y1 = p.second, e.x2 = p.first + 1, e.y2 = p.second;
  }
  const TViewWindow view{-100, -100, 100, 100, 1, 200, 200};
  TgraAttribute attr;
  QImage planned = Blank(200, 200), each = Blank(200, 200);
  {
    QtCanvas canvas(planned);
    GLDrawMarking5(DrawContext{canvas, view, attr, {}}, jg, 10);
  }
  {
    QtCanvas canvas(each);
    const DrawContext ctx{canvas, view, attr, {}};
    for (const auto& [x, y] : spots) DrawUserLtypeMark(ctx, u"17", x, y, 10);
  }
  EXPECT_TRUE(planned == each);
  RecordingCanvas calls;
  GLDrawMarking5(DrawContext{calls, view, attr, {}}, jg, 10);
  int drawn = 0;
  for (const auto& c : calls.Calls()) drawn += c.kind == CanvasCallKind::Rectangle;
  EXPECT_LT(drawn, 1000);
}

}  // namespace
}  // namespace tovrin
