// The player's own numbers from the zone server: 0x00B0 parameters with
// their weight warnings, level-ups and pet lines, and the statistics,
// take-off, ammunition, rental, shown-equipment and shortcut packets.
#include <algorithm>

#include "../actors/world_player_fakes.h"
#include "../replay/memory_replay.h"
#include "../session/recording_session_windows.h"
#include "actors/player.h"
#include "fake_move_services.h"
#include "game/packets/player_param_packets.h"
#include "game/packets/player_status_packets.h"
#include "packet_group_fixture.h"
#include "packets/character_packets.h"
#include "shell/neighbour_slot.h"

using namespace gametest;

namespace {

constexpr int32_t kOwn = 2000001;
constexpr uint32_t kRed = 0x0000FF, kYellow = 0xFFFF00, kCyan = 0x00FFFF;
constexpr int kHurtEvent = 2, kLevelUpEvent = 6;  // the pet's events

// The parameter group and the status group beside it (statistics, take-off,
// ammunition, rentals, shortcut slots) over the packet fakes, the mode's
// lines reaching the chat; the user's character stands in the world.
class ParamPacketTest : public ChatPacketGroupTest<game::PlayerParamPackets> {
protected:
    // The base has already registered the parameter group on the pump; adding the status group
    // lets one test send packets of both. The session values zeroed below are those whose previous
    // value decides what a packet does, such as a weight warning or a redraw on a new speed.
    ParamPacketTest() {
        game::PlayerStatusPackets(context).Register(pump);
        g_session.m_aid = kOwn;
        mode.world->CreatePlayer();
        g_session.m_weight = g_session.m_maxWeight = 0;
        g_session.m_hp = g_session.m_maxHp = 0;
        g_session.m_sv0 = 0;
        g_session.m_money = 0;
        // Pet events stay out of the records unless a test puts the pet out itself.
        moves.petOut = false;
        MemoryReplay::Instance().Clear();
    }
    ~ParamPacketTest() override {
        // It has to happen in this body: the fixture's own members, playerFakes among them, are
        // destroyed before the base destructor runs, and its reset would come too late.
        mode.world.reset();  // the user's character goes while its neighbours stand
        // The recorder is one shared instance, so the playback state one test sets would otherwise
        // reach the next.
        MemoryReplay::Instance().SetState(1);
        MemoryReplay::Instance().Clear();
    }
    // Hides the inherited Receive to clear four more records before passing the packet on. The
    // waves in moves are not cleared, so sounds add up over a test.
    void Receive(const packets::Bytes& packet) {
        windows.windowMsgs.clear();
        mode.posted.clear();
        mode.petEvents.clear();
        sessionWindows.calls.clear();
        ChatPacketGroupTest::Receive(packet);
    }
    // The chat lines (UI message 1) as (text, colour, display type).
    std::vector<ChatUi> Lines() const {
        // Leaves out UI message 3, which merely shows the chat; tests that care about it look at
        // chat.ui directly.
        std::vector<ChatUi> lines;
        for (const ChatUi& ui : chat.ui)
            if (ui.message == 1) lines.push_back(ui);
        return lines;
    }
    PlayerFakes playerFakes;  // the user's character
    FakeMoveServices moves;
    RecordingSessionWindows sessionWindows;
    shell::ScopedInstall<ISessionWindows> sessionWindowsInstalled{&sessionWindows};
    shell::ScopedInstall<IReplayRecorder> replayInstalled{&MemoryReplay::Instance()};
};

TEST_F(ParamPacketTest, EachParameterTypeStoresItsField) {
    struct Case {
        int type;
        int32_t value;
        // Points into the global session and is read after the packet was handled.
        const int32_t* field;
        int32_t stored;
    };
    // Types 13 to 18 are the six statistics, so 13 is index 0 and 18 index 5. Weights arrive in
    // tenths and lose the remainder: 80005 is stored as 8000 and 12009 as 1200. Type 25 comes
    // before 24, so the limit is known when the weight arrives.
    const Case cases[] = {
        {0, 150, &g_session.m_sv0, 150},          {3, 7, &g_session.m_sv3, 7},
        {5, 80, &g_session.m_hp, 80},             {6, 120, &g_session.m_maxHp, 120},
        {7, 30, &g_session.m_sp, 30},             {8, 40, &g_session.m_maxSp, 40},
        {9, 4, &g_session.m_statusPoint, 4},      {12, 2, &g_session.m_skillPoint, 2},
        {13, 9, &g_session.m_stat[0], 9},         {18, 11, &g_session.m_stat[5], 11},
        {41, 55, &g_session.m_sv41, 55},          {53, 480, &g_session.m_attackDelay, 480},
        {54, 3, &g_session.m_sv54, 3},            {25, 80005, &g_session.m_maxWeight, 8000},
        {24, 12009, &g_session.m_weight, 1200},
    };
    for (const Case& c : cases) {
        Receive(packets::ParamChange(c.type, c.value));
        EXPECT_EQ(*c.field, c.stored) << "type " << c.type;
    }
}

TEST_F(ParamPacketTest, IgnoredTypesAndTheSameSpeedChangeNothing) {
    // A value other than 0 and 99 shows both a wrong store and a wrong reset.
    g_session.m_jobExp = 5;
    Receive(packets::ParamChange(2, 99));  // job experience comes only as a 32-bit parameter
    Receive(packets::ParamChange(61, 99));
    EXPECT_EQ(g_session.m_jobExp, 5);
    Receive(packets::ParamChange(0, 150));
    // The whole list is compared: a new speed causes this one call, and the same speed again
    // causes none.
    EXPECT_EQ(sessionWindows.calls, std::vector<std::string>{"redraw players"});
    Receive(packets::ParamChange(0, 150));
    EXPECT_TRUE(sessionWindows.calls.empty());
    EXPECT_TRUE(chat.ui.empty());
}

// Weight and limit come in tenths; the warnings follow the crossings of
// half and nine tenths of the limit.
TEST_F(ParamPacketTest, WeightWarningsFollowTheCrossings) {
    struct Step {
        int type;
        int32_t value;
        std::vector<int> texts;
    };
    // The stored limit is 10000. Load 8900 is 89 per cent and passes half (306); 9000 is exactly
    // 90 and already counts as nine tenths (307); the same load again says nothing. Back at 89
    // gives 309. Raising the limit to 20000 turns 9500 from 95 per cent into 47, which falls
    // through both marks at once (308, 309).
    const std::vector<Step> loads = {
        {25, 100000, {}},   {24, 89000, {306}}, {24, 90000, {307}}, {24, 90000, {}},
        {24, 89000, {309}}, {24, 95000, {307}}, {25, 200000, {308, 309}},
        {25, 100000, {}},  // a lower limit warns of nothing
    };
    for (const Step& s : loads) {
        Receive(packets::ParamChange(s.type, s.value));
        std::vector<std::string> expected;
        for (int id : s.texts) expected.push_back("text " + std::to_string(id));
        std::vector<std::string> shown;
        for (const ChatUi& line : Lines()) {
            shown.push_back(line.text);
            // Red belongs to the warnings of a growing load. Falling below nine tenths is yellow,
            // as are the lines a raised limit brings.
            EXPECT_EQ(line.colour, s.type == 24 && line.text != "text 309" ? kRed : kYellow) << line.text;
            EXPECT_EQ(line.displayType, 7);
        }
        EXPECT_EQ(shown, expected) << "type " << s.type << " value " << s.value;
        EXPECT_EQ(chat.ui.size(), 2 * shown.size()) << "each line after UI message 3";
    }
}

// Weights near the 32-bit limit: the percentage does not wrap.
TEST_F(ParamPacketTest, LargeWeightsKeepTheirPercentages) {
    Receive(packets::ParamChange(25, 2000000000));  // 200,000,000 stored
    // The stored weight is 100,000,000. Multiplied by 100 for a percentage it is 10,000,000,000,
    // past the 32-bit limit of 2,147,483,647, so the product needs a wider type. Exactly 50 per
    // cent counts as half reached.
    Receive(packets::ParamChange(24, 1000000000));  // half of it
    EXPECT_EQ(Lines(), (std::vector<ChatUi>{{1, "text 306", kRed, 7}}));
    // Stored as 1, about 0 per cent: it falls below half, and as nine tenths was never reached,
    // text 309 does not appear.
    Receive(packets::ParamChange(24, 10));
    EXPECT_EQ(Lines(), (std::vector<ChatUi>{{1, "text 308", kYellow, 7}}));
}

TEST_F(ParamPacketTest, LowValueAndSkillLinesFollowTheirSigns) {
    // The line for type 60 starts strictly below -60. For type 4, zero has a text of its own and a
    // negative value another.
    const struct {
        int type;
        int32_t value;
        std::vector<ChatUi> lines;
    } cases[] = {
        {60, -60, {}},
        {60, -61, {{1, "text 858", kCyan, 0}}},
        {4, 0, {{1, "text 665", kCyan, 0}}},
        {4, -5, {{1, "text 664", kCyan, 0}}},  // the recording table's text has no conversion
    };
    for (const auto& c : cases) {
        Receive(packets::ParamChange(c.type, c.value));
        // Compares every UI message, so it also states that these lines come without UI message 3
        // before them, unlike the weight warnings.
        EXPECT_EQ(chat.ui, c.lines) << c.type << " " << c.value;
    }
    EXPECT_EQ(g_session.m_sv4, -5);
}

TEST_F(ParamPacketTest, AHurtOwnerMakesThePetSpeakOnlyBelowAQuarter) {
    moves.petOut = true;
    // With a maximum of 100 a quarter is 25: 24 lies below it and may make the pet speak, while 25
    // itself must not.
    Receive(packets::ParamChange(6, 100));
    int spoke = 0;
    // The pet does not answer each time, so the packet is repeated and the count must end strictly
    // between 0 and 40: sometimes, but not at every try.
    for (int i = 0; i < 40; ++i) {
        Receive(packets::ParamChange(5, 24));
        const std::vector<int> pet = mode.petEvents;
        if (!pet.empty()) {
            EXPECT_EQ(pet, std::vector<int>{kHurtEvent});
            ++spoke;
        }
        Receive(packets::ParamChange(5, 25));
        EXPECT_TRUE(mode.petEvents.empty());
    }
    EXPECT_GT(spoke, 0);
    EXPECT_LT(spoke, 40);
}

TEST_F(ParamPacketTest, ALevelUpPlaysTheSoundAndOpensTheNotice) {
    moves.petOut = true;
    Receive(packets::ParamChange(11, 8));
    EXPECT_EQ(g_session.m_level, 8);
    // The level is kept twice, in the session and on the user's character, and both have to
    // follow.
    EXPECT_EQ(mode.world->m_player->m_level, 8);
    EXPECT_EQ(moves.waves, std::vector<std::string>{"levelup.wav"});
    EXPECT_EQ(windows.opened, std::vector<int>{21});
    EXPECT_EQ(mode.petEvents, std::vector<int>{kLevelUpEvent});
    // Counted instead of comparing the whole list, since other window calls may be recorded beside
    // it.
    EXPECT_EQ(std::count(sessionWindows.calls.begin(), sessionWindows.calls.end(), "layout"), 1);
    Receive(packets::ParamChange(55, 6));
    EXPECT_EQ(g_session.m_jobLevel, 6);
    EXPECT_EQ(windows.opened, std::vector<int>{49});
}

TEST_F(ParamPacketTest, DuringPlaybackALevelUpOpensNoNotice) {
    // State 7 stands for playback here; the fixture's destructor puts the recorder back to 1.
    MemoryReplay::Instance().SetState(7);
    windows.opened.clear();
    sessionWindows.calls.clear();
    // The base Receive is called directly because the fixture's own would clear the records
    // between the packets. The checks below thus cover both level-ups, which is why the records
    // are emptied by hand above.
    for (const packets::Bytes& packet : {packets::ParamChange(11, 9), packets::ParamChange(55, 7)})
        PacketGroupTest::Receive(packet);  // nothing cleared between the two
    EXPECT_EQ(std::count(sessionWindows.calls.begin(), sessionWindows.calls.end(), "layout"), 0);
    EXPECT_EQ(g_session.m_level, 9);
    EXPECT_EQ(g_session.m_jobLevel, 7);
    // One sound for two packets: the base level plays it, the job level does not.
    EXPECT_EQ(moves.waves, std::vector<std::string>{"levelup.wav"});
    EXPECT_TRUE(windows.opened.empty());
}

TEST_F(ParamPacketTest, MoneyDuringATradeEndsTheOfferFirst) {
    // An offer and an active trade are set up so that both can be seen to end when the money
    // changes.
    g_session.SetMyExchangeMoney(300);
    state.m_exchangeActive = 1;
    Receive(packets::Param32Change(20, 1500));
    EXPECT_EQ(state.m_exchangeActive, 0);
    EXPECT_EQ(g_session.m_money, 1500);
    EXPECT_EQ(g_session.m_myExchangeMoney, 0);
    const struct {
        int type;
        const int32_t* field;
    } wide[] = {{1, &g_session.m_exp}, {2, &g_session.m_jobExp}, {22, &g_session.m_expNext}, {23, &g_session.m_jobExpNext}};
    for (const auto& w : wide) {
        // Adding the type makes each value its own, 777022 for type 22, so a number stored in
        // another type's field would show.
        Receive(packets::Param32Change(w.type, 777000 + w.type));
        EXPECT_EQ(*w.field, 777000 + w.type);
    }
}

TEST_F(ParamPacketTest, StatisticAnswersStoreOnlyOnSuccess) {
    g_session.m_stat[1] = 4;
    state.m_statusReqPending = 1;
    // A refused raise still clears the pending mark, or the user could not ask again, but leaves
    // the statistic at 4. Type 14 is index 1.
    Receive(packets::StatRaiseResult(14, false, 9));
    EXPECT_EQ(state.m_statusReqPending, 0);
    EXPECT_EQ(g_session.m_stat[1], 4);
    // The status window must count as open for the raise to reach it as message 35.
    windows.open = {11};
    Receive(packets::StatRaiseResult(14, true, 9));
    EXPECT_EQ(g_session.m_stat[1], 9);
    EXPECT_EQ(windows.windowMsgs, (std::vector<std::pair<int, int>>{{11, 35}}));
    // A raise of type 55 is no statistic: it sets the job level and opens the same notice as the
    // parameter does.
    Receive(packets::StatRaiseResult(55, true, 10));
    EXPECT_EQ(g_session.m_jobLevel, 10);
    EXPECT_EQ(windows.opened, std::vector<int>{49});
    // Base and bonus of one statistic; types outside 13..18 change nothing.
    Receive(packets::StatBaseBonus(12, 50, 50));
    Receive(packets::StatBaseBonus(19, 50, 50));
    EXPECT_EQ(g_session.m_stat[1], 9);
    Receive(packets::StatBaseBonus(18, 20, 3));
    EXPECT_EQ(g_session.m_stat[5], 20);
    EXPECT_EQ(g_session.m_statBonus[5], 3);
}

TEST_F(ParamPacketTest, AllStatisticsComeInTheirOrder) {
    packets::AllStats all;
    all.statusPoints = 12;
    all.stats = {1, 2, 3, 4, 5, 6};
    all.costs = {7, 8, 9, 10, 11, 12};
    // The values count up from 100, so each one tells its position: the first goes to m_sv41, the
    // thirteenth (112) to the attack delay and the last (113) to m_sv54, in step with parameter
    // types 41, 53 and 54.
    for (int i = 0; i < 14; ++i) all.combat[size_t(i)] = int16_t(100 + i);
    Receive(packets::AllStatsPacket(all));
    EXPECT_EQ(std::vector<int32_t>(std::begin(g_session.m_stat), std::end(g_session.m_stat)),
              (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(std::vector<int32_t>(std::begin(g_session.m_statRaiseValue), std::end(g_session.m_statRaiseValue)),
              (std::vector<int32_t>{7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(g_session.m_statusPoint, 12);
    EXPECT_EQ(g_session.m_sv41, 100);
    EXPECT_EQ(g_session.m_attackDelay, 112);
    EXPECT_EQ(g_session.m_sv54, 113);
    // Type 35 is the cost at index 3, replacing the 10 that came with the full packet.
    Receive(packets::StatCost(35, 40));
    EXPECT_EQ(g_session.m_statRaiseValue[3], 40);
}

TEST_F(ParamPacketTest, RentalTimeSaysMinutesOrSeconds) {
    const struct {
        uint32_t seconds;
        std::vector<std::string> lines;
    } cases[] = {
        {59, {"text 1270", "text 1270"}},
        {60, {"text 1256", "text 1256", "text 1257", "text 1257"}},
        {119, {"text 1256", "text 1256", "text 1257", "text 1257"}},
        {120, {"text 1256", "text 1256"}},
    };
    for (const auto& c : cases) {
        Receive(packets::RentalTimeLeft(501, c.seconds));
        std::vector<std::string> texts;
        for (const ChatUi& ui : chat.ui)
            if (ui.message != 3) texts.push_back(ui.text);
        EXPECT_EQ(texts, c.lines) << c.seconds;
        EXPECT_EQ(chat.ui.front().message, 3);
    }
}

TEST_F(ParamPacketTest, AShortListLeavesTheLaterSlotsEmpty) {
    // Every slot is filled with an old entry first, so a slot the short packet leaves alone would
    // keep its 999.
    for (int i = 0; i < 38; ++i) g_session.m_shortcutSlots[size_t(i)] = SHORTCUT_SLOT{1, 999, 9};
    Receive(packets::ShortcutSlots({{2, 501, 3}, {1, 28, 10}}, false));
    EXPECT_EQ(uint32_t{g_session.m_shortcutSlots[0].m_id}, 501u);  // copies: the slots are packed
    EXPECT_EQ(int{g_session.m_shortcutSlots[1].m_count}, 10);
    for (int i = 2; i < 38; ++i) EXPECT_EQ(uint32_t{g_session.m_shortcutSlots[size_t(i)].m_id}, 0u) << "slot " << i;
    std::vector<packets::ShortcutSlot> all(38, {1, 7, 1});
    // The last entry differs from the rest, so slot 37 proves that the list is read to its very
    // end.
    all[37] = {2, 38, 5};
    Receive(packets::ShortcutSlots(all, true));
    EXPECT_EQ(uint32_t{g_session.m_shortcutSlots[37].m_id}, 38u);
    EXPECT_EQ(int{g_session.m_shortcutSlots[37].m_count}, 5);
}

TEST_F(ParamPacketTest, TakeOffResultsFreeTheNextRequest) {
    // Three forms of the answer with the same effect on the request time. The one with 1 as its
    // last argument also writes a line.
    const struct {
        packets::Bytes packet;
        std::vector<ChatUi> lines;
    } cases[] = {
        {packets::TakeOffResult(2, 2, 0), {}},
        {packets::TakeOffResult2(2, 2, 1), {{1, "text 1953", 255, 6}}},
        {packets::TakeOffResult3(2, 0, 0), {}},
    };
    for (const auto& c : cases) {
        state.m_unequipReqTime = 0;
        Receive(c.packet);
        // The time is set two seconds back, not to now, so the next request need not wait: with
        // the clock at 100000 it is 98000. The 0 set before each packet shows that each form does
        // this.
        EXPECT_EQ(state.m_unequipReqTime, clock.NowMs() - 2000);
        EXPECT_EQ(chat.ui, c.lines);
    }
    Receive(packets::AmmoEquipped(7));
    EXPECT_EQ(g_session.m_ammoItemIndex, 7);
    // Equipping ammunition sets back the item request time in the same way, a separate field from
    // the take-off one.
    EXPECT_EQ(state.m_itemReqTime, clock.NowMs() - 2000);
}

TEST_F(ParamPacketTest, EquipmentShownToOthersTellsTheChat) {
    Receive(packets::EquipShown(1));
    EXPECT_EQ(g_session.m_equipOpenToOthers, 1);
    EXPECT_EQ(chat.ui, (std::vector<ChatUi>{{1, "text 1359", 0x64FFFF, 0}}));
    // The same setting sent as a single byte; 0 picks text 1358 where 1 picked 1359.
    Receive(packets::EquipShownByte(0));
    EXPECT_EQ(g_session.m_equipOpenToOthers, 0);
    EXPECT_EQ(chat.ui, (std::vector<ChatUi>{{1, "text 1358", 0x64FFFF, 0}}));
}

} // namespace
