// Placed map models: poses from the key tracks, animation steps, the fade,
// baked colours per shade type, the centring offset, and what drawing
// queues on the renderer (runs, blending, facing, damaged meshes).
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "shell/math/mesh.h"
#include "model_fixture.h"
#include "world/ground/ground.h"

namespace {

// World y points down, so an eye at y -100 looks from above onto (5, 0, 5). The view runs along y,
// so y cannot serve as the up vector and z takes its place.
C3dMatrix TopView() {
    C3dMatrix view;
    view.MakeLookAt({5, -100, 5}, {5, 0, 5}, {0, 0, 1});
    return view;
}

// For tests that ask whether something was drawn, not whether it was blended.
size_t Queued(const CRenderer& r) { return r.m_opaqueList.size() + r.m_blendList.size(); }

} // namespace

TEST_F(ModelTest, TracksPastTheLastKeyAndLongScaleTracksGiveIdentity) {
    C3dObject object;
    C3dNode node(&object);
    // Frame 5 lies midway between the keys at 0 and 10, so x becomes (1 + 11) / 2 = 6, found in
    // m[9] of the matrix.
    AddPositionKey(node.m_posKeys, 0, 1, 2, 3);
    AddPositionKey(node.m_posKeys, 10, 11, 12, 13);
    node.SetFrame(5);
    EXPECT_FLOAT_EQ(node.m_local.m[9], 6.0f);  // halfway between the keys
    node.SetFrame(20);                         // past the last key: origin
    EXPECT_TRUE(node.m_local.IsIdentity());

    C3dNode scaled(&object);
    AddScaleKey(scaled.m_scaleKeys, 0, 2, 2, 2, 1, 0, 0, 0);
    scaled.SetFrame(0);
    EXPECT_FLOAT_EQ(scaled.m_local.m[0], 2.0f);
    // A single scale key is applied as it stands. With a second key the same frame 0 gives the
    // identity, although the first key still asks for a scale of 2.
    AddScaleKey(scaled.m_scaleKeys, 5, 3, 3, 3, 1, 0, 0, 0);
    scaled.SetFrame(0);
    EXPECT_TRUE(scaled.m_local.IsIdentity());
}

TEST_F(ModelTest, AnimationLoopsAndPlaysOnce) {
    C3dObject loop;  // loop of length 0: becomes 1, the frame stays 0
    loop.m_animSpeed = 0.03f;
    for (int i = 0; i < 3; ++i) loop.Animate();
    EXPECT_EQ(loop.m_animLength, 1);
    EXPECT_EQ(loop.m_frame, 0);

    C3dObject once;
    once.m_animType = 1;
    once.m_animLength = 10;
    once.m_animSpeed = 0.03f;  // three frames a step: 0, 3, 6, 9, then stays
    std::vector<int> frames;
    for (int i = 0; i < 6; ++i) {
        once.Animate();
        frames.push_back(once.m_frame);
    }
    // The step from 9 would reach 12, past the length of 10. It is not taken at all, so the frame
    // rests at 9 and is not clamped to 10.
    EXPECT_EQ(frames, (std::vector<int>{3, 6, 9, 9, 9, 9}));

    C3dObject runaway;  // a speed past the integer range keeps the frame
    runaway.m_animLength = 10;
    runaway.m_frame = 4;
    // Converting a float this large to an integer is undefined in C++, so the step has to be
    // rejected before the conversion. The starting frame of 4 tells a kept frame from one reset to
    // 0.
    runaway.m_animSpeed = 1e30f;
    runaway.Animate();
    EXPECT_EQ(runaway.m_frame, 4);

    C3dObject wrapped;
    wrapped.m_animLength = 10;
    wrapped.m_frame = 8;
    wrapped.m_animSpeed = 0.05f;
    wrapped.Animate();
    // 8 + 5 = 13 runs past the length of 10 and wraps to 3, where a model that plays once would
    // have stopped.
    EXPECT_EQ(wrapped.m_frame, 3);
}

