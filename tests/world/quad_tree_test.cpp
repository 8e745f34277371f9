// The world quad tree: subdivision and the child rule, models in the leaves
// they overlap, the separating-axis test, the ray query's slab test, and
// the tree the world builds over its ground, models and stored bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "files/formats/field_cursor.h"
#include "ground_fixture.h"
#include "maps/rsw_writer.h"
#include "shell/math/intersect.h"
#include "world/c3d_object.h"
#include "world/quad/obb_overlap.h"
#include "world/quad/world_quad_node.h"
#include "world/quad/world_ray_query.h"
#include "files/formats/world_bound_node.h"
#include "world_fixture.h"

namespace {

const float kS = std::sqrt(0.5f);

// A model without a mesh whose boxes are set by hand: an axis-aligned
// oriented box of centre c and half extents h, and the same world box.
std::unique_ptr<C3dObject> BoxModel(C3dVector c, C3dVector h) {
    auto model = std::make_unique<C3dObject>();
    model->m_obbCenter = c;
    model->m_obbHalf = h;
    model->m_obbAxes[0] = {1, 0, 0};
    model->m_obbAxes[1] = {0, 1, 0};
    model->m_obbAxes[2] = {0, 0, 1};
    model->m_boxMin = c - h;
    model->m_boxMax = c + h;
    return model;
}

void ForEachNode(CWorldQuadNode& node, int depth, const std::function<void(CWorldQuadNode&, int)>& visit) {
    visit(node, depth);
    for (auto& child : node.m_children)
        if (child) ForEachNode(*child, depth + 1, visit);
}

// A root over x and z in -160 .. 160: leaves of 10 x 10, borders on
// multiples of 10.
class QuadNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root.m_min = {-160, 0, -160};
        m_root.m_max = {160, 0, 160};
        m_root.Subdivide(0);
    }
    int LeavesHolding(const C3dObject* model) {
        int count = 0;
        ForEachNode(m_root, 0, [&](CWorldQuadNode& node, int depth) {
            if (depth == CWorldQuadNode::kLeafDepth)
                count += int(std::count(node.m_models.begin(), node.m_models.end(), model));
        });
        return count;
    }
    void CleanAll() {
        ForEachNode(m_root, 0, [](CWorldQuadNode& node, int) { node.m_dirty = 0; });
    }
    int DirtyCount() {
        int count = 0;
        ForEachNode(m_root, 0, [&](CWorldQuadNode& node, int) { count += node.m_dirty; });
        return count;
    }

    CWorldQuadNode m_root;
};

TEST_F(QuadNodeTest, SubdivideSplitsAtTheCentreAndOpensTheHeights) {
    int nodes = 0, leaves = 0;
    ForEachNode(m_root, 0, [&](CWorldQuadNode& node, int depth) {
        ++nodes;
        if (depth == CWorldQuadNode::kLeafDepth) {
            ++leaves;
            EXPECT_FLOAT_EQ(node.m_max.x - node.m_min.x, 10.0f);
            EXPECT_EQ(node.m_children[0], nullptr);
        }
        EXPECT_EQ(node.m_min.y, -999999.0f);
        EXPECT_EQ(node.m_max.y, 999999.0f);
        EXPECT_EQ(node.m_center.y, 0.0f);
    });
    EXPECT_EQ(nodes, 1365);
    EXPECT_EQ(leaves, 1024);
    // Child 1 is high x and low z, child 2 low x and high z; the centre
    // itself belongs to the high side.
    EXPECT_EQ(m_root.m_children[1]->m_min.x, 0.0f);
    EXPECT_EQ(m_root.m_children[1]->m_max.z, 0.0f);
    EXPECT_EQ(m_root.m_children[2]->m_min.z, 0.0f);
    EXPECT_EQ(m_root.ChildIndexAt(0, 0), 3);
    EXPECT_EQ(m_root.ChildIndexAt(-0.1f, 0), 2);
    EXPECT_EQ(m_root.m_children[1]->m_parent, &m_root);
}

