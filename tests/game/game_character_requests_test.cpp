// The requests of talking to non-player characters, of skills, of
// companions and of the character itself: each row posts its mode messages
// (with the clock moved on where a row says) and the capture connection
// holds exactly the bytes the client sent, or nothing for a refusal, and the
// chat lines a refusal shows.
#include <array>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "game/mode_messages.h"
#include "game/plain_test_actor.h"
#include "actors/player.h"
#include "game_services_fixture.h"
#include "packets/character_packets.h"
#include "text/word_filter.h"

using namespace gametest;

namespace {

// The fixture gives kUser, kHomun and kMer to the session and puts actors with the ids kNpc and
// kMonster into the world. A row that needs a target out of sight takes an id outside these, such
// as 4242.
constexpr int32_t kUser = 2000001, kHomun = 3300, kMer = 3400, kNpc = 110002, kMonster = 110001;
// The fixture teaches skill 28 at level 7 and skill 8001 at level 2, while 8201 is in neither list
// it fills, so the row that uses 8201 passes its level itself.
constexpr int32_t kLearnedSkill = 28, kHomunSkill = 8001, kMerSkill = 8201;

// Records the requests take by address; they live for the whole run.
const game::NpcContact kPortal{kNpc, 45, 1}, kKeeper{kNpc, 60, 1};
// Rows store c_str() of these as plain integers, so the strings must outlive the whole table. They
// must also stay above it, because objects of one file are built in the order they are written.
// The pet name is 29 characters and a closing zero; the rows expect only the first 23,
// "Thistlewick the Bold of".
const std::string kPetName30 = "Thistlewick the Bold of Moorl", kMapName = "tarnwick02.gat";

// Sets the four fields the rows depend on and leaves the others as SKILL_INFO's own initialization
// makes them.
SKILL_INFO Skill(int32_t id, int32_t type, int32_t level) {
    SKILL_INFO skill;
    skill.m_isValid = 1;
    skill.m_skillId = id;
    skill.m_type = type;
    skill.m_level = level;
    return skill;
}
// Type 4 is expected to go out at once and type 1 only to start aiming. The level 5 here differs
// from the learned level 7 and from the level 3 that the rows pass, so an expected packet shows
// which of the three was used.
const SKILL_INFO kSelfSkill = Skill(kLearnedSkill, 4, 5), kHomunSelfSkill = Skill(kHomunSkill, 4, 2),
                 kActorSkill = Skill(kLearnedSkill, 1, 5);
// The skill, the cell 31, 42 and a last value of 0. The expected packet carries level 7, which
// stands nowhere in this record and matches the learned level in the session.
int32_t g_cellRecord[4] = {kLearnedSkill, 31, 42, 0};
// In the expected packet these are skill 220, cell 12, 13 and level 3. The text is longer than the
// packet takes: of the 100 letters 79 are expected.
game::GroundSkillText g_textRecord{220, 12, 13, 3, std::string(100, 'w')};

// One SendMsg call written as data. The arguments default to 0, so {22, kNpc} is enough for a
// message with one argument, and a row that moves the clock has to fill all four first, as in {31,
// 6, 0, 0, 0, 2501}.
struct Call {
    int msg;
    intptr_t a1 = 0, a2 = 0, a3 = 0, a4 = 0;
    uint32_t advanceMs = 0;  // the clock moves on first
};

// Row names the fixture in its setup function and the fixture takes Row as its parameter type, so
// one of the two has to be declared ahead.
class RequestTest;

// One case of the table. Both expectations are compared whole, so a row that leaves the lines out
// also demands that no chat line is shown.
struct Row {
    const char* what;
    // May be nullptr, which makes an empty function that the test skips. It runs after the
    // constructor has filled the session, so it only has to change the one value its row is about.
    std::function<void(RequestTest&)> setup;
    std::vector<Call> calls;
    packets::Bytes sent;                 // empty: refused
    std::vector<std::string> lines = {};  // chat lines shown
};

// Carries an address through an integer message argument. Nothing is copied here, so the object
// must still exist when the row is run, long after the table was built; string literals and the
// records above do.
intptr_t Ptr(const void* p) { return reinterpret_cast<intptr_t>(p); }
// Appends the requests in the order given. The order counts, because everything a row sends is
// compared as one run of bytes.
packets::Bytes Join(std::initializer_list<packets::Bytes> parts) { return packets::Join(parts); }

// Prepares a character that passes the checks the rows probe: job level 50, a cart, and a pet
// intimacy of 950. The session is global and a setup may spoil it, but a new fixture is built for
// each test, so the constructor sets these fields again before the next row.
class RequestTest : public GameServicesTest, public ::testing::WithParamInterface<Row> {
protected:
    RequestTest() {
        g_session.m_aid = kUser;
        g_session.m_homunId = kHomun;
        g_session.m_merId = kMer;
        g_session.m_jobLevel = 50;
        g_session.m_cartType = 1;
        // High enough for the pet talk 1002201 to go out; the row that lowers it to 899 sees two
        // of its three requests dropped.
        g_session.m_petIntimacy = 950;
        g_session.m_skillList = {Skill(kLearnedSkill, 1, 7)};
        g_session.m_homunSkillList = {Skill(kHomunSkill, 4, 2)};
        // Slot 5 is the one the hot key row presses. Its three values come back in the expected
        // packet behind the slot number, while slot 40 is expected to go out with zeros.
        g_session.m_shortcutSlots[5] = {2, 28, 3};
        mode->World()->CreatePlayer();
        for (int32_t id : {kNpc, kMonster}) {
            auto* actor = new NpcActorPlaceholder;
            // The id is set before the actor joins the world, since the requests name their target
            // by this number.
            actor->m_id = uint32_t(id);
            mode->World()->AddActor(actor);
        }
        // The entry sets the emotion clock: the first emotion waits 2.5 s.
        clock.Advance(3000);
        // Forgets what was opened and closed while the game was entered, because the tests below
        // compare these lists whole.
        windows.opened.clear();
        windows.closed.clear();
    }

public:
    using GameModeTest::client;
    using GameModeTest::mode;
    using GameModeTest::windows;
    // Public, like the names above it, because the setup functions are lambdas outside the class.
    // It dereferences the world's player, which exists once the constructor has called
    // CreatePlayer.
    CPlayer& Player() { return *mode->World()->m_player; }
    // Puts the lines of the windows before those of the chat, whatever order they came in, so a
    // row can't tell the order across the two sources.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines = windows.chatLines;
        for (const auto& ui : chat.ui) lines.push_back(ui.text);
        return lines;
    }
};