TEST_F(ModelTest, FadeStepsByFiveBetweenNinetyAndFull) {
    C3dObject object;
    std::vector<int> seen;
    for (int i = 0; i < 40; ++i) {
        // StepFade uses up the request, so a model fades further only while the request is renewed
        // before each step.
        object.m_fadeRequest = 1;
        seen.push_back(object.StepFade());
        EXPECT_EQ(object.m_fadeRequest, 0);
    }
    EXPECT_EQ(seen.front(), 250);
    // Index 32 is the 33rd step: 255 - 33 x 5 = 90, where the fade halts.
    EXPECT_EQ(seen[32], 90);
    EXPECT_EQ(seen.back(), 90);
    // Without a request the alpha climbs by 5 a step. From 90 it needs 33 steps to reach 255, and
    // the remaining 7 must not carry it further.
    for (int i = 0; i < 40; ++i) object.StepFade();
    EXPECT_EQ(object.m_alpha, 255);
    object.m_alpha = 92;  // a step stops once at or below 90
    object.m_fadeRequest = 1;
    // 92 is still above 90, so a whole step is taken and ends at 87. From there a further request
    // changes nothing.
    EXPECT_EQ(object.StepFade(), 87);
    object.m_fadeRequest = 1;
    EXPECT_EQ(object.StepFade(), 87);
}

TEST_F(ModelTest, EachShadeTypeBakesItsColours) {
    struct Case {
        int shade;
        uint32_t texColor;
        uint32_t expected;
    } cases[] = {
        {0, 0xFFFFFFFF, 0xFFFFFFFF},  // unshaded: white, never halved
        {1, 0, 0xFFB2B2B2},           // (0.2 + 1 x 0.5) x 255 = 178
        {1, 0xFFFFFFFF, 0xFF595959},  // a coloured texture vertex halves: x 128 = 89
        {2, 0, 0xFFB2B2B2},           // one flat triangle: vertex normals = face normal
        {7, 0, 0xFFFFFFFF},           // unknown types light as unshaded
    };
    // A negative light (damaged world file) gives black, not wrapped bytes.
    {
        C3dObject& dark = Place(OneNode(Triangle("cave"), 1));
        // With no direction and no diffuse light the ambient part stands alone. Red and green are
        // negative and clamp to 0, while blue gives 0.25 x 255 = 63, or 0x3F.
        dark.ApplyLight({0, 0, 0}, {0, 0, 0}, {-1e30f, -0.5f, 0.25f}, nullptr);
        EXPECT_EQ(dark.m_root->m_faceVerts[0].color[0], 0xFF00003Fu);
    }
    for (const Case& c : cases) {
        models::RsmNode node = Triangle("rock");
        // The reader keeps a colour per texture vertex, and a coloured one halves the light of a
        // shaded model. Setting it on all three lets one expected value serve every corner.
        for (auto& tv : node.texVertices) tv.color = c.texColor;
        C3dObject& object = Place(OneNode(node, c.shade));
        const C3dNode& root = *object.m_root;
        // Light along the face's own normal: full diffuse.
        object.ApplyLight(root.m_mesh->m_faceNormals[0], {0.5f, 0.5f, 0.5f}, {0.2f, 0.2f, 0.2f}, nullptr);
        ASSERT_EQ(root.m_faceVerts.size(), 1u);
        for (uint32_t color : root.m_faceVerts[0].color) EXPECT_EQ(color, c.expected) << "shade " << c.shade;
    }
}

