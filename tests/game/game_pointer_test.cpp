// What the pointer does with what lies under it: cursors, hover results and
// ids, and on a press the actor message or packet of each kind of object;
// companion commands, following, the overweight refusal, the actor menu and
// the names shown and copied of what the pointer rests on.
#include <algorithm>

#include "actors/ground_item.h"
#include "actors/skills/skill.h"
#include "actors/ai/mercenary_ai.h"
#include "game/mode_messages.h"
#include "game_input_fixture.h"
#include "idle_ai_script.h"
#include "ui/balloon/ui_name_balloon_text.h"

using namespace gametest;

namespace {

constexpr int32_t kMonster = 70001, kNpc = 70002, kOther = 2000050, kHomun = 70003, kMer = 70004, kPet = 70005;
constexpr int kMonsterJob = 1002, kNpcJob = 101, kHomunJob = 6001, kMerJob = 6017;

class PointerTest : public GameInputTest {
protected:
    // The companions of the user, in sight, their scripts running.
    void AddCompanions() {
        ASSERT_TRUE(LoadIdleAi({&homunAi, &merAi}));
        PlaceActor(kHomun, kHomunJob, 18, 20)->m_homunAI = &homunAi;
        PlaceActor(kMer, kMerJob, 18, 21)->m_merAI = &merAi;
        g_session.m_homunId = kHomun;
        g_session.m_merId = kMer;
        g_session.m_myHomunInSight = g_session.m_myMercenaryInSight = 1;
    }
    CGameActor& Actor(int32_t id) { return *mode->FindActor(id); }
    // The pointer moves off whatever it was on, then rests on an object for
    // one pass; the whisper names copied before are forgotten.
    void MoveOntoPick(int32_t id, int job, int kind) {
        input.pick.reset();
        input.mouse.x += 10;
        Pass(0);
        input.whisperNames.clear();
        PickOver(id, job, kind);
        Pass(0);
    }
    std::vector<int> Ids(const std::vector<ActorMsg>& got) {
        std::vector<int> ids;
        for (const ActorMsg& m : got) ids.push_back(int(m[0]));
        return ids;
    }

    ~PointerTest() override {
        // The hosts are the test's: the actors must not close them after the test.
        if (CGameActor* homun = mode->FindActor(kHomun)) homun->m_homunAI = nullptr;
        if (CGameActor* mer = mode->FindActor(kMer)) mer->m_merAI = nullptr;
    }

    struct : IMercenaryAIReport {
        void ReportAIError(const std::string& text) override { ADD_FAILURE() << text; }
    } report;
    CMercenaryAI homunAi{CMercenaryAI::kHomunculus, report}, merAi{CMercenaryAI::kMercenary, report};
};

} // namespace

TEST_F(PointerTest, HoverCursorsAndResultsByKind) {
    PlaceActor(kMonster, kMonsterJob, 22, 20);
    PlaceActor(kNpc, kNpcJob, 22, 21);
    PlaceActor(kOther, 0, 22, 22);
    PlaceActor(kPet, kMonsterJob, 22, 23)->m_objectClass = 100;
    struct Case {
        const char* what;
        int32_t id;
        int job, kind;
        int primary;
        int wantCursor, wantResult;
    } cases[] = {
        {"warp", 70009, 45, 0, 0, 7, 2},
        {"NPC", kNpc, kNpcJob, 0, 0, 1, 1},
        {"NPC held", kNpc, kNpcJob, 0, 2, 1, 2},
        {"monster", kMonster, kMonsterJob, 0, 0, 5, 1},
        {"monster held", kMonster, kMonsterJob, 0, 2, 5, 2},
        {"friendly player", kOther, 0, 0, 0, 0, 0},
        {"ground item", 90001, 25018, 1, 0, 9, 1},
        {"listed skill object", 90002, 141, 2, 0, 5, 1},
        {"other skill object", 90003, 144, 2, 0, 0, 1},
        {"pet", kPet, kMonsterJob, 3, 0, 0, 0},
    };
    for (const Case& c : cases) {
        mode->m_hoverTargetId = mode->m_pickedActorId = 0;
        mode->SetCursorAction(-1);
        PickOver(c.id, c.job, c.kind);
        mode->m_mouse.primary = c.primary;
        PICK_RECORD pick = *input.pick;
        EXPECT_EQ(mode->ProcessPickedObject(pick, 0), c.wantResult) << c.what;
        EXPECT_EQ(mode->m_cursorAction, c.wantCursor) << c.what;
    }
    // A monster hovered with the button up is remembered; a friendly
    // player becomes the hover target while nothing is locked.
    mode->m_pickedActorId = mode->m_hoverTargetId = 0;
    mode->m_mouse.primary = 0;
    PickOver(kMonster, kMonsterJob, 0);
    mode->ProcessPickedObject(*input.pick, 0);
    EXPECT_EQ(mode->m_pickedActorId, kMonster);
    mode->m_pickedActorId = 0;
    PickOver(kOther, 0, 0);
    mode->ProcessPickedObject(*input.pick, 0);
    EXPECT_EQ(mode->m_hoverTargetId, kOther);
    // On a free-for-all map the longer list of skill objects is shown.
    input.rules.freeForAll = true;
    PickOver(90003, 144, 2);
    mode->ProcessPickedObject(*input.pick, 0);
    EXPECT_EQ(mode->m_cursorAction, 5);
}

