/*
 * Checks the screen overlays without a GPU: the fixture records what is drawn, and the assertions
 * read vertices, counters and rows of plain memory. A fake source object supplies clock, service
 * type, map and resources to DrawOverlays, and the resulting quads are read back from the
 * renderer's late blended list. Progress between frames lives in globals, so the fixture resets
 * them before each of its tests. The two row distortion tests run without that fixture and set the
 * globals they depend on themselves.
 */
#include "render/overlays.h"

#include "files/file_error.h"
#include "files/formats/act_res.h"
#include "files/formats/spr_res.h"
#include "shell/math/math3d.h"
#include "render/recording_fixture.h"
#include "render/texture.h"
#include "sprites/act_writer.h"
#include "sprites/spr_writer.h"

#include <gtest/gtest.h>

namespace {

class NoSpriteImages final : public IActSpriteImages {
public:
    bool FindImage(const std::string&, int32_t, int32_t, ActImageSize*) override { return false; }
};

// Digits 0..9: action d shows a 2 x 2 image.
struct RankFont {
    RankFont() : act(images) {
        sprites::SprFile f;
        // Index 1 in all four pixels keeps the image free of index 0, the transparent one.
        f.paletteImages.push_back({2, 2, {1, 1, 1, 1}});
        const auto sprBytes = sprites::WriteSpr(f);
        EXPECT_TRUE(spr.LoadFromMemory(sprBytes.data(), sprBytes.size(), "r.spr"));
        sprites::ActData a;
        // Actions are appended in order, so the action index equals the digit, and all ten can
        // share one image because the tests look at positions only.
        for (int d = 0; d < 10; ++d) {
            sprites::ActMotionData motion;
            sprites::ActLayerData layer;
            layer.imageWidth = 2;
            layer.imageHeight = 2;
            motion.layers = {layer};
            a.actions.push_back({motion});
        }
        const auto actBytes = sprites::WriteAct(a);
        EXPECT_TRUE(act.ReadFrom(actBytes.data(), actBytes.size(), "sprite\\r.act"));
    }
    // Stays declared before act: members are constructed in declaration order, and act receives it
    // in its constructor.
    NoSpriteImages images;
    CSprRes spr;
    CActRes act;
};

class FakeSources final : public IOverlaySources {
public:
    int ServiceType() override { return serviceType; }
    bool IsBattlegroundMap() override { return battleground; }
    void LocalMinuteSecond(int& m, int& s) override {
        m = minute;
        s = second;
    }
    CTexture* GetTexture(const char* name) override {
        // The name is recorded and null returned, so overlay quads are queued without a texture.
        textures.push_back(name);
        return nullptr;
    }
    CActRes* GetAction(const char*) override { return act; }
    CSprRes* GetSprite(const char*) override { return spr; }
    int Random() override { return random; }