TEST_F(ModelTest, SetModelCentresTheModelOnItsLowestPoint) {
    models::RsmNode node = Triangle("pillar");
    node.vertices = {{-4, -20, 2}, {8, 5, 2}, {-4, 0, 6}};
    C3dObject& object = Place(OneNode(node));
    // The x extent -4..8 has its centre at 2 and the z extent 2..6 at 4, so both are moved back by
    // that much. In y the largest value, 5, is the lowest point because y points down, and it is
    // brought to 0.
    EXPECT_FLOAT_EQ(object.m_offset.x, -2.0f);
    EXPECT_FLOAT_EQ(object.m_offset.y, -5.0f);
    EXPECT_FLOAT_EQ(object.m_offset.z, -4.0f);
    EXPECT_EQ(object.m_dirty, 1);
    // The position is still the origin, so the y translation in the world matrix is the centring
    // offset alone.
    EXPECT_FLOAT_EQ(object.m_world.m[10], -5.0f);
}

namespace {

// Grey ground that remembers where it was sampled.
class SampledGround final : public C3dGround {
public:
    void SetSize(int32_t, int32_t) override {}
    void Build(const CGndRes&, const C3dVector&, const C3dVector&, const C3dVector&) override {}
    void Clear() override {}
    bool IsBuilt() const override { return true; }
    void GetTileHeightRange(int32_t, int32_t, float&, float&) const override {}
    void GetRectHeightRange(int32_t, int32_t, int32_t, int32_t, float&, float&) const override {}
    std::array<uint8_t, 3> GetTileColorAt(float x, float z) const override {
        // The method is const, so the list it appends to is mutable. The three returned channels
        // differ, which would expose a swap of red, green and blue.
        samples.push_back({x, 0, z});
        return {100, 20, 0};
    }
    bool GetCellCorners(C3dVector*, int32_t, int32_t) const override { return false; }
    void ComputeCellColors() override {}
    bool GetCellColor(int32_t, int32_t, float&, float&, float&) const override { return true; }
    uint32_t GetCellLightmapColor(int32_t, int32_t) const override { return 0xFFFFFFFF; }
    mutable std::vector<C3dVector> samples;
};

} // namespace

TEST_F(ModelTest, GroundTintSamplesUnderEachPlacedVertex) {
    auto object = std::make_unique<C3dObject>();
    // The position is set before the model, and ApplyLight must already see it: the samples below
    // are world coordinates.
    object->SetPosition(100, 0, 50);
    object->SetModel(Read(OneNode(Triangle("bench"), 1)));
    SampledGround ground;
    object->ApplyLight({0, 0, 0}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, &ground);
    ASSERT_EQ(ground.samples.size(), 3u);
    // Centred by -5 in x and z, then moved to (100, 50): counted once.
    EXPECT_FLOAT_EQ(ground.samples[0].x, 95.0f);
    EXPECT_FLOAT_EQ(ground.samples[0].z, 45.0f);
    EXPECT_FLOAT_EQ(ground.samples[1].x, 105.0f);
    const C3dNode& root = *object->m_root;
    // The baked colour stays without the ground: 0.5 x 255 = 127, or 0x7F. The tinted one is kept
    // beside it as 127 plus the ground's 100, 20 and 0, giving 227, 147 and 127.
    EXPECT_EQ(root.m_faceVerts[0].color[0], 0xFF7F7F7Fu);
    EXPECT_EQ((std::vector<int32_t>(root.m_groundLit.begin(), root.m_groundLit.begin() + 3)),
              (std::vector<int32_t>{227, 147, 127}));
    g_weatherMgr.m_lightmapOff = 1;  // drawing then uses the tinted colours
    object->Render(TopView(), 0, 0);
    const CRenderer& r = m_renderer;
    ASSERT_EQ(r.m_opaqueList.size(), 1u);
    // 227, 147 and 127 in hexadecimal are E3, 93 and 7F. The blended factor of 1 from SetUp leaves
    // them unscaled.
    EXPECT_EQ(r.m_opaqueList[0]->m_vertices[0].diffuse, 0xFFE3937Fu);
    g_weatherMgr.m_lightmapOff = 0;
}

