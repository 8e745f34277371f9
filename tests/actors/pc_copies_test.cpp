// Copies of a player character: what a copy takes from its source, how
// each kind fades under its messages and when it leaves, and the effect a
// look-alike ends with.
#include "game_actor_fixture.h"
#include "actors/launched_effect.h"
#include "actors/pc_copies.h"
#include "pc_fixture.h"

namespace {

// Each test makes copies of one source character and steps them by hand. The member order matters:
// m_pc is built from m_res, and the source comes after all the neighbours.
class PcCopiesTest : public ::testing::Test {
protected:
    // The frame on which the copy asks to leave (at most `limit`).
    static int FramesUntilRemoved(CGameObject& copy, int limit = 400)
    {
        // Frames count from 1 and include the one on which OnProcess returns false, so a copy that
        // leaves at once gives 1. A copy that outlasts the limit gives -1, which matches no
        // expected frame.
        for (int frame = 1; frame <= limit; ++frame)
            if (!copy.OnProcess()) return frame;
        return -1;
    }
    int LaunchedOfType(int id) const
    {
        int count = 0;
        // The world list holds objects of several types; the cast skips those that are not
        // launched effects.
        for (CGameObject* object : m_res.world)
            if (auto* effect = dynamic_cast<CLaunchedEffect*>(object); effect && effect->GetType() == id) ++count;
        return count;
    }
    FakeActorNeighbours m_res;
    FakeGameActorNeighbours m_session;
    FakePcNeighbours m_pc{m_res};
    CPc m_source;
};

TEST_F(PcCopiesTest, ACopyTakesItsSourcesLookPlaceAndFlags)
{
    m_source.SetLook(1, 1, 5, 0, 11, 0, 0, 0, 0, 0);
    m_source.UpdateImfName();
    m_source.m_id = 2000077;
    m_source.m_position[0] = 12;
    m_source.m_position[2] = -7;
    m_source.m_action = 9;
    m_source.m_motion = 3;
    m_source.m_effectState = 1u << 4;
    m_source.m_guildId = 31;
    // Shadow and picking are switched on in the source so that the zeros expected below show the
    // copy clearing them, not inheriting them.
    m_source.m_shadowVisible = 1;
    m_source.m_pickable = 1;
    CHalluPC copy(m_source);
    EXPECT_EQ(copy.GetActLayerNames(), m_source.GetActLayerNames());
    EXPECT_EQ(copy.GetSprLayerNames(), m_source.GetSprLayerNames());
    EXPECT_EQ(copy.m_imfName, m_source.m_imfName);
    EXPECT_EQ(copy.m_sex, 1);
    EXPECT_EQ(copy.m_id, 2000077u);
    EXPECT_EQ(copy.m_position[0], 12);
    EXPECT_EQ(copy.m_position[2], -7);
    EXPECT_EQ(copy.m_action, 9);
    EXPECT_EQ(copy.m_motion, 3);
    EXPECT_EQ(copy.m_effectState, 1u << 4);
    EXPECT_EQ(copy.m_guildId, 31);
    EXPECT_EQ(copy.m_visible, 1);
    EXPECT_EQ(copy.m_shadowVisible, 0);
    EXPECT_EQ(copy.m_pickable, 0);  // a press goes past it
    EXPECT_EQ(copy.m_alphaStep, CPcCopy::kDefaultAlphaStep);
}

TEST_F(PcCopiesTest, EachKindFadesAndLeaves)
{
    enum Kind { kBlur, kHallu, kHallu2 };
    struct Case {
        const char* what;
        Kind kind;
        int alpha;
        int message;  // -1: none
        intptr_t p1, p2;
        int removedOnFrame;
    };
    // A copy leaves on the first frame that finds less alpha than one step. From 255 by 16,
    // fifteen steps leave 15, so an after-image goes on frame 16. A look-alike takes its first
    // step on frame 108 and then one every fourth frame: from 180, the eleventh step falls on
    // frame 148 and leaves 4, so it goes on frame 149. One that starts at 15 does not wait for the
    // fade to begin.
    const Case cases[] = {
        {"after-image", kBlur, 255, -1, 0, 0, 16},
        {"after-image already faint", kBlur, 15, -1, 0, 0, 1},
        {"look-alike", kHallu, 255, -1, 0, 0, 165},
        {"look-alike of alpha 180", kHallu, 180, -1, 0, 0, 149},
        {"look-alike already faint", kHallu, 15, -1, 0, 0, 1},
        {"fading copy", kHallu2, 255, -1, 0, 0, 16},
        {"fading copy already faint", kHallu2, 15, -1, 0, 0, 1},
        // Alpha 128, then 4 a frame: 32 steps.
        {"masked to 128, fading by 4", kBlur, 255, CPcCopy::kMsgMaskAlpha, 128, 4, 33},
        // Alpha 100 masked by 128 is 0.
        {"masked to nothing", kBlur, 100, CPcCopy::kMsgMaskAlpha, 128, 4, 1},
        // Alpha 180, then 8 a frame: 22 steps.
        {"tinted", kBlur, 255, CPcCopy::kMsgTint, 10, 20, 23},
        {"tinted fading copy", kHallu2, 255, CPcCopy::kMsgTint, 10, 20, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CPcCopy> copy;
        if (c.kind == kBlur) copy = std::make_unique<CBlurPC>(m_source);
        if (c.kind == kHallu) copy = std::make_unique<CHalluPC>(m_source);
        if (c.kind == kHallu2) copy = std::make_unique<CHalluPC2>(m_source);
        copy->SetColor(c.alpha, 255, 255, 255);
        // Sent after SetColor because the mask works on the alpha already set: 255 masked by 128
        // gives 128. The last argument, 30, is the same for each case and is the tint's blue.
        if (c.message >= 0) copy->SendMsg(nullptr, c.message, c.p1, c.p2, 30);
        EXPECT_EQ(FramesUntilRemoved(*copy), c.removedOnFrame);
    }
}

TEST_F(PcCopiesTest, MessagesColourTheCopies)
{
    struct Case {
        const char* what;
        bool second;
        int message;
        uint32_t colour, step;
    };
    // Colours are alpha, red, green, blue from the top byte down, and the step sits in the alpha
    // byte. A tint of 10, 20, 30 gives 0A141E under alpha 180 (B4) with a step of 8. The mask
    // takes its first argument as the alpha bits, FF and 0A giving 0A, and its second, 20, as the
    // step, hence 14 in the top byte.
    const Case cases[] = {
        {"tint", false, CPcCopy::kMsgTint, 0xB40A141Eu, 0x08000000u},
        {"the fading copy is always red", true, CPcCopy::kMsgTint, 0xB4FF3737u, 0x08000000u},
        {"alpha mask keeps the colours", false, CPcCopy::kMsgMaskAlpha, 0x0A405060u, 0x14000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CPcCopy> copy;
        if (c.second) copy = std::make_unique<CHalluPC2>(m_source);
        else copy = std::make_unique<CBlurPC>(m_source);
        // Uneven colour bytes, none equal to a message argument, so that a kept colour cannot be
        // mistaken for a written one.
        copy->m_color = 0xFF405060u;
        copy->SendMsg(nullptr, c.message, 10, 20, 30);
        EXPECT_EQ(copy->m_color, c.colour);
        EXPECT_EQ(copy->m_alphaStep, c.step);
    }
    CBlurPC copy(m_source);
    copy.SendMsg(nullptr, CPcCopy::kMsgValue, 7);
    EXPECT_EQ(copy.m_value2, 7.0f);
    copy.SendMsg(nullptr, CPcCopy::kMsgFreezeMotion);
    EXPECT_EQ(copy.m_freezeMotion, 1);
}

TEST_F(PcCopiesTest, ALookAlikeEndsWithItsEffectOnce)
{
    CHalluPC copy(m_source);
    for (int frame = 1; frame <= 164; ++frame) {
        ASSERT_TRUE(copy.OnProcess()) << frame;
        // The effect starts on frame 110, two frames after the fade does. The count staying at 1
        // through frame 164 shows that later frames launch no second one.
        EXPECT_EQ(LaunchedOfType(CHalluPC::kEndEffect), frame >= 110 ? 1 : 0) << frame;
        // The first fade step comes on frame 108.
        if (frame == 107) EXPECT_EQ(copy.GetAlpha(), 255);
        // Steps of 16 come four frames apart, so 239 holds from frame 108 to 111 and 223 begins on
        // 112.
        if (frame == 108) EXPECT_EQ(copy.GetAlpha(), 239);
        if (frame == 111) EXPECT_EQ(copy.GetAlpha(), 239);
        if (frame == 112) EXPECT_EQ(copy.GetAlpha(), 223);
    }
    // The fifteenth step, on frame 164 (108 + 14 * 4), left alpha 15, too little for another step.
    EXPECT_FALSE(copy.OnProcess());
}

} // namespace