TEST_F(QuadNodeTest, ModelsLandInEveryLeafTheyOverlapAndLeaveThemAll) {
    auto inside = BoxModel({5, 0, 5}, {2, 2, 2});
    auto border = BoxModel({0, 0, 5}, {2, 2, 2});    // across x = 0
    auto outside = BoxModel({500, 0, 5}, {2, 2, 2}); // off the tree
    CleanAll();
    for (auto* model : {inside.get(), border.get(), outside.get()}) m_root.InsertModel(model, 0);
    EXPECT_EQ(LeavesHolding(inside.get()), 1);
    EXPECT_EQ(LeavesHolding(border.get()), 2);
    EXPECT_EQ(LeavesHolding(outside.get()), 0);
    EXPECT_EQ(m_root.FindLeafModels(-5, 5, 0), (std::vector<C3dObject*>{border.get()}));
    EXPECT_EQ(m_root.FindLeafModels(5, 5, 0), (std::vector<C3dObject*>{inside.get(), border.get()}));
    EXPECT_TRUE(m_root.FindLeafModels(-155, -155, 0).empty());
    // Two leaves and the ancestors above them down from the root's child 1
    // and child 3 (1 + 2 x 5 nodes) are dirty.
    EXPECT_EQ(DirtyCount(), 11);

    CleanAll();
    m_root.RemoveModel(outside.get(), 0);
    EXPECT_EQ(DirtyCount(), 0);  // in no leaf: nothing changes
    m_root.RemoveModel(border.get(), 0);
    EXPECT_EQ(LeavesHolding(border.get()), 0);
    EXPECT_EQ(m_root.FindLeafModels(5, 5, 0), (std::vector<C3dObject*>{inside.get()}));
    EXPECT_EQ(DirtyCount(), 11);
}

TEST(ObbOverlapTest, SeparatingAxisCases) {
    // Against the box -1 .. 1 on every axis.
    const C3dVector identity[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Rotated 45 degrees about x, then about y: a rod along the last axis.
    const C3dVector tilted[3] = {{kS, 0, -kS}, {0.5f, kS, 0.5f}, {0.5f, -kS, 0.5f}};
    struct Case {
        const char* what;
        C3dVector centre, half;
        const C3dVector* axes;
        bool overlaps;
    } cases[] = {
        {"inside", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, identity, true},
        {"touching face", {2, 0, 0}, {1, 1, 1}, identity, true},
        {"just apart", {2.01f, 0, 0}, {1, 1, 1}, identity, false},
        {"apart in y", {0, -3, 0}, {1, 1, 1}, identity, false},
        {"rotated corner in", {2.3f, 0, 0}, {1, 1, 1}, tilted, true},
        // Not apart on any face axis; on z x the rod's axis (s, 0.5, 0) the
        // centres lie 2.5 s = 1.768 apart against radii 1.207 + 0.302.
        {"apart on a cross axis only", {-2.5f, 0, -1}, {0.25f, 0.25f, 4}, tilted, false},
        // 0.5 closer: 2 s = 1.414 against the same radii.
        {"close on that cross axis", {-2, 0, -1}, {0.25f, 0.25f, 4}, tilted, true},
    };
    for (const Case& c : cases) {
        C3dOrientedBox box;
        box.centre = c.centre;
        box.halfExtent[0] = c.half.x;
        box.halfExtent[1] = c.half.y;
        box.halfExtent[2] = c.half.z;
        for (int k = 0; k < 3; ++k) box.axis[k] = c.axes[k];
        EXPECT_EQ(ObbOverlapsBox(box, {-1, -1, -1}, {1, 1, 1}), c.overlaps) << c.what;
    }
}

TEST(WorldRayQueryTest, SlabTestOfOneBox) {
    // The box -10 .. 10 in x, 0 .. 20 in y and z.
    struct Case {
        const char* what;
        C3dVector origin, dir;
        float length;
        bool hits;
    } cases[] = {
        {"along z, x within 70 %", {6.9f, 10, -50}, {0, 0, 1}, 999999, true},
        {"along z, x in the outer 30 %", {7.1f, 10, -50}, {0, 0, 1}, 999999, false},
        {"along z, y in the outer 30 %", {0, 17.5f, -50}, {0, 0, 1}, 999999, false},
        {"slanted through", {-30, 10, 10}, {1, 0.1f, 0}, 999999, true},
        {"pointing away", {0, 10, -50}, {0, 0, -1}, 999999, false},
        {"entry beyond the length", {0, 10, -50}, {0, 0, 1}, 49, false},
        {"entry within the length", {0, 10, -50}, {0, 0, 1}, 51, true},
        {"inside, exit beyond the length", {0, 10, 10}, {0, 0, 1}, 5, false},
        {"inside, exit within the length", {0, 10, 10}, {0, 0, 1}, 10, true},
    };
    for (const Case& c : cases) {
        CWorldRayQuery query;
        query.m_origin = c.origin;
        query.m_dir = c.dir;
        query.m_length = c.length;
        EXPECT_EQ(query.HitsBox({-10, 0, 0}, {10, 20, 20}), c.hits) << c.what;
    }
}

// The world's tree over a flat 64 x 64-tile ground at height 12 (leaves of
// about 20 x 20 units, two tiles a side).
class WorldQuadTreeTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        m_render = std::make_unique<RenderSystem>();
        ASSERT_TRUE(m_gnd.ReadFrom(maps::WriteGnd(GroundTest::Flat(64, 64, 12))));
        m_world.m_ground = std::make_unique<C3dGround15>();
        m_world.m_ground->Build(m_gnd, {0, 1, 0}, {1, 1, 1}, {0, 0, 0});
        // A tall model at (5, 5) reaching from y -30 down to 10.
        m_world.m_models.push_back(BoxModel({5, -10, 5}, {2, 20, 2}));
        m_tall = m_world.m_models.back().get();
    }
    void TearDown() override {
        m_world.Unload();
        m_render.reset();
        WorldTest::TearDown();
    }
    const CWorldQuadNode& LeafAt(float x, float z) {
        const CWorldQuadNode* node = &m_world.m_quadRoot;
        for (int d = 0; d < CWorldQuadNode::kLeafDepth; ++d) node = node->m_children[size_t(node->ChildIndexAt(x, z))].get();
        return *node;
    }

    std::unique_ptr<RenderSystem> m_render;
    CGndRes m_gnd;
    C3dObject* m_tall = nullptr;
};