TEST_F(ModelTest, OnePrimitivePerTextureRunBlendedBelowFullAlphaOrForPixelKindOne) {
    models::RsmNode node = Triangle("crate");
    node.textures = {0, 1};
    // Triangle already added a face, which would make the first run one face longer.
    node.faces.clear();
    for (uint16_t texture : {0, 0, 1, 0}) node.faces.push_back(models::Face{{0, 1, 2}, {0, 1, 2}, texture, 1, 0});
    C3dObject& object = Place(OneNode(node));
    object.ApplyLight({0, 1, 0}, {1, 1, 1}, {0, 0, 0}, nullptr);

    // The reader orders faces by texture; a run broken by another texture
    // starts a new primitive.
    C3dMesh& mesh = const_cast<C3dMesh&>(*object.m_root->m_mesh);
    // The reader sorted the faces to textures 0, 0, 0, 1, which would give two runs. Swapping the
    // last two yields 0, 0, 1, 0 and so three runs, the first with two faces and 6 vertices.
    std::swap(mesh.m_faces[2], mesh.m_faces[3]);  // textures 0, 0, 1, 0
    object.Render(TopView(), 0, 0);
    ASSERT_EQ(m_renderer.m_opaqueList.size(), 3u);
    EXPECT_TRUE(m_renderer.m_blendList.empty());
    EXPECT_EQ(m_renderer.m_opaqueList[0]->m_vertexCount, 6);
    EXPECT_EQ(m_renderer.m_opaqueList[1]->m_vertexCount, 3);
    // The runs of a node lie one after another in a single vertex array, so the third starts right
    // after the 3 vertices of the second.
    EXPECT_EQ(m_renderer.m_opaqueList[2]->m_vertices, m_renderer.m_opaqueList[1]->m_vertices + 3);
    EXPECT_EQ(m_renderer.m_opaqueList[1]->m_texture, object.m_root->m_textures[1]);
    EXPECT_EQ(m_renderer.m_opaqueList[2]->m_texture, object.m_root->m_textures[0]);
    m_renderer.ClearRenderList();

    // The middle run alone uses this texture, so it moves to the blend list while the two runs
    // around it stay opaque.
    object.m_root->m_textures[1]->m_pixelKind = 1;
    object.Render(TopView(), 0, 0);
    EXPECT_EQ(m_renderer.m_opaqueList.size(), 2u);
    EXPECT_EQ(m_renderer.m_blendList.size(), 1u);
    // Put back so that the object's alpha is the sole cause of blending in the next step.
    object.m_root->m_textures[1]->m_pixelKind = 0;
    m_renderer.ClearRenderList();

    object.m_alpha = 200;
    object.Render(TopView(), 0, 0);
    EXPECT_TRUE(m_renderer.m_opaqueList.empty());
    EXPECT_EQ(m_renderer.m_blendList.size(), 3u);
    // The object's alpha becomes the top byte of the vertex colour.
    EXPECT_EQ(m_renderer.m_blendList[0].second->m_vertices[0].diffuse >> 24, 200u);
}

TEST_F(ModelTest, MirroredModelsFlipFacingAndTwoSidedFacesDrawBothWays) {
    C3dMatrix bottom;
    // An eye at y 100 is below the model, since y points down, so it sees the other side of the
    // triangle.
    bottom.MakeLookAt({5, 100, 5}, {5, 0, 5}, {0, 0, 1});
    for (int twoSided : {0, 1}) {
        models::RsmNode node = Triangle("gate");
        node.faces[0].twoSided = twoSided;
        C3dObject& object = Place(OneNode(node));
        for (float sx : {1.0f, -1.0f}) {
            // Mirroring reverses the screen winding; the flip keeps the
            // face seen from the same side.
            object.SetScale(sx, 1, 1);
            std::vector<size_t> drawn;
            // The first entry of the result is the view from above, the second the view from
            // below. The lists are emptied before each draw so that the counts do not add up.
            for (const C3dMatrix& view : {TopView(), bottom}) {
                m_renderer.ClearRenderList();
                object.Render(view, 0, 0);
                drawn.push_back(Queued(m_renderer));
            }
            if (twoSided)
                EXPECT_EQ(drawn, (std::vector<size_t>{1, 1}));
            else
                EXPECT_EQ(drawn, (std::vector<size_t>{1, 0})) << "scale x " << sx;
        }
    }
}