TEST_F(PointerTest, ClickingAnNpcTurnsTowardItAndTalksWithEitherButton) {
    PlaceActor(kNpc, kNpcJob, 22, 21);
    PickOver(kNpc, kNpcJob, 0);
    for (bool secondary : {false, true}) {
        if (secondary) SecondaryPress();
        else Press();
        EXPECT_EQ(Got(), (std::vector<ActorMsg>{{CGameMode::kMsgTurnToward, 22, 21, 0}})) << secondary;
        EXPECT_EQ(Sent(), (std::vector<uint8_t>{0x90, 0x00, 0x72, 0x11, 0x01, 0x00, 0x01})) << secondary;
        Release();
        SecondaryRelease();
        Got();
    }
    player->m_state = 2;  // busy: no talk
    Press();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PointerTest, CtrlClickIsASingleAttackAndAPlainClickAContinuousOne) {
    PlaceActor(kMonster, kMonsterJob, 22, 20);
    PickOver(kMonster, kMonsterJob, 0);
    Idle();
    input.keys.ctrl = true;
    Press();
    EXPECT_EQ(Got(), (std::vector<ActorMsg>{{CGameMode::kMsgAttack, kMonster, 0, 0}}));
    EXPECT_EQ(mode->m_singleAttack, 1);
    EXPECT_EQ(mode->m_pointerLock, 1);
    EXPECT_EQ(mode->m_attackTargetId, kMonster);
    EXPECT_EQ(mode->m_buttonReleased, 0);
    input.keys.ctrl = false;
    Release();
    EXPECT_EQ(mode->m_pointerLock, 1);  // a single attack keeps the lock until the next press
    input.pick.reset();
    Pass(game::kButtonPressed);
    EXPECT_EQ(mode->m_pointerLock, 0);
    Pass(game::kButtonHeld);
    Release();
    Got();
    PickOver(kMonster, kMonsterJob, 0);

    // A plain click: continuous, held on while the button is held.
    mode->m_singleAttack = 0;
    clock.Advance(1000);
    Idle();
    Press();
    EXPECT_EQ(Got(), (std::vector<ActorMsg>{{CGameMode::kMsgAttack, kMonster, 1, 0}}));
    EXPECT_EQ(mode->m_singleAttack, 0);
    Hold();
    EXPECT_EQ(mode->m_pointerLock, 1);
    EXPECT_EQ(mode->m_cursorAction, 5);
    // "/noctrl": single attacks without Ctrl; a free-for-all map keeps
    // every attack continuous, even with Ctrl.
    const struct {
        bool noCtrl, freeForAll, ctrl;
        intptr_t continuous;
    } variants[] = {{true, false, false, 0}, {false, true, true, 1}};
    for (const auto& v : variants) {
        Release();
        mode->SendMsg(mode_msg::kPointerLock, 0);
        clock.Advance(1000);
        Got();
        g_session.m_isNoCtrl = v.noCtrl;
        input.rules.freeForAll = v.freeForAll;
        input.keys.ctrl = v.ctrl;
        Idle();
        Press();
        EXPECT_EQ(Got(), (std::vector<ActorMsg>{{CGameMode::kMsgAttack, kMonster, v.continuous, 0}})) << v.noCtrl;
        input.keys.ctrl = false;
    }
}

