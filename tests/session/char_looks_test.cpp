// The character windows' session helpers: plain-ASCII names, map display
// names, headgear motions in step with the head, and the job-look check
// without a resource manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/formats/act_res.h"
#include "platform/core/clock.h"
#include "session/session.h"
#include "sprites/act_writer.h"
#include "text/msg_str.h"

namespace {

// Reports each image as not found, so an action file can be loaded for its motions and intervals
// alone, with no sprite behind it.
class NoImages final : public IActSpriteImages {
public:
    bool FindImage(const std::string&, int32_t, int32_t, ActImageSize*) override { return false; }
};

// An action file whose action 0 has `motions` motions shown `interval` ticks each.
void LoadAct(CActRes& act, int motions, float interval) {
    // ASSERT_TRUE leaves the function with a plain return, which is why this one returns void and
    // fills an act passed in by reference. The motions are default ones, as only their number and
    // the interval matter to the tests.
    sprites::ActData data;
    data.actions.assign(1, std::vector<sprites::ActMotionData>(size_t(motions)));
    data.intervals = {interval};
    const std::vector<uint8_t> bytes = sprites::WriteAct(data);
    ASSERT_TRUE(act.ReadFrom(bytes.data(), bytes.size(), "sprite\\look.act"));
}

} // namespace

TEST(CharLooksTest, AsciiTextHasNoHighBit) {
    EXPECT_TRUE(CSession::IsAsciiText(""));
    EXPECT_TRUE(CSession::IsAsciiText("Tamsin ~ 7"));
    // Tests both sides of the limit: 0x7F and the control byte 0x01 pass, 0x80 fails.
    EXPECT_TRUE(CSession::IsAsciiText(std::string("\x7f\x01", 2)));
    EXPECT_FALSE(CSession::IsAsciiText("Tam\xb0\xa1"));
    EXPECT_FALSE(CSession::IsAsciiText("\x80"));
}

TEST(CharLooksTest, MapDisplayNameByNormalisedKeyElseMessage187) {
    CSession session;
    TEXT_TABLE_ROW a, b;
    a.m_key = "orvel01.rsw";
    a.m_words[0] = "Orvel Fields";
    b.m_key = "tarnwick_fld01.rsw";
    b.m_words[0] = "Tarnwick Meadow";
    session.m_mapNameTable = {a, b};
    EXPECT_EQ(session.GetMapDisplayName("tarnwick_fld01.rsw"), "Tarnwick Meadow");
    EXPECT_EQ(session.GetMapDisplayName("orvel01.rsw"), "Orvel Fields");
    // "xx007@orvel01" style instance names: three bytes before the last
    // four in front of the last "@" go.
    b.m_key = "1@tarn.rsw";
    session.m_mapNameTable = {b};
    EXPECT_EQ(session.GetMapDisplayName("0011@tarn.rsw"), "Tarnwick Meadow");
    EXPECT_EQ(session.GetMapDisplayName("orvel02.rsw"), MsgStr(187));
    EXPECT_EQ(session.GetMapDisplayName("11@tarn.rsw"), MsgStr(187));  // "@" before byte 4: kept as it is
}

TEST(CharLooksTest, OverlayMotionFollowsTheBaseMotionAndTheTime) {
    platform::ManualClock clock{10000};
    CSession session;
    session.SetClock(&clock);
    NoImages images;
    CActRes head{images}, twelve{images}, ten{images}, four{images}, slow{images};
    LoadAct(head, 4, 4.0f);
    LoadAct(twelve, 12, 0.0f);  // delay 0 counts as 4
    LoadAct(ten, 10, 4.0f);
    LoadAct(four, 4, 4.0f);
    LoadAct(slow, 12, 8.0f);
    struct Case {
        const char* name;
        const CActRes* overlay;
        uint32_t elapsed;
        int baseMotion;
        int motion;  // -1: none
    };
    // The twelve overlay motions are split evenly over the head's four, a run of three for each
    // base motion. The time picks the place in the run, and the cases work out at 24 ms a tick, so
    // a delay of 4 lasts 96 ms. Base motion 1 after 96 ms gives 1 * 3 + 1 = 4; base motion 2 after
    // 288 ms is three steps, which wraps to 0 and gives 6. With 8 ticks a step takes 192 ms. Ten
    // motions can't be split over four, so there is none.
    const Case cases[] = {
        {"96 ms in, base motion 1", &twelve, 96, 1, 4},
        {"at the start", &twelve, 0, 0, 0},
        {"wraps within the run", &twelve, 96 * 3, 2, 6},
        {"a delay of 8 ticks", &slow, 96 * 2, 0, 1},
        {"not a whole multiple", &ten, 96, 0, -1},
        {"no more motions than the base", &four, 96, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int motion = -1;
        const CActMotion* got = session.GetOverlayMotion(&head, c.overlay, 0, c.baseMotion, 10000 - c.elapsed, &motion);
        EXPECT_EQ(got != nullptr, c.motion >= 0);
        if (c.motion >= 0) {
            EXPECT_EQ(motion, c.motion);
            // Compares addresses: the result has to be the overlay's own motion, not a copy or one
            // of the head's.
            EXPECT_EQ(got, &c.overlay->GetMotion(0, c.motion));
        }
    }
    EXPECT_EQ(session.GetOverlayMotion(nullptr, &twelve, 0, 0, 0, nullptr), nullptr);
}
