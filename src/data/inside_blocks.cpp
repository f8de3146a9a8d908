#include "data/inside_blocks.h"

#include <algorithm>
#include <cmath>

#include "data/block_placement.h"
#include "data/entity_kinds.h"

namespace tovrin {

namespace {

// The placed records are drawn with the drawing's own settings (scales, text sizes, layers).
void CopySettings(const TJGdata& from, TJGdata& to) {
  to.MojiCode = from.MojiCode;
  to.Jikukaku = from.Jikukaku;
  to.ZumenFile = from.ZumenFile;
  to.LGrpScale = from.LGrpScale;
  to.ZumenXsize = from.ZumenXsize, to.ZumenYsize = from.ZumenYsize;
  to.Mojisyu = from.Mojisyu;
  to.RGB = from.RGB, to.RGBN = from.RGBN;
  to.Zusun = from.Zusun;
  to.AreaX1 = from.AreaX1, to.AreaY1 = from.AreaY1, to.AreaX2 = from.AreaX2, to.AreaY2 = from.AreaY2;
  to.CurLGrp = from.CurLGrp, to.CurLay = from.CurLay, to.CurCol = from.CurCol;
  to.CurLtp = from.CurLtp, to.CurWid = from.CurWid, to.CurMjs = from.CurMjs;
  to.CurMjsW = from.CurMjsW, to.CurMjsH = from.CurMjsH, to.CurMjsD = from.CurMjsD;
  to.CurMjsC = from.CurMjsC;
  to.CurFont = from.CurFont;
  to.IPoints = from.IPoints, to.IPointN = from.IPointN;
  to.WidF = from.WidF;
  to.LGrpStat = from.LGrpStat, to.LGrpName = from.LGrpName;
  to.LayStat = from.LayStat, to.LayName = from.LayName;
}

bool Usable(double s) { return s != 0 && std::isfinite(s); }

// Whether two stored points are one: the selection writes its numbers in decimals, the drawing
// keeps doubles.
bool SamePlace(double x1, double y1, double x2, double y2) {
  auto near = [](double a, double b) { return std::fabs(a - b) <= std::max(1e-3, 1e-7 * std::fabs(a)); };
  return near(x1, x2) && near(y1, y2);
}

bool NameMatches(const TBlockDef& d, std::u16string_view name) {
  if (d.Name == name) return true;
  if (d.FigureKind == TBlockDef::kNoFigureKind) return false;
  std::u16string full = d.Name + u"@@SfigorgFlag@@";
  for (char c : std::to_string(d.FigureKind)) full += static_cast<char16_t>(c);
  return full == name;
}

int32_t RowOfArc(const TJwwEntArc& e) { return TallyColumnOfArc(e); }

class Placer {
 public:
  Placer(const TJGdata& top, const TJGdata& defs, TInsideBlocks& out, int64_t maxPlaced)
      : top_(top), defs_(defs), out_(out), left_(maxPlaced),
        onPath_(defs.BlockDefs.size(), false) {}

  // Places definition `def` by the paper map `m` and everything it references, under the
  // top-level reference `ref`. An explicit stack: a chain of definitions as long as the drawing
  // allows must not exhaust the call stack.
  void Place(int32_t def, const TPlacement& m, int32_t ref) {
    struct Frame {
      int32_t def;
      TPlacement m;
      int32_t next;  // the next nested reference to follow
    };
    std::vector<Frame> stack;
    if (!Enter(def, m, ref)) return;
    stack.push_back({def, m, 0});
    while (!stack.empty()) {
      Frame& f = stack.back();
      const auto& blks = defs_.BlockDefs[static_cast<size_t>(f.def)].Records.EntBlk;
      if (f.next >= blks.Count()) {
        onPath_[static_cast<size_t>(f.def)] = false;
        stack.pop_back();
        continue;
      }
      const TJwwEntBlk& b = blks[static_cast<size_t>(f.next++)];
      if (b.def < 0 || static_cast<size_t>(b.def) >= defs_.BlockDefs.size()) continue;
      if (onPath_[static_cast<size_t>(b.def)]) {
        NoteCycle(b.def);
        continue;
      }
      const double s = defs_.ScaleOf(b.att);
      if (!Usable(s)) continue;
      const TPlacement inner = f.m.After(TPlacement::OfReference(b.px / s, b.py / s, b.sx, b.sy, b.rot));
      if (!inner.Finite()) continue;
      const int32_t next = b.def;
      if (!Enter(next, inner, ref)) {
        for (const Frame& open : stack) onPath_[static_cast<size_t>(open.def)] = false;
        return;
      }
      stack.push_back({next, inner, 0});
    }
  }

