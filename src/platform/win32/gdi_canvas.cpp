#include "platform/win32/gdi_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/win32/gdi_clip.h"

namespace tovrin {
namespace {

// Beyond this the device coordinates of Windows' GDI stop being exact (they are 27-bit on NT);
// figures reaching further are cut to the guard rectangle first.
constexpr int64_t kGdiLimit = int64_t{1} << 26;
// The guard rectangle reaches this far beyond the surface, so that cut edges stay out of sight.
constexpr double kGuardMargin = 64;
// Glyphs with a taller cell are drawn as outlines from a font of this cell height scaled up:
// rasterising one glyph 20000 pixels high takes GDI seconds (measured under Wine).
constexpr int32_t kMaxGlyphPx = 2048;
// Each cache is emptied when it would grow past this many objects.
constexpr size_t kCacheBound = 512;
// Every cached font is kept realized in a DC of its own, each DC with its bitmap.
constexpr size_t kFontHolders = kCacheBound;
// The stamp surface: the segment starts at its middle, with room for the pen on every side.
constexpr int32_t kStampStart = SegmentStamps::kReach + SegmentStamps::kMaxWidth + 2;
constexpr int32_t kStampSide = 2 * kStampStart + 1;
// A text run starts this near the surface, and each of its characters this near the one before.
constexpr int64_t kRunReach = int64_t{1} << 24;
constexpr int64_t kRunStep = 1 << 16;

int PenStyleOf(PenStyle style) {
  switch (style) {
    case PenStyle::Dash: return PS_DASH;
    case PenStyle::Dot: return PS_DOT;
    case PenStyle::DashDot: return PS_DASHDOT;
    case PenStyle::DashDotDot: return PS_DASHDOTDOT;
    case PenStyle::Clear: return PS_NULL;
    case PenStyle::Solid: break;
  }
  return PS_SOLID;
}

int HatchOf(BrushStyle style) {
  switch (style) {
    case BrushStyle::Horizontal: return HS_HORIZONTAL;
    case BrushStyle::Vertical: return HS_VERTICAL;
    case BrushStyle::FDiagonal: return HS_FDIAGONAL;
    case BrushStyle::BDiagonal: return HS_BDIAGONAL;
    case BrushStyle::Cross: return HS_CROSS;
    default: return HS_DIAGCROSS;
  }
}

const wchar_t* Wide(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }

int Count(size_t n) { return static_cast<int>(std::min<size_t>(n, 0x7FFFFFFF)); }

}  // namespace

bool GdiCanvas::FontLess::operator()(const FontRequest& a, const FontRequest& b) const {
  return std::tie(a.face, a.height, a.width, a.escapement, a.orientation, a.weight, a.italic, a.underline,
                  a.strikeOut, a.charset) < std::tie(b.face, b.height, b.width, b.escapement, b.orientation,
                                                     b.weight, b.italic, b.underline, b.strikeOut, b.charset);
}

GdiCanvas::GdiCanvas(int32_t width, int32_t height) {
  if (width < 1 || height < 1) return;
  dc_ = CreateCompatibleDC(nullptr);
  if (dc_ == nullptr) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // rows from the top
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap_ == nullptr || bits == nullptr) {
    if (bitmap_ != nullptr) DeleteObject(bitmap_);
    bitmap_ = nullptr;
    DeleteDC(dc_);
    dc_ = nullptr;
    return;
  }
  bits_ = static_cast<uint32_t*>(bits);
  width_ = width;
  height_ = height;
  raster_ = {bits_, width, width, height};
  oldBitmap_ = SelectObject(dc_, bitmap_);
  oldPen_ = GetCurrentObject(dc_, OBJ_PEN);
  oldBrush_ = GetCurrentObject(dc_, OBJ_BRUSH);
  oldFont_ = GetCurrentObject(dc_, OBJ_FONT);
  // Gaps of dotted pens and of hatches, and the ground of text, show what lies beneath.
  SetBkMode(dc_, TRANSPARENT);
  SetPolyFillMode(dc_, ALTERNATE);
  SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  SetBrushOrgEx(dc_, 0, 0, nullptr);
  SetROP2(dc_, R2_COPYPEN);
}

