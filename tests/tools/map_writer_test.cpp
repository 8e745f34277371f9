// The map writers lay the fields out as the formats define them: header
// sizes by version, the packed lightmap bit stream, and the quad tree order.
#include <gtest/gtest.h>

#include "maps/gat_writer.h"
#include "maps/gnd_writer.h"
#include "maps/rsw_writer.h"

namespace {

TEST(MapWriterTest, WorldHeaderCarriesTheFieldsOfItsVersion) {
    // magic, version, names (40 each: three, four from 1.4), water level
    // (1.3), water (16 bytes, 1.8), its animation speed (1.9), light (32,
    // 1.5), unused (1.7), limits (16, 1.6), then the object count.
    struct Case {
        uint8_t major, minor;
        size_t size;
    };
    for (const Case& c : {Case{1, 2, 130}, {1, 3, 134}, {1, 4, 174}, {1, 5, 206}, {1, 6, 222}, {1, 7, 226},
                          {1, 8, 242}, {1, 9, 246}, {2, 0, 246}, {2, 1, 246 + 1365 * 48}}) {
        maps::RswData w;
        w.major = c.major;
        w.minor = c.minor;
        EXPECT_EQ(maps::WriteRsw(w).size(), c.size) << int(c.major) << "." << int(c.minor);
    }
    maps::RswData w;
    w.major = 1;
    w.minor = 2;
    w.objects.resize(1);  // a model: no name block before 1.3
    EXPECT_EQ(maps::WriteRsw(w).size(), 130u + 4 + 196);
    w.minor = 3;
    EXPECT_EQ(maps::WriteRsw(w).size(), 134u + 4 + 52 + 196);
}

TEST(MapWriterTest, QuadTreeIsStoredDepthFirstMinimumFirst) {
    const auto nodes = maps::MakeQuadTree(-100, 100, -50, 150, 0, 10);
    ASSERT_EQ(nodes.size(), 1365u);
    EXPECT_EQ(nodes[0][0], -100.0f);  // minimum x
    EXPECT_EQ(nodes[0][3], 100.0f);   // maximum x
    EXPECT_EQ(nodes[0][6], 100.0f);   // half size x
    EXPECT_EQ(nodes[0][11], 50.0f);   // centre z
    EXPECT_EQ(nodes[1][3], 0.0f);     // child 0: low x
    EXPECT_EQ(nodes[342][0], 0.0f);   // child 1 after child 0's 341 nodes: high x
    EXPECT_EQ(nodes[342][5], 50.0f);  // and low z
}

TEST(MapWriterTest, PackedBlocksAreFiveBitValuesMostSignificantFirst) {
    maps::GndData g;
    g.lightmapIndex = {{0, 0, 0, 0}};
    maps::PackedBlock block{};
    block[0] = 31;
    block[1] = 1;
    block[63] = 0x15;
    g.blocks = {block};
    const auto bytes = maps::WriteGnd(g);
    // header 26, no names, lightmap count and sizes 16, one record 16, the
    // block count 4: the block starts at 62.
    ASSERT_EQ(bytes.size(), 62u + 40 + 4);
    EXPECT_EQ(bytes[62], 0xF8);  // 11111 000
    EXPECT_EQ(bytes[63], 0x40);  // 01 (value 1 is 00001 across bits 5..9)
    EXPECT_EQ(bytes[101], 0x15);

    const maps::GatData grid{1, 1, 2, 1, {{{1, 2, 3, 4}, 5}, {{}, 0}}};
    EXPECT_EQ(maps::WriteGat(grid).size(), 14u + 2 * 20);
}

} // namespace
