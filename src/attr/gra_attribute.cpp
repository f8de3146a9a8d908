/*
 * Fills the pen table with defaults and answers colour, width and radius lookups by colour number.
 * Each setter writes one fallback over the whole table, then overwrites the leading slots from its
 * constant array, so later slots keep the fallback. The getters share one number-to-slot mapping
 * and return a substitute when a number has no slot.
 */
#include "attr/gra_attribute.h"

namespace tovrin {

namespace {
// Colours of slots 0..24: pen colours 1..9, then SXF colours 1..16 (white drawn black).
constexpr TColor kDefaultColors[25] = {
    0xC0C000, 0x000000, 0x00C000, 0x00C0C0, 0xC000C0, 0xFF0000, 0x808000, 0x8000FF, 0xFF80FF,
    0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0x000000, 0x8000C0,
    0x4080C0, 0x0080FF, 0x80C080, 0xFF8000, 0xFF4080, 0xC0C0C0, 0x808080,
};
constexpr double kPenWidths[9] = {0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.5, 0.01};
constexpr double kPenTenR[9] = {0.2, 0.3, 0.4, 0.5, 0.5, 0.5, 0.5, 0.5, 0.2};
}  // namespace

void TgraAttribute::DataInit() {
  BackColor = kClWhite;
  ForeColor = kClBlack;
  // ForeColor must be set by now: slots 25 to 264 copy it.
  SetDefaultColor();
  SetDefaultWidth();
  SetDefaultTenR();
}

void TgraAttribute::SetDefaultColor() {
  for (auto& c : jwvCol) c.color = ForeColor;
  for (int i = 0; i < 25; ++i) jwvCol[i].color = kDefaultColors[i];
}

void TgraAttribute::SetDefaultWidth() {
  for (auto& c : jwvCol) c.width = 0.18;
  for (int i = 0; i < 9; ++i) jwvCol[i].width = kPenWidths[i];
}

void TgraAttribute::SetDefaultTenR() {
  for (auto& c : jwvCol) c.ten_r = 0.2;
  for (int i = 0; i < 9; ++i) jwvCol[i].ten_r = kPenTenR[i];
}

// 101 gives slot 9, right after the last pen slot, and 356 gives 264. The getters index without a
// further check, so the table must keep 265 entries.
int32_t TgraAttribute::SlotOf(int32_t jn) {
  if (jn >= 1 && jn <= 9) return jn - 1;
  if (jn >= 101 && jn <= 356) return jn - 92;
  return -1;
}

TColor TgraAttribute::GetAttrColcol(int32_t jn) const {
  const int32_t s = SlotOf(jn);
  return s < 0 ? BackColor : jwvCol[s].color;
}

double TgraAttribute::GetAttrColwid(int32_t jn) const {
  const int32_t s = SlotOf(jn);
  return s < 0 ? 0.0 : jwvCol[s].width;
}

double TgraAttribute::GetAttrColten(int32_t jn) const {
  const int32_t s = SlotOf(jn);
  return s < 0 ? 0.1 : jwvCol[s].ten_r;
}

}  // namespace tovrin
