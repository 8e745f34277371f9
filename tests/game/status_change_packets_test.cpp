// Statuses starting and ending: the four timed reports and the short on/off
// notice reach the object's actor, keep the user's status icons with their
// clocks, write the user's and the party members' chat lines and run the
// statuses' own actions.
#include <algorithm>
#include <string>
#include <vector>

#include "../actors/world_player_fakes.h"
#include "actors/player.h"
#include "fake_move_services.h"
#include "game/packets/status_change_packets.h"
#include "local_world_zone.h"
#include "packet_group_fixture.h"
#include "packets/status_packets.h"
#include "quiet_effect.h"
#include "testserver/script_rules.h"
#include "world/world.h"

using namespace gametest;

namespace {

// Two of these four ids have an actor in the fixture's world: kUser, through m_aid and the
// recording player, and kStranger. kMember and kAway exist as party entries alone, so a status on
// them can show up in the chat but in neither message list.
constexpr uint32_t kUser = 4100, kMember = 4200, kAway = 4300, kStranger = 4400;
// End ticks in the expected icons are this clock plus the remaining time: 5000 left gives 105000.
// A remaining time of 9999 is the exception and gives 999999.
constexpr uint32_t kNow = 100000;  // the fixture's clock
constexpr const char* kMemberName = "Brisa Quell";
// Kept as decimal text because the chat lines are compared as strings: 0xFFFF00 reads "16776960"
// and 0x0000FF reads "255". Expected lines for a start use the first, those for an end the second.
const std::string kYellow = std::to_string(0xFFFF00), kRed = std::to_string(0x0000FF);

// Every actor message as "message a b c".
using Msgs = std::vector<std::string>;
// The fourth argument of SendMsg is left out, so no expectation here covers it. A status message
// reads "110 type on value": type 2 starting with value 5 is "110 2 1 5".
std::string MsgText(int message, intptr_t a, intptr_t b, intptr_t c) {
    return std::to_string(message) + " " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c);
}

class RecordingActor final : public CGameActor {
public:
    bool OnProcess() override { return true; }
    int SendMsg(CGameObject* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                intptr_t d = 0) override {
        // Recorded before the base class handles it, so messages the actor sends itself while
        // handling this one come later in the list.
        messages.push_back(MsgText(message, a, b, c));
        return CGameActor::SendMsg(sender, message, a, b, c, d);
    }
    Msgs messages;
};

// The user's character: its own work on a status (message 110) is its
// tests' business, so the message is only recorded here.
class RecordingPlayer final : public CPlayer {
public:
    int SendMsg(CGameObject* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                intptr_t d = 0) override {
        messages.push_back(MsgText(message, a, b, c));
        // Message 110 stops here with 0, while the others, such as 109 and 128, still run
        // CPlayer's real handling. A test that relies on what CPlayer does with 110 would
        // therefore see nothing happen.
        return message == 110 ? 0 : CPlayer::SendMsg(sender, message, a, b, c, d);
    }
    void SetAction(int action, int motion, int play) override {
        // SetAction has three arguments, so the last number is a fixed 0: action 64, motion 4,
        // play 1 is recorded as "64 4 1 0".
        actions.push_back(MsgText(action, motion, play, 0));
        CPlayer::SetAction(action, motion, play);
    }
    // Recorded without calling CPlayer, so the character's state does not change. The entry shares
    // the list with SetAction, so a test that expects one action also proves that no state was
    // set.
    void SetState(int state, int flag) override {
        actions.push_back("state " + std::to_string(state) + " " + std::to_string(flag));
    }
    Msgs messages, actions;
};

