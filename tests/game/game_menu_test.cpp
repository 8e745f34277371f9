// Mode messages of the player's gauge (41), skill aiming (72, 93, 94), the
// music switch (90) and the actor menu's entry kinds (24).
#include <lua.hpp>

#include "../actors/world_player_fakes.h"  // the user's character
#include "actors/player.h"
#include "data/lua/lua_bridge.h"
#include "data/lua/skill_info.h"
#include "game/mode_messages.h"
#include "game_fakes.h"

using namespace gametest;

namespace {

class MenuTest : public GameModeTest {
protected:
    StillActorNeighbours actorNeighbours;  // for the player actors made here
    WorldPlayerFakes playerFakes;          // the player characters' own neighbours
    MenuTest() {
        Enter();
        ModeMsgs().clear();
    }
    // The map is left while the actors' neighbours still stand.
    ~MenuTest() override {
        if (mode && mode->World()) mode->OnExit();
    }
    // Chooses an entry of one kind for the actor `id`, named `name`.
    void Choose(int kind, int32_t id = 7001, const std::string& name = "Vessa Lorn") {
        mode->m_menuItems = {kind};
        mode->m_menuTargetId = id;
        mode->m_actorNameCache[id] = name;
        ModeMsgs().clear();
        mode->SendMsg(mode_msg::kMenuChoice, 0);
        ModeMsgs().erase(ModeMsgs().begin());  // the choice itself
    }
    // A player character standing in the world with that id.
    void AddPlayerActor(int32_t id) {
        auto* actor = new CPlayer;
        actor->m_id = uint32_t(id);
        mode->World()->AddActor(actor);
    }
};

// Lua answers IsLevelUseSkill for the skills listed.
class LevelUseSkills {
public:
    explicit LevelUseSkills(const char* script) {
        m_bridge.Open();
        luaL_dostring(m_bridge.GetState(), script);
        SetSkillLookupBridge(&m_bridge);
    }
    ~LevelUseSkills() { SetSkillLookupBridge(nullptr); }

private:
    CLuaBridge m_bridge;
};

SKILL_INFO Skill(int32_t id, int32_t range) {
    SKILL_INFO skill;
    skill.m_skillId = id;
    skill.m_attackRange = range;
    return skill;
}

intptr_t Ptr(const void* p) { return reinterpret_cast<intptr_t>(p); }

} // namespace

TEST_F(MenuTest, TheGaugeTogglesUnderThePlayer) {
    mode->SendMsg(mode_msg::kToggleGauge);
    EXPECT_TRUE(support.gauges.empty());  // no player: nothing to put it under

    auto* player = new CPlayer;
    player->m_screenX = 200;
    player->m_screenY = 150;
    player->m_screenScale = 2.0f;
    player->m_scale = 1.5f;
    mode->World()->m_objects.push_back(player);
    mode->World()->m_player = player;
    mode->SendMsg(mode_msg::kToggleGauge);
    ASSERT_EQ(support.gauges.size(), 1u);
    EXPECT_EQ(support.gauges[0], (std::pair<int, int>{170, 186}));  // 30 left, 12 x 2 x 1.5 below
    ASSERT_NE(mode->m_playerGauge, nullptr);

    UIWindow* gauge = mode->m_playerGauge;
    mode->SendMsg(mode_msg::kToggleGauge);
    EXPECT_EQ(support.deleted, std::vector<UIWindow*>{gauge});
    EXPECT_EQ(mode->m_playerGauge, nullptr);
}

// A restart on the same map closes every window but the chat's: the mode
// keeps no pointer to the ones it held (a later close would delete the
// window made in the same place), and the gauge stands again under the new
// character instead of being toggled off.
TEST_F(MenuTest, ARestartOnTheSameMapForgetsTheClosedWindowsAndRaisesTheGaugeAgain) {
    mode->World()->CreatePlayer();
    mode->SendMsg(mode_msg::kToggleGauge);
    ASSERT_NE(mode->m_playerGauge, nullptr);
    UIWindow closedNotice;
    mode->m_noticeBalloon = &closedNotice;
    mode->m_noticeBalloonTime = 0;
    support.gauges.clear();

    mode->RestartOnSameMap();

    EXPECT_TRUE(support.deleted.empty()) << "a closed window was deleted again";
    EXPECT_EQ(support.gauges.size(), 1u);
    EXPECT_NE(mode->m_playerGauge, nullptr);
    EXPECT_EQ(mode->m_noticeBalloon, nullptr);
    EXPECT_EQ(mode->m_nameBalloon, nullptr);
    EXPECT_EQ(mode->m_broadcastBalloon, nullptr);
}

TEST_F(MenuTest, MusicFollowsTheSwitch) {
    mode->SendMsg(mode_msg::kMusic);
    support.musicOn = false;
    mode->SendMsg(mode_msg::kMusic);
    EXPECT_EQ(support.music, (std::vector<std::string>{"play", "stop"}));
}