GdiCanvas::~GdiCanvas() {
  if (dc_ == nullptr) return;
  run_.text.clear();  // its font is about to go; nothing reads the surface any more
  SelectObject(dc_, oldPen_);
  SelectObject(dc_, oldBrush_);
  SelectObject(dc_, oldFont_);
  SelectObject(dc_, oldBitmap_);
  FreeObjects();
  FreeHolders();
  if (stampDc_ != nullptr) {
    SelectObject(stampDc_, stampOldBitmap_);
    DeleteDC(stampDc_);
    DeleteObject(stampBitmap_);
  }
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

void GdiCanvas::FreeObjects() {
  for (auto& [key, pen] : pens_) DeleteObject(pen);
  for (auto& [key, brush] : brushes_) DeleteObject(brush);
  pens_.clear();
  brushes_.clear();
  FreeFonts();
  selectedPen_ = selectedBrush_ = nullptr;
}

// The fonts, once none of them is selected into the surface's DC.
void GdiCanvas::FreeFonts() {
  for (FontHolder& h : holders_) SelectObject(h.dc, h.oldFont);
  nextHolder_ = 0;
  for (auto& [key, font] : fonts_) DeleteObject(font);
  fonts_.clear();
  selectedFont_ = nullptr;
}

// A font selected into a DC of its own stays realized, with the glyphs drawn in it, while the
// surface's DC selects others: Wine keeps only a few fonts that no DC selects, and text that
// changes font from character to character (an angle, a half-width character) had each built
// again. Each holder is a DC with a one-pixel DIB section of the surface's format, as the glyphs
// are cached per kind of surface.
void GdiCanvas::KeepRealized(HFONT font) {
  if (nextHolder_ == holders_.size()) {  // every holder made so far holds a font: one more
    FontHolder h;
    h.dc = CreateCompatibleDC(dc_);
    if (h.dc == nullptr) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 1;
    info.bmiHeader.biHeight = -1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    h.bitmap = CreateDIBSection(h.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (h.bitmap == nullptr) {
      DeleteDC(h.dc);
      return;
    }
    h.oldBitmap = SelectObject(h.dc, h.bitmap);
    h.oldFont = GetCurrentObject(h.dc, OBJ_FONT);
    holders_.push_back(h);
  }
  SelectObject(holders_[nextHolder_].dc, font);
  nextHolder_ = (nextHolder_ + 1) % kFontHolders;
}

void GdiCanvas::FreeHolders() {
  for (FontHolder& h : holders_) {
    SelectObject(h.dc, h.oldFont);
    SelectObject(h.dc, h.oldBitmap);
    DeleteDC(h.dc);
    DeleteObject(h.bitmap);
  }
  holders_.clear();
}

const uint32_t* GdiCanvas::Bits() const {
  if (!Valid()) return nullptr;
  SyncBits();
  return bits_;
}

void GdiCanvas::SyncBits() const {
  WriteTextRun();
  if (!gdiDrew_) return;
  GdiFlush();
  gdiDrew_ = false;
}

// The pixel a pen writes into (or XORs with) the surface: $00RRGGBB, as GDI puts its colour in a
// 32-bit DIB section.
LinePen GdiCanvas::StepPen() const {
  LinePen pen;
  const auto c = static_cast<uint32_t>(penColor_);
  pen.pixel = ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
  pen.xorMode = penMode_ == PenMode::Xor;
  pen.pattern = PatternOf(penStyle_);
  pen.gdiTies = true;
  return pen;
}

TColor GdiCanvas::PixelAt(int32_t x, int32_t y) const {
  if (!Valid() || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const uint32_t p = Bits()[int64_t{y} * width_ + x];
  return static_cast<TColor>(((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu));
}

void GdiCanvas::SetPenMode(PenMode mode) {
  if (mode == penMode_) return;
  CanvasState::SetPenMode(mode);
  if (Valid()) SetROP2(dc_, mode == PenMode::Xor ? R2_XORPEN : R2_COPYPEN);
}

void GdiCanvas::UsePen() {
  // A pen wider than one pixel is solid whatever its style, as GDI allows no other.
  const bool wide = penWidth_ > 1;
  const PenKey key{penColor_ & 0xFFFFFF, wide ? penWidth_ : 1,
                   wide && penStyle_ != PenStyle::Clear ? PenStyle::Solid : penStyle_};
  auto it = pens_.find(key);
  if (it == pens_.end()) {
    if (pens_.size() >= kCacheBound) {
      SelectObject(dc_, GetStockObject(BLACK_PEN));
      for (auto& [k, pen] : pens_) DeleteObject(pen);
      pens_.clear();
      selectedPen_ = nullptr;
    }
    HPEN pen = CreatePen(PenStyleOf(std::get<2>(key)), std::get<1>(key), ToColorRef(penColor_));
    if (pen == nullptr) return;
    it = pens_.emplace(key, pen).first;
  }
  if (selectedPen_ != it->second) {
    SelectObject(dc_, it->second);
    selectedPen_ = it->second;
  }
}

void GdiCanvas::UseBrush() {
  const BrushKey key{brushStyle_ == BrushStyle::Clear ? 0 : brushColor_ & 0xFFFFFF, brushStyle_};
  auto it = brushes_.find(key);
  if (it == brushes_.end()) {
    if (brushes_.size() >= kCacheBound) {
      SelectObject(dc_, GetStockObject(NULL_BRUSH));
      for (auto& [k, brush] : brushes_) DeleteObject(brush);
      brushes_.clear();
      selectedBrush_ = nullptr;
    }
    HBRUSH brush = nullptr;
    if (brushStyle_ == BrushStyle::Clear) {
      LOGBRUSH hollow{BS_HOLLOW, 0, 0};
      brush = CreateBrushIndirect(&hollow);
    } else if (brushStyle_ == BrushStyle::Solid) {
      brush = CreateSolidBrush(ToColorRef(brushColor_));
    } else {
      brush = CreateHatchBrush(HatchOf(brushStyle_), ToColorRef(brushColor_));
    }
    if (brush == nullptr) return;
    it = brushes_.emplace(key, brush).first;
  }
  if (selectedBrush_ != it->second) {
    SelectObject(dc_, it->second);
    selectedBrush_ = it->second;
  }
}

bool GdiCanvas::Representable(std::span<const PixelPoint> points) const {
  return std::all_of(points.begin(), points.end(), [](const PixelPoint& p) {
    return std::llabs(p.x) <= kGdiLimit && std::llabs(p.y) <= kGdiLimit;
  });
}

// A segment that reaches beyond GDI's coordinates: only its part near the surface is drawn. Its
// pixels can differ from the whole line's by the rounding of the cut ends.
void GdiCanvas::ClippedSegment(const PixelPoint& a, const PixelPoint& b) {
  double ax = a.x, ay = a.y, bx = b.x, by = b.y;
  const ClipBox box{-kGuardMargin, -kGuardMargin, width_ + kGuardMargin, height_ + kGuardMargin};
  if (!ClipToBox(ax, ay, bx, by, box)) return;
  const PixelPoint from{static_cast<int32_t>(std::lround(ax)), static_cast<int32_t>(std::lround(ay))};
  const PixelPoint to{static_cast<int32_t>(std::lround(bx)), static_cast<int32_t>(std::lround(by))};
  if (StepsLines()) {
    int64_t phase = 0;
    SyncBits();
    StepLine(raster_, from.x, from.y, to.x, to.y, StepPen(), phase);
    return;
  }
  WriteTextRun();
  MoveToEx(dc_, from.x, from.y, nullptr);
  ::LineTo(dc_, to.x, to.y);
  gdiDrew_ = true;
}

// One segment of a thin line: stepped as GDI would draw it, or where it reaches beyond GDI's
// coordinates, its cut part near the surface with the pattern afresh.
void GdiCanvas::StepSegment(const PixelPoint& a, const PixelPoint& b, const LinePen& pen, int64_t& phase) {
  const PixelPoint ends[2] = {a, b};
  if (Representable(ends)) {
    StepLine(raster_, a.x, a.y, b.x, b.y, pen, phase);
    return;
  }
  ClippedSegment(a, b);
}

bool GdiCanvas::MakeStampSurface() {
  if (stampDc_ != nullptr) return true;
  HDC dc = CreateCompatibleDC(dc_);
  if (dc == nullptr) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = kStampSide;
  info.bmiHeader.biHeight = -kStampSide;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr || bits == nullptr) {
    if (bitmap != nullptr) DeleteObject(bitmap);
    DeleteDC(dc);
    return false;
  }
  stampDc_ = dc;
  stampBitmap_ = bitmap;
  stampBits_ = static_cast<uint32_t*>(bits);
  stampOldBitmap_ = SelectObject(dc, bitmap);
  SetROP2(dc, R2_COPYPEN);
  return true;
}

// A wide segment in copy mode whose pixels all lie on the surface: written from its stamp, made
// by GDI itself the first time the run, rise and width come. False leaves it to GDI.
bool GdiCanvas::StampWideSegment(const PixelPoint& from, const PixelPoint& to) {
  if (penWidth_ <= 1 || penMode_ != PenMode::Copy) return false;
  const int64_t dx = int64_t{to.x} - from.x;
  const int64_t dy = int64_t{to.y} - from.y;
  if (!SegmentStamps::Fits(dx, dy, penWidth_)) return false;
  const PixelStamp* stamp = stamps_.Find(dx, dy, penWidth_);
  if (stamp == nullptr) {
    if (!MakeStampSurface()) return false;
    HPEN pen = CreatePen(PS_SOLID, penWidth_, RGB(255, 255, 255));
    if (pen == nullptr) return false;
    std::fill_n(stampBits_, kStampSide * kStampSide, 0u);
    const HGDIOBJ old = SelectObject(stampDc_, pen);
    MoveToEx(stampDc_, kStampStart, kStampStart, nullptr);
    ::LineTo(stampDc_, kStampStart + static_cast<int32_t>(dx), kStampStart + static_cast<int32_t>(dy));
    SelectObject(stampDc_, old);
    DeleteObject(pen);
    GdiFlush();
    const RasterTarget image{stampBits_, kStampSide, kStampSide, kStampSide};
    stamp = &stamps_.Keep(dx, dy, penWidth_, PixelStamp::Of(image, {kStampStart, kStampStart}, 0xFFFFFFFFu));
  }
  SyncBits();
  return stamp->WriteAt(raster_, from, StepPen().pixel);
}

void GdiCanvas::MoveTo(int32_t x, int32_t y) { pos_ = {x, y}; }

void GdiCanvas::LineTo(int32_t x, int32_t y) {
  const PixelPoint ends[2] = {pos_, {x, y}};
  pos_ = ends[1];
  // A clear pen draws nothing.
  if (!Valid() || penStyle_ == PenStyle::Clear) return;
  if (StepsLines()) {
    // Every LineTo starts its pattern afresh, as GDI's after a MoveToEx.
    int64_t phase = 0;
    SyncBits();
    StepSegment(ends[0], ends[1], StepPen(), phase);
    return;
  }
  if (StampWideSegment(ends[0], ends[1])) return;
  WriteTextRun();
  UsePen();
  if (Representable(ends)) {
    MoveToEx(dc_, ends[0].x, ends[0].y, nullptr);
    ::LineTo(dc_, x, y);
    gdiDrew_ = true;
    return;
  }
  ClippedSegment(ends[0], ends[1]);
}

// Written into the surface itself: GDI's SetPixel follows the raster operation under Wine, and a
// pixel write here must not.
void GdiCanvas::SetPixel(int32_t x, int32_t y, TColor color) {
  if (!Valid() || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  SyncBits();
  const auto c = static_cast<uint32_t>(color);
  bits_[int64_t{y} * width_ + x] = ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

void GdiCanvas::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (!Valid()) return;
  WriteTextRun();
  UsePen();
  UseBrush();
  const auto cut = [](int32_t v, int32_t size) {
    return static_cast<int>(std::clamp<int64_t>(v, -2 * static_cast<int64_t>(kGuardMargin),
                                                 size + 2 * static_cast<int64_t>(kGuardMargin)));
  };
  ::Rectangle(dc_, cut(left, width_), cut(top, height_), cut(right, width_), cut(bottom, height_));
  gdiDrew_ = true;
}

void GdiCanvas::Polyline(std::span<const PixelPoint> points) {
  if (!Valid() || points.size() < 2 || penStyle_ == PenStyle::Clear) return;
  const bool whole = Representable(points);
  if (StepsLines()) {
    // The pattern runs on round the corners, as along one GDI polyline; a polyline cut into
    // segments starts it afresh on each.
    const LinePen pen = StepPen();
    int64_t phase = 0;
    SyncBits();
    for (size_t i = 1; i < points.size(); ++i) {
      if (whole) {
        StepLine(raster_, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, pen, phase);
      } else {
        ClippedSegment(points[i - 1], points[i]);
      }
    }
    return;
  }
  WriteTextRun();
  UsePen();
  if (!whole) {
    for (size_t i = 1; i < points.size(); ++i) ClippedSegment(points[i - 1], points[i]);
    return;
  }
  points_.clear();
  for (const auto& p : points) points_.push_back({p.x, p.y});
  ::Polyline(dc_, points_.data(), Count(points_.size()));
  gdiDrew_ = true;
}

void GdiCanvas::Polygon(std::span<const PixelPoint> points) {
  if (!Valid() || points.size() < 2) return;
  WriteTextRun();
  UsePen();
  UseBrush();
  if (Representable(points)) {
    points_.clear();
    for (const auto& p : points) points_.push_back({p.x, p.y});
  } else {
    const ClipBox box{-kGuardMargin, -kGuardMargin, width_ + kGuardMargin, height_ + kGuardMargin};
    points_ = ClipPolygonToBox(points, box);
    if (points_.size() < 2) return;
  }
  ::Polygon(dc_, points_.data(), Count(points_.size()));
  gdiDrew_ = true;
}

// Each chord a line with its end pixel, as StepChords draws it, without a call per piece.
void GdiCanvas::Curve(const CurveShape& curve) {
  if (!Valid() || curve.chords.empty()) return;
  if (!StepsLines()) {
    StepChords(*this, curve.chords);
    return;
  }
  const LinePen pen = StepPen();
  const uint32_t end = pen.pixel;  // the end pixel is written, whatever the mode
  SyncBits();
  // Checked once for the curve rather than for each chord: every chord within GDI's coordinates.
  const bool whole = std::all_of(curve.chords.begin(), curve.chords.end(), [](const PixelChord& ch) {
    return std::llabs(int64_t{ch.a.x}) <= kGdiLimit && std::llabs(int64_t{ch.a.y}) <= kGdiLimit &&
           std::llabs(int64_t{ch.b.x}) <= kGdiLimit && std::llabs(int64_t{ch.b.y}) <= kGdiLimit;
  });
  for (const PixelChord& ch : curve.chords) {
    // A chord of no length draws only its end pixel (most of a small curve's chords at a far view).
    if (ch.a != ch.b) {
      int64_t phase = 0;
      if (whole) {
        StepLine(raster_, ch.a.x, ch.a.y, ch.b.x, ch.b.y, pen, phase);
      } else {
        StepSegment(ch.a, ch.b, pen, phase);
      }
    }
    if (ch.b.x >= 0 && ch.b.y >= 0 && ch.b.x < width_ && ch.b.y < height_) {
      bits_[int64_t{ch.b.y} * width_ + ch.b.x] = end;
    }
  }
  pos_ = curve.chords.back().b;
}

void GdiCanvas::SetFont(const FontRequest& font) { font_ = font; }

void GdiCanvas::SetFontColor(TColor color) { fontColor_ = color; }

bool GdiCanvas::UseFont() { return UseFont(font_); }

bool GdiCanvas::UseFont(const FontRequest& request) {
  if (!Valid()) return false;
  auto it = fonts_.find(request);
  if (it == fonts_.end()) {
    if (fonts_.size() >= kCacheBound) {
      WriteTextRun();
      SelectObject(dc_, oldFont_);
      FreeFonts();
    }
    LOGFONTW lf{};
    lf.lfHeight = request.height;
    lf.lfWidth = request.width;
    lf.lfEscapement = request.escapement;
    lf.lfOrientation = request.orientation;
    lf.lfWeight = request.weight;
    lf.lfItalic = request.italic ? 1 : 0;
    lf.lfUnderline = request.underline ? 1 : 0;
    lf.lfStrikeOut = request.strikeOut ? 1 : 0;
    lf.lfCharSet = request.charset;
    lf.lfOutPrecision = 0;
    lf.lfClipPrecision = 0;
    lf.lfQuality = 0;
    lf.lfPitchAndFamily = 0;
    // The face name holds at most LF_FACESIZE - 1 units; a longer one is cut, never mid-pair.
    size_t n = std::min<size_t>(request.face.size(), LF_FACESIZE - 1);
    if (n > 0 && n < request.face.size() && request.face[n - 1] >= 0xD800 && request.face[n - 1] <= 0xDBFF) --n;
    std::copy_n(request.face.begin(), n, lf.lfFaceName);
    lf.lfFaceName[n] = 0;
    HFONT font = CreateFontIndirectW(&lf);
    if (font == nullptr) return false;
    it = fonts_.emplace(request, font).first;
    KeepRealized(font);
  }
  if (selectedFont_ != it->second) {
    SelectObject(dc_, it->second);
    selectedFont_ = it->second;
  }
  return true;
}

// One character (no surrogate) in an upright font without lines, on the run's baseline, in its
// font and colour. Underlines and strike-outs would run on under the gaps of a run.
bool GdiCanvas::JoinsTextRun(int32_t x, int32_t y, const std::u16string& text) const {
  if (text.size() != 1 || (text[0] >= 0xD800 && text[0] <= 0xDFFF) || font_.escapement != 0 ||
      font_.orientation != 0 || font_.underline || font_.strikeOut) {
    return false;
  }
  if (run_.text.empty()) return std::llabs(int64_t{x}) <= kRunReach && std::llabs(int64_t{y}) <= kRunReach;
  return y == run_.y && selectedFont_ == run_.font && fontColor_ == run_.color &&
         std::llabs(int64_t{x} - run_.lastX) <= kRunStep;
}

void GdiCanvas::WriteTextRun() const {
  if (run_.text.empty()) return;
  if (selectedFont_ != run_.font) {
    SelectObject(dc_, run_.font);
    selectedFont_ = run_.font;
  }
  SetTextColor(dc_, ToColorRef(run_.color));
  run_.advances.push_back(0);  // the last character's: nothing follows it
  ExtTextOutW(dc_, run_.x, run_.y, 0, nullptr, Wide(run_.text), Count(run_.text.size()), run_.advances.data());
  run_.text.clear();
  run_.advances.clear();
  gdiDrew_ = true;
}

void GdiCanvas::TextOut(int32_t x, int32_t y, const std::u16string& text) {
  if (text.empty() || !Valid()) return;
  const int64_t cell = std::llabs(int64_t{font_.height});
  if (cell > kMaxGlyphPx) {
    WriteTextRun();
    LargeText(x, y, text);
    return;
  }
  if (!UseFont()) return;
  if (!JoinsTextRun(x, y, text)) {
    WriteTextRun();
    if (!UseFont()) return;  // the run selected its own font to be written
    if (!JoinsTextRun(x, y, text)) {
      SetTextColor(dc_, ToColorRef(fontColor_));
      ::TextOutW(dc_, x, y, Wide(text), Count(text.size()));
      gdiDrew_ = true;
      return;
    }
  }
  if (run_.text.empty()) {
    run_.x = x;
    run_.y = y;
    run_.font = selectedFont_;
    run_.color = fontColor_;
  } else {
    run_.advances.push_back(x - run_.lastX);
  }
  run_.text += text[0];
  run_.lastX = x;
}

// The text's outlines from a font kMaxGlyphPx high, scaled up about (x, y) by the world
// transform and filled with the font colour. Cells beyond GDI's coordinates are not drawn.
void GdiCanvas::LargeText(int32_t x, int32_t y, const std::u16string& text) {
  const double cell = std::fabs(static_cast<double>(font_.height));
  if (cell > kGdiLimit) return;
  const double k = cell / kMaxGlyphPx;
  FontRequest small = font_;
  small.height = font_.height < 0 ? -kMaxGlyphPx : kMaxGlyphPx;
  small.width = static_cast<int32_t>(std::lround(font_.width / k));
  // Under the advanced graphics mode the characters turn by the orientation, not the escapement.
  small.orientation = small.escapement;
  if (!UseFont(small)) return;
  SetGraphicsMode(dc_, GM_ADVANCED);
  const XFORM scale{static_cast<FLOAT>(k), 0, 0, static_cast<FLOAT>(k), static_cast<FLOAT>(x), static_cast<FLOAT>(y)};
  SetWorldTransform(dc_, &scale);
  BeginPath(dc_);
  ::TextOutW(dc_, 0, 0, Wide(text), Count(text.size()));
  EndPath(dc_);
  ModifyWorldTransform(dc_, nullptr, MWT_IDENTITY);
  SetGraphicsMode(dc_, GM_COMPATIBLE);
  // Text ignores the pen mode; the fill must too.
  HBRUSH fill = CreateSolidBrush(ToColorRef(fontColor_));
  if (fill != nullptr) {
    const int rop = GetROP2(dc_);
    SetROP2(dc_, R2_COPYPEN);
    HGDIOBJ before = SelectObject(dc_, fill);
    FillPath(dc_);
    SelectObject(dc_, before);
    SetROP2(dc_, rop);
    DeleteObject(fill);
  }
  AbortPath(dc_);
  gdiDrew_ = true;
}

SIZE GdiCanvas::Extent(const std::u16string& text) {
  SIZE size{0, 0};
  if (UseFont()) GetTextExtentPoint32W(dc_, Wide(text), Count(text.size()), &size);
  return size;
}

int32_t GdiCanvas::TextWidth(const std::u16string& text) { return Extent(text).cx; }

int32_t GdiCanvas::TextHeight(const std::u16string& text) { return Extent(text).cy; }

bool EscapeKeyHeld() { return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0; }

}  // namespace tovrin
