#include "data/inside_blocks.h"

#include <gtest/gtest.h>

#include <cmath>

#include "block_fixtures.h"
#include "entity_builders.h"
#include "util/geometry.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

TEST(InsideBlocks, EachDefinitionCountedOncePlacedAtEveryReference) {
  TJGdata d = SavedDrawing();
  AddRef(d, 1, 1000, 0, 1, 1, kPi / 2);  // 扉, turned a quarter
  AddRef(d, 0, 0, 500);                  // 窓
  AddRef(d, 0, 50, 500);                 // 窓 again
  AddRef(d, 2, 0, 0);                    // 自己
  const TInsideBlocks in = InspectInsideBlocks(d, d);

  struct Row {
    std::u16string name;
    int32_t references, placements, userTypes;
  };
  const Row want[] = {{u"扉", 1, 1, 1}, {u"窓", 2, 4, 2}, {u"自己", 1, 1, 1}};
  ASSERT_EQ(in.defs.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(in.defs[i].name, want[i].name) << i;
    EXPECT_EQ(in.defs[i].references, want[i].references) << i;
    EXPECT_EQ(in.defs[i].placements, want[i].placements) << i;
    EXPECT_EQ(in.defs[i].userTypes, want[i].userTypes) << i;
  }
  ASSERT_EQ(in.cycles.size(), 1u);
  EXPECT_EQ(in.cycles[0], u"自己");
  EXPECT_TRUE(in.notes.empty());

  // Each definition once: 窓's two elements, 扉's dimension, 自己's segment; 空 is not referenced.
  EXPECT_EQ(in.tally.Counts[0][kTallySegment], 1);   // 17
  EXPECT_EQ(in.tally.Counts[1][kTallySegment], 1);   // 18
  EXPECT_EQ(in.tally.Counts[3][kTallyCircle], 1);    // 20
  EXPECT_EQ(in.tally.Counts[15][kTallyDimension], 1);  // 32
  EXPECT_EQ(in.tally.Totals[6], 4);

  // Marks: 窓's segment at each of its four placements, where each places its middle.
  std::vector<std::pair<double, double>> segs;
  for (const TCountedElement& e : in.counted) {
    if (e.column != kTallySegment || e.UserType() != 17) continue;
    double x = 0, y = 0;
    ASSERT_TRUE(CountedAnchor(in.placed, e, true, x, y));
    segs.emplace_back(std::round(x * 1e6) / 1e6, std::round(y * 1e6) / 1e6);
    EXPECT_EQ(in.OriginOf(e.etp, e.index)->def, 0);
  }
  // 扉 turned a quarter at (1000, 0): 窓 at its origin puts the middle (5, 0) at (1000, 5); 窓 at
  // (0, 100) scaled 2 puts it at (10, 100) in 扉, (900, 10) in the drawing.
  const std::vector<std::pair<double, double>> wantSegs = {{1000, 5}, {900, 10}, {5, 500}, {55, 500}};
  EXPECT_EQ(segs, wantSegs);
  // The circle is counted as a circle at every placement, also where the scale is 2.
  EXPECT_EQ(std::count_if(in.counted.begin(), in.counted.end(),
                          [](const TCountedElement& e) { return e.column == kTallyCircle; }),
            4);
}

