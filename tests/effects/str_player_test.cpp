// The clip player: set and adding keys, the image-frame animation types,
// passes, layers that end early or cannot play, and the quads a layer
// queues at the master's screen anchor.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "named_reader_textures.h"
#include "str_clip_fixture.h"

namespace {

using clips::AddingKey;
using clips::MakeLayer;
using clips::StrKey;

// Play launches an effect on the probe master with the given clip, Step moves it on, and the tests
// read the effect's layer arrays or the quads collected in scope.clipScreen.queued. The first
// layer handed to ClipOf sits at index 1 of those arrays.
class StrPlayerTest : public ::testing::Test {
protected:
    StrPlayerTest() { shell::Install<IReaderTextures>(&textures); }
    ~StrPlayerTest() override
    {
        // The actors go first, while the texture service is still installed and the master still
        // exists; members are destroyed only after this body.
        scope.actors.ClearWorld();
        shell::Install<IReaderTextures>(nullptr);
    }
    // An effect playing `file` (served as the clip of effect id 10).
    CQvnEffect& Play(const clips::StrFile& file)
    {
        CQvnEffect* effect = LaunchWithClip(scope, master, 10, "Maemor.str", file);
        EXPECT_NE(effect, nullptr);
        EXPECT_TRUE(effect->HasStrClip());
        return *effect;
    }
    bool Step(CQvnEffect& effect) { return StepClip(effect); }
    NamedReaderTextures textures;
    ClassicEffectScope scope;
    ProbeMaster master;
};

// The set key gives x = 100 on frame 5, and the adding key of the same frame counts from the next
// one: 102, 104 and 106 on frames 6 to 8. Frame 9's set key replaces the sum with 7 instead of
// adding to it.
TEST_F(StrPlayerTest, SetKeyHandsOverToAddingKeyOnItsFrame)
{
    StrKey set;
    set.frame = 5;
    set.x = 100;
    StrKey add = AddingKey(5);
    add.x = 2;
    add.alpha = -10;
    StrKey last;
    last.frame = 9;
    last.x = 7;
    CQvnEffect& effect = Play(ClipOf({MakeLayer({"spark"}, {set, add, last})}));
    const StrLayerState& state = effect.m_layerState[1];
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_TRUE(Step(effect));
        EXPECT_FALSE(effect.m_layerVisible[1]) << "not started on frame " << frame;
    }
    const float expected[] = {100, 102, 104, 106, 7};
    for (float x : expected) {
        EXPECT_TRUE(Step(effect));
        EXPECT_TRUE(effect.m_layerVisible[1]);
        EXPECT_FLOAT_EQ(state.x, x);
    }
    EXPECT_FLOAT_EQ(state.alpha, 255);  // the last key set it again
    // -1 means that no key is left to follow, though the layer still shows on its last key's
    // frame.
    EXPECT_EQ(effect.m_layerKey[1], -1);
}

// Each row lists the whole part of aniFrame step by step, starting from the set key's 0. With a
// delta of 0.5 an image holds for two frames. Type 4 goes from 0 to -0.5, which wraps to 3.5 and
// shows image 3, then 3.0, 2.5 and so on. Type 1 is not held to the image count: with four images
// it counts on to 4 and 5.
TEST_F(StrPlayerTest, AnimationTypesStepTheImageFrame)
{
    struct Row {
        int type;
        float delta;
        int images;
        std::vector<int> frames;
    } rows[] = {
        {1, 0, 4, {0, 1, 2, 3, 4, 5}},                     // by the key's own frame step (1 here)
        {2, 0.5f, 4, {0, 0, 1, 1, 2, 2, 3, 3, 3, 3}},        // stops on the last
        {3, 0.5f, 4, {0, 0, 1, 1, 2, 2, 3, 3, 0, 0, 1}},     // wraps to the first
        {4, 0.5f, 4, {0, 3, 3, 2, 2, 1, 1, 0, 0, 3}},        // backwards, wraps to the last
        {5, 1.0f, 1, {0, 0, 0, 0}},                          // one image: stays on it
        {2, 0.5f, 0, {0, 0, 0}},                             // no image: nothing to step
        {3, 0.5f, 0, {0, 0, 0}},
        {7, 0.5f, 4, {0, 0, 0}},                             // unknown type: no change
    };
    for (const Row& row : rows) {
        StrKey set;
        StrKey add = AddingKey(0);
        add.aniType = row.type;
        add.aniDelta = row.delta;
        // Set in every row, but only type 1 moves by it.
        add.aniFrame = 1;
        StrKey last;
        last.frame = 50;
        std::vector<std::string> images(size_t(row.images), "spark");
        CQvnEffect& effect = Play(ClipOf({MakeLayer(images, {set, add, last})}));
        for (size_t f = 0; f < row.frames.size(); ++f) {
            ASSERT_TRUE(Step(effect));
            EXPECT_EQ(int(effect.m_layerState[1].aniFrame), row.frames[f]) << "type " << row.type << " frame " << f;
        }
        // The next row plays another file under the same id and clip name, so the effect and the
        // served clip are both dropped first.
        scope.actors.ClearWorld();
        scope.clipScreen.clips.clear();
    }
}

