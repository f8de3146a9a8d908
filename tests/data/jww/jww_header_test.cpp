#include "data/jww/jww_header.h"

#include <gtest/gtest.h>

#include "jww_writer.h"

namespace tovrin::jww {
namespace {

using testing::JwwHeaderValues;
using testing::JwwWriter;

// Each version the format document tells apart: the fields its gates add or leave out (the sky
// figure and eight mark jumps from 3.00, the SXF tables from 4.20) must end the header on its last
// byte, with the layer groups and text sizes read from their places.
TEST(JwwHeader, EveryVersionGateEndsOnTheLastByte) {
  for (uint32_t version : {230u, 252u, 299u, 300u, 351u, 419u, 420u, 600u, 700u}) {
    JwwHeaderValues v;
    v.version = version;
    v.scales[0] = 50;
    v.scales[15] = 0.5;
    v.groupStates[3] = 0;
    v.layerStates[3][7] = 1;
    v.writeGroup = 4;
    v.sxfNames[17] = u"user17";
    v.sxfNames[32] = u"user32";
    v.sxfPitch[17] = 2.5;
    const JwwWriter w(v);
    ArchiveCursor cur(w.bytes);
    cur.Skip(8);
    JwwHeader h;
    ReadJwwHeader(cur, h);
    EXPECT_TRUE(cur.AtEnd()) << version << ": " << cur.Left() << " bytes left";
    EXPECT_EQ(h.Version, version);
    EXPECT_EQ(h.Memo, u"memo");
    EXPECT_EQ(h.WriteGroup, 4) << version;
    EXPECT_EQ(h.Groups[0].Scale, 50) << version;
    EXPECT_EQ(h.Groups[15].Scale, 0.5) << version;
    EXPECT_EQ(h.Groups[3].State, 0) << version;
    EXPECT_EQ(h.Groups[3].LayerState[7], 1) << version;
    EXPECT_EQ(h.Groups[3].LayerState[6], 2) << version;
    EXPECT_EQ(h.TextSizes[10].H, 10.5) << version;
    EXPECT_EQ(h.TextSizes[1].C, 2) << version;
    if (version >= 700) {
      EXPECT_EQ(h.Groups[0].Name, u"平面図");
      EXPECT_EQ(h.Groups[0].LayerNames[0], u"通り芯");
    }
    if (version >= 420) {
      EXPECT_EQ(h.SxfLineTypes[17].Name, u"user17") << version;
      EXPECT_EQ(h.SxfLineTypes[17].Segments, 2) << version;
      EXPECT_EQ(h.SxfLineTypes[17].Pitch[0], 2.5) << version;
      EXPECT_EQ(h.SxfLineTypes[32].Name, u"user32") << version;
    } else {
      EXPECT_TRUE(h.SxfLineTypes[17].Name.empty()) << version;
    }
  }
}

TEST(JwwHeader, VersionsBefore230AreRefused) {
  JwwHeaderValues v;
  v.version = 229;
  const JwwWriter w(v);
  ArchiveCursor cur(w.bytes);
  cur.Skip(8);
  JwwHeader h;
  try {
    ReadJwwHeader(cur, h);
    FAIL() << "read";
  } catch (const ArchiveError& e) {
    EXPECT_EQ(e.reason, u"未対応の版 2.29");
  }
}

}  // namespace
}  // namespace tovrin::jww
