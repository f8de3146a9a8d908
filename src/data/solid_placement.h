// Whether a round solid or ring has a place in the view: the drawing, the extents and picking
// leave out the same ones, so they all ask here.
#pragma once

#include "data/entities.h"

namespace tovrin {

// The ratio of a ring's inner semi-axes (semi-axis ri along the own x axis): the outer ratio for
// a scaled ring; for a ring of constant width the one that keeps both inner semi-axes r - ri
// shorter than the outer ones, undefined for ri = 0.
double RingInnerRatio(double r, double he, double ri, bool constantWidth);
// Whether a round solid or ring has a place at the layer-group divisor s: its semi-axes and a
// ring's inner ones are finite, and so is the end of its arc unless it is drawn whole.
bool SolidPlaceable(const TJwwEntSldC& e, double s);
bool RingPlaceable(const TJwwEntSldD& e, double s, bool constantWidth);

}  // namespace tovrin
