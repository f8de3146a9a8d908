// What a click finds beyond GetElement2's end-point and vertex tests: an element whose drawn
// outline passes through the pick square (the middle of a line, of a dimension line, of a
// solid's edge), and the mark the click lands on.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "data/counted_elements.h"
#include "data/tjg_data.h"
#include "pick/get_element.h"

namespace tovrin {

// The first element, kinds in GetElement2's order and each kind in array order, whose outline as
// the drawing draws it passes through the square of half size sra around (srx, sry): segments,
// circles, arcs and ellipses, dimension lines, and the edges of solids (the outline of a filled
// solid, not its inside). Points, marks and texts have no outline here. The picked point is the
// point of that outline nearest (srx, sry). Same units and failures as GetElement2.
PickResult GetElementOnOutline(const TJGdata& jg, double srx, double sry, double sra);

// A click on the drawing: GetElement2's hit, else GetElementOnOutline's.
PickResult PickElementAt(const TJGdata& jg, double srx, double sry, double sra);

// The mark under the view point (x, y) among the marks of `marked` drawn in their order with
// radius mr (marks keep their pixel size, so mr is in view units for the view at hand): the one
// drawn last, on top, whose white square or red circle holds the point. Its index in `marked`.
std::optional<size_t> MarkUnder(const TJGdata& jg, const std::vector<TCountedElement>& marked,
                                double x, double y, double mr);

}  // namespace tovrin