TEST_F(PointerTest, NoShiftMakesEveryPlayerHostileAndShiftSparesMonsters) {
    PlaceActor(kOther, 0, 22, 22);
    PickOver(kOther, 0, 0);
    Press();
    EXPECT_TRUE(Got().empty());
    Release();
    Got();
    g_session.m_isNoShift = 1;
    clock.Advance(1000);
    Press();
    EXPECT_EQ(Got(), (std::vector<ActorMsg>{{CGameMode::kMsgAttack, kOther, 1, 0}}));
    Release();
    g_session.m_isNoShift = 0;
    mode->SendMsg(mode_msg::kPointerLock, 0);
    // A player-kill map or the record's enemy flag make a player hostile.
    mode->m_hoverTargetId = mode->m_pickedActorId = 0;
    PickOver(kOther, 0, 0, 1);
    PICK_RECORD pick = *input.pick;
    EXPECT_EQ(mode->ProcessPickedObject(pick, 0), 1);
    EXPECT_EQ(mode->m_cursorAction, 5);

    // Shift over a monster: not attackable, no attack.
    PlaceActor(kMonster, kMonsterJob, 22, 20);
    PickOver(kMonster, kMonsterJob, 0);
    mode->m_keys.shift = true;
    mode->m_hoverTargetId = mode->m_pickedActorId = 0;
    EXPECT_EQ(mode->ProcessPickedObject(*input.pick, 0), 1);
    EXPECT_EQ(mode->m_cursorAction, 0);
}

TEST_F(PointerTest, ItemsArePickedUpAndSkillObjectsSteppedOn) {
    PickOver(90001, 25018, 1);
    Press();
    EXPECT_EQ(Got(), (std::vector<ActorMsg>{{CGameMode::kMsgPickUp, 90001, 0, 0}}));
    Release();
    Got();
    clock.Advance(1000);
    PickOver(90002, 141, 2);
    Press();
    std::vector<ActorMsg> got = Got();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0][0], CGameMode::kMsgActOnSkillObject);
    EXPECT_EQ(got[0][1], 90002);
    EXPECT_EQ(got[0][2], reinterpret_cast<intptr_t>(&mode->m_skillUseMode));
    Release();
    Got();
    clock.Advance(1000);
    PickOver(90003, 144, 2);  // not listed: only while a skill object is aimed
    input.rules.freeForAll = true;
    Press();
    EXPECT_TRUE(Got().empty());
}

TEST_F(PointerTest, AltSecondaryTwiceCommandsTheHomunculusAltPrimaryTheMercenary) {
    AddCompanions();
    PlaceActor(kMonster, kMonsterJob, 22, 20);
    PickOver(kMonster, kMonsterJob, 0);
    input.keys.alt = true;
    Idle();
    SecondaryPress();
    SecondaryRelease();
    EXPECT_EQ(Actor(kHomun).m_homunMsg[0], 0);  // the first click selects only
    EXPECT_EQ(g_session.m_homunCommand[0], kMonster);
    EXPECT_EQ(g_session.m_homunCommand[5], 1);
    SecondaryPress();
    SecondaryRelease();
    const int32_t attack[6] = {3, 0, 0, 0, 0, kMonster};
    EXPECT_TRUE(std::equal(attack, attack + 6, Actor(kHomun).m_homunMsg));
    EXPECT_EQ(g_session.m_homunCommand[5], 0);
    for (const ActorMsg& m : Got()) EXPECT_NE(m[0], CGameMode::kMsgAttack);  // the character does not attack

    Press();
    Release();
    EXPECT_EQ(Actor(kMer).m_merMsg[0], 0);
    Press();
    Release();
    EXPECT_TRUE(std::equal(attack, attack + 6, Actor(kMer).m_merMsg));
    for (const ActorMsg& m : Got()) EXPECT_NE(m[0], CGameMode::kMsgAttack);

    // Alt + Shift: straight into the reserve slot; without a script nothing.
    input.keys.shift = true;
    SecondaryPress();
    EXPECT_TRUE(std::equal(attack, attack + 6, Actor(kHomun).m_homunResMsg));
    homunAi.Close();
    Actor(kHomun).m_homunResMsg[0] = 0;
    SecondaryRelease();
    SecondaryPress();
    EXPECT_EQ(Actor(kHomun).m_homunResMsg[0], 0);
}