// Runs one row: setup, then its calls, then both comparisons. The bytes are read once at the end,
// so a refused call in the middle shows only by its request being absent from the joined bytes.
TEST_P(RequestTest, SendsTheBytesOrRefuses) {
    const Row& row = GetParam();
    if (row.setup) row.setup(*this);
    for (const Call& call : row.calls) {
        // The time passes before the message is posted, so the value in a call is the gap since
        // the call before it; the default of 0 leaves the clock alone.
        clock.Advance(call.advanceMs);
        mode->SendMsg(call.msg, call.a1, call.a2, call.a3, call.a4);
    }
    EXPECT_EQ(Sent(), row.sent);
    EXPECT_EQ(Lines(), row.lines);
}

using namespace packets;

// The first number of each call is the mode message. For message 69 the third argument is the
// level, and 0 asks for the learned one: skill 28 goes out at 7 without it and at 2 when 2 is
// passed, while the unlearned 999 stays at 0. Negative values go out as unsigned ones: menu choice
// -1 as the byte 255, the number -15 as 0xFFFFFFF1. Limits are tested on both sides, such as 2500
// and 2501 ms between emotions.
const Row kRows[] = {
    // Emotions: one at a time, one per 2.5 s, none above 87.
    {"emotion", nullptr, {{31, 5}}, ByteRequest(0x00BF, 5)},
    {"emotion twice within 2500 ms, the first answered", nullptr, {{31, 5}, {33}, {31, 6, 0, 0, 0, 2500}},
     ByteRequest(0x00BF, 5)},
    {"emotion twice, 2501 ms apart, the first answered", nullptr, {{31, 5}, {33}, {31, 6, 0, 0, 0, 2501}},
     Join({ByteRequest(0x00BF, 5), ByteRequest(0x00BF, 6)})},
    {"emotion twice, the first unanswered", nullptr, {{31, 5}, {31, 6, 0, 0, 0, 9000}}, ByteRequest(0x00BF, 5)},
    {"emotion 88 never", nullptr, {{31, 88}, {31, 88, 0, 0, 0, 9000}}, {}},
    {"emotion 87", nullptr, {{31, 87}}, ByteRequest(0x00BF, 87)},
    // Non-player characters.
    {"a warp portal contacted twice", nullptr, {{10, Ptr(&kPortal)}, {10, Ptr(&kPortal)}}, NpcContact(kNpc, 1)},
    {"another character contacted twice", nullptr, {{10, Ptr(&kKeeper)}, {10, Ptr(&kKeeper)}},
     Join({NpcContact(kNpc, 1), NpcContact(kNpc, 1)})},
    {"next page", nullptr, {{22, kNpc}}, LongRequest(0x00B9, kNpc)},
    {"menu choice", nullptr, {{23, 2, kNpc}}, NpcMenuChoice(kNpc, 2)},
    {"menu cancelled", nullptr, {{23, -1, kNpc}}, NpcMenuChoice(kNpc, 255)},
    {"dialogue closed", nullptr, {{89, kNpc}}, LongRequest(0x0146, kNpc)},
    {"number to a character in sight", nullptr, {{99, kNpc, 12345}}, NpcNumber(kNpc, 12345)},
    {"number to a character out of sight", nullptr, {{99, 4242, 1}}, {}},
    {"the largest number", nullptr, {{99, kNpc, INT32_MAX}}, NpcNumber(kNpc, 0x7FFFFFFF)},
    {"a negative number", nullptr, {{99, kNpc, -15}}, NpcNumber(kNpc, 0xFFFFFFF1)},
    {"text to a character in sight", nullptr, {{165, kNpc, Ptr("lantern")}}, NpcText(kNpc, "lantern")},
    {"text to no character", nullptr, {{165, 0, Ptr("")}}, NpcText(0, "")},
    {"text to a character out of sight", nullptr, {{165, 4242, Ptr("x")}}, {}},
    // The character.
    {"restart", nullptr, {{25, 1}}, ByteRequest(0x00B2, 1)},
    {"status asked twice", nullptr, {{29}, {29}}, EmptyRequest(0x00BA)},
    {"status points while another request waits", nullptr, {{30, 13, 1}, {30, 14, 1}}, StatusPoint(13, 1)},
    {"status points while dead", [](RequestTest& t) { t.mode->m_isPlayerDead = 1; }, {{30, 13, 1}}, {}},
    {"user count", nullptr, {{32}}, EmptyRequest(0x00C1)},
    {"user count under service type 8", [](RequestTest& t) { t.client.serviceType = 8; }, {{32}}, {}},
    {"leave", nullptr, {{128}}, WordRequest(0x018A, 0)},
    {"hot key", nullptr, {{253, 5}}, HotKey(5, 2, 28, 3)},
    {"hot key outside the bar", nullptr, {{253, 40}}, HotKey(40, 0, 0, 0)},
    {"equipment shown", nullptr, {{254, 1}}, EquipmentShown(1)},
    {"plain requests", nullptr,
     {{73}, {75}, {170}, {247}, {251}, {164, 77}, {191, 3}, {208, 501, 7}, {257, 9, 70000}},
     Join({EmptyRequest(0x0118), EmptyRequest(0x011D), EmptyRequest(0x01E7), EmptyRequest(0x0279),
           EmptyRequest(0x0292), LongRequest(0x01CE, 77), ByteRequest(0x0254, 3), ArrowChoice(501, 7),
           SpellChoice(70000, 9)})},
    // Companions.
    {"a 30-byte pet name", nullptr, {{145, Ptr(kPetName30.c_str())}},
     CompanionName(0x01A5, kPetName30.substr(0, 23))},
    {"a 30-byte homunculus name", nullptr, {{186, Ptr(kPetName30.c_str())}},
     CompanionName(0x0231, kPetName30.substr(0, 23))},
    {"pet requests", nullptr, {{146, 3}, {147, 4}, {149, 600}, {150, 2}},
     Join({WordRequest(0x01A7, 3), WordRequest(0x01A8, 4), LongRequest(0x019F, 600), ByteRequest(0x01A1, 2)})},
    {"pet talk of a loyal pet", nullptr, {{148, 1002201}}, LongRequest(0x01A9, 1002201)},
    {"pet action -1", nullptr, {{148, -1}}, {}},
    {"pet talk of a pet not loyal yet, its emotion", [](RequestTest&) { g_session.m_petIntimacy = 899; },
     {{148, 1002201}, {148, 1002200}, {148, 52}}, LongRequest(0x01A9, 52)},
    {"homunculus and mercenary commands", nullptr, {{185, 1}, {187, 2}},
     Join({HomunCommand(1), ByteRequest(0x029F, 2)})},
    // Skills.
    {"skill up", nullptr, {{67, 28}}, WordRequest(0x0112, 28)},
    {"warp choice", nullptr, {{74, Ptr(kMapName.c_str()), 27}}, WarpChoice(27, kMapName)},
    {"warp cancelled", nullptr, {{74, Ptr("cancel"), 27}}, WarpChoice(27, "cancel")},
    {"a self skill sends the account id", nullptr, {{113, Ptr(&kSelfSkill), 3}}, SkillOnActor(3, 28, kUser)},
    {"a homunculus's self skill sends its id", nullptr, {{113, Ptr(&kHomunSelfSkill), 0}},
     SkillOnActor(2, kHomunSkill, kHomun)},
    {"an actor skill chosen is aimed, not sent", nullptr, {{113, Ptr(&kActorSkill), 3}}, {}},
    {"a skill on an actor at the learned level", nullptr, {{69, 28, kMonster}}, SkillOnActor(7, 28, kMonster)},
    {"a skill on an actor at its level", nullptr, {{69, 28, kMonster, 2}}, SkillOnActor(2, 28, kMonster)},
    {"an unknown skill at level 0", nullptr, {{69, 999, kMonster}}, SkillOnActor(0, 999, kMonster)},
    {"a pseudo skill asks for taming", nullptr, {{69, 20000, kMonster}}, LongRequest(0x01E5, kMonster)},
    {"a pseudo skill's request", nullptr, {{69, 20001, kMonster}}, LongRequest(0x01F9, kMonster),
     {"[ (val1 == 20001) ]"}},
    {"taming opens its window", nullptr, {{69, 10000, kMonster}}, {}},
    {"a skill while sitting", [](RequestTest& t) { t.Player().m_state = 6; }, {{69, 28, kMonster}}, {}},
    {"a homunculus skill while sitting", [](RequestTest& t) { t.Player().m_state = 6; },
     {{69, kHomunSkill, kMonster}}, SkillOnActor(2, kHomunSkill, kMonster)},
    {"a skill from a chat room", [](RequestTest& t) { t.windows.open = {28}; }, {{69, 28, kMonster}}, {}},
    {"a skill while collecting", [](RequestTest& t) { t.windows.open = {196}; }, {{69, 28, kMonster}}, {}},
    {"skill 154 hidden by bit 22", [](RequestTest& t) { t.Player().m_effectState = 1u << 22; },
     {{69, 154, kUser, 1}}, {}, {"text 1462"}},
    {"skill 154 below job level 40", [](RequestTest&) { g_session.m_jobLevel = 39; }, {{69, 154, kUser, 1}}, {},
     {"text 202"}},
    {"skill 154 without a cart", [](RequestTest&) { g_session.m_cartType = 0; }, {{69, 154, kUser, 1}}, {},
     {"text 660"}},
    {"skill 154", nullptr, {{69, 154, kUser, 1}}, SkillOnActor(1, 154, kUser)},
    {"the skill lock from the keyboard", [](RequestTest& t) { t.Player().m_skillLocked = 1; },
     {{69, 28, kMonster, 1}, {113, Ptr(&kSelfSkill), 3}, {70, Ptr(g_cellRecord)}}, {},
     {"text 1886", "text 1886", "text 1886"}},
    {"the skill lock lets companions' skills and windows' skills go",
     [](RequestTest& t) { t.Player().m_skillLocked = 1; },
     {{69, kMerSkill, kMonster, 1}, {69, 28, kMonster, 1, 36}},
     Join({SkillOnActor(1, kMerSkill, kMonster), SkillOnActor(1, 28, kMonster)})},
    {"a skill on a cell at the learned level", nullptr, {{70, Ptr(g_cellRecord)}}, SkillOnCell(7, 28, 31, 42)},
    {"a skill with a 100-byte text", nullptr, {{131, Ptr(&g_textRecord)}},
     SkillWithText(3, 220, 12, 13, std::string(79, 'w'))},
};

