/*
 * Reads a text from left to right and draws it in pieces, treating "^" and the character after it
 * as a control. Ordinary characters gather in a run; a control first draws that run and moves the
 * pen past it, then changes style, colour or font, so the change reaches only the text that
 * follows. Composed characters are drawn singly, placed from the pen point and the width of the
 * character before. Pen, style, font and pending changes live in one interpreter object made for
 * each text.
 */
#include "render/text/inline_controls.h"

#include <cmath>
#include <string>

#include "render/text/glyphs.h"
#include "util/geometry.h"
#include "util/numeric.h"
#include "util/text.h"
#include "util/text_columns.h"

namespace tovrin {

namespace {

constexpr std::u16string_view kFixedFont = u"ＭＳ ゴシック";

enum class Switch { None, RestoreColour, FixedFont, RestoreFont };

bool IsModeLetter(char16_t c) {
  return c == u'u' || c == u'd' || c == u'o' || c == u'n' || c == u'b' || c == u'B' || c == u'c' || c == u'w';
}

// Placement of a composed character relative to the pen point: back step k·W (on top of the
// step over the previous character), rise r, drawn size h × w with spacing d, advance a.
struct Composition {
  double k = 0;
  bool backStep = true;
  double r = 0, h = 0, w = 0, d = 0, a = 0;
};

// For 'o', 'n' and 'w', k·W is half the drawn width, which centres the character on the previous
// one: in 'n' a full-width character is W wide and has k = 1/2. 'b' and 'B' have a smaller k and
// so land further right.
Composition CompositionOf(char16_t mode, bool half, double H, double W, double D, int32_t units) {
  const double aH = std::fabs(H);
  switch (mode) {
    // A half-width character fills half the width it is given, so it gets W where a full-width one
    // gets W / 2. Both then occupy W / 2, which fits the advance (W + D) / 2.
    case u'u': return {0, false, aH / 2, H / 2, half ? W : W / 2, D, (W + D) / 2};
    case u'd': return {0, false, 0, H / 2, half ? W : W / 2, D, (W + D) / 2};
    case u'c': return {0, false, aH / 4, H / 2, half ? W : W / 2, D, (W + D) / 2};
    case u'o': return {half ? 1.0 / 8 : 1.0 / 4, true, aH / 4, H / 2, W / 2, D, 0};
    case u'n': return {half ? 1.0 / 4 : 1.0 / 2, true, 0, H, W, D, 0};
    case u'b': return {half ? 1.0 / 8 : 1.0 / 4, true, 0, H, W, D, 0};
    case u'B': return {half ? 0.15 : 0.3, true, 0, H, W, D, 0};
    default: return {units / 8.0, true, aH / 4, H / 2, W / 2, 0, 0};  // 'w'
  }
}

class Interpreter {
 public:
  Interpreter(const DrawContext& ctx, int32_t flags, std::u16string_view fontName, double x, double y,
              double angle, double H, double W, double D)
      : ctx_(ctx),
        f0_(flags),
        curFlags_(flags),
        runFlags_(flags),
        startFont_(fontName),
        font_(fontName),
        px_(x),
        py_(y),
        angle_(angle),
        ux_(std::cos(angle)),
        uy_(std::sin(angle)),
        vx_(std::cos(angle + kPi / 2)),
        vy_(std::sin(angle + kPi / 2)),
        H_(H),
        W_(W),
        D_(D),
        startColour_(ctx.C.PenColor()) {}

  void Run(std::u16string_view t) {
    const size_t n = t.size();
    for (size_t j = 0; j < n; ++j) {
      const size_t len = PairStartsAt(t, j) ? 2 : 1;
      const std::u16string_view c = t.substr(j, len);
      // Leaves j on the character's last unit, since the loop steps on by itself. Character may
      // move j once more when 'w' takes a second character.
      j += len - 1;
      const bool half = len == 1 && IsHalfWidth(c[0]);
      if (!half || c[0] != u'^') {
        Character(t, j, c, half);
        continue;
      }
      if (j + 1 == n) {
        run_ += u'^';
        break;
      }
      const char16_t x = t[++j];
      // With controls off, "^^" is swallowed and turns them on again. With them on, "^^" is no
      // control and is written out.
      if (!enabled_) {
        if (x == u'^') {
          Flush();
          enabled_ = true;
        } else {
          Literal(x);
        }
        continue;
      }
      mode_ = 0;
      // Cleared where the supposed control turns out to be plain text, which then joins the
      // current run.
      bool flush = true;
      switch (x) {
        case u'!': curFlags_ |= kTextBold; break;
        case u'/': curFlags_ |= kTextItalic; break;
        case u'_': curFlags_ |= kTextUnderline; break;
        case u'-': curFlags_ |= kTextStrikeOut; break;
        case u'#': curFlags_ = f0_; break;
        case u'&': pendingSwitch_ = Switch::RestoreFont; break;
        case u'%':
          curFlags_ = f0_;
          pendingSwitch_ = Switch::RestoreColour;
          break;
        case u'*': enabled_ = false; break;
        case u'\\':
          if (j + 1 < n && t[++j] == u'"') pendingSwitch_ = Switch::FixedFont;
          break;
        case u'$': {
          if (j + 1 == n) {
            run_ += u"^$";
            Finish();
            return;
          }
          const char16_t y = t[++j];
          const int32_t colour = StrToIntZ(std::u16string_view(&y, 1));
          if (colour >= 1 && colour <= 9) {
            pendingColour_ = colour;
          } else {
            run_ += u"^$";
            run_ += y;
            prev_ = 1;
            flush = false;
          }
          break;
        }
        default:
          // A mode needs a character to act on; at the end of the text or before another "^" the
          // letter is written out. A valid mode must flush, because Compose starts from px_ and
          // needs it at the end of the run.
          if (IsModeLetter(x) && j + 1 < n && t[j + 1] != u'^') {
            mode_ = x;
          } else {
            Literal(x);
            flush = false;
          }
          break;
      }
      if (flush) Flush();
    }
    Finish();
  }

