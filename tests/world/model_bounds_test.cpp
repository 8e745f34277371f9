// Model bounds and collision boxes: the world, oriented and node boxes a
// placed model gets, and the point queries of its collision boxes.
#include <cmath>

#include "model_fixture.h"
#include "shell/math/intersect.h"

namespace {

void ExpectNear(const C3dVector& got, const C3dVector& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

C3dVolumeBox Box(C3dVector half, C3dVector pos, int32_t topOnly = 0, C3dVector rot = {}) {
    C3dVolumeBox box;
    box.size = half;
    box.position = pos;
    box.rotation = rot;
    box.flag = topOnly;
    return box;
}

class ModelBoundsTest : public ModelTest {
protected:
    // A flat 10 x 10 triangle (model box 0..10 in x and z, y 0): its
    // centring offset (-5, 0, -5) and the position (5, 0, 5) make the world
    // matrix the identity, so box space is world space less the box centre.
    C3dObject& PlaceWithBoxes(const std::vector<C3dVolumeBox>& boxes, C3dVector scale = {1, 1, 1},
                              C3dVector pos = {5, 0, 5}) {
        auto object = std::make_unique<C3dObject>();
        object->CopyBoxes(boxes);
        object->SetPosition(pos.x, pos.y, pos.z);
        object->SetScale(scale.x, scale.y, scale.z);
        object->SetModel(Read(OneNode(Triangle("floor"))));
        m_objects.push_back(std::move(object));
        return *m_objects.back();
    }

    // Box A spans x -4..4, y -4..0 (its top at -4, y down), z -6..6; box B,
    // top-only, spans x 18..22, y -2..0, z -2..2.
    std::vector<C3dVolumeBox> TwoBoxes() { return {Box({4, 2, 6}, {0, -2, 0}), Box({2, 1, 2}, {20, -1, 0}, 1)}; }
};

TEST_F(ModelBoundsTest, WorldOrientedAndNodeBoxesOfAScaledModel) {
    models::RsmNode node = Triangle("pillar");
    node.vertices = {{-4, -20, 2}, {8, 5, 2}, {-4, 0, 6}};  // model box (-4, -20, 2) .. (8, 5, 6)
    auto object = std::make_unique<C3dObject>();
    object->SetPosition(100, 0, 50);
    object->SetScale(2, 1, 1);
    object->SetModel(Read(OneNode(node)));
    // Offset (-2, -5, -4), then x doubled, then moved to the position.
    ExpectNear(object->m_boxMin, {88, -25, 48}, "world box minimum");
    ExpectNear(object->m_boxMax, {112, 0, 52}, "world box maximum");
    ExpectNear(object->m_obbCenter, {100, -12.5f, 50}, "oriented box centre");
    ExpectNear(object->m_obbHalf, {12, 12.5f, 2}, "oriented box half sizes");
    ExpectNear(object->m_obbAxes[0], {1, 0, 0}, "first axis, normalised");
    ExpectNear(object->m_root->m_boxMin, {88, -25, 48}, "the one node's box");
    ExpectNear(object->m_root->m_boxMax, {112, 0, 52}, "the one node's box");
    EXPECT_EQ(object->m_dirty, 1);

    // Turned 90 degrees about y: the axes turn with it.
    auto turned = std::make_unique<C3dObject>();
    turned->SetRotation(0, 90, 0);
    turned->SetModel(Read(OneNode(node)));
    EXPECT_NEAR(std::fabs(turned->m_obbAxes[0].z), 1.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(turned->m_obbAxes[2].x), 1.0f, 1e-5f);
    EXPECT_NEAR(turned->m_boxMax.x - turned->m_boxMin.x, 4.0f, 1e-4f);  // the model's z extent
}

TEST_F(ModelBoundsTest, CollisionBoxCorners) {
    C3dObject& object = PlaceWithBoxes(TwoBoxes());
    const MODEL_BOX& a = object.m_boxes[0];
    ExpectNear(a.corner[0], {-4, -4, -6}, "corner 0");
    ExpectNear(a.corner[2], {4, 0, -6}, "corner 2");
    ExpectNear(a.corner[6], {4, 0, 6}, "corner 6");
    ExpectNear(object.m_boxes[1].corner[7], {18, 0, 2}, "corner 7 of the second box");
}

TEST_F(ModelBoundsTest, ContainsPointCountsTheFaces) {
    C3dObject& object = PlaceWithBoxes(TwoBoxes());
    const struct {
        C3dVector p;
        int inside;
    } cases[] = {
        {{0, -2, 0}, 1}, {{4, -1, 0}, 1}, {{-4, -4, 6}, 1},  // centre, a face, a corner
        {{4.01f, -1, 0}, 0}, {{0, 0.01f, 0}, 0}, {{10, -1, 0}, 0},
        {{22, -2, 2}, 1},  // the second box's corner
    };
    for (const auto& c : cases) EXPECT_EQ(object.ContainsPoint(c.p), c.inside) << c.p.x << "," << c.p.y << "," << c.p.z;
    C3dObject& bare = PlaceWithBoxes({});
    EXPECT_EQ(bare.ContainsPoint({0, 0, 0}), 0);
}

TEST_F(ModelBoundsTest, PushOutThroughTheNearerSideOrOntoTheTop) {
    C3dObject& object = PlaceWithBoxes(TwoBoxes());
    const struct {
        const char* what;
        C3dVector p, pushed;
    } cases[] = {
        {"nearer x side", {3, -1, 1}, {4.5f, -1, 1}},
        {"nearer low x side", {-3.5f, -1, 0}, {-4.5f, -1, 0}},
        {"nearer z side", {-1, -1, 5.5f}, {-1, -1, 6.5f}},
        {"equal whole distances: z", {2, -1, 4}, {2, -1, 6.5f}},
        {"on a face", {4, -1, 0}, {4.5f, -1, 0}},
        {"outside", {0, 3, 0}, {0, 3, 0}},
        {"top-only: only the height", {21.5f, -0.5f, 1.5f}, {21.5f, -2.5f, 1.5f}},
    };
    for (const auto& c : cases) {
        C3dVector p = c.p;
        object.PushOutOfBoxes(p);
        ExpectNear(p, c.pushed, c.what);
    }
}

TEST_F(ModelBoundsTest, HeightAtTakesTopsNoMoreThanOneAbove) {
    // Box A's top lies at -4 (y down), box B's at -2.
    const struct {
        const char* what;
        C3dVector p;
        float height, expected;
    } cases[] = {
        {"just under the top", {1, -3.5f, 1}, 0, -4},
        {"top 1 above", {1, -3.01f, 1}, 0, -4},
        {"top more than 1 above", {1, 0, 1}, 0, 0},
        {"incoming height already higher", {1, -3.5f, 1}, -5, -5},
        {"beside every box", {10, -3.5f, 1}, 0, 0},
        {"the second box", {21, -1.5f, -1.5f}, 0, -2},
    };
    C3dObject& object = PlaceWithBoxes(TwoBoxes());
    // Mirrored in x by one negative scale: the same boxes, x reversed
    // (position -5 keeps the offset's shift undone).
    C3dObject& mirrored = PlaceWithBoxes(TwoBoxes(), {-1, 1, 1}, {-5, 0, 5});
    for (const auto& c : cases) {
        float height = c.height;
        object.GetHeightAt(c.p, height);
        EXPECT_FLOAT_EQ(height, c.expected) << c.what;
        float mirroredHeight = c.height;
        mirrored.GetHeightAt({-c.p.x, c.p.y, c.p.z}, mirroredHeight);
        EXPECT_FLOAT_EQ(mirroredHeight, c.expected) << c.what << " (mirrored)";
    }
}

TEST_F(ModelBoundsTest, HeightAtFollowsASlopedTop) {
    // Tilted 20 degrees about x: the top face is a plane through corners
    // 0, 1 and 4, whose height at (x, z) is found here from its normal.
    C3dObject& object = PlaceWithBoxes({Box({4, 1, 4}, {0, 0, 0}, 0, {20, 0, 0})});
    const C3dVector* c = object.m_boxes[0].corner;
    const C3dVector n = Cross(c[1] - c[0], c[4] - c[0]);
    for (float z : {-2.0f, 0.5f, 2.5f}) {
        const float planeY = c[0].y - (n.x * (1 - c[0].x) + n.z * (z - c[0].z)) / n.y;
        float height = 100;
        object.GetHeightAt({1, planeY + 0.5f, z}, height);
        EXPECT_NEAR(height, planeY, 1e-3f) << "z " << z;
    }
}

TEST_F(ModelBoundsTest, SeeThroughOnlyWhenTheModelMayFadeAndTheRayMeetsIt) {
    C3dObject& object = PlaceWithBoxes({});  // oriented box 0..10 in x and z, y 0
    C3dRay towards{{5, -1, -20}, {0, 0, 1}, 0};
    C3dRay away{{5, -1, -20}, {0, 0, -1}, 0};
    object.SetSeeThroughIfHit(towards);
    EXPECT_EQ(object.m_root->m_seeThrough, 0u);  // may not fade
    object.m_mayFade = 1;
    object.SetSeeThroughIfHit(away);
    EXPECT_EQ(object.m_root->m_seeThrough, 0u);
    object.m_obbHalf.y = 2;  // give the flat model some height
    object.SetSeeThroughIfHit(towards);
    EXPECT_EQ(object.m_root->m_seeThrough, 1u);
}

} // namespace