// The status group alone over the packet fakes, the mode's lines reaching
// the chat and its skill clock at the fixture's clock; the user's character
// and a stranger stand in the world.
class StatusChangeTest : public ChatPacketGroupTest<game::StatusChangePackets> {
protected:
    StatusChangeTest() {
        // Replaces the effects service of the base fixture, so that launches land in
        // `effects.launched`; the destructor puts the earlier one back.
        shell::Install<IActorEffects>(&effects);
        mode.skillClock = kNow;
        // g_session is global and outlives a test, so the id and both lists are set afresh here
        // rather than trusted to be empty.
        g_session.m_aid = int32_t(kUser);
        g_session.m_partyList.clear();
        g_session.m_skillCooldownList.clear();
        MEMBER_INFO member;
        member.m_aid = int32_t(kMember);
        member.m_name = kMemberName;
        g_session.m_partyList.push_back(member);
        member.m_aid = int32_t(kAway);
        member.m_name = "Tobin Farrow";
        // A state of 1 marks this member as away, which is what keeps a status on kAway out of the
        // chat. The same local struct is reused, so this must come after the first push_back or
        // kMember would be away as well.
        member.m_state = 1;
        g_session.m_partyList.push_back(member);
        mode.world->CreatePlayer();
        // The character that the world made is remembered, because the recording player takes its
        // place in m_player for the length of the test.
        real = mode.world->m_player;
        mode.world->m_player = &player;
        // Allocated with new and not deleted in this fixture: once added, the actor goes when the
        // world is reset. The kept pointer is valid until then.
        stranger = new RecordingActor;
        stranger->m_id = kStranger;
        mode.world->AddActor(stranger);
        // Another global that the status handlers write. It is cleared here and again in the
        // destructor, so that neither an earlier nor a later test sees a leftover value.
        g_monsterDisguiseView = 0;
        // The filled texts as the built-in table has them; the others read "text <id>".
        client.texts = {{1275, "[%s] "},
                        {2031, "%d minutes left: experience +%d%%"},
                        {2462, "%d minutes left: drops +%d%%"},
                        {2471, "%d minutes left: bonus %d"},
                        {2472, "%d hours %d minutes left: bonus %d"},
                        {1924, "Bonus %d: experience times %.2f"}};
    }
    ~StatusChangeTest() override {
        // `player` is a member of this fixture and not the world's own object, so the world must
        // have its own character back before the reset on the next line.
        mode.world->m_player = real;
        mode.world.reset();  // its actors go while their neighbours stand
        // Has to follow the world's reset, so that actors being torn down still find the recording
        // effects, and has to happen before `effects` itself is destroyed with the fixture.
        shell::Install<IActorEffects>(&actorNeighbours.effects);
        g_monsterDisguiseView = 0;
    }
    // Clears what a single packet may cause, so a check after Send sees the last packet's
    // messages, launches and sounds. The icons, the status timers and player.actions are not
    // cleared: they pile up over several sends, and a test that loops over cases has to clear them
    // itself.
    void Send(const packets::Bytes& packet) {
        player.messages.clear();
        stranger->messages.clear();
        effects.launched.clear();
        sound.waves.clear();
        Receive(packet);
    }
    // The default remaining time of 9999 means no limit: the icon ends at 999999 and gets no
    // clock. The total matters just for the two layouts that carry it, and the third value is
    // fixed at 0.
    static packets::StatusReport Report(int16_t type, uint32_t id, uint8_t on, uint32_t remaining = 9999,
                                        int32_t value1 = 0, int32_t value2 = 0, uint32_t total = 0) {
        packets::StatusReport s;
        s.type = type;
        s.id = id;
        s.on = on;
        s.remaining = remaining;
        s.values = {value1, value2, 0};
        s.total = total;
        return s;
    }
    // The icons as "type end value total remaining".
    Msgs Icons() const {
        // Reads the icon list in its stored order and keeps duplicates, which the on/off test
        // depends on. "24 105000 0 8000 5000" is type 24 ending at 105000, with value 0, a total
        // of 8000 and 5000 remaining.
        Msgs out;
        for (const ActiveStatus& s : names.statuses)
            out.push_back(std::to_string(s.id) + " " + std::to_string(s.endTick) + " " + std::to_string(s.values[0]) +
                          " " + std::to_string(s.values[1]) + " " + std::to_string(s.values[2]));
        return out;
    }
    // Builds a chat entry as the chat fake records it, with a leading 1. Expected lines about the
    // user use channel 7, those about a party member channel 9.
    std::string Line(const std::string& text, const std::string& colour, int channel) const {
        return "1 " + text + " " + colour + " " + std::to_string(channel);
    }

