// Finding the drawing element at a clicked point: a first-hit scan over the kinds in a fixed
// order, not a search for the nearest element.
#pragma once

#include <cstdint>

#include "data/entities.h"
#include "data/tjg_data.h"

namespace tovrin {

struct PickResult {
  bool found = false;
  int32_t etp = kEntNone;  // kind code
  int32_t eno = 0;         // index into that kind's array
  double picx = 0,
         picy = 0;  // characteristic point in view coordinates; meaningless when not found
};

// (srx, sry) is the search point in view coordinates, sra the half size of the square searched
// around it in view units. A search point or size that is not a finite number, or a negative
// size, finds nothing.
PickResult GetElement2(const TJGdata& jg, double srx, double sry, double sra);

}  // namespace tovrin
