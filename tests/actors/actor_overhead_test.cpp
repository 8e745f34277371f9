// The windows over an actor (chat and name balloons, progress bar, hit-point
// gauge) and its decorations (maximum-level aura, status glows, orbs,
// missiles, party marker), stepped through a test actor on an 800 x 600
// screen where the balloons rise 101 pixels at scale 1.
#include <algorithm>

#include "actors/actor_gauge_display.h"
#include "effects/classic/qvn_effect.h"
#include "effects/classic/tables/effect_lifetimes.h"
#include "overhead_fixture.h"
#include "session/session.h"
#include "ui/gauges/ui_gauges.h"
#include "ui/manager/window_id.h"

namespace {

// The tests set fields of one actor directly, run either its whole per-frame step or a single
// decoration method, and read the outcome from window positions, recorded messages and the list of
// launched effects. Time comes from a fake clock that stands still until a test moves it, so
// limits can be checked to the millisecond. Windows sit relative to the actor's screen point,
// lifted by the constant below times the actor's scale. Session and gauge settings are globals and
// are put back by the tests or fixtures that change them.
constexpr int kLift = 101;  // 600 x 81 / 480

class BalloonTest : public OverheadTest {
protected:
    BalloonTest()
    {
        m_actor.m_screenX = 400;
        m_actor.m_screenY = 300;
    }
    void Step() { m_actor.OnProcess(); }
};

// Position is worked out again on each step from the actor's current screen point, and age is the
// clock minus m_chatTime. At 5999 the age is 4999 and the balloon stays; at 6000 it is 5000 and
// the balloon goes.
TEST_F(BalloonTest, ChatBalloonFollowsForFiveSecondsThenCloses)
{
    UIWindow* balloon = MakeWindow(window_ids::kNpcTextInputWnd, 40);
    m_actor.m_chatBalloon = balloon;
    m_actor.m_chatTime = 1000;
    m_actor.m_chatWidth = 100;
    m_actor.m_chatLift = 10;

    Step();
    // Half of m_chatWidth is taken off to centre the balloon: 400 - 50 = 350.
    EXPECT_EQ(balloon->m_x, 400 - 50);
    EXPECT_EQ(balloon->m_y, 300 - kLift - 10);

    m_neighbours.now = 1000 + 4999;
    m_actor.m_screenX = 420;
    m_actor.m_screenScale = 0.5f;  // lift 50.5, truncated after the sum
    Step();
    EXPECT_EQ(balloon->m_x, 420 - 50);
    // 300 - 50.5 - 10 = 239.5, which becomes 239. Truncating the lift to 50 first would give 240.
    EXPECT_EQ(balloon->m_y, 239);
    EXPECT_FALSE(IsQueuedForDelete(balloon));

    m_neighbours.now = 1000 + 5000;
    Step();
    // The actor has to drop its pointer in the same step that queues the window for deletion, or
    // the next step would move a window about to be freed.
    EXPECT_EQ(m_actor.m_chatBalloon, nullptr);
    EXPECT_TRUE(IsQueuedForDelete(balloon));
}

TEST_F(BalloonTest, ChatBalloonKeptWithinThreePixelsOfTheScreen)
{
    struct Case {
        int screenX, screenY, x, y;
    };
    // Balloon 100 x 40: x in -3 .. 703, y in -3 .. 563.
    const Case cases[] = {{0, 300, -3, 189}, {900, 300, 703, 189}, {400, 50, 350, -3}, {400, 700, 350, 563},
                          {53, 114, 3, 3}};
    UIWindow* balloon = MakeWindow(window_ids::kNpcTextInputWnd, 40);
    m_actor.m_chatBalloon = balloon;
    // The start time equals the clock, which does not move in this test, so the balloon cannot
    // expire between cases.
    m_actor.m_chatTime = m_neighbours.now;
    m_actor.m_chatWidth = 100;
    m_actor.m_chatLift = 10;
    for (const Case& c : cases) {
        m_actor.m_screenX = c.screenX;
        m_actor.m_screenY = c.screenY;
        Step();
        EXPECT_EQ(balloon->m_x, c.x) << c.screenX << "," << c.screenY;
        EXPECT_EQ(balloon->m_y, c.y) << c.screenX << "," << c.screenY;
    }
}

// The name sits 17 pixels above the lifted point, at 182, and both titles share the place 17
// pixels higher, at 165. Each of the three starts 70 pixels left of the actor.
TEST_F(BalloonTest, NameAndTitleBalloonsAboveTheActor)
{
    UIWindow* name = MakeWindow(window_ids::kWorldMapWnd, 20);
    UIWindow* title = MakeWindow(window_ids::kWorldMapWnd, 20);
    UIWindow* title3 = MakeWindow(window_ids::kWorldMapWnd, 20);
    m_actor.m_nameBalloon = name;
    m_actor.m_nameBalloon2 = title;
    m_actor.m_nameBalloon3 = title3;
    Step();
    EXPECT_EQ(name->m_x, 330);
    EXPECT_EQ(name->m_y, 300 - kLift - 17);
    for (UIWindow* t : {title, title3}) {
        EXPECT_EQ(t->m_x, 330);
        EXPECT_EQ(t->m_y, 300 - kLift - 34);
    }
}

TEST_F(BalloonTest, NothingMovesOrClosesWithoutAGameMode)
{
    UIWindow* balloon = MakeWindow(window_ids::kNpcTextInputWnd, 40);
    m_actor.m_chatBalloon = balloon;
    m_actor.m_chatTime = 0;
    // The mode is taken away for one step only and installed again before the checks, so a failing
    // check cannot leave the fixture without it.
    shell::Install<IActorGameMode>(nullptr);
    Step();
    shell::Install<IActorGameMode>(&m_gameMode);
    EXPECT_EQ(m_actor.m_chatBalloon, balloon);
    EXPECT_EQ(balloon->m_x, 0);
}

// The bar's value is the clock minus the start and its maximum is the end minus the start: 2000 -
// 1000 = 1000 out of 3000 - 1000 = 2000. The end time itself still counts as running, and the bar
// closes one millisecond later.
TEST_F(BalloonTest, ProgressBarShowsElapsedTimeThenCloses)
{
    auto* bar = MakeWindow<UIRechargeGage>(60, 6);
    m_actor.m_progressBar = bar;
    m_actor.m_progressStartTime = 1000;
    m_actor.m_progressEndTime = 3000;
    m_actor.m_state = 8;

    m_neighbours.now = 2000;
    Step();
    EXPECT_EQ(bar->m_x, 370);
    EXPECT_EQ(bar->m_y, 300 - kLift);
    EXPECT_EQ(bar->m_value, 1000);
    EXPECT_EQ(bar->m_maximum, 2000);

    m_neighbours.now = 3000;
    Step();
    EXPECT_EQ(bar->m_value, 2000);
    EXPECT_TRUE(m_actor.sent.empty());

    m_neighbours.now = 3001;
    Step();
    // The step asks for the close by sending message 83. State 8 is also left for state 0, which
    // the next test shows does not happen from state 1.
    EXPECT_EQ(m_actor.SentMessages(), std::vector<int>{83});
    EXPECT_EQ(m_actor.states, (std::vector<std::pair<int, int>>{{0, 1}}));
}

TEST_F(BalloonTest, ProgressBarClosingLeavesOtherStatesAlone)
{
    m_actor.m_progressBar = MakeWindow<UIRechargeGage>(60, 6);
    m_actor.m_progressEndTime = 500;
    m_actor.m_state = 1;
    Step();
    EXPECT_EQ(m_actor.SentMessages(), std::vector<int>{83});
    EXPECT_TRUE(m_actor.states.empty());
}

// The total would be 2000 - 3000 = -1000 and is raised to 1, so the gauge never gets a zero or
// negative maximum. The clock is kept below the end time so that the bar does not close instead.
TEST_F(BalloonTest, ProgressEndingBeforeItsStartHasATotalOfOne)
{
    auto* bar = MakeWindow<UIRechargeGage>(60, 6);
    m_actor.m_progressBar = bar;
    m_actor.m_progressStartTime = 3000;
    m_actor.m_progressEndTime = 2000;
    m_neighbours.now = 1500;
    Step();
    EXPECT_EQ(bar->m_maximum, 1);
    EXPECT_LE(bar->m_value, 1);
}

class GaugeTest : public BalloonTest {
protected:
    GaugeTest()
    {
        m_gauge = MakeWindow<UIMonsterGage>(60, 5);
        m_gauge->SetHp(40, 100);
        m_actor.m_hpGauge = m_gauge;
        g_session.m_isDisplaySwitchOn = 1;
    }
    // The display switch and mode are globals read by the step, so both return to 0 for the tests
    // that follow.
    ~GaugeTest() override
    {
        g_session.m_isDisplaySwitchOn = 0;
        g_actorGaugeDisplayMode = 0;
    }
    UIMonsterGage* m_gauge;
};

TEST_F(GaugeTest, ShownCentredUnderTheActor)
{
    // Hidden beforehand, so the step itself must bring the gauge back.
    m_gauge->SetShow(false);
    m_actor.m_screenScale = 1.5f;
    Step();
    EXPECT_TRUE(m_gauge->IsShow());
    EXPECT_EQ(m_gauge->m_x, 400 - 30);
    EXPECT_EQ(m_gauge->m_y, 300 + 22);  // 15 (12 on 480 lines) x 1.5, truncated
    EXPECT_EQ(m_gauge->m_hp, 40);
}

// Each hiding case departs from the clear case in one setting, so it shows that this setting alone
// is enough. Bit 3 and mode 1 are there to show that neighbouring values do not hide the gauge.
TEST_F(GaugeTest, HiddenBySwitchFlagHidingBitsOrDisplayMode)
{
    struct Case {
        const char* what;
        int displaySwitch, displayFlag;
        uint32_t effectState;
        int displayMode;
        bool shown;
    };
    const Case cases[] = {
        {"all clear", 1, 1, 0, 0, true},          {"switch off", 0, 1, 0, 0, false},
        {"no value", 1, 0, 0, 0, false},          {"bit 1", 1, 1, 1u << 1, 0, false},
        {"bit 2", 1, 1, 1u << 2, 0, false},       {"bit 6", 1, 1, 1u << 6, 0, false},
        {"bit 3 keeps it", 1, 1, 1u << 3, 0, true}, {"mode 2", 1, 1, 0, 2, false},
        {"mode 1", 1, 1, 0, 1, true},
    };
    for (const Case& c : cases) {
        g_session.m_isDisplaySwitchOn = c.displaySwitch;
        m_gauge->SetDisplayFlag(c.displayFlag);
        m_actor.m_effectState = c.effectState;
        g_actorGaugeDisplayMode = c.displayMode;
        // The gauge starts in the opposite of the expected state, so a step that leaves it alone
        // fails in both directions.
        m_gauge->SetShow(!c.shown);
        Step();
        EXPECT_EQ(m_gauge->IsShow(), c.shown) << c.what;
    }
}

// State 3 makes the gauge show 0 in place of the stored 40, while the maximum of 100 is kept.
TEST_F(GaugeTest, DeadActorShowsAnEmptyGauge)
{
    m_actor.m_state = 3;
    Step();
    EXPECT_EQ(m_gauge->m_hp, 0);
    EXPECT_EQ(m_gauge->m_maxHp, 100);
}

class AuraTest : public OverheadTest {};

// The level needed depends on the job: 4054 gets nothing at 160 but message 146 at 175, while 4190
// gets it at 160. Job 6001 has two steps, 125 at 99 and 147 at 150; 6048 has only the second.
TEST_F(AuraTest, MaximumLevelAskedByJob)
{
    struct Case {
        int job, level, message;  // 0: none wanted
    };
    const Case cases[] = {
        {4054, 175, 146}, {4054, 99, 0},   {4054, 160, 0},  {4190, 160, 146}, {4213, 160, 146}, {4190, 99, 0},
        {6001, 150, 147}, {6001, 99, 125}, {6048, 99, 0},   {6048, 150, 147}, {7, 99, 125},     {7, 98, 0},
        {1002, 99, 125},  {0, 150, 0},
    };
    for (const Case& c : cases) {
        m_actor.sent.clear();
        m_actor.m_job = c.job;
        m_actor.m_level = int16_t(c.level);
        // Set again for each case because a job and level without an aura clear it. When a message
        // is sent the wish stays at 1.
        m_actor.m_auraWanted = 1;
        m_actor.ShowMaxLevelAura();
        if (c.message) {
            ASSERT_EQ(m_actor.SentMessages(), std::vector<int>{c.message}) << c.job << " " << c.level;
            EXPECT_EQ(m_actor.m_auraWanted, 1);
        } else {
            EXPECT_TRUE(m_actor.sent.empty()) << c.job << " " << c.level;
            EXPECT_EQ(m_actor.m_auraWanted, 0) << c.job << " " << c.level;
        }
    }
}

// Removal does not look up which aura was shown: with only m_auraShown set, it sends message 109
// for the whole fixed list, repeats included. The order matters to the check, since the first
// seven name the actor itself as sender.
TEST_F(AuraTest, RemovalSendsEighteenMessagesSevenWithSender)
{
    m_actor.m_auraShown = 99;
    m_actor.RemoveMaxLevelAura();
    EXPECT_EQ(m_actor.m_auraShown, 0);
    const std::vector<intptr_t> effects = {200, 976, 977, 978, 979, 1022, 1023, 757, 880,
                                           881, 200, 397, 398, 362, 362, 201, 202, 202};
    ASSERT_EQ(m_actor.sent.size(), effects.size());
    for (size_t i = 0; i < effects.size(); ++i) {
        EXPECT_EQ(m_actor.sent[i].message, 109);
        EXPECT_EQ(m_actor.sent[i].par1, effects[i]) << i;
        EXPECT_EQ(m_actor.sent[i].fromSelf, i < 7) << i;
    }
}

class GlowTest : public OverheadTest {
protected:
    int Launched(int effectId) const
    {
        return int(std::count_if(m_actor.m_effects.begin(), m_actor.m_effects.end(),
                                 [&](CLaunchedEffect* e) { return e->GetType() == effectId; }));
    }
};

// The counter rests at 36000 while no status bit is set, already past the lifetime of glow 22, so
// the first glow needs no wait. Launching restarts it, and the next glow comes exactly one
// lifetime of steps later.
TEST_F(GlowTest, FirstGlowAtOnceThenEveryLifetime)
{
    for (int i = 0; i < 3; ++i) m_actor.ProcessStatusGlows();
    EXPECT_EQ(m_actor.m_glowCounter, 36000);

    m_actor.m_effectState = 1u << 0;
    // 112 / 16 = 7, and 7 mod 10 plus 1 gives the level 8 checked below.
    m_neighbours.now = 16 * 7;  // value (7 mod 10) + 1
    m_actor.ProcessStatusGlows();
    ASSERT_EQ(Launched(22), 1);
    EXPECT_EQ(static_cast<CQvnEffect*>(m_actor.m_effects.front())->m_level, 8);

    const int lifetime = EffectLifetime(22);
    // Runs one step fewer than the lifetime, so the single call after the check is the one that
    // reaches it.
    for (int i = 1; i < lifetime; ++i) m_actor.ProcessStatusGlows();
    EXPECT_EQ(Launched(22), 1);
    m_actor.ProcessStatusGlows();
    EXPECT_EQ(Launched(22), 2);
    EXPECT_EQ(Launched(33), 0);
}

TEST_F(GlowTest, TwoGlowsShareOneCounter)
{
    // The first glow launches at once and restarts the counter; the second
    // launches when that counter reaches its own (shorter) lifetime.
    m_actor.m_effectState = (1u << 0) | (1u << 13);
    const int second = EffectLifetime(33);
    // The order of launches below holds only if glow 33 has the shorter lifetime, so the test
    // stops here if the table changes that.
    ASSERT_LT(second, EffectLifetime(22));
    m_actor.ProcessStatusGlows();
    EXPECT_EQ(Launched(22), 1);
    for (int i = 1; i < second; ++i) m_actor.ProcessStatusGlows();
    EXPECT_EQ(Launched(33), 0);
    m_actor.ProcessStatusGlows();
    EXPECT_EQ(Launched(33), 1);
    EXPECT_EQ(Launched(22), 1);

    m_actor.m_effectState = 1u << 13;
    // With bit 13 alone and the counter put back to 36000, glow 33 launches at once. Its earlier
    // wait came from the shared counter that glow 22 had restarted.
    m_actor.m_glowCounter = 36000;
    m_actor.ProcessStatusGlows();
    EXPECT_EQ(Launched(33), 2);
}

// With no step due the call leaves the drawn flag and the effect flags alone; with steps due it
// clears both.
TEST_F(GlowTest, DrawnFlagClearedOnlyWhenAStepIsDue)
{
    m_actor.m_fxFlags = 0x30;
    m_gameMode.stepsDue = 0;
    m_actor.ProcessStatusGlows();
    EXPECT_EQ(m_actor.m_drawn, 1);
    EXPECT_EQ(m_actor.m_fxFlags, 0x30u);
    m_gameMode.stepsDue = 2;
    m_actor.ProcessStatusGlows();
    EXPECT_EQ(m_actor.m_drawn, 0);
    EXPECT_EQ(m_actor.m_fxFlags, 0u);
}

// The launched effect is 735 plus the low two bits of the kind: 6 gives 737, 4 gives 735 and 1
// gives 736. The slot keeps the full kind, which is how setting the same kind again is recognised
// and adds no second orb.
TEST_F(GlowTest, MarkerOrbSlots)
{
    m_actor.SetOrbSlot(2, 1, 6);  // kind & 3 = 2
    ASSERT_EQ(Launched(737), 1);
    EXPECT_FLOAT_EQ(static_cast<CQvnEffect*>(m_actor.m_effects.front())->m_targetPos.x, 1.0f);
    EXPECT_EQ(m_actor.m_orbSlots[2], 6);
    m_actor.SetOrbSlot(2, 1, 6);
    // Kind 0 leaves the slot empty even though the call asks for an orb.
    m_actor.SetOrbSlot(3, 1, 0);
    EXPECT_EQ(Launched(737), 1);
    EXPECT_EQ(m_actor.m_orbSlots[3], 0);

    m_actor.SetOrbSlot(2, 0, 0);
    EXPECT_EQ(Launched(737), 0);
    EXPECT_EQ(m_actor.m_orbSlots[2], 0);
    m_actor.SetOrbSlot(1, 0, 0);  // no orb left: nothing to remove
    // One message 109 in total: it came from emptying slot 2, and the already empty slot 1 sent
    // none.
    EXPECT_EQ(m_actor.SentMessages(), std::vector<int>{109});

    m_actor.SetOrbSlot(0, 1, 4);
    m_actor.SetOrbSlot(4, 1, 1);
    // Slots run from 0 to 4, so index 5 has to be turned away before the array is touched.
    m_actor.SetOrbSlot(5, 1, 1);  // no such slot
    EXPECT_EQ(Launched(735) + Launched(736), 2);
    m_actor.ClearOrbSlots(972);
    EXPECT_EQ(Launched(736), 0);
    EXPECT_EQ(Launched(735), 1);
    // Orb 735 stays launched although the slots end up at zero, so an empty slot does not prove
    // that no orb is in the effect list.
    m_actor.ClearOrbSlots(5);
    EXPECT_EQ(Launched(735), 1);
    for (int slot : m_actor.m_orbSlots) EXPECT_EQ(slot, 0);
}

// The count is handed to the effect in m_targetPos.x, here 4. A new kind first takes the old orb
// off with four messages 109; kind 6 is then stored with its count but launches no effect.
TEST_F(GlowTest, ElementOrbs)
{
    m_actor.SetElementOrb(1, 4);
    ASSERT_EQ(Launched(737), 1);
    EXPECT_FLOAT_EQ(static_cast<CQvnEffect*>(m_actor.m_effects.front())->m_targetPos.x, 4.0f);

    m_actor.sent.clear();
    m_actor.SetElementOrb(6, 3);
    EXPECT_EQ(m_actor.SentMessages(), (std::vector<int>{109, 109, 109, 109}));
    EXPECT_EQ(m_actor.m_orbKind, 6);
    EXPECT_EQ(m_actor.m_orbCount, 3);
    EXPECT_TRUE(m_actor.m_effects.empty());

    // A count of 0 and a set effect state bit 2 each make the call do nothing, so kind 6 from
    // before is still stored.
    m_actor.SetElementOrb(2, 0);
    m_actor.m_effectState = 1u << 2;
    m_actor.SetElementOrb(3, 2);
    EXPECT_EQ(m_actor.m_orbKind, 6);
    EXPECT_TRUE(m_actor.m_effects.empty());
}

// Jobs fall into three groups: those that shoot an arrow, those that shoot another missile and
// those that shoot nothing. Speed and start point are compared for arrows only.
TEST_F(OverheadTest, MissilesByJob)
{
    struct Case {
        int job;
        int missiles;
        bool arrow;
    };
    const Case cases[] = {{1285, 1, true}, {6020, 1, true}, {1666, 1, true}, {1020, 1, false},
                          {1959, 1, false}, {1000, 0, false}, {6027, 0, false}};
    // Two different values, one of them negative, so that swapped or missing coordinates would
    // show in the arrow's start.
    m_actor.m_position[0] = 5;
    m_actor.m_position[2] = -7;
    for (const Case& c : cases) {
        m_gameMode.missiles.clear();
        m_actor.m_job = c.job;
        m_actor.ShootMissile(77, 28.0f);
        ASSERT_EQ(int(m_gameMode.missiles.size()), c.missiles) << c.job;
        if (!c.missiles) continue;
        const auto& m = m_gameMode.missiles[0];
        EXPECT_EQ(m.arrow, c.arrow) << c.job;
        EXPECT_EQ(m.targetId, 77);
        EXPECT_EQ(m.job, c.job);
        if (c.arrow) {
            EXPECT_FLOAT_EQ(m.speed, 28.0f);
            EXPECT_FLOAT_EQ(m.start[0], 5);
            EXPECT_FLOAT_EQ(m.start[2], -7);
        }
    }
}

// The marker needs both the map flag and an id from the party list: 31 fails without the flag, and
// 32 fails with it. Asking twice for 31 leaves one marker, so repeated calls do not stack effects.
TEST_F(OverheadTest, PartyMarkerOnFlaggedMapsForMembers)
{
    MEMBER_INFO member;
    member.m_aid = 31;
    g_session.m_partyList.push_back(member);
    auto markers = [&] { return std::count_if(m_actor.m_effects.begin(), m_actor.m_effects.end(),
                                              [](CLaunchedEffect* e) { return e->GetType() == 160; }); };
    m_actor.ShowPartyMarker(31);
    EXPECT_EQ(markers(), 0);
    m_gameMode.mapKindFlags[3] = true;
    m_actor.ShowPartyMarker(32);
    EXPECT_EQ(markers(), 0);
    m_actor.ShowPartyMarker(31);
    m_actor.ShowPartyMarker(31);
    EXPECT_EQ(markers(), 1);
    // The checks above do not end the test when they fail, so this line is still reached and the
    // global list does not keep member 31.
    g_session.m_partyList.clear();
}

} // namespace