    // Declared before `player` because members are built in this order and destroyed in reverse:
    // the fakes are in place when the character is constructed and still there when it is
    // destroyed.
    PlayerFakes playerFakes;  // the user's character
    QuietRecordingEffects effects;
    FakeMoveServices sound;
    RecordingPlayer player;
    CPlayer* real = nullptr;
    RecordingActor* stranger = nullptr;
};

// Each row is one packet with its four results checked together, so an empty list is a real
// expectation that nothing was shown, kept or sent.
TEST_F(StatusChangeTest, TimedReportsReachTheActorTheLinesAndTheIcons) {
    const std::string member = std::string("[") + kMemberName + "] ";
    struct Case {
        const char* what;
        packets::Bytes packet;
        Msgs chat, icons, userMsgs, strangerMsgs;
    };
    // The rows mark out how types differ. Type 2 on the user gives a line, an icon and message
    // 110, while 900 leaves an icon but sends no message. Type 3 sends the message without a line,
    // and 676 sends it twice. The value travels in the message ("110 2 1 5" for value 5), yet type
    // 2's icon keeps 0 in its value slot.
    const Case cases[] = {
        {"a stranger only reaches its actor", packets::StatusChange(Report(2, kStranger, 1, 5000, 7, 8)), {}, {}, {},
         {"110 2 1 7"}},
        {"a member away is not told", packets::StatusChange(Report(2, kAway, 1)), {}, {}, {}, {}},
        {"a member's line", packets::StatusChange(Report(2, kMember, 1)),
         {"shown", Line(member + "text 463", kYellow, 9)}, {}, {}, {}},
        {"the user's line and icon", packets::StatusChange(Report(2, kUser, 1, 9999, 5)),
         {"shown", Line("text 463", kYellow, 7)}, {"2 999999 0 0 9999"}, {"110 2 1 5"}, {}},
        {"the user's end", packets::StatusChange(Report(2, kUser, 0, 0, 5)),
         {"shown", Line("text 464", kRed, 7)}, {}, {"110 2 0 5"}, {}},
        {"an end without a text is quiet", packets::StatusChange(Report(32, kUser, 0)), {}, {}, {"110 32 0 0"}, {}},
        {"a silent status only tells the display", packets::StatusChange(Report(900, kUser, 1)), {},
         {"900 999999 0 0 9999"}, {}, {}},
        {"a quiet one runs the end", packets::StatusChangeTotal(Report(3, kUser, 1, 9999, 4)), {},
         {"3 999999 0 0 9999"}, {"110 3 1 4"}, {}},
        {"an actor-only status", packets::StatusStart(Report(621, kUser, 1, 9999, 6)), {}, {"621 999999 0 0 9999"},
         {"110 621 1 6"}, {}},
        {"an actor-first status runs the end too", packets::StatusStart(Report(676, kUser, 1, 9999, 6)), {},
         {"676 999999 0 0 9999"}, {"110 676 1 6", "110 676 1 6"}, {}},
    };
    for (const Case& c : cases) {
        // Send leaves the icons alone, so without this a row would also see those of the rows
        // before it.
        names.statuses.clear();
        Send(c.packet);
        EXPECT_EQ(Chat(), c.chat) << c.what;
        EXPECT_EQ(Icons(), c.icons) << c.what;
        EXPECT_EQ(player.messages, c.userMsgs) << c.what;
        EXPECT_EQ(stranger->messages, c.strangerMsgs) << c.what;
    }
}