    int serviceType = 0, minute = 0, second = 0, random = 3;
    bool battleground = false;
    CActRes* act = nullptr;
    CSprRes* spr = nullptr;
    std::vector<std::string> textures;
};

class OverlaysTest : public RecordingTest {
protected:
    void SetUp() override {
        RecordingTest::SetUp();
        g_gameGradeState = 0;
        g_gameGradeAlpha = 0;
        g_battleScoreA = g_battleScoreB = -1;
        g_distortionCycles = 0;
        g_distortionMode = 0;
        g_distortionStep = 2;
        g_effectsOption = 1;
    }
    // Returns the vertex arrays in list order. The pointers belong to the queued primitives, so
    // fetch them again after the list is cleared.
    std::vector<D3DTLVERTEX*> Quads() {
        std::vector<D3DTLVERTEX*> out;
        for (auto& [key, prim] : r->m_lateBlendList) out.push_back(prim->m_vertices);
        return out;
    }
    FakeSources sources;
};

TEST_F(OverlaysTest, GameGradeFadesInOnTheHourAndOutFromSecondTen) {
    sources.second = 5;  // the first frame of the hour came late: nothing
    DrawOverlays(*r, sources);
    EXPECT_TRUE(Quads().empty());
    sources.second = 0;
    DrawOverlays(*r, sources);
    ASSERT_EQ(Quads().size(), 1u);
    EXPECT_EQ(Quads()[0][0].diffuse, 0x01FFFFFFu);
    EXPECT_FLOAT_EQ(Quads()[0][0].x, 256 - 343);
    EXPECT_FLOAT_EQ(Quads()[0][3].y, 160);
    // More calls than the fade needs, so the alpha has to stop at 220 and stay there.
    for (int i = 0; i < 300; ++i) DrawGameGrade(*r, sources);
    EXPECT_EQ(g_gameGradeAlpha, 220);
    sources.second = 10;
    DrawGameGrade(*r, sources);
    EXPECT_EQ(g_gameGradeState, 2);
    EXPECT_EQ(g_gameGradeAlpha, 219);
    // Leaving minute 0 must not interrupt a fade-out that has begun: 219 steps of one bring alpha
    // 219 to 0.
    sources.minute = 1;
    for (int i = 0; i < 219; ++i) DrawGameGrade(*r, sources);
    EXPECT_EQ(g_gameGradeState, 0);  // drawn once more at alpha 0
    // The calls above piled their quads up in the list, so it must be emptied before an empty
    // result means anything.
    r->ClearRenderList();
    DrawGameGrade(*r, sources);
    EXPECT_TRUE(Quads().empty());
    // The clock is back at 0:00, which started the fade above, so only the service type can keep
    // the list empty.
    sources.serviceType = 1;
    sources.minute = 0;
    sources.second = 0;
    DrawOverlays(*r, sources);
    EXPECT_TRUE(Quads().empty());
}

TEST_F(OverlaysTest, ScoresLineUpWhenOneTeamHasTwoDigits) {
    RankFont font;
    sources.act = &font.act;
    sources.spr = &font.spr;
    sources.serviceType = 1;
    sources.battleground = true;
    g_battleScoreA = 7;
    g_battleScoreB = 12;
    DrawOverlays(*r, sources);
    const auto quads = Quads();
    ASSERT_EQ(quads.size(), 5u);  // two emblems, 7, 2, 1
    EXPECT_EQ(quads[0][0].diffuse, 0xCDFFFFFFu);
    EXPECT_FLOAT_EQ(quads[1][0].y, 84);
    // The image's own offset comes from the loaded action, which leaves only the digit positions
    // to check: the tens column is 207 - 175 = 32 pixels left of the units.
    const float ox = font.act.GetMotion(0, 0).layers[0].x + 0.5f;
    EXPECT_FLOAT_EQ(quads[2][0].x, 256 - 175 + ox);  // A: 7
    EXPECT_FLOAT_EQ(quads[3][0].x, 256 - 175 + ox);  // B: units 2
    EXPECT_FLOAT_EQ(quads[4][0].x, 256 - 207 + ox);  // B: tens 1
    EXPECT_FLOAT_EQ(quads[3][0].y - quads[2][0].y, 58);

    r->ClearRenderList();
    // Team A still has 7, yet one score of -1 hides both scores and the emblems.
    g_battleScoreB = -1;
    DrawOverlays(*r, sources);
    EXPECT_TRUE(Quads().empty());
}

TEST_F(OverlaysTest, DistortionRunsEightFramesPerCycle) {
    g_distortionCycles = 1;
    // The step grows by 2 a frame, from 2 to 2 + 7 * 2 = 16; the eighth frame uses up the cycle
    // and puts the step back to 2.
    for (int frame = 0; frame < 7; ++frame) DrawOverlays(*r, sources);
    EXPECT_EQ(g_distortionCycles, 1);
    EXPECT_EQ(g_distortionStep, 16);
    DrawOverlays(*r, sources);
    EXPECT_EQ(g_distortionCycles, 0);
    EXPECT_EQ(g_distortionStep, 2);
}

TEST_F(OverlaysTest, UpsideDownModeAndEffectsOffLeaveThePixels) {
    g_distortionCycles = 3;
    g_distortionMode = 2;
    DrawOverlays(*r, sources);
    // An unchanged step shows that the row distortion did not run.
    EXPECT_EQ(g_distortionStep, 2);
    g_distortionMode = 0;
    g_effectsOption = 0;
    DrawOverlays(*r, sources);
    EXPECT_EQ(g_distortionStep, 2);
    EXPECT_EQ(g_distortionCycles, 3);
}

TEST(Distortion, RowsRepeatInBandsOfTheStep) {
    // 1 pixel wide, 6 rows: values 0..5; step 4 repeats row 4 into row 5
    // (the bottom row saves itself), then rows 3, 2, 1 take row 4.
    std::vector<uint32_t> rows = {0, 1, 2, 3, 4, 5};
    FakeSources sources;
    g_distortionMode = 0;
    g_distortionStep = 4;
    g_distortionCycles = 1;
    // Six rows with a pitch of 4 bytes, one pixel each; the call counts as one frame and moves the
    // step from 4 to 6.
    DistortRows(reinterpret_cast<uint8_t*>(rows.data()), 6, 4, sources);
    EXPECT_EQ(rows, (std::vector<uint32_t>{0, 4, 4, 4, 4, 5}));
    EXPECT_EQ(g_distortionStep, 6);
}

// On a screen narrower than the shift (16 bytes per random step) the
// shifted copy stays inside the row.
TEST(Distortion, ShiftedCopyIsClampedOnNarrowRows) {
    std::vector<uint32_t> pixels(2 * 3);  // 2 pixels wide, 8 bytes a row
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint32_t(i);
    FakeSources sources;
    sources.random = 7;  // a shift of 112 bytes
    g_distortionMode = 1;
    g_distortionStep = 2;
    DistortRows(reinterpret_cast<uint8_t*>(pixels.data()), 3, 8, sources);
    EXPECT_EQ(pixels, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));  // rows keep their own bytes
    sources.random = 0;  // no shift: the saved row is copied whole
    DistortRows(reinterpret_cast<uint8_t*>(pixels.data()), 3, 8, sources);
    // Row 2 holds 4 and 5, so the first pixel of row 1 turns from 2 into 4.
    EXPECT_EQ(pixels[2], 4u);
}

} // namespace