TEST_F(ModelTest, ClipDropsOnlyFacesOffScreen) {
    models::RsmNode node = Triangle("far");
    // Two-sided, so that the face cannot be dropped for its facing and the clip argument alone
    // decides between the two draws.
    node.faces[0].twoSided = 1;
    C3dObject& object = Place(OneNode(node));
    object.SetPosition(100000, 0, 0);
    object.Render(TopView(), 1, 0);
    EXPECT_EQ(Queued(m_renderer), 0u);
    object.Render(TopView(), 0, 0);
    EXPECT_EQ(Queued(m_renderer), 1u);
}

TEST_F(ModelTest, DamagedMeshesDrawSafely) {
    // Over 30000 vertices, no textures, and a face pointing past the mesh.
    C3dModelNode record;
    record.name = "heap";
    record.mesh = std::make_unique<C3dMesh>();
    C3dMesh& mesh = *record.mesh;
    // The vertices form a grid 100 wide, with i / 100 an integer division. Vertices 30000, 30009
    // and 29901 lie at (0, 300), (9, 300) and (1, 299) in x and z, which makes a proper triangle.
    for (int i = 0; i < 30010; ++i) mesh.m_vertices.push_back({float(i % 100), 0, float(i / 100)});
    mesh.m_tvertices.resize(3);
    C3dFace last;
    last.vertex[0] = 30000, last.vertex[1] = 30009, last.vertex[2] = 29901;
    last.twoSided = 1;
    C3dFace outside = last;
    // The highest valid index is 30009, so this is one past the end. The texture index 3 below is
    // likewise one past its three entries.
    outside.vertex[2] = 30010;
    C3dFace badTex = last;
    badTex.texVertex[1] = 3;
    mesh.m_faces = {last, outside, badTex};
    // The mesh is filled by hand here, so its counts have to be set to match the vectors before
    // the normals are built.
    mesh.m_vertCount = int(mesh.m_vertices.size());
    mesh.m_faceCount = 3;
    mesh.BuildNormals();

    C3dObject object;
    object.m_root = std::make_unique<C3dNode>(&object);
    object.m_root->LoadNode(record);
    // The node keeps indices of the faces it accepts. Both bad faces are refused at load, so
    // lighting and drawing need not meet them.
    EXPECT_EQ(object.m_root->m_faces, (std::vector<uint32_t>{0}));
    object.ApplyLight({0, 1, 0}, {1, 1, 1}, {0, 0, 0}, nullptr);
    object.Render(TopView(), 0, 0);
    ASSERT_EQ(Queued(m_renderer), 1u);
    // The record names no textures, and the face is drawn with the shared default texture instead
    // of being skipped.
    EXPECT_EQ(m_renderer.m_opaqueList[0]->m_texture, &g_defaultTexture);
}