// Test names may hold only letters, digits and underscores, so the descriptions can't serve and
// the index does. A row put in the middle therefore renames the ones behind it.
INSTANTIATE_TEST_SUITE_P(Requests, RequestTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return "row" + std::to_string(info.index); });

// Reuses the prepared character for tests that look at state instead of bytes. These are TEST_F
// tests and have no row, so they must not call GetParam().
class RequestStateTest : public RequestTest {};

TEST_F(RequestStateTest, ASelfSkillEndsAimingAndAnInspectionKeepsItsTarget) {
    // Starts as if a skill were already being aimed, so that the 0 below shows the self skill
    // ending it and not merely a mode that was never set.
    mode->m_skillUseMode = 2;
    mode->SendMsg(mode_msg::kChooseSkill, Ptr(&kSelfSkill), 3);
    EXPECT_EQ(mode->m_skillUseMode, 0);
    mode->SendMsg(mode_msg::kChooseSkill, Ptr(&kActorSkill), 3);
    EXPECT_EQ(mode->m_skillUseMode, 2);
    EXPECT_EQ(mode->m_skillUseId, 28);
    mode->SendMsg(mode_msg::kSkillOnActor, 93, kMonster, 1);
    EXPECT_EQ(g_session.m_skill93Target, kMonster);
    // The bytes are not under test here; reading them just empties the connection.
    Sent();
}