// Steps of 0.7 do not meet the last image evenly (0, 0.7, 1.4, 2.1). As no value may exceed 2,
// image 2 gets into the set only if some frame lands exactly on 2.
TEST_F(StrPlayerTest, PingPongStaysBetweenFirstAndLastImage)
{
    StrKey set;
    StrKey add = AddingKey(0);
    add.aniType = 5;
    add.aniDelta = 0.7f;
    StrKey last;
    last.frame = 60;
    CQvnEffect& effect = Play(ClipOf({MakeLayer({"a", "b", "c"}, {set, add, last})}));
    std::set<int> shown;
    for (int f = 0; f < 60; ++f) {
        ASSERT_TRUE(Step(effect));
        const float frame = effect.m_layerState[1].aniFrame;
        EXPECT_GE(frame, 0);
        EXPECT_LE(frame, 2);
        shown.insert(int(frame));
    }
    EXPECT_EQ(shown, (std::set<int>{0, 1, 2}));
}

// SpanLayer(0, 3) covers frames 0 to 3, four steps a pass, so two extra passes make 12 successful
// steps. m_strLoops counts the first pass as well and ends at 3.
TEST_F(StrPlayerTest, ExtraPassesRestartTheFramesAndTheEndStays)
{
    CQvnEffect& effect = Play(ClipOf({SpanLayer(0, 3)}));
    effect.SetStrExtraLoops(2);
    int framesPlayed = 0;
    while (Step(effect)) {
        ++framesPlayed;
        ASSERT_LE(effect.m_frame, 4);
    }
    EXPECT_EQ(framesPlayed, 3 * 4);
    EXPECT_EQ(effect.m_strLoops, 3);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(effect.ProcessStrAnimation(0, -80, 0));
}

// A layer is still visible on its last key's frame, so frame 2 queues two quads and frame 3 only
// one. The pass lasts as long as the longer layer.
TEST_F(StrPlayerTest, LayerEndingEarlyIsNoLongerDrawn)
{
    CQvnEffect& effect = Play(ClipOf({SpanLayer(0, 2), SpanLayer(0, 6)}));
    const C3dMatrix view;
    for (int frame = 0; frame <= 6; ++frame) {
        ASSERT_TRUE(Step(effect));
        scope.clipScreen.queued.clear();
        effect.Render(view);
        EXPECT_EQ(effect.m_layerVisible[1] != 0, frame <= 2) << frame;
        EXPECT_EQ(scope.clipScreen.queued.size(), frame <= 2 ? 2u : 1u) << frame;
    }
    EXPECT_FALSE(Step(effect));  // the longer layer ended the pass
}

// Launches directly instead of through Play, whose HasStrClip check would fail for the clip the
// reader refuses. The limit of 1000 frames turns an endless pass into a failed check instead of a
// hanging test.
TEST_F(StrPlayerTest, HostileClipsPlayWhatTheyCanAndEnd)
{
    for (const auto& [name, file] : clips::HostileClips()) {
        CQvnEffect* effect = LaunchWithClip(scope, master, 10, "Maemor.str", file);
        ASSERT_NE(effect, nullptr) << name;
        const C3dMatrix view;
        int frames = 0;
        while (frames < 1000 && Step(*effect)) {
            effect->Render(view);
            ++frames;
        }
        EXPECT_LT(frames, 1000) << name << ": the pass never ends";
        if (name == "too_many_layers") {
            EXPECT_FALSE(effect->HasStrClip());  // the reader refuses more layers than it keeps
        }
        // The list is not emptied between frames, so this covers the whole run of the clip.
        if (name.find("without_images") != std::string::npos)
            EXPECT_TRUE(scope.clipScreen.queued.empty()) << name << ": a layer without images was drawn";
        if (name == "ping_pong_one_image") EXPECT_EQ(effect->m_layerState[1].aniFrame, 0);
        scope.actors.ClearWorld();
        scope.clipScreen.clips.clear();
        scope.clipScreen.queued.clear();
    }
}

// A layer in the canvas middle, 32 x 32, with its colour and blending.
StrKey CentredKey()
{
    StrKey key;
    key.red = 10;
    key.green = 20;
    key.blue = 30;
    key.alpha = 200;
    // The first four values are a start and a size, not two corners: u runs from 0.25 to 0.25 +
    // 0.5 = 0.75, v from 0 to 1.
    key.uv = {0.25f, 0, 0.5f, 1, 0, 0, 0, 0};
    key.srcBlend = 5;
    key.destBlend = 2;
    key.stagePreset = 3;
    return key;
}

