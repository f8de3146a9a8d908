// Where a block reference puts the records of its definition: an affine map from the
// definition's coordinates into the drawing's, and every record kind carried through it.
#pragma once

#include "data/entities.h"

namespace tovrin {

// x' = a x + c y + tx, y' = b x + d y + ty.
struct TPlacement {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  // A reference's own map: scale by (sx, sy), rotate by rot radians counter-clockwise, move the
  // definition's origin onto (px, py).
  static TPlacement OfReference(double px, double py, double sx, double sy, double rot);
  // Scales lengths by k around the origin.
  static TPlacement Scaling(double k) { return {k, 0, 0, k, 0, 0}; }

  // This map applied after `inner`.
  TPlacement After(const TPlacement& inner) const;
  void Apply(double& x, double& y) const;
  void ApplyVector(double& x, double& y) const;
  double Det() const { return a * d - b * c; }
  bool Finite() const;
  bool operator==(const TPlacement&) const = default;
};

// The records placed. `m` maps stored coordinates of the definition to stored coordinates of the
// drawing. `unitRatio` is the part of m's stretch that only changes units (the drawing's layer
// scale over the definition's): a text's characters are sized in paper millimetres, so they
// scale by the rest of it. A circle under unequal
// scales becomes a whole ellipse, so it comes back as an arc record: PlaceCircle says which.
TJwwEntLine PlaceRecord(const TJwwEntLine& e, const TPlacement& m);
TJwwEntArc PlaceRecord(const TJwwEntArc& e, const TPlacement& m);
TJwwEntPnt PlaceRecord(const TJwwEntPnt& e, const TPlacement& m);
TJwwEntMark PlaceRecord(const TJwwEntMark& e, const TPlacement& m);
TJwwEntText PlaceRecord(const TJwwEntText& e, const TPlacement& m, double unitRatio);
TJwwEntDim PlaceRecord(const TJwwEntDim& e, const TPlacement& m, double unitRatio);
TJwwEntSld2 PlaceRecord(const TJwwEntSld2& e, const TPlacement& m);
TJwwEntSld3 PlaceRecord(const TJwwEntSld3& e, const TPlacement& m);
TJwwEntSld4 PlaceRecord(const TJwwEntSld4& e, const TPlacement& m);
TJwwEntSldC PlaceRecord(const TJwwEntSldC& e, const TPlacement& m);
TJwwEntSldD PlaceRecord(const TJwwEntSldD& e, const TPlacement& m);
// True with `circle` set when the map keeps circles round; else false with `ellipse` set.
bool PlaceCircle(const TJwwEntCircle& e, const TPlacement& m, TJwwEntCircle& circle,
                 TJwwEntArc& ellipse);

}  // namespace tovrin