TEST_F(PointerTest, AltSecondaryOnTheGroundMovesTheHomunculusOnce) {
    AddCompanions();
    PointAtCell(26, 21);
    input.keys.alt = true;
    SecondaryPress();
    const int32_t move[6] = {1, 26, 21, 0, 0, 0};
    EXPECT_TRUE(std::equal(move, move + 6, Actor(kHomun).m_homunMsg));
    EXPECT_EQ(g_session.m_homunCommand[3], 1);  // the ground move is set
    // A click already used by an actor command is not a move as well.
    g_session.m_homunCommand[4] = 1;
    Actor(kHomun).m_homunMsg[0] = 0;
    SecondaryRelease();
    SecondaryPress();
    EXPECT_EQ(Actor(kHomun).m_homunMsg[0], 0);
    EXPECT_EQ(g_session.m_homunCommand[4], 0);
    // Without Alt the pending command goes.
    input.keys.alt = false;
    SecondaryRelease();
    SecondaryPress();
    EXPECT_EQ(g_session.m_homunCommand[1], 0);
}

TEST_F(PointerTest, ShiftSecondaryFollowsUntilAPressOrTenSecondsOutOfSight) {
    PlaceActor(kOther, 0, 25, 20);
    PickOver(kOther, 0, 0);
    input.keys.shift = true;
    Idle();
    SecondaryPress();
    EXPECT_EQ(g_followTargetId, kOther);
    SecondaryRelease();
    input.keys.shift = false;
    input.pick.reset();
    Idle();
    Got();
    mode->ProcessFollow();
    EXPECT_EQ(Got(), (std::vector<ActorMsg>{{CGameMode::kMsgWalkTo, 25, 20, 0}}));
    clock.Advance(999);
    mode->ProcessFollow();
    EXPECT_TRUE(Got().empty());  // one step a second
    clock.Advance(1);
    mode->ProcessFollow();
    EXPECT_EQ(Got().size(), 1u);

    // Out of sight for up to ten seconds: followed again when back.
    mode->World()->RemoveActor(kOther);
    mode->ProcessFollow();
    clock.Advance(10000);
    mode->ProcessFollow();
    EXPECT_EQ(g_followTargetId, kOther);
    PlaceActor(kOther, 0, 26, 20);
    mode->ProcessFollow();
    EXPECT_EQ(Got(), (std::vector<ActorMsg>{{CGameMode::kMsgWalkTo, 26, 20, 0}}));
    // Gone longer: the follow ends.
    mode->World()->RemoveActor(kOther);
    mode->ProcessFollow();
    clock.Advance(10001);
    mode->ProcessFollow();
    EXPECT_EQ(g_followTargetId, 0);

    // A primary press ends it at once.
    g_followTargetId = kMonster;
    input.pick.reset();
    Pass(game::kButtonPressed);
    mode->ProcessFollow();
    EXPECT_EQ(g_followTargetId, 0);
}

