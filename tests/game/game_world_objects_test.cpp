// The message effects and world objects the game mode launches, and the
// actors' view of the game mode while it runs.
#include <algorithm>
#include <string>

#include "actors/corpse.h"
#include "actors/granny_corpse3d.h"
#include "actors/msg_effect.h"
#include "actors/projectiles.h"
#include "actors/world_sources.h"
#include "game/game_actor_services.h"
#include "game/msg_effect_kinds.h"
#include "game_services_fixture.h"

using namespace gametest;

namespace {

// Checks the objects the game mode adds to its world and the services it offers to actors. The
// launching methods append to World()->m_objects, so the tests look at the end of that list, while
// the fake actor neighbours record which sprite and act names were asked for. The services object
// is installed when a map is entered and taken out on exit, when whatever was installed before
// comes back. Once the map is left there is no world, and the launching methods make nothing.
const std::string kFx = "\xc0\xcc\xc6\xd1\xc6\xae\\";  // 이팩트
const std::string kMob = "\xb8\xf3\xbd\xba\xc5\xcd\\";  // 몬스터

class WorldObjectsTest : public GameServicesTest {
protected:
    size_t ObjectCount() const { return mode->World()->m_objects.size(); }
    // Gives null when the newest object is of another type, so callers assert on it first. The
    // list must not be empty, as back() has no meaning then.
    template <class T> T* Last() const { return dynamic_cast<T*>(mode->World()->m_objects.back()); }
    // Looks through the whole record, so a name asked for earlier in the same test counts too.
    bool Requested(const std::string& name) const {
        const auto& names = actorNeighbours.requested;
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // Height grows toward negative y; offsets the mode adds above this point show as smaller y
    // values.
    const float m_at[3] = {10.0f, -2.0f, 20.0f};
};

TEST_F(WorldObjectsTest, CreateMsgEffectPicksTheKindsSpriteActActionAndBehaviour) {
    struct Case {
        int kind;
        std::string spr, act;
        int action, behaviour;
    };
    const std::string msg = kFx + "msg";
    // The kind a caller passes is not the m_kind the effect gets: that is the behaviour in the
    // last column. Kinds 15, 54 and -3 all get the plain message sprite with behaviour 0. Kind 22
    // pairs its own sprite with the shared message act and starts at action 2. In the emotion rows
    // the action is the kind plus 44: 36 gives 80, 41 gives 85.
    const Case cases[] = {
        {0, kFx + "mvp.spr", kFx + "mvp.act", 0, 2},
        {14, kFx + "\xb8\xc5.spr", kFx + "\xb8\xc5.act", 0, 18},
        {15, msg + ".spr", msg + ".act", 0, 0},
        {54, msg + ".spr", msg + ".act", 0, 0},
        {-3, msg + ".spr", msg + ".act", 0, 0},
        {22, kFx + "bluemsg.spr", msg + ".act", 2, 25},
        {24, kFx + "\xb8\xc5.spr", kFx + "\xba\xa3\xc0\xcc\xba\xf1\xb8\xc5.act", 0, 18},
        {31, "cursors.spr", "cursors.act", 10, 26},
        {36, kFx + "emotion.spr", kFx + "emotion.act", 80, 28},
        {39, kFx + "emotion.spr", kFx + "emotion.act", 83, 29},
        {41, kFx + "emotion.spr", kFx + "emotion.act", 85, 30},
        {42, kMob + "\xbf\xf6\xb1\xd7.spr", kMob + "\xba\xa3\xc0\xcc\xba\xf1\xbf\xf6\xb1\xd7.act", 0, 31},
        {53, kFx + "OWL.spr", kFx + "OWL.act", 0, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const size_t before = ObjectCount();
        CMsgEffect* effect = mode->CreateMsgEffect(c.kind, m_at, 77, 1);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(ObjectCount(), before + 1);
        EXPECT_EQ(mode->World()->m_objects.back(), effect);
        EXPECT_TRUE(Requested(c.spr));
        EXPECT_TRUE(Requested(c.act));
        EXPECT_EQ(effect->m_kind, c.behaviour);
        EXPECT_EQ(effect->m_baseAction, c.action);
        EXPECT_EQ(effect->m_ownerId, 77);
        EXPECT_EQ(effect->m_drawn, 1);
        // Requests are not cleared between cases, so kind 54 would find the names kind 15 asked
        // for; comparing the look itself settles each case.
        const game::MsgEffectLook look = game::MsgEffectLookOf(c.kind);
        EXPECT_EQ(look.sprites.sprName, c.spr);
        EXPECT_EQ(look.sprites.actName, c.act);
    }
    EXPECT_EQ(mode->CreateMsgEffect(6, m_at, 77, 0)->m_drawn, 0);
}

TEST_F(WorldObjectsTest, TextsAndEmotionsAreMessageEffectsToo) {
    CMsgEffect* text = mode->CreateColorMsgEffect(m_at, 0x80FF0000u, 5);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->m_kind, 13);
    EXPECT_EQ(text->m_color, 0x80FF0000u);
    // The text starts 12 above the given point: -2 - 12.
    EXPECT_EQ(text->m_position[1], -14.0f);
    EXPECT_TRUE(Requested(kFx + "msg.act"));

    // Emotion 6 maps to -1 and emotion 8 is not in the table; both fall back to action 0.
    names.emotionActions = {{5, 7}, {6, -1}};
    for (auto [emotion, action] : {std::pair{5, 7}, std::pair{6, 0}, std::pair{8, 0}}) {
        SCOPED_TRACE(emotion);
        CMsgEffect* bubble = mode->CreateEmotionEffect(m_at, emotion, 5);
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(mode->World()->m_objects.back(), bubble);
        EXPECT_EQ(bubble->m_kind, 1);
        EXPECT_EQ(bubble->m_baseAction, action);
    }
    EXPECT_TRUE(Requested(kFx + "emotion.act"));
}

TEST_F(WorldObjectsTest, WorldObjectsAreAppendedWithTheirSetUp) {
    // The launcher is appended first, the effect it launches after it.
    const auto launch = [&](int lifetime) {
        // The count before the launch is the index of the first object added, which is the
        // launcher; back() would give the effect it launched.
        const size_t before = ObjectCount();
        mode->LaunchEffectAtPos(m_at, 312, lifetime, 4);
        return dynamic_cast<CDummyEffectLauncher*>(*std::next(mode->World()->m_objects.begin(), before));
    };
    auto* launcher = launch(0);
    ASSERT_NE(launcher, nullptr);
    // A lifetime of 0 stands for the default of 300; the 9 below is taken as given.
    EXPECT_EQ(launcher->m_lifetime, 300);
    EXPECT_EQ(launcher->m_visible, 0);
    EXPECT_EQ(launcher->m_position[2], 20.0f);
    launcher = launch(9);
    ASSERT_NE(launcher, nullptr);
    EXPECT_EQ(launcher->m_lifetime, 9);

    mode->MakeCorpse(1, 2, 3, "npc.act", "npc.spr", 64, 5, 90.0f);
    auto* corpse = Last<CCorpse>();
    ASSERT_NE(corpse, nullptr);
    // The action goes to both fields, so the corpse's base action is the one it shows.
    EXPECT_EQ(corpse->m_action, 64);
    EXPECT_EQ(corpse->m_baseAction, 64);
    EXPECT_EQ(corpse->m_motion, 5);
    EXPECT_EQ(corpse->m_rotation, 90.0f);
    EXPECT_EQ(corpse->m_position[1], 2.0f);
    EXPECT_TRUE(Requested("npc.act") && Requested("npc.spr"));

    mode->MakeGrannyCorpse(1, 2, 3, 45.0f, "stonewolf.gr2");
    ASSERT_NE(Last<CGrannyCorpse3d>(), nullptr);
    EXPECT_EQ(Last<CGrannyCorpse3d>()->ModelName(), "stonewolf.gr2");
    EXPECT_EQ(Last<CGrannyCorpse3d>()->m_facing, 45.0f);
    EXPECT_EQ(Last<CGrannyCorpse3d>()->m_position[2], 3.0f);

    const float to[3] = {30, 0, 40};
    mode->LaunchArrowToPos(m_at, to, 1.5f);
    auto* arrow = Last<CArrowEffect>();
    ASSERT_NE(arrow, nullptr);
    // An arrow shot at a point follows no actor, hence the target id 0; the one shot at an actor
    // below carries that actor's id.
    EXPECT_EQ(arrow->m_targetId, 0);
    EXPECT_EQ(arrow->m_target[2], 40.0f);
    EXPECT_EQ(arrow->m_delay, 1.5f);
    EXPECT_TRUE(Requested(kMob + "skel_archer_arrow.spr") && Requested(kMob + "skel_archer_arrow.act"));

    // No target: no arrow.
    const size_t before = ObjectCount();
    mode->LaunchArrowToActor(m_at, nullptr, 2.0f, 1016);
    EXPECT_EQ(ObjectCount(), before);
    // Any world object with an id will do as a target, so a message effect stands in for an actor.
    CMsgEffect* target = mode->CreateMsgEffect(15, to, 9, 1);
    mode->LaunchArrowToActor(m_at, target, 2.0f, 1016);
    arrow = Last<CArrowEffect>();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->m_targetId, int32_t(target->m_id));
    EXPECT_EQ(arrow->m_delay, 2.0f);
    EXPECT_EQ(arrow->m_start[0], 10.0f);
    // The arrow leaves from 10 above the given point: -2 - 10.
    EXPECT_EQ(arrow->m_start[1], -12.0f);