// Five uses open three windows: 10000 and 40000 on the monster open 91 and 196, and skill 154
// opens 95 although its target is the user. The comparison is of the whole list, so a window
// opened by either refused use would fail it.
TEST_F(RequestStateTest, WindowsOpenForTheSkillsThatNeedThem) {
    mode->SendMsg(mode_msg::kSkillOnActor, 10000, kMonster);
    mode->SendMsg(mode_msg::kSkillOnActor, 10000, kUser);  // not on oneself
    mode->SendMsg(mode_msg::kSkillOnActor, 154, kUser, 1);
    mode->SendMsg(mode_msg::kSkillOnActor, 40000, kUser);  // the collection skill not on oneself either
    mode->SendMsg(mode_msg::kSkillOnActor, 40000, kMonster);
    EXPECT_EQ(windows.opened, (std::vector<int>{91, 95, 196}));
    // Window 95 is missing here on purpose: it is opened without a message, while the two windows
    // that need a target get message 80.
    EXPECT_EQ(windows.windowMsgs, (std::vector<std::pair<int, int>>{{91, 80}, {196, 80}}));
    // The target goes as (0, its id): a first argument other than 0 is a result.
    using Args = std::array<intptr_t, 6>;
    EXPECT_EQ(windows.windowMsgArgs, (std::vector<Args>{{91, 80, 0, kMonster, 0, 0}, {196, 80, 0, kMonster, 0, 0}}));
}