TEST_F(MenuTest, AimingTakesTheChosenOrTheLearnedLevel) {
    LevelUseSkills lua("function IsLevelUseSkill(id) return id == 28 end");
    SKILL_INFO learned = Skill(28, 9);
    learned.m_level = 7;
    g_session.m_skillList = {learned, Skill(5, 1)};
    g_session.m_skillList.back().m_level = 4;

    const SKILL_INFO byLevel = Skill(28, 9), plain = Skill(5, 1);
    struct Case { int mode; const SKILL_INFO* skill; int level; int wantId, wantAttr, wantLevel, wantShift; };
    const Case cases[] = {
        {2, &byLevel, 3, 28, 9, 3, 1},  // chosen level; 28 takes its target with Shift inverted
        {1, &plain, 9, 5, 1, 4, 0},     // learned level
    };
    for (const Case& c : cases) {
        mode->SendMsg(mode_msg::kAimSkill, c.mode, Ptr(c.skill), c.level);
        EXPECT_EQ(mode->m_skillUseMode, c.mode);
        EXPECT_EQ(mode->m_skillUseId, c.wantId);
        EXPECT_EQ(mode->m_skillUseAttr, c.wantAttr);
        EXPECT_EQ(mode->m_skillUseLevel, c.wantLevel);
        EXPECT_EQ(g_isShiftInvertedTarget, c.wantShift);
    }
    mode->SendMsg(mode_msg::kEndAiming);
    EXPECT_EQ(mode->m_skillUseMode + mode->m_skillUseId + mode->m_skillUseLevel + g_isShiftInvertedTarget, 0);

    windows.open = {196};  // the collection window keeps the aim as it is
    mode->SendMsg(mode_msg::kAimSkill, 2, Ptr(&byLevel), 3);
    EXPECT_EQ(mode->m_skillUseMode, 0);
    g_session.m_skillList.clear();
}

TEST_F(MenuTest, TheAimedLevelStepsWithinOneAndTheLearnedLevel) {
    LevelUseSkills lua("function IsLevelUseSkill(id) return id == 28 end");
    SKILL_INFO learned = Skill(28, 9);
    learned.m_level = 5;
    g_session.m_skillList = {learned};
    mode->SendMsg(mode_msg::kAimSkill, 2, Ptr(&learned), 4);

    const std::pair<int, int> steps[] = {{93, 1}, {93, 3}, {94, 2}, {94, 9}};
    const int want[] = {5, 5, 3, 1};
    for (size_t i = 0; i < std::size(steps); ++i) {
        mode->SendMsg(steps[i].first, steps[i].second);
        EXPECT_EQ(mode->m_skillUseLevel, want[i]) << i;
    }
    // A skill used at its learned level does not step.
    const SKILL_INFO plain = Skill(5, 1);
    mode->SendMsg(mode_msg::kAimSkill, 1, Ptr(&plain), 0);
    mode->SendMsg(mode_msg::kAimLevelUp, 1);
    EXPECT_EQ(mode->m_skillUseLevel, 0);
    g_session.m_skillList.clear();
}

TEST_F(MenuTest, KindsThatAskTheGameModeForARequest) {
    struct Case { int kind; int msg; intptr_t arg; };
    const Case cases[] = {
        {4, 49, 7001}, {22, 115, 7001}, {25, 119, 7001}, {26, 125, 7001}, {28, 14, 7001},
        {30, 150, 2},  {32, 150, 4},    {36, 180, 7001}, {37, 185, 0},    {40, 187, 1},
    };
    for (const Case& c : cases) {
        Choose(c.kind);
        ASSERT_FALSE(ModeMsgs().empty()) << c.kind;
        EXPECT_EQ(ModeMsgs()[0], (std::pair<int, intptr_t>{c.msg, c.arg})) << c.kind;
    }
    support.vending = true;  // no trade from the player's own shop
    Choose(4);
    EXPECT_TRUE(ModeMsgs().empty());
}

TEST_F(MenuTest, PartyInvitationAndNameRequestsUseTheCachedName) {
    auto& recording = static_cast<RecordingGameMode&>(*mode);
    recording.textMsgs = {59};
    Choose(5);
    ASSERT_EQ(ModeMsgs().size(), 1u);
    EXPECT_EQ(ModeMsgs()[0].first, 59);
    EXPECT_EQ(recording.texts, std::vector<std::string>{"Vessa Lorn"});

    mode->m_menuTargetName = "Orrin Tael";
    Choose(10);
    Choose(21);
    Choose(11);
    EXPECT_EQ(support.requests,
              (std::vector<std::string>{"name Vessa Lorn", "name Orrin Tael", "friend Orrin Tael"}));
}