    mode->LaunchMandraAttack(m_at, target, 1068);
    ASSERT_NE(Last<CMandraAttackEffect>(), nullptr);
    EXPECT_TRUE(Requested(kMob + "hydra_atk.spr") && Requested(kMob + "hydra_atk.act"));
    EXPECT_EQ(Last<CMandraAttackEffect>()->m_motionDelay, 2.0f);
}

TEST_F(WorldObjectsTest, WithoutAWorldNothingIsMade) {
    Leave();
    EXPECT_EQ(mode->CreateMsgEffect(0, m_at, 1, 1), nullptr);
    EXPECT_EQ(mode->CreateColorMsgEffect(m_at, 0, 1), nullptr);
    EXPECT_EQ(mode->CreateEmotionEffect(m_at, 1, 1), nullptr);
    mode->LaunchEffectAtPos(m_at, 1, 0, 0);  // nothing to add to, nothing leaks
    // The test keeps no pointer to the corpse, so ownership passes with the call even when there
    // is no world to add it to.
    mode->AddWorldObject(new CCorpse);
}

// The services are reached through ActorGameMode(), as actors do it, and each call is checked by
// its effect on the mode, its world or the shared globals. The globals set here are put back to 0,
// since they outlive the fixture.
TEST_F(WorldObjectsTest, TheActorsReachTheGameModeFromEntryToExit) {
    IActorGameMode* services = ActorGameMode();
    ASSERT_NE(services, nullptr);
    EXPECT_EQ(services, mode->m_actorServices.get());

    CMsgEffect* text = services->CreateNumberMsgEffect(m_at, 0xFFFF0000u, 3);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(mode->World()->m_objects.back(), text);
    EXPECT_EQ(text->m_kind, 13);
    // Kind 1 arrives as behaviour 3: the call goes through the same kind table as the mode's own
    // method.
    EXPECT_EQ(services->CreateMsgEffect(1, m_at, 3, 1)->m_kind, 3);

    g_followStepTime = g_followLostTime = 500;
    services->ResetFollowTimers();
    EXPECT_EQ(g_followStepTime, 0u);
    EXPECT_EQ(g_followLostTime, 0u);
    g_pickShiftHeld = 1;
    EXPECT_TRUE(services->IsShiftDown()) << "the Shift state the input pass stored";
    g_pickShiftHeld = 0;
    EXPECT_FALSE(services->IsShiftDown());
    mode->m_itemUsePending = 1;
    services->ClearItemUsePending();
    EXPECT_EQ(mode->m_itemUsePending, 0);
    g_ticksThisFrame = 3;
    EXPECT_EQ(services->GetStepsDueThisFrame(), 3);
    g_ticksThisFrame = 0;
    // The battleground field answers to flag 2, while flag 0 stays unset.
    mode->World()->m_battleground = 1;
    EXPECT_TRUE(services->IsMapKindFlagSet(2));
    EXPECT_FALSE(services->IsMapKindFlagSet(0));
    int32_t cx = 0, cy = 0;
    // Cells are 5 units wide and the world's origin falls at cell 200, so 5 gives 200 + 1 and -5
    // gives 200 - 1.
    services->WorldToCell(5.0f, -5.0f, cx, cy);
    EXPECT_EQ(cx, 201);
    EXPECT_EQ(cy, 199);
    // Marks are held apart: setting one must not show in another.
    services->SetOwnMark(IActorGameMode::OwnMark::Poison, true);
    EXPECT_TRUE(services->GetOwnMark(IActorGameMode::OwnMark::Poison));
    EXPECT_FALSE(services->GetOwnMark(IActorGameMode::OwnMark::Blind));

    // Leaving must clear the installed pointer as well as the owned object, or actors would reach
    // a destroyed one.
    Leave();
    EXPECT_EQ(ActorGameMode(), nullptr);
    EXPECT_EQ(mode->m_actorServices, nullptr);
}

TEST_F(WorldObjectsTest, LeavingPutsBackWhatWasInstalledBefore) {
    Leave();
    GameActorServices before{*mode};  // any game mode side installed before entry
    // Installed before OnInit, because entry is the moment the mode notes what to put back on
    // exit.
    shell::Install<IActorGameMode>(&before);
    mode->OnInit("tarnwick_fld01.rsw");
    EXPECT_EQ(ActorGameMode(), mode->m_actorServices.get());
    SetGrid(40, 40);
    Leave();
    EXPECT_EQ(ActorGameMode(), &before);
    // The object is a local, so it has to be taken out before the test returns and destroys it.
    shell::Install<IActorGameMode>(nullptr);
}

} // namespace