// One report goes through all four layouts with 5000 remaining of a total of 8000. Every icon ends
// at 100000 + 5000. The timer reads "set type length now elapsed": with a total the length is 8000
// and 8000 - 5000 = 3000 has elapsed; without one the length is the remaining 5000 and nothing has
// elapsed.
TEST_F(StatusChangeTest, EveryLayoutGivesTheSameIconAndClock) {
    const packets::StatusReport s = Report(24, kUser, 1, 5000, 0, 0, 8000);
    struct Case {
        packets::Bytes packet;
        const char* icon;
        const char* timer;
    };
    const Case cases[] = {
        {packets::StatusChange(s), "24 105000 0 0 5000", "set 24 5000 100000 0"},
        {packets::StatusChangeTotal(s), "24 105000 0 8000 5000", "set 24 8000 100000 3000"},
        {packets::StatusStart(s), "24 105000 0 0 5000", "set 24 5000 100000 0"},
        {packets::StatusStartTotal(s), "24 105000 0 8000 5000", "set 24 8000 100000 3000"},
    };
    for (const Case& c : cases) {
        names.statuses.clear();
        names.statusTimers.clear();
        Send(c.packet);
        EXPECT_EQ(Icons(), Msgs{c.icon});
        // The removal is expected even though no timer existed: a start drops the type's old clock
        // before it sets a new one.
        EXPECT_EQ(names.statusTimers, (Msgs{"removed 24", c.timer}));
        EXPECT_EQ(Chat(), (Msgs{"shown", Line("text 476", kYellow, 7)}));
    }
}

// Starts type 24 without a limit, then with one, then ends it. The second start must leave a
// single icon, ending at 100000 + 2000, with a clock of 6000 of which 6000 - 2000 = 4000 has
// elapsed.
TEST_F(StatusChangeTest, ASecondStartReplacesTheIconAndItsClock) {
    Send(packets::StatusChangeTotal(Report(24, kUser, 1, 9999)));
    EXPECT_TRUE(names.statusTimers == Msgs{"removed 24"}) << "no clock without a limit";
    Send(packets::StatusChangeTotal(Report(24, kUser, 1, 2000, 0, 0, 6000)));
    EXPECT_EQ(Icons(), Msgs{"24 102000 0 6000 2000"});
    // The timer log is not cleared between sends, so the first "removed 24" belongs to the start
    // without a limit and the other two entries to the second start.
    EXPECT_EQ(names.statusTimers, (Msgs{"removed 24", "removed 24", "set 24 6000 100000 4000"}));
    Send(packets::StatusChange(Report(24, kUser, 0)));
    EXPECT_TRUE(Icons().empty());
}

// Remaining times are milliseconds and are rounded down to whole minutes.
TEST_F(StatusChangeTest, TimedLinesFillTheirTimesAndValues) {
    struct Case {
        int16_t type;
        uint32_t remaining;
        int32_t value1, value2;
        Msgs chat;
    };
    // The two times around 3600000 test the switch of text: 3599999 is still 59 minutes, while
    // 3600000 takes the text with hours and reads 1 hour 0 minutes. Type 636 prints no time: its
    // first value 25 becomes the factor 1 + 25/100 = 1.25, and its second value 12 is the bonus.
    const Case cases[] = {
        {252, 3599999, 7, 0, {"shown", Line("59 minutes left: bonus 7", kYellow, 7)}},
        {252, 3600000, 7, 0, {"shown", Line("1 hours 0 minutes left: bonus 7", kYellow, 7)}},
        {252, 59999, 7, 0, {}},  // under a minute: no line
        {250, 120000, 50, 0, {"shown", Line("2 minutes left: experience +50%", kYellow, 7)}},
        {312, 60000, 20, 0, {"shown", Line("1 minutes left: drops +20%", kYellow, 7)}},
        {636, 9999, 25, 12, {"shown", Line("Bonus 12: experience times 1.25", kYellow, 7)}},
    };
    for (const Case& c : cases) {
        Send(packets::StatusChange(Report(c.type, kUser, 1, c.remaining, c.value1, c.value2)));
        EXPECT_EQ(Chat(), c.chat) << c.type << " " << c.remaining;
        // Checked for the row without a line as well: a time under a minute silences the chat, but
        // the actor still gets its message.
        EXPECT_EQ(player.messages, Msgs{MsgText(110, c.type, 1, c.value1)}) << c.type;
    }
}

