// The model quad tree's bounds: building splits every node at its centre
// down to the leaves; reading takes the stored order, minimum corner first.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "files/formats/field_cursor.h"
#include "files/formats/world_bound_node.h"

namespace {

int CountNodes(const CWorldBoundNode& node) {
    int n = 1;
    for (const auto& child : node.m_children)
        if (child) n += CountNodes(*child);
    return n;
}

TEST(WorldBoundNodeTest, BuildSplitsAtTheCentreDownToTheLeaves) {
    CWorldBoundNode root;
    root.m_min = {-100, 3, -40};
    root.m_max = {60, 8, 80};
    root.Build(0);
    EXPECT_EQ(CountNodes(root), CWorldBoundNode::kTreeNodes);
    EXPECT_EQ(root.m_centre.x, -20.0f);
    EXPECT_EQ(root.m_centre.y, 0.0f);
    EXPECT_EQ(root.m_centre.z, 20.0f);
    EXPECT_EQ(root.m_max.y, -999999.0f);
    EXPECT_EQ(root.m_min.y, 999999.0f);
    // Child 1: high x, low z; child 2: low x, high z.
    const CWorldBoundNode& one = *root.m_children[1];
    EXPECT_EQ(one.m_parent, &root);
    EXPECT_EQ(one.m_min.x, -20.0f);
    EXPECT_EQ(one.m_max.x, 60.0f);
    EXPECT_EQ(one.m_max.z, 20.0f);
    const CWorldBoundNode& two = *root.m_children[2];
    EXPECT_EQ(two.m_max.x, -20.0f);
    EXPECT_EQ(two.m_min.z, 20.0f);
    EXPECT_EQ(two.m_centre.x, -60.0f);
    // Building at the leaf depth makes no children.
    CWorldBoundNode leaf;
    leaf.Build(CWorldBoundNode::kLeafDepth);
    EXPECT_EQ(CountNodes(leaf), 1);
}

TEST(WorldBoundNodeTest, ReadTakesMinimumMaximumThirdAndCentreDepthFirst) {
    std::vector<float> floats;
    for (int node = 0; node < CWorldBoundNode::kTreeNodes; ++node)
        for (int i = 0; i < 12; ++i) floats.push_back(float(node * 100 + i));
    std::vector<uint8_t> bytes(floats.size() * 4);
    std::memcpy(bytes.data(), floats.data(), bytes.size());

    CWorldBoundNode root;
    FieldCursor in(bytes.data(), bytes.size());
    ASSERT_TRUE(root.Read(in, 0));
    EXPECT_EQ(in.Left(), 0u);
    EXPECT_EQ(root.m_min.x, 0.0f);
    EXPECT_EQ(root.m_max.x, 3.0f);
    EXPECT_EQ(root.m_third.z, 8.0f);
    EXPECT_EQ(root.m_centre.z, 11.0f);
    // Node 1 is the first child, node 2 its first child; the root's second
    // child follows the first child's whole subtree of 341 nodes.
    EXPECT_EQ(root.m_children[0]->m_min.x, 100.0f);
    EXPECT_EQ(root.m_children[0]->m_children[0]->m_min.x, 200.0f);
    EXPECT_EQ(root.m_children[1]->m_min.x, 34200.0f);
    EXPECT_EQ(root.m_children[1]->m_parent, &root);

    CWorldBoundNode cut;
    FieldCursor shortIn(bytes.data(), bytes.size() - 4);
    EXPECT_FALSE(cut.Read(shortIn, 0));
}

} // namespace
