// The records of a drawing's entities, one list per kind: the top level of a drawing and each
// block definition hold one set each.
#pragma once

#include <cstdint>
#include <string>

#include "data/entities.h"
#include "data/entity_array.h"

namespace tovrin {

struct TJwwRecords {
  // Every record in reading order: its kind code and its index in that kind's list.
  EntityArray<TJwwEntNo> EntNo;
  EntityArray<TJwwEntLine> EntLine;
  EntityArray<TJwwEntCircle> EntCirc;
  EntityArray<TJwwEntArc> EntArc;
  EntityArray<TJwwEntText> EntText;
  EntityArray<TJwwEntPnt> EntPnt;
  EntityArray<TJwwEntMark> EntMark;
  EntityArray<TJwwEntDim> EntDim;
  EntityArray<TJwwEntBlk> EntBlk;
  EntityArray<TJwwEntSld2> EntSld2;
  EntityArray<TJwwEntSld3> EntSld3;
  EntityArray<TJwwEntSld4> EntSld4;
  EntityArray<TJwwEntSldC> EntSldC;
  EntityArray<TJwwEntSldC> EntSldE;
  EntityArray<TJwwEntSldD> EntSldO;
  EntityArray<TJwwEntSldD> EntSldG;
};

// A block definition of a saved drawing: what its references place, in its own coordinates.
struct TBlockDef {
  int32_t Number = 0;       // the drawing's serial number of the definition; references name it
  std::u16string Name;      // as Jw_cad shows it, without the composite-figure suffix
  // Jw_cad names a definition made from a composite figure "name@@SfigorgFlag@@n"; this is n, and
  // kNoFigureKind for a plain definition.
  static constexpr int32_t kNoFigureKind = -1;
  int32_t FigureKind = kNoFigureKind;
  TJwwRecords Records;
};

}  // namespace tovrin