 private:
  // Counts the placement and places the definition's own records; false when the limit is met.
  bool Enter(int32_t def, const TPlacement& m, int32_t ref) {
    const TJwwRecords& recs = defs_.BlockDefs[static_cast<size_t>(def)].Records;
    const int64_t cost = 1 + recs.EntNo.Count();
    if (cost > left_) {
      out_.cutShort = true;
      return false;
    }
    left_ -= cost;
    onPath_[static_cast<size_t>(def)] = true;
    ++out_.defs[static_cast<size_t>(out_.RowOf(def))].placements;
    PlaceRecords(def, recs, m, ref);
    return true;
  }

  void NoteCycle(int32_t def) {
    const std::u16string& name = defs_.BlockDefs[static_cast<size_t>(def)].Name;
    if (std::find(out_.cycles.begin(), out_.cycles.end(), name) == out_.cycles.end())
      out_.cycles.push_back(name);
  }

  // The map from the definition's stored units to the drawing's for a record of these
  // attributes, and the part of it that only changes units; false when a scale is unusable.
  bool MapFor(const TJwwEntAttr& att, const TPlacement& m, TPlacement& e, double& unitRatio) const {
    const double sIn = defs_.ScaleOf(att), sOut = top_.ScaleOf(att);
    if (!Usable(sIn) || !Usable(sOut)) return false;
    e = TPlacement::Scaling(sOut).After(m).After(TPlacement::Scaling(1 / sIn));
    unitRatio = sOut / sIn;
    return true;
  }

  template <EntKind K>
  void Append(const KindRecord<K>& rec, int32_t def, int32_t index, int32_t fromKind, int32_t ref) {
    KindRecord<K>& dst = AppendRecord<K>(out_.placed);
    dst = rec;
    out_.origins[K].push_back({def, index, fromKind, ref});
  }

  void Count(int32_t column, int32_t etp, const TJwwEntAttr& a) {
    if (!IsUserLtp(a.Ltp)) return;
    const int32_t index = static_cast<int32_t>(out_.origins[static_cast<size_t>(etp)].size()) - 1;
    out_.counted.push_back({static_cast<TallyColumn>(column), etp, index, a.Ltp, a.LGrp, a.Lay, a.Col});
  }

