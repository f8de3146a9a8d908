// Pen table: colour numbers of the file turned into colour values, line widths and point radii.
#pragma once

#include <cstdint>
#include <vector>

#include "attr/color.h"

namespace tovrin {

struct TjwvColor {
  TColor color = 0;    // $00BBGGRR
  double width = 0;    // line width, mm on paper
  double ten_r = 0;    // point radius, mm on paper
};

class TgraAttribute {
 public:
  TgraAttribute() : jwvCol(265) { DataInit(); }

  void DataInit();
  void SetDefaultColor();
  void SetDefaultWidth();
  void SetDefaultTenR();

  TColor GetBackColor() const { return BackColor; }
  // Colour value of colour number jn; the background colour when jn has no slot.
  TColor GetAttrColcol(int32_t jn) const;
  double GetAttrColwid(int32_t jn) const;  // 0.0 without a slot
  double GetAttrColten(int32_t jn) const;  // 0.1 without a slot

  TColor BackColor = kClWhite;
  TColor ForeColor = kClBlack;
  std::vector<TjwvColor> jwvCol;
  int32_t jwvColN = 265;

 private:
  // 1..9 -> 0..8, 101..356 -> 9..264, anything else -1.
  static int32_t SlotOf(int32_t jn);
};

}  // namespace tovrin