// While recording, the taming skill's use is kept as client event 905;
// while playing, no skill chosen in a list does anything.
TEST_F(RequestStateTest, TheReplayKeepsTamingAndPlaybackChoosesNoSkill) {
    MemoryReplay& replay = MemoryReplay::Instance();
    replay.SetState(2);
    mode->SendMsg(mode_msg::kSkillOnActor, 10000, kMonster, 3);
    // This use is not recorded but does go to the server, and it accounts for all the bytes
    // checked at the end.
    mode->SendMsg(mode_msg::kSkillOnActor, 28, kMonster, 3);  // only the taming skill
    replay.SetState(6);
    mode->SendMsg(mode_msg::kChooseSkill, Ptr(&kSelfSkill), 3);
    // The replay is a single object shared by all tests, so its state is put back before the
    // ASSERT below, which would leave the test early.
    replay.SetState(1);
    ASSERT_EQ(replay.m_records.size(), 1u);
    EXPECT_EQ(replay.m_records[0].bytes, (packets::Bytes{0xAE, 0x08, 0x89, 0x03, 22, 0, 69, 0, 0, 0, 0x10, 0x27, 0, 0,
                                                         0xB1, 0xAD, 0x01, 0, 3, 0, 0, 0}));
    // One request from three calls: taming has sent nothing yet, and the self skill chosen during
    // playback sent nothing either.
    EXPECT_EQ(Sent(), SkillOnActor(3, 28, kMonster));
}