TEST_F(WorldQuadTreeTest, HeightsComeFromTheGroundAndTheModels) {
    m_world.BuildQuadTree();
    const CWorldQuadNode& root = m_world.m_quadRoot;
    EXPECT_EQ(root.m_min.x, -320.0f);
    EXPECT_EQ(root.m_max.x, 319.0f);  // one unit short of the edge
    EXPECT_EQ(root.m_dirty, 0);
    EXPECT_EQ(root.m_min.y, -999999.0f);  // the inner nodes stay open

    const CWorldQuadNode& plain = LeafAt(-100, -100);
    EXPECT_EQ(plain.m_min.y, 12.0f);
    EXPECT_EQ(plain.m_max.y, 12.0f);
    EXPECT_EQ(plain.m_center.y, 12.0f);
    EXPECT_EQ(plain.m_dirty, 0);
    const CWorldQuadNode& withModel = LeafAt(5, 5);
    EXPECT_EQ(withModel.m_models, (std::vector<C3dObject*>{m_tall}));
    EXPECT_EQ(withModel.m_min.y, -30.0f);
    EXPECT_EQ(withModel.m_max.y, 12.0f);
    EXPECT_FLOAT_EQ(withModel.m_half.y, 21.0f);
    // Tiles: the leaf from -320 to about -300 covers tiles 0 and 1.
    const CWorldQuadNode& corner = LeafAt(-319, -319);
    EXPECT_EQ(corner.m_tileRect[0], 0);
    EXPECT_EQ(corner.m_tileRect[2], 1);

    // A straight drop onto the model's leaf passes only the leaves under it.
    CWorldRayQuery query;
    query.Start({6, -100, 6}, {0.001f, 1, 0.001f}, m_world.m_quadRoot);
    ASSERT_EQ(query.m_leaves.size(), 1u);
    EXPECT_EQ(query.m_leaves.front(), &withModel);
}

TEST_F(WorldQuadTreeTest, AStoredTreeKeepsItsHeights) {
    const auto nodes = maps::MakeQuadTree(-320, 319, -320, 319, -7, 3);
    std::vector<uint8_t> bytes(nodes.size() * sizeof(nodes[0]));
    std::memcpy(bytes.data(), nodes.data(), bytes.size());
    CWorldBoundNode stored;
    FieldCursor in(bytes.data(), bytes.size());
    ASSERT_TRUE(stored.Read(in, 0));
    m_world.m_storedQuadTree = &stored;
    m_world.BuildQuadTree();
    for (const CWorldQuadNode* leaf : {&LeafAt(-100, -100), &LeafAt(5, 5)}) {
        EXPECT_EQ(leaf->m_min.y, -7.0f);
        EXPECT_EQ(leaf->m_max.y, 3.0f);
        EXPECT_EQ(leaf->m_half.y, 5.0f);
        EXPECT_EQ(leaf->m_center.y, -2.0f);
        EXPECT_EQ(leaf->m_dirty, 0);
    }
    EXPECT_EQ(m_world.m_quadRoot.m_max.y, 3.0f);
    EXPECT_EQ(LeafAt(5, 5).m_models.size(), 1u);
    m_world.m_storedQuadTree = nullptr;
}

TEST_F(WorldQuadTreeTest, ModelsPlacedAfterTheBuildJoinOnTheNextTick) {
    m_world.BuildQuadTree();
    m_world.m_placedModelCount = 1;
    // Standing on the ground: its box reaches down to the leaf's height.
    m_world.m_models.push_back(BoxModel({-100, 6, -100}, {1, 6, 1}));
    ++m_world.m_lazyModelCount;
    EXPECT_TRUE(LeafAt(-100, -100).m_models.empty());
    m_world.ProcessObjects();
    EXPECT_EQ(LeafAt(-100, -100).m_models.size(), 1u);
    EXPECT_EQ(m_world.m_placedModelCount, 2);
    EXPECT_EQ(m_world.m_lazyModelCount.load(), 0);
    m_world.DeleteQuadTree();
    EXPECT_EQ(m_world.m_quadRoot.m_children[0], nullptr);
}

} // namespace