  void PlaceRecords(int32_t def, const TJwwRecords& r, const TPlacement& m, int32_t ref) {
    TPlacement e;
    double u = 1;
    // In the definition's reading order, so that the placed drawing draws as the definition does.
    for (const TJwwEntNo& no : r.EntNo) {
      const int32_t i = no.no;
      switch (no.yn) {
        case kEntLine:
          if (const auto* p = r.EntLine.At(i); p && MapFor(p->att, m, e, u)) {
            Append<kEntLine>(PlaceRecord(*p, e), def, i, kEntLine, ref);
            Count(kTallySegment, kEntLine, p->att);
          }
          break;
        case kEntCirc:
          if (const auto* p = r.EntCirc.At(i); p && MapFor(p->att, m, e, u)) {
            TJwwEntCircle c;
            TJwwEntArc a;
            if (PlaceCircle(*p, e, c, a)) {
              Append<kEntCirc>(c, def, i, kEntCirc, ref);
              Count(kTallyCircle, kEntCirc, p->att);
            } else {
              Append<kEntArc>(a, def, i, kEntCirc, ref);
              Count(kTallyCircle, kEntArc, p->att);
            }
          }
          break;
        case kEntArc:
          if (const auto* p = r.EntArc.At(i); p && MapFor(p->att, m, e, u)) {
            Append<kEntArc>(PlaceRecord(*p, e), def, i, kEntArc, ref);
            Count(RowOfArc(*p), kEntArc, p->att);
          }
          break;
        case kEntText:
          if (const auto* p = r.EntText.At(i); p && MapFor(p->att, m, e, u))
            Append<kEntText>(PlaceRecord(*p, e, u), def, i, kEntText, ref);
          break;
        case kEntPnt:
          if (const auto* p = r.EntPnt.At(i); p && MapFor(p->att, m, e, u))
            Append<kEntPnt>(PlaceRecord(*p, e), def, i, kEntPnt, ref);
          break;
        case kEntMark:
          if (const auto* p = r.EntMark.At(i); p && MapFor(p->att, m, e, u))
            Append<kEntMark>(PlaceRecord(*p, e), def, i, kEntMark, ref);
          break;
        case kEntDim:
          // The dimension line is placed with its own group's scale, as the drawing divides it.
          if (const auto* p = r.EntDim.At(i); p && MapFor(p->lin.att, m, e, u)) {
            Append<kEntDim>(PlaceRecord(*p, e, u), def, i, kEntDim, ref);
            Count(kTallyDimension, kEntDim, p->lin.att);
          }
          break;
        case kEntSld2: PlaceSolid<kEntSld2>(r.EntSld2.At(i), m, def, i, ref); break;
        case kEntSld3: PlaceSolid<kEntSld3>(r.EntSld3.At(i), m, def, i, ref); break;
        case kEntSld4: PlaceSolid<kEntSld4>(r.EntSld4.At(i), m, def, i, ref); break;
        case kEntSldC: PlaceSolid<kEntSldC>(r.EntSldC.At(i), m, def, i, ref); break;
        case kEntSldE: PlaceSolid<kEntSldE>(r.EntSldE.At(i), m, def, i, ref); break;
        case kEntSldO: PlaceSolid<kEntSldO>(r.EntSldO.At(i), m, def, i, ref); break;
        case kEntSldG: PlaceSolid<kEntSldG>(r.EntSldG.At(i), m, def, i, ref); break;
        default: break;  // block references are followed by Place, not placed as records
      }
    }
  }

  template <EntKind K>
  void PlaceSolid(const KindRecord<K>* p, const TPlacement& m, int32_t def, int32_t i, int32_t ref) {
    TPlacement e;
    double u = 1;
    if (p && MapFor(p->att, m, e, u)) Append<K>(PlaceRecord(*p, e), def, i, K, ref);
  }