 private:
  // "^" and x written as they stand.
  void Literal(char16_t x) {
    run_ += u'^';
    run_ += x;
    prev_ = 1;
  }

  void Character(std::u16string_view t, size_t& j, std::u16string_view c, bool half) {
    if (mode_ == 0) {
      run_ += c;
    } else if (mode_ == u'w' && !half) {
      run_ += u"^w";
      run_ += c;
    } else {
      std::u16string ch(c);
      // 'w' puts two half-width characters side by side over the previous one when a second
      // follows.
      if (mode_ == u'w' && j + 1 < t.size() && IsHalfWidth(t[j + 1])) ch += t[++j];
      Compose(ch, half);
    }
    mode_ = 0;
    prev_ = half ? 1 : 2;
  }

  void Compose(const std::u16string& ch, bool half) {
    const Composition m = CompositionOf(mode_, half, H_, W_, D_, static_cast<int32_t>(ch.size()));
    // The first term goes back to the centre of the previous character, the second by k·W. With W
    // = 10, D = 0 and 'n' for a full-width character after another, 2 · 2.5 + 5 = 10, the start of
    // the previous cell.
    const double b = m.backStep ? prev_ * (D_ / 2 + W_ / 4) + m.k * W_ : 0;
    const double qx = px_ - b * ux_ + m.r * vx_;
    const double qy = py_ - b * uy_ + m.r * vy_;
    DrawTextRun(ctx_, runFlags_, font_, qx, qy, angle_, m.h, m.w, m.d, ch);
    px_ += m.a * ux_;
    py_ += m.a * uy_;
  }

  // Draws the collected run, then lets the controls met since take effect.
  void Flush() {
    // Must come first: the collected run still belongs to the old flags, font and colour.
    DrawRun();
    runFlags_ = curFlags_;
    if (pendingColour_ != 0) ctx_.C.SetPenColor(ctx_.attr.GetAttrColcol(pendingColour_));
    switch (pendingSwitch_) {
      case Switch::RestoreColour:
        ctx_.C.SetPenColor(startColour_);
        ctx_.C.SetBrushColor(startColour_);
        break;
      case Switch::FixedFont: font_ = kFixedFont; break;
      case Switch::RestoreFont: font_ = startFont_; break;
      case Switch::None: break;
    }
    pendingColour_ = 0;
    pendingSwitch_ = Switch::None;
  }

  void DrawRun() {
    if (run_.empty()) return;
    DrawTextRun(ctx_, runFlags_, font_, px_, py_, angle_, H_, W_, D_, run_);
    // Half of W + D per column is the pitch of DrawTextRun; a different advance would make the
    // next run overlap or leave a gap.
    const double advance = TextColumns(run_) * (W_ + D_) / 2;
    px_ += advance * ux_;
    py_ += advance * uy_;
    run_.clear();
  }

  void Finish() { DrawRun(); }

  const DrawContext& ctx_;
  const int32_t f0_;
  int32_t curFlags_;
  int32_t runFlags_;
  int32_t pendingColour_ = 0;
  Switch pendingSwitch_ = Switch::None;
  char16_t mode_ = 0;
  // Columns of the last character (1 or 2), 0 before the first, when an overlay steps back by k·W
  // alone.
  int32_t prev_ = 0;
  bool enabled_ = true;
  const std::u16string startFont_;
  std::u16string font_;
  double px_, py_;
  const double angle_, ux_, uy_, vx_, vy_;
  const double H_, W_, D_;
  const TColor startColour_;
  std::u16string run_;
};

}  // namespace

void DrawControlledText(const DrawContext& ctx, int32_t flags, std::u16string_view fontName, double x,
                        double y, double angle, double H, double W, double D, std::u16string_view text) {
  Interpreter(ctx, flags, fontName, x, y, angle, H, W, D).Run(text);
}

}  // namespace tovrin