// A selection names its references' definitions; their scale and rotation come from the saved
// drawing's reference of that name at that point.
TEST(InsideBlocks, SelectionReferencesFoundByNameAndPoint) {
  TJGdata saved = SavedDrawing();
  AddRef(saved, 0, 200, 300, 3, 3, kPi);  // 窓, turned half round and scaled
  TJGdata sel;
  AddRef(sel, -1, 200, 300, 1, 1, 0, u"窓");    // matches the saved reference
  AddRef(sel, -1, 0, 0, 1, 1, 0, u"窓");        // no saved reference there: at the base point
  AddRef(sel, -1, 0, 0, 1, 1, 0, u"ない");      // no such definition
  const TInsideBlocks in = InspectInsideBlocks(sel, saved);
  ASSERT_EQ(in.notes.size(), 2u);
  EXPECT_EQ(in.notes[0].reference, 1);
  EXPECT_EQ(in.notes[0].kind, TReferenceNote::kAtBasePoint);
  EXPECT_EQ(in.notes[1].reference, 2);
  EXPECT_EQ(in.notes[1].kind, TReferenceNote::kNoDefinition);
  ASSERT_EQ(in.defs.size(), 1u);
  EXPECT_EQ(in.defs[0].references, 2);
  std::vector<std::pair<double, double>> at;
  for (const TCountedElement& e : in.counted) {
    if (e.column != kTallySegment) continue;
    double x = 0, y = 0;
    ASSERT_TRUE(CountedAnchor(in.placed, e, true, x, y));
    at.emplace_back(std::round(x * 1e6) / 1e6, std::round(y * 1e6) / 1e6);
  }
  ASSERT_EQ(at.size(), 2u);
  EXPECT_EQ(at[0], std::make_pair(185.0, 300.0));  // 200 - 3*5
  EXPECT_EQ(at[1], std::make_pair(5.0, 0.0));
}

// Stored coordinates are real sizes: a definition's records are divided by their own group's
// scale, placed on paper and stored again at the drawing's scale of that group.
TEST(InsideBlocks, LayerGroupScalesAreKept) {
  TJGdata saved;
  saved.LGrpScale[1] = 100, saved.LGrpScale[2] = 50;
  TBlockDef& def = AddDef(saved, u"部品");
  auto& l = Add<kEntLine>(def.Records, kLt(47, 2));
  l.x1 = 0, l.y1 = 0, l.x2 = 500, l.y2 = 0;  // 10 mm on paper
  AddRef(saved, 0, 1000, 2000, 1, 1, 0, u"", kLt(1, 1));  // (10, 20) on paper
  const TInsideBlocks in = InspectInsideBlocks(saved, saved);
  ASSERT_EQ(in.counted.size(), 1u);
  double x = 0, y = 0;
  ASSERT_TRUE(CountedAnchor(in.placed, in.counted[0], true, x, y));
  EXPECT_NEAR(x, 15, 1e-9);
  EXPECT_NEAR(y, 20, 1e-9);
  const TJwwEntLine& p = in.placed.EntLine[0];
  EXPECT_NEAR(p.x2, 20 * 50, 1e-9);  // paper 20 at group 2's scale
}

// The placing stops at its limit and says so; the tally of the definitions is whole all the
// same. A chain of definitions as long as the drawing gives is followed without recursion.
TEST(InsideBlocks, LimitsAndLongChains) {
  TJGdata d = SavedDrawing();
  for (int i = 0; i < 50; ++i) AddRef(d, 0, i, 0);
  const TInsideBlocks cut = InspectInsideBlocks(d, d, 60);
  EXPECT_TRUE(cut.cutShort);
  EXPECT_EQ(cut.tally.Totals[6], 2);
  EXPECT_LT(cut.counted.size(), 100u);

  TJGdata chain;
  const int n = 5000;
  for (int i = 0; i < n; ++i) {
    TBlockDef& def = AddDef(chain, u"c");
    if (i + 1 < n) AddRef(def.Records, i + 1, 1, 0);
    else Add<kEntLine>(def.Records, kLt(47)).x2 = 2;
  }
  AddRef(chain, 0, 0, 0);
  const TInsideBlocks in = InspectInsideBlocks(chain, chain);
  ASSERT_EQ(in.counted.size(), 1u);
  double x = 0, y = 0;
  ASSERT_TRUE(CountedAnchor(in.placed, in.counted[0], true, x, y));
  EXPECT_NEAR(x, n - 1 + 1, 1e-6);
  EXPECT_TRUE(in.cycles.empty());
}

}  // namespace
}  // namespace tovrin
