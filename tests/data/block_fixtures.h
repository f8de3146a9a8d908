// Drawings with block definitions, built in memory as a saved drawing's reader fills them.
#pragma once

#include <string>

#include "entity_builders.h"

namespace tovrin::testing {

inline constexpr Pen kLt(int32_t ltp, int32_t lgrp = 0) {
  Pen p;
  p.Ltp = ltp, p.LGrp = lgrp;
  return p;
}

inline TBlockDef& AddDef(TJGdata& d, std::u16string name) {
  TBlockDef& def = d.BlockDefs.emplace_back();
  def.Number = static_cast<int32_t>(d.BlockDefs.size());
  def.Name = std::move(name);
  return def;
}

inline TJwwEntBlk& AddRef(TJwwRecords& r, int32_t def, double px, double py, double sx = 1, double sy = 1,
                   double rot = 0, std::u16string nam = u"", const Pen& pen = {}) {
  TJwwEntBlk& b = Add<kEntBlk>(r, pen);
  b.px = px, b.py = py, b.sx = sx, b.sy = sy, b.rot = rot, b.def = def, b.nam = std::move(nam);
  return b;
}

// A saved drawing: 窓 holds a segment of type 17 and a circle of type 20; 扉 places 窓 twice and
// has a dimension of type 32 of its own; 自己 references itself; 空 holds nothing of a user type.
inline TJGdata SavedDrawing() {
  TJGdata d;
  TBlockDef& mado = AddDef(d, u"窓");
  {
    auto& l = Add<kEntLine>(mado.Records, kLt(47));
    l.x1 = 0, l.y1 = 0, l.x2 = 10, l.y2 = 0;
    auto& c = Add<kEntCirc>(mado.Records, kLt(50));
    c.cx = 0, c.cy = 0, c.cr = 5;
    Add<kEntLine>(mado.Records, kLt(1)).x2 = 3;  // not a user type
  }
  TBlockDef& tobira = AddDef(d, u"扉");
  {
    AddRef(tobira.Records, 0, 0, 0);
    AddRef(tobira.Records, 0, 0, 100, 2, 2, 0);
    auto& dim = Add<kEntDim>(tobira.Records, kLt(1));
    dim.lin.att.Ltp = 62, dim.lin.x2 = 20;
  }
  TBlockDef& self = AddDef(d, u"自己");
  AddRef(self.Records, 2, 5, 5);
  Add<kEntLine>(self.Records, kLt(48)).x2 = 1;
  TBlockDef& empty = AddDef(d, u"空");
  Add<kEntLine>(empty.Records, kLt(1)).x2 = 1;
  return d;
}

}  // namespace tovrin::testing
