// Picking the drawn object under the pointer: strict edges, priorities, and
// the quadrants that exist only until the first frame's clear.
#include <gtest/gtest.h>

#include <memory>

#include "world/pick/actor_pick_node.h"

namespace {

std::unique_ptr<PICK_RECORD> Record(int id, float left, float top, float right, float bottom, float priority) {
    auto r = std::make_unique<PICK_RECORD>();
    r->id = id;
    r->left = left;
    r->top = top;
    r->right = right;
    r->bottom = bottom;
    r->nearDepth = priority / 2;
    r->farDepth = priority / 2;
    return r;
}

int PickedId(const CActorPickNode& root, float x, float y) {
    const PICK_RECORD* r = root.Pick(x, y);
    return r ? r->id : 0;
}

TEST(ActorPickNodeTest, OnlyPointsStrictlyInsidePick) {
    CActorPickNode root;
    root.Insert(Record(1, 100, 50, 200, 150, 2));
    struct Point { float x, y; int id; };
    const Point points[] = {
        {150, 100, 1}, {100.5f, 50.5f, 1}, {199.9f, 149.9f, 1},
        {100, 100, 0}, {200, 100, 0}, {150, 50, 0}, {150, 150, 0},  // on an edge
        {99, 100, 0},  {150, 151, 0},
    };
    for (const Point& p : points) EXPECT_EQ(PickedId(root, p.x, p.y), p.id) << p.x << "," << p.y;
}

TEST(ActorPickNodeTest, HighestPriorityWinsAndTheFirstAmongEquals) {
    CActorPickNode root;
    EXPECT_EQ(root.Pick(10, 10), nullptr);
    root.Insert(Record(1, 0, 0, 100, 100, 0));     // priority 0 never wins
    root.Insert(Record(2, 0, 0, 100, 100, -5));
    EXPECT_EQ(PickedId(root, 50, 50), 0);
    root.Insert(Record(3, 0, 0, 100, 100, 4));
    root.Insert(Record(4, 0, 0, 100, 100, 4));
    EXPECT_EQ(PickedId(root, 50, 50), 3);
    root.Insert(Record(5, 20, 20, 80, 80, 4.5f));
    EXPECT_EQ(PickedId(root, 50, 50), 5);
    EXPECT_EQ(PickedId(root, 10, 10), 3);
    root.Clear();
    EXPECT_EQ(root.Pick(50, 50), nullptr);
}

TEST(ActorPickNodeTest, BuildMakesQuadrantsFromHalfTheFarEdges) {
    CActorPickNode root;
    root.Build(1, 0, 0, 640, 480);
    const int32_t expected[4][4] = {{0, 0, 320, 240}, {321, 0, 640, 240}, {321, 241, 640, 480}, {0, 241, 320, 480}};
    for (int q = 0; q < 4; ++q) {
        const CActorPickNode& child = *root.m_child[q];
        EXPECT_EQ(child.m_x0, expected[q][0]) << q;
        EXPECT_EQ(child.m_y0, expected[q][1]) << q;
        EXPECT_EQ(child.m_x1, expected[q][2]) << q;
        EXPECT_EQ(child.m_y1, expected[q][3]) << q;
        EXPECT_EQ(child.m_child[0], nullptr);
    }
    // Records go by their top-left corner; the midlines belong to the low side.
    root.Insert(Record(1, 320, 240, 400, 300, 1));
    root.Insert(Record(2, 321, 10, 400, 300, 1));
    root.Insert(Record(3, 500, 241, 600, 300, 1));
    root.Insert(Record(4, 10, 241, 600, 300, 1));
    for (int q = 0; q < 4; ++q) {
        ASSERT_EQ(root.m_child[q]->m_records.size(), 1u) << q;
        EXPECT_EQ(root.m_child[q]->m_records[0]->id, q + 1);
    }
    EXPECT_TRUE(root.m_records.empty());
}

TEST(ActorPickNodeTest, PointersQuadrantIsAskedFirst) {
    CActorPickNode root;
    root.Build(1, 0, 0, 640, 480);
    // Stored in quadrant 0 by its corner, reaching into quadrant 1.
    root.Insert(Record(1, 200, 100, 500, 200, 50));
    EXPECT_EQ(PickedId(root, 400, 150), 1);  // nothing in quadrant 1: the others are asked
    root.Insert(Record(2, 350, 120, 450, 180, 10));
    EXPECT_EQ(PickedId(root, 400, 150), 2);  // quadrant 1's record wins over a higher one
    EXPECT_EQ(PickedId(root, 300, 150), 1);
    EXPECT_EQ(PickedId(root, 600, 400), 0);

    // After the first frame's clear the root is a leaf: priority decides.
    root.Clear();
    EXPECT_EQ(root.m_child[0], nullptr);
    root.Insert(Record(1, 200, 100, 500, 200, 50));
    root.Insert(Record(2, 350, 120, 450, 180, 10));
    EXPECT_EQ(PickedId(root, 400, 150), 1);
}

TEST(ActorPickNodeTest, FarOffRecordsAndPointersAreHandled) {
    CActorPickNode root;
    root.Build(1, 0, 0, 640, 480);
    root.Insert(Record(1, -3e12f, -1e30f, 3e12f, 1e30f, 1));
    root.Insert(Record(2, 1e20f, 1e20f, 2e20f, 2e20f, 1));
    EXPECT_EQ(root.m_child[0]->m_records.size(), 1u);
    EXPECT_EQ(root.m_child[2]->m_records.size(), 1u);
    EXPECT_EQ(PickedId(root, 100, 100), 1);
    EXPECT_EQ(PickedId(root, 1.5e20f, 1.5e20f), 2);
    EXPECT_EQ(PickedId(root, -5e15f, 3), 0);
}

} // namespace
