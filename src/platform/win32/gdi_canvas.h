// The Canvas on Windows GDI: a 32-bit top-down DIB section selected into a memory DC, drawn
// with GDI's own pens, brushes, fonts and raster operations. The window blits it on paint; the
// command line writes its pixels to a PNG.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "platform/win32/windows_api.h"
#include "render/canvas_state.h"
#include "render/raster_line.h"

namespace tovrin {

// $00BBGGRR is already the layout of a COLORREF; the high byte (a palette flag in the host) is
// dropped.
inline COLORREF ToColorRef(TColor c) { return static_cast<COLORREF>(c) & 0x00FFFFFFu; }

class GdiCanvas final : public CanvasState {
 public:
  // A width × height surface, black until drawn on. When GDI cannot make it (no memory, a size
  // below 1), Valid() is false and every drawing call does nothing.
  GdiCanvas(int32_t width, int32_t height);
  ~GdiCanvas() override;
  GdiCanvas(const GdiCanvas&) = delete;
  GdiCanvas& operator=(const GdiCanvas&) = delete;

  bool Valid() const { return bits_ != nullptr; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // The memory DC with the surface selected, for BitBlt to and from it. Whoever takes it may draw
  // with it, so GDI's pending drawing is flushed before the canvas next writes pixels itself.
  HDC Dc() const {
    WriteTextRun();
    gdiDrew_ = true;
    return dc_;
  }
  // Pixel rows from the top, Width() pixels each, as 0x00RRGGBB. GDI's pending drawing is
  // flushed first. Null when not Valid().
  const uint32_t* Bits() const;
  // The pixel as $00BBGGRR; 0 outside the surface.
  TColor PixelAt(int32_t x, int32_t y) const;

  void SetPenMode(PenMode mode) override;

  void MoveTo(int32_t x, int32_t y) override;
  void LineTo(int32_t x, int32_t y) override;
  void SetPixel(int32_t x, int32_t y, TColor color) override;
  void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  void Polyline(std::span<const PixelPoint> points) override;
  void Polygon(std::span<const PixelPoint> points) override;
  void Curve(const CurveShape& curve) override;

  void SetFont(const FontRequest& font) override;
  void SetFontColor(TColor color) override;
  void TextOut(int32_t x, int32_t y, const std::u16string& text) override;
  int32_t TextWidth(const std::u16string& text) override;
  int32_t TextHeight(const std::u16string& text) override;

 private:
  using PenKey = std::tuple<TColor, int32_t, PenStyle>;
  using BrushKey = std::pair<TColor, BrushStyle>;

  // Thin lines in a pen with a pattern (solid, dashed or dotted) are stepped straight into the
  // surface by the line rule and patterns of GDI's cosmetic pens, pixel for pixel as GDI draws
  // them, instead of two GDI calls for each line.
  bool StepsLines() const { return penWidth_ <= 1 && penStyle_ != PenStyle::Clear; }
  LinePen StepPen() const;
  // Flushes what GDI has drawn and not yet put in the surface: before the canvas writes pixels.
  void SyncBits() const;
  void StepSegment(const PixelPoint& a, const PixelPoint& b, const LinePen& pen, int64_t& phase);
  bool StampWideSegment(const PixelPoint& from, const PixelPoint& to);
  bool JoinsTextRun(int32_t x, int32_t y, const std::u16string& text) const;
  // Writes the characters collected so far; every other drawing call comes after it.
  void WriteTextRun() const;
  bool MakeStampSurface();
  void UsePen();
  void UseBrush();
  bool UseFont();
  bool UseFont(const FontRequest& request);
  void LargeText(int32_t x, int32_t y, const std::u16string& text);
  bool Representable(std::span<const PixelPoint> points) const;
  void ClippedSegment(const PixelPoint& a, const PixelPoint& b);
  void FreeObjects();
  void FreeFonts();
  void KeepRealized(HFONT font);
  void FreeHolders();
  SIZE Extent(const std::u16string& text);

  int32_t width_ = 0;
  int32_t height_ = 0;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  HGDIOBJ oldPen_ = nullptr;
  HGDIOBJ oldBrush_ = nullptr;
  HGDIOBJ oldFont_ = nullptr;
  uint32_t* bits_ = nullptr;
  RasterTarget raster_;
  mutable bool gdiDrew_ = false;

  // The pixels GDI gives wide segments in copy mode: GDI draws the same segment moved by whole
  // pixels as the same pixels moved, so each run, rise and width is drawn by GDI once, on the
  // stamp surface, and then written from here.
  SegmentStamps stamps_;
  HDC stampDc_ = nullptr;
  HBITMAP stampBitmap_ = nullptr;
  HGDIOBJ stampOldBitmap_ = nullptr;
  uint32_t* stampBits_ = nullptr;

  PixelPoint pos_;
  std::vector<POINT> points_;  // reused by Polyline and Polygon

  // Every pen, brush and font is made once per distinct request and freed with the canvas (or
  // when a cache grows past its bound), so a large drawing does not create one per call.
  std::map<PenKey, HPEN> pens_;
  std::map<BrushKey, HBRUSH> brushes_;
  struct FontLess {
    bool operator()(const FontRequest& a, const FontRequest& b) const;
  };
  std::map<FontRequest, HFONT, FontLess> fonts_;
  struct FontHolder {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ oldBitmap = nullptr;
    HGDIOBJ oldFont = nullptr;
  };
  std::vector<FontHolder> holders_;
  size_t nextHolder_ = 0;
  HGDIOBJ selectedPen_ = nullptr;
  HGDIOBJ selectedBrush_ = nullptr;
  mutable HGDIOBJ selectedFont_ = nullptr;  // a text run selects its own font when written

  FontRequest font_;
  TColor fontColor_ = 0;

  // Characters written one by one on one baseline in one font and colour, as the texts of a line
  // come, are collected and written with one ExtTextOutW, each at its own place (lpDx): GDI draws
  // each glyph of the call in turn, as it would in a call of its own, and a call costs Wine far
  // more than a glyph.
  struct TextRun {
    std::u16string text;
    std::vector<INT> advances;
    int32_t x = 0, y = 0, lastX = 0;
    HGDIOBJ font = nullptr;
    TColor color = 0;
  };
  mutable TextRun run_;
};

// True while the Esc key is held down at the moment of the call: the asynchronous key state,
// which reads no message queue. For DrawContext::AbortRequested.
bool EscapeKeyHeld();

}  // namespace tovrin