// Types 46 and 684 are turned into skill cooldowns instead of icons. The record takes a skill id
// chosen by type (577 and 9999), an end of kNow plus the remaining time, and the total as its
// duration. The 9999 here is a skill id and has nothing to do with the remaining time that means
// no limit.
TEST_F(StatusChangeTest, CooldownStatusesKeepARecordAndNoIcon) {
    Send(packets::StatusChangeTotal(Report(46, kUser, 1, 3000, 0, 0, 9000)));
    Send(packets::StatusChangeTotal(Report(684, kUser, 1, 500, 0, 0, 700)));
    // Must be an ASSERT, since front() and back() below are undefined on an empty list, and with a
    // single record both would name the same one.
    ASSERT_EQ(g_session.m_skillCooldownList.size(), 2u);
    const SKILL_COOLDOWN& first = g_session.m_skillCooldownList.front();
    const SKILL_COOLDOWN& second = g_session.m_skillCooldownList.back();
    EXPECT_EQ((std::vector<uint32_t>{uint32_t(first.m_skillId), first.m_endTime, first.m_duration}),
              (std::vector<uint32_t>{577, kNow + 3000, 9000}));
    EXPECT_EQ((std::vector<uint32_t>{uint32_t(second.m_skillId), second.m_endTime, second.m_duration}),
              (std::vector<uint32_t>{9999, kNow + 500, 700}));
    EXPECT_TRUE(Icons().empty());
    EXPECT_TRUE(names.statusTimers.empty());
}

TEST_F(StatusChangeTest, EffectStatusesOnTheUser) {
    Msgs removedMarks;
    // Starting or ending type 339 sends message 109 for all ten effect ids from 758 to 767, not
    // just for the one that was running, so the expected list is the same for a start and an end.
    for (int effect = 758; effect <= 767; ++effect) removedMarks.push_back(MsgText(109, effect, 0, 0));
    // Takes the list by value, so removedMarks can serve several rows. Appending 110 at the end
    // also fixes the order: old effects are removed before the status message is sent.
    auto withStatus = [](Msgs msgs, int type, int on, int value) {
        msgs.push_back(MsgText(110, type, on, value));
        return msgs;
    };
    struct Case {
        packets::Bytes packet;
        std::vector<int> launched;
        Msgs userMsgs;
        const char* icon;
    };
    // For type 339 the value picks the effect: 3 launches 760. A value of 2000000000 launches
    // nothing, but the icon and the messages still carry it. For 365 the icon's value differs from
    // the reported one, 2 for a report of 6, while message 110 keeps the 6.
    const Case cases[] = {
        {packets::StatusChange(Report(339, kUser, 1, 9999, 3)), {760}, withStatus(removedMarks, 339, 1, 3),
         "339 999999 3 0 9999"},
        {packets::StatusChange(Report(339, kUser, 1, 9999, 2000000000)), {}, withStatus(removedMarks, 339, 1, 2000000000),
         "339 999999 2000000000 0 9999"},  // no effect of that id
        {packets::StatusChange(Report(339, kUser, 0, 0, 3)), {}, withStatus(removedMarks, 339, 0, 3), nullptr},
        {packets::StatusChange(Report(365, kUser, 1, 9999, 6)), {}, {MsgText(110, 365, 1, 6)}, "365 999999 2 0 9999"},
        {packets::StatusChange(Report(365, kUser, 0, 0, 6)), {}, {MsgText(109, 737, 0, 0), MsgText(110, 365, 0, 6)},
         nullptr},
        {packets::StatusChange(Report(434, kUser, 1)), {879}, {MsgText(109, 879, 0, 0), MsgText(110, 434, 1, 0)},
         "434 999999 0 0 9999"},
    };
    for (const Case& c : cases) {
        names.statuses.clear();
        Send(c.packet);
        EXPECT_EQ(effects.launched, c.launched);
        EXPECT_EQ(player.messages, c.userMsgs);
        // A null icon stands for an end, after which the list must be empty.
        EXPECT_EQ(Icons(), c.icon ? Msgs{c.icon} : Msgs{});
    }
}