TEST_F(RequestStateTest, RefusalsOfTheCartSkillAreRedLinesOfTheSkillDisplay) {
    // One below the limit of 40. The table checks this refusal by its text alone; here the whole
    // entry is compared, with its message number, its colour and its last value.
    g_session.m_jobLevel = 39;
    mode->SendMsg(mode_msg::kSkillOnActor, 154, kUser, 1);
    EXPECT_EQ(chat.ui, (decltype(chat.ui){{1, "text 202", 0x0000FF, 10}}));
}

TEST_F(RequestStateTest, ContactsStopTheCharacterAndMarkTheMapLeft) {
    // Each contact stops a walking character first, a portal's second one
    // (which sends nothing) too.
    for (const game::NpcContact* contact : {&kKeeper, &kPortal, &kPortal}) {
        // Names the contact by its job when a check fails; the two passes of the portal both show
        // 45.
        SCOPED_TRACE(contact->job);
        // Set again on each pass, since the contact before has already brought the character to a
        // stand.
        Player().m_state = 1;  // walking
        mode->SendMsg(mode_msg::kContactNpc, Ptr(contact));
        EXPECT_EQ(Player().m_state, 0) << "standing";
    }
    EXPECT_EQ(mode->m_mapLeavePending, 1);
    // The clock has not moved since the contacts, so the time they stored must equal the present
    // one exactly.
    EXPECT_EQ(mode->m_mapLeaveTime, clock.NowMs());
    mode->SendMsg(89, kNpc);
    EXPECT_EQ(windows.closed, (std::vector<int>{16, 17}));
    mode->SendMsg(190);
    EXPECT_EQ(support.requests.back(), "ai 0 9");
}

TEST_F(RequestStateTest, ACastShoutsOverTheCaster) {
    // Stands in for the caster and keeps only the texts of message 7. It lives on the stack and is
    // never added to the world, because the message is given its address directly.
    struct Listener final : public NpcActorPlaceholder {
        int SendMsg(CGameObject*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
            if (message == 7) lines.push_back(reinterpret_cast<const char*>(a));
            return 0;
        }
        std::vector<std::string> lines;
    } caster;
    mode->m_actorNameCache[kMonster] = "Mossback";
    mode->m_shoutName = "Isel";
    // Converted to the base class before it becomes an integer, because the address of a base part
    // may differ from that of the whole object.
    const intptr_t actor = Ptr(static_cast<CGameObject*>(&caster));
    // Together with the two calls below this makes eight calls, of which three leave a line. One
    // line carries the cached name of the target and another m_shoutName, so the two names can't
    // be mixed up unnoticed.
    for (int32_t skill : {334, 336, 28, 389, 318, -1}) mode->SendMsg(mode_msg::kCastShout, skill, actor, kMonster);
    mode->SendMsg(mode_msg::kCastShout, 28, 0, kMonster);  // no caster
    mode->SendMsg(mode_msg::kCastShout, 28, actor, -1);    // no target
    EXPECT_EQ(caster.lines, (std::vector<std::string>{"Mossback !!  text 759", "Isel !!  Unknown-Skill \xA2\xBD",
                                                      "Unknown-Skill !!"}));
}

TEST_F(RequestStateTest, ATextWithAForbiddenWordIsNotSent) {
    const std::string words = "grumble\r\n";
    g_badWordFilter.LoadFromMemory(words.data(), words.size());
    game::GroundSkillText record{220, 1, 2, 1, "no grumble here"};
    mode->SendMsg(mode_msg::kSkillWithText, Ptr(&record));
    // The filter is global, so the word is taken out again before it can affect another test.
    g_badWordFilter.Clear();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"", "text 50"}));  // the chat window comes up first
    // Lines() drops the message number, so the first entry is looked at directly as well.
    EXPECT_EQ(chat.ui[0].message, 3);
}

} // namespace