  const TJGdata& top_;
  const TJGdata& defs_;
  TInsideBlocks& out_;
  int64_t left_;
  std::vector<bool> onPath_;
};

// The definition a top-level reference names: its own index in a saved drawing, else the first
// definition of its name in the drawing the selection came from.
int32_t DefinitionOf(const TJwwEntBlk& b, const TJGdata& top, const TJGdata& defs) {
  if (&top == &defs) {
    return b.def >= 0 && static_cast<size_t>(b.def) < defs.BlockDefs.size() ? b.def : -1;
  }
  for (size_t d = 0; d < defs.BlockDefs.size(); ++d) {
    if (NameMatches(defs.BlockDefs[d], b.nam)) return static_cast<int32_t>(d);
  }
  return -1;
}

// A selection's reference gives only its base point and name: the scale and rotation are those
// of the saved drawing's reference to that definition at that point.
const TJwwEntBlk* SavedReferenceAt(const TJwwEntBlk& b, int32_t def, const TJGdata& defs) {
  for (const TJwwEntBlk& s : defs.EntBlk) {
    if (s.def == def && SamePlace(s.px, s.py, b.px, b.py)) return &s;
  }
  return nullptr;
}

// Every definition reachable from the top-level references, each once, in the order first met.
void CollectDefinitions(const std::vector<int32_t>& roots, const TJGdata& defs, TInsideBlocks& out) {
  std::vector<bool> seen(defs.BlockDefs.size(), false);
  std::vector<int32_t> todo;
  for (int32_t d : roots) {
    if (d < 0 || seen[static_cast<size_t>(d)]) continue;
    seen[static_cast<size_t>(d)] = true;
    todo.push_back(d);
  }
  for (size_t k = 0; k < todo.size(); ++k) {
    for (const TJwwEntBlk& b : defs.BlockDefs[static_cast<size_t>(todo[k])].Records.EntBlk) {
      if (b.def < 0 || static_cast<size_t>(b.def) >= seen.size() || seen[static_cast<size_t>(b.def)]) continue;
      seen[static_cast<size_t>(b.def)] = true;
      todo.push_back(b.def);
    }
  }
  out.defRows.assign(defs.BlockDefs.size(), -1);
  for (int32_t d : todo) {
    out.defRows[static_cast<size_t>(d)] = static_cast<int32_t>(out.defs.size());
    const TBlockDef& bd = defs.BlockDefs[static_cast<size_t>(d)];
    const TLtpTally t = TallyRecords(bd.Records);
    out.defs.push_back({d, bd.Name, 0, 0, t.Totals[6]});
    for (size_t r = 0; r < 16; ++r) {
      for (size_t c = 0; c < 6; ++c) out.tally.Counts[r][c] += t.Counts[r][c];
      out.tally.RowTotals[r] += t.RowTotals[r];
    }
    for (size_t c = 0; c < 7; ++c) out.tally.Totals[c] += t.Totals[c];
  }
}

}  // namespace

const TPlacedOrigin* TInsideBlocks::OriginOf(int32_t etp, int32_t index) const {
  if (etp < 0 || etp >= static_cast<int32_t>(origins.size())) return nullptr;
  const auto& list = origins[static_cast<size_t>(etp)];
  return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}

int32_t TInsideBlocks::RowOf(int32_t def) const {
  return def >= 0 && static_cast<size_t>(def) < defRows.size() ? defRows[static_cast<size_t>(def)] : -1;
}

TLtpTally TallyRecords(const TJwwRecords& records) { return TallyUserLineTypes(records); }

TInsideBlocks InspectInsideBlocks(const TJGdata& top, const TJGdata& defsFrom, int64_t maxPlaced) {
  TInsideBlocks out;
  CopySettings(top, out.placed);
  // Inner records show or hide with their own layers, as the definitions' drawing has them.
  if (defsFrom.Jww) {
    out.placed.Jww = defsFrom.Jww;
    out.placed.LGrpStat = defsFrom.LGrpStat;
    out.placed.LayStat = defsFrom.LayStat;
  }
  std::vector<int32_t> roots;
  for (const TJwwEntBlk& b : top.EntBlk) roots.push_back(DefinitionOf(b, top, defsFrom));
  CollectDefinitions(roots, defsFrom, out);

  Placer placer(top, defsFrom, out, maxPlaced);
  for (size_t i = 0; i < roots.size(); ++i) {
    const TJwwEntBlk& b = top.EntBlk[i];
    const auto ref = static_cast<int32_t>(i);
    const int32_t def = roots[i];
    if (def < 0) {
      out.notes.push_back({ref, TReferenceNote::kNoDefinition});
      continue;
    }
    ++out.defs[static_cast<size_t>(out.RowOf(def))].references;
    double sx = b.sx, sy = b.sy, rot = b.rot;
    if (&top != &defsFrom) {
      if (const TJwwEntBlk* saved = SavedReferenceAt(b, def, defsFrom)) {
        sx = saved->sx, sy = saved->sy, rot = saved->rot;
      } else {
        sx = sy = 1, rot = 0;
        out.notes.push_back({ref, TReferenceNote::kAtBasePoint});
      }
    }
    const double s = top.ScaleOf(b.att);
    if (!Usable(s) || out.cutShort) continue;
    const TPlacement m = TPlacement::OfReference(b.px / s, b.py / s, sx, sy, rot);
    if (m.Finite()) placer.Place(def, m, ref);
  }
  std::stable_sort(out.counted.begin(), out.counted.end(),
                   [](const TCountedElement& a, const TCountedElement& b) { return a.column < b.column; });
  return out;
}

}  // namespace tovrin