// Covers side effects outside chat and icons: a sound, a pose, a global view flag and the
// session's cart type.
TEST_F(StatusChangeTest, TheUsersOwnActionsStayTheUsers) {
    // The golem's footsteps and the frozen pose are the user's alone.
    Send(packets::StatusChange(Report(182, kMember, 1)));
    EXPECT_TRUE(sound.waves.empty());
    EXPECT_TRUE(Chat().empty());
    Send(packets::StatusChange(Report(182, kUser, 1)));
    EXPECT_EQ(sound.waves, Msgs{"lava_golem_move.wav"});
    Send(packets::StatusChange(Report(29, kUser, 1)));
    // player.actions is not cleared by Send, so this also proves that the packets before it set no
    // action or state.
    EXPECT_EQ(player.actions, Msgs{MsgText(64, 4, 1, 0)});
    EXPECT_EQ(player.m_freezeMotion, 1);
    Send(packets::StatusChange(Report(29, kUser, 0)));
    EXPECT_EQ(player.m_freezeMotion, 0);
    Send(packets::StatusChange(Report(260, kUser, 1)));
    EXPECT_EQ(g_monsterDisguiseView, 1);
    Send(packets::StatusChange(Report(260, kUser, 0)));
    EXPECT_EQ(g_monsterDisguiseView, 0);
    Send(packets::StatusChange(Report(673, kUser, 1, 9999, 3)));
    // The cart type is taken from the report's first value, 3, and not from its on flag.
    EXPECT_EQ(g_session.m_cartType, 3);
}