TEST_F(PointerTest, OverweightRefusesAttacksAndCastsButTwoSkills) {
    PlaceActor(kMonster, kMonsterJob, 22, 20);
    g_session.m_maxWeight = 1000;
    g_session.m_weight = 899;
    mode->AttackOrUseSkillOn(kMonster, 1);
    EXPECT_EQ(Ids(Got()), std::vector<int>{CGameMode::kMsgAttack});
    EXPECT_TRUE(windows.chatLines.empty());

    g_session.m_weight = 900;
    struct Case {
        int mode;
        int32_t skill;
        std::vector<int> want;
        size_t lines;
    } cases[] = {
        {0, 0, {}, 1},
        {2, 28, {}, 1},
        {2, 10000, {CGameMode::kMsgSkillOnActor, CGameMode::kMsgSkillLevel}, 0},
        {2, 40000, {CGameMode::kMsgSkillOnActor, CGameMode::kMsgSkillLevel}, 1},
    };
    for (const Case& c : cases) {
        windows.chatLines.clear();
        mode->m_skillUseMode = c.mode;
        mode->m_skillUseId = c.skill;
        mode->AttackOrUseSkillOn(kMonster, 1);
        EXPECT_EQ(Ids(Got()), c.want) << c.skill;
        EXPECT_EQ(windows.chatLines, std::vector<std::string>(c.lines, "text 307")) << c.skill;
    }
    // Every refused click says so again.
    mode->m_skillUseMode = mode->m_skillUseId = 0;
    windows.chatLines.clear();
    PickOver(kMonster, kMonsterJob, 0);
    for (int i = 0; i < 2; ++i) {
        Press();
        Release();
        mode->SendMsg(mode_msg::kPointerLock, 0);
        clock.Advance(1000);
    }
    EXPECT_EQ(windows.chatLines.size(), 2u);
    for (const ActorMsg& m : Got()) EXPECT_NE(m[0], CGameMode::kMsgAttack);
}

TEST_F(PointerTest, TheActorMenuOpensOnAStillSecondaryRelease) {
    AddCompanions();
    PlaceActor(kPet, kMonsterJob, 22, 23)->m_objectClass = 100;
    g_session.m_petId = kPet;
    PlaceActor(kOther, 0, 22, 22, "Quillan");
    struct Case {
        int32_t id;
        int job, kind;
        std::vector<int32_t> entries;
    } cases[] = {
        {kHomun, kHomunJob, 4, {37, 38, 39}},
        {kMer, kMerJob, 4, {40, 41}},
        {kPet, kMonsterJob, 3, {33, 29, 30, 32, 31}},
        {kOther, 0, 0, {42, 4, 5, 20, 10, 12, 57}},
    };
    for (const Case& c : cases) {
        windows.windowMsgs.clear();
        windows.moves.clear();
        mode->m_menuItems.clear();
        PickOver(c.id, c.job, c.kind);
        SecondaryPress();
        SecondaryRelease();
        EXPECT_EQ(mode->m_menuItems, c.entries) << c.id;
        EXPECT_EQ(mode->m_menuTargetId, c.id);
        const auto texts = std::count(windows.windowMsgs.begin(), windows.windowMsgs.end(), std::pair<int, int>{18, 31});
        EXPECT_EQ(size_t(texts), c.entries.size()) << c.id;
        EXPECT_EQ(windows.windowMsgs.back(), (std::pair<int, int>{18, 30})) << c.id;
        EXPECT_EQ(windows.moves, (std::vector<std::array<int, 3>>{{18, 301, 201}})) << c.id;
        mode->SendMsg(mode_msg::kPointerLock, 0);
    }
    // The pointer moved between press and release: no menu for a player.
    mode->m_menuItems.clear();
    PickOver(kOther, 0, 0);
    SecondaryPress();
    input.mouse.x += 5;
    SecondaryRelease();
    EXPECT_TRUE(mode->m_menuItems.empty());
}

// A vending user is offered neither the equipment view nor a trade;
// adoption needs a user of base level 70 or more outside the baby jobs, the
// switch, a friend, and a child that is a novice, of a first job or a super
// novice.
TEST_F(PointerTest, TheMenuDropsTradeWhileVendingAndOffersAdoptionToAFriendsChild) {
    const std::vector<int32_t> withAdoption{42, 4, 5, 36, 20, 10, 12, 57}, without{42, 4, 5, 20, 10, 12, 57};
    struct Case {
        const char* what;
        bool vending;
        int32_t level, job;
        bool adoption;
        const char* friendName;
        int childJob;
        std::vector<int32_t> entries;
    } cases[] = {
        {"adoption", false, 70, 7, true, "Quillan", 0, withAdoption},
        {"a first-job child", false, 99, 4008, true, "Quillan", 6, withAdoption},
        {"a super novice child", false, 70, 7, true, "Quillan", 23, withAdoption},
        {"vending", true, 70, 7, true, "Quillan", 0, {5, 36, 20, 10, 12, 57}},
        {"level 69", false, 69, 7, true, "Quillan", 0, without},
        {"first baby job", false, 70, 4023, true, "Quillan", 0, without},
        {"last baby job", false, 70, 4045, true, "Quillan", 0, without},
        {"switch off", false, 70, 7, false, "Quillan", 0, without},
        {"not a friend", false, 70, 7, true, "Orsolya", 0, without},
        {"a second-job child", false, 70, 7, true, "Quillan", 7, without},
    };
    CGameActor& child = *PlaceActor(kOther, 0, 22, 22, "Quillan");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        support.vending = c.vending;
        g_session.m_level = c.level;
        g_session.m_job = c.job;
        input.options.adoption = c.adoption;
        support.friendName = c.friendName;
        child.m_job = c.childJob;
        mode->m_menuItems.clear();
        PickOver(kOther, c.childJob, 0);
        SecondaryPress();
        SecondaryRelease();
        EXPECT_EQ(mode->m_menuItems, c.entries);
        mode->SendMsg(mode_msg::kPointerLock, 0);
    }
    g_session.m_level = g_session.m_job = 0;
}

