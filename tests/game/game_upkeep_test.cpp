// The balloon upkeep of the input pass.
#include "game_balloon_fixture.h"

using namespace gametest;

// Drives UpdateBalloons, the pass that moves, ages and deletes the balloons held by the game mode.
// A name balloon lives by a stale flag: showing it clears the flag, a pass sets it, and a pass
// that finds it set deletes the balloon. Notice balloons live by a time stamp, and the aiming pair
// by m_skillUseMode. After a deletion the mode's pointer must be null, and names.deleted tells
// which windows went and in what order.
TEST_F(GameBalloonTest, AHoverBalloonLivesOnePassAfterTheLastPassThatShowedIt) {
    NpcActorPlaceholder* actor = AddActor(5001, 1002, "Thornhopper", 200, 100);
    mode->m_hoverActorId = 5001;
    mode->ShowActorNameBalloon(actor);
    UINameBalloonText* balloon = mode->m_nameBalloon;
    ASSERT_NE(balloon, nullptr);

    actor->m_screenX = 300;  // the actor moved: the pass places the balloon again
    mode->UpdateBalloons();
    EXPECT_EQ(mode->m_nameBalloon, balloon);
    EXPECT_EQ(balloon->m_x, 300 - balloon->m_w / 2);
    EXPECT_EQ(mode->m_nameBalloonStale, 1);

    mode->ShowActorNameBalloon(actor);  // shown again on this pass
    EXPECT_EQ(mode->m_nameBalloonStale, 0);
    mode->UpdateBalloons();
    EXPECT_EQ(mode->m_nameBalloon, balloon);
    mode->UpdateBalloons();  // not shown since: gone
    EXPECT_EQ(mode->m_nameBalloon, nullptr);
    EXPECT_EQ(names.deleted, (std::vector<UIWindow*>{balloon}));

    mode->ShowTargetNameBalloon(actor);
    UINameBalloonText* target = mode->m_targetBalloon;
    // Placing goes through the hovered actor's id, so with an unknown id the move to 10 has no
    // effect, yet the balloon still ages and goes on the second pass.
    mode->m_hoverActorId = 9999;  // no such object: the balloon stays where it is
    const int x = target->m_x;
    actor->m_screenX = 10;
    mode->UpdateBalloons();
    EXPECT_EQ(target->m_x, x);
    mode->UpdateBalloons();
    EXPECT_EQ(mode->m_targetBalloon, nullptr);
}

TEST_F(GameBalloonTest, NoticeBalloonsLiveTwentySecondsFromTheirStamp) {
    UITransBalloonText* notice = names.MakeTransBalloon(8, 8);
    UITransBalloonText* hunt = names.MakeTransBalloon(8, 8);
    mode->m_noticeBalloon = notice;
    mode->m_noticeBalloonTime = clock.NowMs();
    mode->m_broadcastBalloon = hunt;
    // Stamping it 15 seconds back leaves 5 of the 20, which is how a shorter life is had from the
    // same limit.
    mode->m_broadcastBalloonTime = clock.NowMs() - 15000;  // a 5-second balloon

    // The hunt balloon is now exactly 20000 ms old and stays; it goes at 20001, so the limit
    // itself still counts as alive.
    clock.Advance(5000);
    mode->UpdateBalloons();
    EXPECT_EQ(mode->m_broadcastBalloon, hunt);
    clock.Advance(1);
    mode->UpdateBalloons();
    EXPECT_EQ(mode->m_broadcastBalloon, nullptr);
    // 5001 + 14999 brings the notice to exactly 20000 ms, the same edge.
    clock.Advance(14999);
    mode->UpdateBalloons();
    EXPECT_EQ(mode->m_noticeBalloon, notice);
    clock.Advance(1);
    mode->UpdateBalloons();
    EXPECT_EQ(mode->m_noticeBalloon, nullptr);
    EXPECT_EQ(names.deleted, (std::vector<UIWindow*>{hunt, notice}));
}

TEST_F(GameBalloonTest, AimingShowsTheSkillAndTheHintCentredUntilItEnds) {
    names.width = 1024;
    names.height = 768;
    mode->m_skillUseMode = 1;
    mode->m_skillUseId = 20000;
    mode->UpdateBalloons();
    UITransBalloonText* aim = mode->m_aimBalloon;
    UITransBalloonText* hint = mode->m_aimHintBalloon;
    ASSERT_NE(aim, nullptr);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(aim->Lines(), (std::vector<std::string>{"Please Marry Me"}));
    EXPECT_EQ(hint->Lines(), (std::vector<std::string>{"text 234"}));
    // 192 + 320 is 512, the middle of the 1024 wide screen, less half the balloon.
    EXPECT_EQ(aim->m_x, (1024 - 640) / 2 - aim->m_w / 2 + 320);
    // Heights scale from a 480 high layout in whole numbers: 768 * 46 / 480 is 73, and the hint's
    // 400 becomes 640.
    EXPECT_EQ(aim->m_y, 768 * 46 / 480);
    EXPECT_EQ(hint->m_y, 768 * 400 / 480);
    EXPECT_EQ(aim->m_textColor, 0x32FF32u);

    // The text follows the skill id on the next pass while the window stays the same; 291 and 303
    // show the placeholder.
    for (auto [skill, text] : {std::pair{10000, "Capture Monster"}, std::pair{20001, "Be my Baby"},
                               std::pair{40000, "Capture Monster"}, std::pair{291, "????"},
                               std::pair{303, "????"}}) {
        mode->m_skillUseId = skill;
        mode->UpdateBalloons();
        EXPECT_EQ(mode->m_aimBalloon, aim);
        EXPECT_EQ(aim->Lines(), (std::vector<std::string>{text})) << skill;
    }
    EXPECT_EQ(mode->m_aimHintBalloon, hint);
    EXPECT_EQ(names.made.size(), 2u);  // switching skills makes no balloon

    // Leaving the aiming mode is enough: the next pass deletes both balloons, the skill's before
    // the hint's.
    mode->m_skillUseMode = 0;
    mode->UpdateBalloons();
    EXPECT_EQ(mode->m_aimBalloon, nullptr);
    EXPECT_EQ(mode->m_aimHintBalloon, nullptr);
    EXPECT_EQ(names.deleted, (std::vector<UIWindow*>{aim, hint}));
}