// The notice carries neither a time nor values, so its icons read "type 999999 0 0 0", where an
// unlimited timed report leaves 9999 in the last slot.
TEST_F(StatusChangeTest, OnOffNoticeKeepsUntimedIcons) {
    const std::string member = std::string("[") + kMemberName + "] ";
    struct Case {
        const char* what;
        std::vector<packets::Bytes> packets;
        Msgs icons, lastChat, lastUserMsgs;
    };
    // Type 40 adds a second icon on a repeated start, while 41 replaces its first. One end removes
    // both icons of 40. The on value is passed through as sent: 2 for type 41 gives "110 41 2 0"
    // and a text of its own. The last two rows end types that do nothing at all, not even message
    // 110.
    const Case cases[] = {
        {"40 twice keeps both", {packets::StatusOnOff(40, kUser, 1), packets::StatusOnOff(40, kUser, 1)},
         {"40 999999 0 0 0", "40 999999 0 0 0"}, {"shown", Line("text 463", kYellow, 7)}, {"110 40 1 0"}},
        {"41 twice keeps one", {packets::StatusOnOff(41, kUser, 1), packets::StatusOnOff(41, kUser, 2)},
         {"41 999999 0 0 0"}, {"shown", Line("text 209", kYellow, 7)}, {"110 41 2 0"}},
        {"an end takes every icon", {packets::StatusOnOff(40, kUser, 1), packets::StatusOnOff(40, kUser, 1),
                                     packets::StatusOnOff(40, kUser, 0)},
         {}, {"shown", Line("text 210", kRed, 7)}, {"110 40 0 0"}},
        {"a member's line", {packets::StatusOnOff(252, kMember, 1)}, {},
         {"shown", Line(member + "text 1251", kYellow, 9)}, {}},
        {"a stranger is not told", {packets::StatusOnOff(2, kStranger, 1)}, {}, {}, {}},
        {"700 only tells the display", {packets::StatusOnOff(700, kUser, 1)}, {"700 999999 0 0 0"}, {}, {}},
        {"a listed type without a text", {packets::StatusOnOff(500, kUser, 1)}, {"500 999999 0 0 0"}, {},
         {"110 500 1 0"}},
        {"a negative type ending", {packets::StatusOnOff(-3, kUser, 0)}, {}, {}, {}},
        {"824 ending", {packets::StatusOnOff(824, kUser, 0)}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        names.statuses.clear();
        // Send clears the messages before each packet, so the expected lines and messages are
        // those of the last packet, while the icons are the sum of them all.
        for (const packets::Bytes& packet : c.packets) Send(packet);
        EXPECT_EQ(Icons(), c.icons) << c.what;
        EXPECT_EQ(Chat(), c.lastChat) << c.what;
        EXPECT_EQ(player.messages, c.lastUserMsgs) << c.what;
    }
    // The table has no column for the stranger's messages, so this repeats its packet to show that
    // the actor is reached although the chat stays silent.
    Send(packets::StatusOnOff(2, kStranger, 1));
    EXPECT_EQ(stranger->messages, Msgs{"110 2 1 0"});
}

TEST_F(StatusChangeTest, OnOffNoticeActionsAreTheUsers) {
    Send(packets::StatusOnOff(182, kMember, 1));
    EXPECT_TRUE(sound.waves.empty());
    EXPECT_TRUE(Chat().empty());
    Send(packets::StatusOnOff(182, kUser, 1));
    EXPECT_EQ(sound.waves, Msgs{"lava_golem_move.wav"});
    Send(packets::StatusOnOff(253, kMember, 1));
    EXPECT_EQ(Chat(), (Msgs{"shown", Line(std::string("[") + kMemberName + "] text 1252",
                                          kYellow, 9)}));
    // The member's notice has already written its chat line, so this shows that the minimap flag
    // hangs on the user's own id and not on the packet being ignored.
    EXPECT_EQ(state.m_showBossOnMinimap, 0);
    Send(packets::StatusOnOff(253, kUser, 1));
    EXPECT_EQ(state.m_showBossOnMinimap, 1);
    Send(packets::StatusOnOff(253, kUser, 0));
    EXPECT_EQ(state.m_showBossOnMinimap, 0);
    Send(packets::StatusOnOff(710, kUser, 0));
    // Ending type 710 sends 128 ahead of the usual 110; the list compares the order as well.
    EXPECT_EQ(player.messages, (Msgs{"128 0 0 0", "110 710 0 0"}));
    Send(packets::StatusOnOff(673, kUser, 0));
    EXPECT_EQ(g_session.m_cartType, 0);
}

// The local world's monster wards the user after each hit of its skill:
// the timed report's line and clocked icon, then the line of its end.
TEST_F(StatusChangeTest, TheLocalWorldsMonsterWardsTheUser) {
    std::string error;
    const auto script = LoadLocalWorldZone(&error);
    // The script is dereferenced right below, so a failed load has to stop the test here, with the
    // loader's message.
    ASSERT_TRUE(script) << error;
    std::vector<testserver::ScriptTimed> reports;
    // The packet starts with its 16-bit id and the 16-bit status type, both low byte first: 0x83
    // 0x09 is id 0x0983, and 19 0 is type 19. The size test comes first so that the four bytes can
    // be read.
    for (const testserver::ScriptTimed& line : script->rules.timed)
        if (line.packet.bytes.size() > 4 && line.packet.bytes[0] == 0x83 && line.packet.bytes[1] == 0x09 &&
            line.packet.bytes[2] == 19 && line.packet.bytes[3] == 0)  // the ward's reports
            reports.push_back(line);
    // Both reports are indexed below, so any other count must stop the test. The order of firstMs
    // then makes the first the start and the second the end.
    ASSERT_EQ(reports.size(), 2u);
    ASSERT_LT(reports[0].firstMs, reports[1].firstMs);
    // The script's reports are addressed to this id and not to kUser; without the change they
    // would not count as the user's and would give no icon.
    g_session.m_aid = 2000001;
    Send(reports[0].packet.bytes);
    EXPECT_EQ(Chat(), (Msgs{"shown", Line("text 474", kYellow, 7)}));
    // The remaining time and the total are both 5000, so the icon ends at 100000 + 5000 and the
    // clock starts with 0 elapsed.
    EXPECT_EQ(Icons(), Msgs{"19 105000 0 5000 5000"});
    EXPECT_EQ(names.statusTimers, (Msgs{"removed 19", "set 19 5000 100000 0"}));
    Send(reports[1].packet.bytes);
    EXPECT_EQ(Chat(), (Msgs{"shown", Line("text 475", kRed, 7)}));
    EXPECT_TRUE(Icons().empty());
}

} // namespace
