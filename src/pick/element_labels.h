// What the window says about an element: the label of a step through the counted elements and
// the two labels of a click. Texts only; the window decides where they go.
#pragma once

#include <cstddef>
#include <string>

#include "data/counted_elements.h"
#include "data/tjg_data.h"
#include "pick/get_element.h"

namespace tovrin {

// The kind as the user knows it: "線分", "円", "円弧", "楕円", "楕円弧" (an arc record by its
// table column), "文字", "点", "マーク", "寸法線", "2点ソリッド" … "リングソリッド".
std::u16string ElementKindName(const TJGdata& jg, int32_t etp, int32_t eno);

// A layer as Jw_cad numbers it, group and layer in hexadecimal, with the layer's name when the
// file gave one: "1-A「建具」", "0-0".
std::u16string LayerText(const TJGdata& jg, int32_t lgrp, int32_t lay);

// "3 / 41 · 線分 · 線種 20 · レイヤ 1-A「建具」 · 色 2": the position (from 1) of the element in the
// selection stepped through and what it is.
std::u16string StepLabel(const TJGdata& jg, const TCountedElement& e, size_t position,
                         size_t count);

// The two labels of a click: first the kind, its line type ("線種 20 (SXFユーザー)" for an SXF
// user line type; segments, curves and dimensions only) and colour; then the layer group and
// layer with their names and the picked point in the file's own units. Both empty when nothing
// was found.
struct TClickLabels {
  std::u16string first;
  std::u16string second;
  bool operator==(const TClickLabels&) const = default;
};
TClickLabels ClickLabels(const TJGdata& jg, const PickResult& hit);

}  // namespace tovrin