// The anchor is the master's position plus the offset passed in, so y is 50 - 80 = -30. The 32 x
// 32 layer is centred there, x from 84 to 116 and y from -46 to -14. With y growing downward, the
// corners run bottom left, top left, bottom right, top right.
TEST_F(StrPlayerTest, LayerQuadSitsAtTheMastersAnchor)
{
    master.m_position[0] = 100;
    master.m_position[1] = 50;
    master.m_position[2] = 7;
    StrKey last = CentredKey();
    last.frame = 20;
    CQvnEffect& effect = Play(ClipOf({MakeLayer({"spark"}, {CentredKey(), last})}));
    ASSERT_TRUE(effect.ProcessStrAnimation(0, -80, 0));
    EXPECT_FLOAT_EQ(effect.m_screenAnchor[0], 100);
    EXPECT_FLOAT_EQ(effect.m_screenAnchor[1], -30);
    EXPECT_FLOAT_EQ(effect.m_screenAnchor[2], 7);
    EXPECT_EQ(effect.m_customAnchor, 0);
    effect.Render(C3dMatrix{});
    ASSERT_EQ(scope.clipScreen.queued.size(), 1u);
    const auto& queued = scope.clipScreen.queued[0];
    EXPECT_EQ(queued.flags, 5u);  // blended, with its own blend factors and stage preset
    EXPECT_EQ(queued.srcBlend, RenderBlend::SrcAlpha);
    EXPECT_EQ(queued.destBlend, RenderBlend::One);
    EXPECT_EQ(queued.preset, 3);
    EXPECT_EQ(queued.texture, textures.Named("effect\\spark.bmp"));
    struct Corner {
        float x, y, u, v;
    } corners[] = {{84, -14, 0.25f, 1}, {84, -46, 0.25f, 0}, {116, -14, 0.75f, 1}, {116, -46, 0.75f, 0}};
    for (int i = 0; i < 4; ++i) {
        const D3DTLVERTEX& v = queued.quad.m_quadVertices[i];
        EXPECT_FLOAT_EQ(v.x, corners[i].x) << i;
        EXPECT_FLOAT_EQ(v.y, corners[i].y) << i;
        // The key's coordinates are relative to the image, which takes up 24 x 16 of a 32 x 32
        // texture: u 0.75 becomes 0.5625 and v 1 becomes 0.5.
        EXPECT_FLOAT_EQ(v.tu, corners[i].u * 24 / 32) << i;
        EXPECT_FLOAT_EQ(v.tv, corners[i].v * 16 / 32) << i;
        EXPECT_FLOAT_EQ(v.z, 3.1021220e-05f);
        EXPECT_FLOAT_EQ(v.rhw, 1);
        EXPECT_EQ(v.diffuse, 0xC80A141Eu);
        EXPECT_EQ(v.specular, 0xFFFFFFFFu);
    }
}

// The scale of 2 enlarges the layer about its anchor (100, -30) but leaves the offset of -80
// alone, which puts the turned corner at (68, -62).
TEST_F(StrPlayerTest, ScaleRotationAndTheUpsideDownView)
{
    master.m_position[0] = 100;
    master.m_position[1] = 50;
    StrKey turned = CentredKey();
    turned.angle = 256;  // a quarter turn
    StrKey last = turned;
    last.frame = 20;
    CQvnEffect& effect = Play(ClipOf({MakeLayer({"spark"}, {turned, last})}));
    scope.clipScreen.scale = 2;
    ASSERT_TRUE(effect.ProcessStrAnimation(0, -80, 0));
    effect.Render(C3dMatrix{});
    ASSERT_EQ(scope.clipScreen.queued.size(), 1u);
    // Vertex 0's corner (-16, 16) turned a quarter: (-16, -16), doubled.
    const D3DTLVERTEX& turnedCorner = scope.clipScreen.queued[0].quad.m_quadVertices[0];
    EXPECT_NEAR(turnedCorner.x, 100 - 32, 0.01);
    EXPECT_NEAR(turnedCorner.y, -30 - 32, 0.01);

    // Upside down, the layer 80 above the master is drawn 80 below it.
    scope.clipScreen.upsideDown = true;
    scope.clipScreen.queued.clear();
    // ProcessStrAnimation is not called again, so Render itself mirrors the anchor about the
    // master's y of 50: -30 becomes 130. The mean of the four corners gives the middle whatever
    // the rotation.
    effect.Render(C3dMatrix{});
    float middle = 0;
    for (const D3DTLVERTEX& v : scope.clipScreen.queued[0].quad.m_quadVertices) middle += v.y / 4;
    EXPECT_NEAR(middle, 50 + 80, 0.01);
}

// Moving x by 3 sets the mark; the plain (0, -80, 0) leaves it at 0 in
// LayerQuadSitsAtTheMastersAnchor.
TEST_F(StrPlayerTest, CustomOffsetMarksTheAnchor)
{
    CQvnEffect& effect = Play(ClipOf({SpanLayer(0, 5)}));
    ASSERT_TRUE(effect.ProcessStrAnimation(3, -80, 0));
    EXPECT_EQ(effect.m_customAnchor, 1);
}

} // namespace