TEST_F(MenuTest, BlockingAndAllowingWhispersSendTheSettingAndKeepTheList) {
    g_session.m_ignoredWhisperNames.clear();
    Choose(12);
    Choose(12);
    EXPECT_EQ(g_session.m_ignoredWhisperNames, std::list<std::string>{"Vessa Lorn"});
    std::vector<uint8_t> sent = Sent();
    ASSERT_EQ(sent.size(), 54u);  // one 27-byte setting per choice
    EXPECT_EQ(sent[0] | sent[1] << 8, 0x00CF);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&sent[2])), "Vessa Lorn");
    EXPECT_EQ(sent[26], 0);
    EXPECT_EQ(mode->m_whisperSettingPending, 1);

    Choose(13);
    EXPECT_TRUE(g_session.m_ignoredWhisperNames.empty());
    sent = Sent();
    ASSERT_EQ(sent.size(), 27u);
    EXPECT_EQ(sent[26], 1);

    // A name that does not fit the field with its end is not sent.
    Choose(12, 7002, std::string(25, 'k'));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(mode->m_ignoreTargetName, std::string(25, 'k'));
    g_session.m_ignoredWhisperNames.clear();
}

TEST_F(MenuTest, AWhisperCarriesTheMarkAndAPlayersCode) {
    AddPlayerActor(7001);
    support.friendName = "Vessa Lorn";
    support.guildName = "Bram Ocho";
    Choose(20);                      // a friend, a player character
    Choose(20, 7002, "Bram Ocho");   // a guild member, no actor in sight
    Choose(20, 7003, "Ilse Marr");
    EXPECT_EQ(support.requests, (std::vector<std::string>{"whisper Vessa Lorn|text 102|code7001",
                                                          "whisper Bram Ocho|GuildMember|",
                                                          "whisper Ilse Marr||"}));
}

TEST_F(MenuTest, CommandWindowsAndAdminRequestsNeedTheRightAccount) {
    Choose(23);
    Choose(24);
    Choose(44);
    EXPECT_TRUE(support.requests.empty());
    EXPECT_TRUE(Sent().empty());

    support.yellow = support.admin = true;
    Choose(23);
    Choose(24);
    EXPECT_EQ(support.requests, (std::vector<std::string>{"command 80/151 389 81/1", "command 80/152 390 81/1"}));
    Choose(44);
    Choose(42);
    const std::vector<uint8_t> sent = Sent();
    ASSERT_EQ(sent.size(), 12u);
    EXPECT_EQ(sent[0] | sent[1] << 8, 0x07F5);
    EXPECT_EQ(sent[6] | sent[7] << 8, 0x02D6);
    EXPECT_EQ(sent[8] | sent[9] << 8 | sent[10] << 16 | sent[11] << 24, 7001);
}

TEST_F(MenuTest, QuestionsAskBeforeTheRequest) {
    const std::pair<int, int> cases[] = {{29, 150}, {38, 185}};
    for (auto [kind, msg] : cases) {
        windows.boxAnswer = 151;  // No
        Choose(kind);
        EXPECT_TRUE(ModeMsgs().empty()) << kind;
        windows.boxAnswer = 150;  // Yes
        Choose(kind);
        ASSERT_EQ(ModeMsgs().size(), 1u) << kind;
        EXPECT_EQ(ModeMsgs()[0], (std::pair<int, intptr_t>{msg, 1})) << kind;
    }
    EXPECT_EQ(windows.boxes.back(), "text 601");
}

TEST_F(MenuTest, CompanionWindowsToggleAndThePetGoesBackToItsEgg) {
    windows.open = {88};
    Choose(33);  // open: it closes
    EXPECT_EQ(windows.closed.back(), 88);
    windows.open.clear();
    Choose(37);  // closed: it opens
    EXPECT_EQ(windows.opened.back(), 113);
    Choose(31);
    EXPECT_EQ(ModeMsgs()[0], (std::pair<int, intptr_t>{150, 3}));
    EXPECT_EQ(windows.closed.back(), 88);
    Choose(39);
    Choose(41);
    EXPECT_EQ(support.requests, (std::vector<std::string>{"pet to egg", "ai 0 9", "ai 1 9"}));
}

TEST_F(MenuTest, ClipboardKinds) {
    mode->m_menuTargetName = "Vessa Lorn";
    Choose(34);
    Choose(57);  // no player character in sight: nothing
    AddPlayerActor(7001);
    Choose(57);
    EXPECT_EQ(support.clipboard, (std::vector<std::string>{"Vessa Lorn : 7001 (GID)", "code7001"}));
    EXPECT_EQ(windows.chatLines.back(), "C-Code copied to clipboard");
}

TEST_F(MenuTest, TheActorInformationWindowGetsTheActor) {
    windows.windowMsgs.clear();
    Choose(35);
    EXPECT_EQ(windows.opened.back(), 103);
    EXPECT_EQ(windows.windowMsgs, (std::vector<std::pair<int, int>>{{103, 34}}));
}