TEST_F(ModelTest, DrawColourFollowsBlindSeeThroughAndLightmapSwitches) {
    models::RsmNode node = Triangle("well");
    node.faces[0].twoSided = 1;
    C3dObject& object = Place(OneNode(node, 1));
    object.ApplyLight({0, 0, 0}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, nullptr);  // lit 0x7F each
    object.m_alpha = 250;
    struct Case {
        bool blind, seeThrough, lightmapOff;
        uint32_t expected;
    } cases[] = {
        {true, true, true, 0xF53F3F3F},     // blind wins: lit x ambient 0.5
        {false, true, true, 0x807F7F7F},    // see-through: unscaled, half alpha
        {false, false, true, 0xF57F7F7F},   // lightmaps off: ground-tinted (white off the ground: 255) x 0.5
        {false, false, false, 0xF53F3F3F},  // lit colour x blended 0.5
    };
    // Both factors are 0.5, so a lit 127 comes out as 63 (0x3F) and a white 255 as 127 (0x7F).
    // See-through also shows 0x7F, but its alpha of 0x80 tells it from the lightmaps-off case.
    for (float& c : g_weatherMgr.m_ambientColor) c = 0.5f;
    for (float& c : g_weatherMgr.m_blendedColor) c = 0.5f;
    for (const Case& c : cases) {
        // 245 is the 0xF5 in the expected colours. Being below 255, it also sends the primitive to
        // the blend list that is read below.
        object.m_alpha = 245;
        g_modelBlindMark = c.blind;
        object.m_root->m_seeThrough = c.seeThrough;
        g_weatherMgr.m_lightmapOff = c.lightmapOff;
        m_renderer.ClearRenderList();
        object.Render(TopView(), 0, 0);
        ASSERT_EQ(m_renderer.m_blendList.size(), 1u);
        EXPECT_EQ(m_renderer.m_blendList[0].second->m_vertices[0].diffuse, c.expected);
        EXPECT_EQ(object.m_root->m_seeThrough, 0u);  // lives for one frame
    }
    g_modelBlindMark = false;
    // SetUp does not reset the ambient colour or the blind mark, so both are put back here for
    // later tests. The blended colour is reset there.
    for (float& c : g_weatherMgr.m_ambientColor) c = 0.0f;
}

TEST_F(ModelTest, FindNodeAndSeeThroughCoverTheWholeTree) {
    models::RsmModel model = OneNode(Triangle("trunk"));
    models::RsmNode branch = Triangle("branch", -10);
    // Nodes are linked by the parent's name, giving the chain trunk, branch, leaf. The leaf sits
    // two levels down, so finding it takes a search that goes deeper than the root's own children.
    branch.parent = "trunk";
    models::RsmNode leaf = Triangle("leaf", -20);
    leaf.parent = "branch";
    model.nodes.push_back(branch);
    model.nodes.push_back(leaf);
    C3dObject& object = Place(model);
    C3dNode* found = object.m_root->FindNode("leaf");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->m_parent->m_name, "branch");
    EXPECT_EQ(object.m_root->FindNode("twig"), nullptr);
    EXPECT_FLOAT_EQ(object.m_offset.y, 0.0f);  // the trunk at y 0 is the lowest point
    object.m_root->SetSeeThroughAll();
    EXPECT_EQ(found->m_seeThrough, 1u);
    object.Render(TopView(), 0, 0);
    // One draw of the root object must clear the mark throughout the tree, not just on the root.
    EXPECT_EQ(found->m_seeThrough, 0u);
}

TEST_F(ModelTest, CollisionBoxesCopiedBeforeTheModelStay) {
    models::RsmModel model = OneNode(Triangle("hut"));
    model.volumeBoxes = {models::VolumeBox{{1, 2, 3}, {0, 0, 0}, {0, 0, 0}, 1}};
    C3dModelRes* res = Read(model);
    C3dObject object;
    // CopyBoxes appends, so two calls leave two equal boxes. SetModel must neither drop them nor
    // add the resource's own box as a third.
    object.CopyBoxes(res->VolumeBoxes());
    object.CopyBoxes(res->VolumeBoxes());
    object.SetModel(res);
    ASSERT_EQ(object.m_boxes.size(), 2u);
    // The z entry of {1, 2, 3} arrives unchanged as a half size, so it must not be halved again.
    EXPECT_FLOAT_EQ(object.m_boxes[1].half.z, 3.0f);
    EXPECT_EQ(object.m_boxes[1].topOnly, 1u);
    // Release drops the node tree and the boxes together, including boxes that were copied in
    // before the model was set.
    object.Release();
    EXPECT_TRUE(object.m_boxes.empty());
    EXPECT_EQ(object.m_root, nullptr);
}