// With "/copyname" on, an administrator's whisper window takes the name of
// a player character under the pointer; nothing for a monster, without the
// switch or for anybody else.
TEST_F(PointerTest, CopyNamePutsAPlayersNameIntoTheWhisperWindow) {
    PlaceActor(kOther, 4008, 22, 22, "Quillan")->m_isPc = 1;
    PlaceActor(kMonster, kMonsterJob, 23, 22, "Mossgrub");
    struct Case {
        const char* what;
        int32_t id;
        bool copyOn, admin;
        std::vector<std::string> copied;
    } cases[] = {
        {"an admin copying", kOther, true, true, {"Quillan"}},
        {"a monster", kMonster, true, true, {}},
        {"switch off", kOther, false, true, {}},
        {"not an admin", kOther, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mode->m_copyNameOn = c.copyOn;
        if (c.admin) names.admins.insert(g_session.m_aid);
        else names.admins.clear();
        MoveOntoPick(c.id, int(Actor(c.id).m_job), 0);
        EXPECT_EQ(mode->m_hoverActorId, c.id);
        EXPECT_EQ(input.whisperNames, c.copied);
    }
}

// A ground item under the pointer shows its label in the hover balloon, in
// the item colour without outline or emblem, under the item, and keeps it
// while the pointer rests there.
TEST_F(PointerTest, AGroundItemUnderThePointerShowsItsLabel) {
    constexpr int32_t kItem = 9001;
    auto* item = new CItem;
    item->m_id = kItem;
    item->m_label = "Amberleaf: 3 ea.";
    item->m_screenX = 300;
    item->m_screenY = 200;
    item->m_screenScale = 1;
    mode->World()->AddItem(item);
    // A guild member was under the pointer before: the balloon had an emblem.
    pictures.Add("emblem.bmp", 24, 24, 0xFF00FF00);
    PlaceActor(kOther, 0, 22, 22, "Quillan");
    PickOver(kOther, 0, 0);
    Idle();
    ASSERT_NE(mode->m_nameBalloon, nullptr);
    mode->m_nameBalloon->SetIcon("emblem.bmp");
    ASSERT_FALSE(mode->m_nameBalloon->m_iconName.empty());

    MoveOntoPick(kItem, 25018, 1);
    for (int pass = 0; pass < 3; ++pass) {
        Idle();
        ASSERT_NE(mode->m_nameBalloon, nullptr) << pass;
    }
    const UINameBalloonText& balloon = *mode->m_nameBalloon;
    EXPECT_EQ(mode->m_hoverActorId, kItem);
    EXPECT_EQ(balloon.Lines(), std::vector<std::string>{"Amberleaf: 3 ea."});
    EXPECT_EQ(balloon.m_textColor, 0x95EFFFu);
    EXPECT_EQ(balloon.m_outlineColor, 0u);
    EXPECT_TRUE(balloon.m_iconName.empty());
    EXPECT_EQ(balloon.m_x, 300 - balloon.m_w / 2);
    EXPECT_GT(balloon.m_y, 200);
    // The pointer leaves: the balloon goes at the next upkeep.
    input.pick.reset();
    input.mouse.x += 30;
    Idle();
    EXPECT_EQ(mode->m_nameBalloon, nullptr);
}
