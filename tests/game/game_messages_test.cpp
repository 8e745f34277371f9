// Mode messages: (id, arguments) -> effect.
#include "game/mode_messages.h"
#include "game_fakes.h"

using namespace gametest;

TEST_F(GameModeTest, QuitAndScreenshotGoToTheBaseMode) {
    Enter();
    // The prefix travels as a pointer packed into the integer argument, and the mode has to keep
    // its text as a string.
    mode->SendMsg(mode_msg::kScreenshot, reinterpret_cast<intptr_t>("shot"));
    EXPECT_EQ(mode->m_isScreenShotRequested, 1);
    EXPECT_EQ(mode->m_screenShotPrefix, "shot");
    mode->SendMsg(mode_msg::kQuit);
    EXPECT_EQ(mode->m_isLooping, 0);
    // g_modeMgr is global and outlives this test, so its loop flag is set to 1 again for the tests
    // that follow.
    g_modeMgr.m_isLooping = 1;
}

TEST_F(GameModeTest, IllustrationNamesEndInBmp) {
    Enter();
    // A name without the extension gets .bmp added. An extension in either case counts as present
    // and keeps its spelling, so talk_orla.BMP does not become talk_orla.BMP.bmp.
    const std::pair<const char*, const char*> cases[] = {
        {"talk_orla", "talk_orla.bmp"},
        {"talk_orla.BMP", "talk_orla.BMP"},
        {"talk_orla.bmp", "talk_orla.bmp"},
    };
    for (auto [name, stored] : cases) {
        mode->SendMsg(mode_msg::kIllustration, reinterpret_cast<intptr_t>(name), 3);
        EXPECT_EQ(mode->m_illustName, stored);
        EXPECT_EQ(mode->m_illustPos, 3);
    }
}

TEST_F(GameModeTest, ShakeLengths) {
    Enter();
    // The argument is not simply the duration: 1 gives 200 ms and 300 gives 650 ms, while 700
    // comes through unchanged. Every row shakes the same view, so a new shake also replaces the
    // length of the one before.
    const std::pair<int, uint32_t> cases[] = {{1, 200}, {300, 650}, {700, 700}};
    for (auto [value, ms] : cases) {
        mode->SendMsg(mode_msg::kShake, value);
        EXPECT_EQ(mode->View()->m_shakeDuration, ms) << value;
        EXPECT_EQ(mode->View()->m_shaking, 1);
        EXPECT_FLOAT_EQ(mode->View()->m_shakeAmp[1], 0.24f);
    }
}

TEST_F(GameModeTest, AMenuEntryOfKindSixDoesNothing) {
    Enter();
    mode->m_menuItems = {6};
    windows.open = {18};
    // Entering the mode may close windows itself, so the record is emptied and only closings
    // caused by the choice are compared.
    windows.closed.clear();
    EXPECT_EQ(mode->SendMsg(mode_msg::kMenuChoice, 0), 0);
    EXPECT_EQ(windows.closed, std::vector<int>{18});  // the menu closes first
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(client.modeChanges.empty());
}

TEST_F(GameModeTest, LeavingForTheLoginClearsTheGreetingAndStartsInState3) {
    Enter();
    g_session.m_isGreetingPending = 1;
    mode->SendMsg(mode_msg::kToLogin);
    EXPECT_EQ(g_session.m_isGreetingPending, 0);
    EXPECT_EQ(client.loginStartState, 3);
    // A fatal check, because the next line reads element 0.
    ASSERT_EQ(client.modeChanges.size(), 1u);
    EXPECT_EQ(client.modeChanges[0], (std::pair<int, std::string>{0, "login.rsw"}));
}

// The lost connection: closed, the box, then the login mode unless the box
// answers "keep".
TEST_F(GameModeTest, ALostConnectionShowsTheBoxAndLeaves) {
    Enter();
    mode->SendMsg(mode_msg::kLostConnection);
    EXPECT_EQ(mode->m_mapLeavePending, 1);
    EXPECT_FALSE(connection.IsConnected());
    EXPECT_EQ(windows.boxes, std::vector<std::string>{"text 2"});
    EXPECT_EQ(client.modeChanges.size(), 1u);

    // The list of mode changes is not cleared, so a count that stays at 1 means the second loss
    // added none.
    windows.boxAnswer = game::kAnswerKeepState;
    mode->SendMsg(mode_msg::kLostConnection);
    EXPECT_EQ(client.modeChanges.size(), 1u);
}

TEST_F(GameModeTest, MarksAndAimingState) {
    Enter();
    // The first argument is the key and the other two are the cell, so marking 7 at 30, 40 is
    // undone by naming 7 alone.
    mode->SendMsg(mode_msg::kMarkActorCell, 7, 30, 40);
    EXPECT_EQ(mode->m_cellMarks.at(7), (std::pair<int32_t, int32_t>{30, 40}));
    mode->SendMsg(mode_msg::kUnmarkActorCell, 7);
    EXPECT_TRUE(mode->m_cellMarks.empty());
    mode->SendMsg(mode_msg::kOtherMark, 9, 1, 2);
    EXPECT_EQ(mode->m_otherMarks.at(9).colour, 0xFFFFA6D2u);
    mode->SendMsg(mode_msg::kOtherUnmarkAll);
    EXPECT_TRUE(mode->m_otherMarks.empty());
    mode->m_skillUseMode = 2;
    mode->m_skillUseLevel = 5;
    // These two messages are queries: the answer comes back as the return value of SendMsg.
    EXPECT_EQ(mode->SendMsg(mode_msg::kSkillUseMode), 2);
    EXPECT_EQ(mode->SendMsg(mode_msg::kSkillUseLevel), 5);
    mode->SendMsg(mode_msg::kEndAiming);
    EXPECT_EQ(mode->SendMsg(mode_msg::kSkillUseMode), 0);
}

TEST_F(GameModeTest, EndingADialogueUnlocksAndClosesItsWindowsInOrder) {
    Enter();
    mode->m_actionLocked = 1;
    mode->m_illustName = "talk_orla.bmp";
    windows.closed.clear();
    mode->SendMsg(mode_msg::kEndDialogue);
    EXPECT_EQ(mode->m_actionLocked, 0);
    // Comparing vectors checks the order of closing as well as the set of windows.
    EXPECT_EQ(windows.closed, (std::vector<int>{16, 17, 25, 22, 23, 24, 43, 44, 12, 50, 177, 178, 179, 271, 273, 272}));
    EXPECT_EQ(mode->m_illustPos, -1);
    // The name ends as the bare suffix, which is what the .bmp rule makes of an empty name.
    EXPECT_EQ(mode->m_illustName, ".bmp");

    mode->m_actionLocked = 1;
    windows.closed.clear();
    mode->SendMsg(mode_msg::kCloseViewedShop);
    EXPECT_EQ(mode->m_actionLocked, 0);
    // A viewed shop closes a subset of the dialogue's windows, in the same relative order.
    EXPECT_EQ(windows.closed, (std::vector<int>{43, 44, 12, 177, 178, 179}));
}

// The pump's party-member position becomes a minimap mark.
TEST_F(GameModeTest, PartyMarks) {
    Enter();
    mode->SendMsg(mode_msg::kPartyMark, 5, 10, 20);
    // The second member shows that unmarking 5 is selective, and leaves a mark for the final
    // message to clear.
    mode->SendMsg(mode_msg::kPartyMark, 6, 11, 21);
    EXPECT_EQ(mode->m_partyMarks.at(5).x, 10);
    EXPECT_EQ(mode->m_partyMarks.at(5).y, 20);
    mode->SendMsg(mode_msg::kPartyUnmark, 5);
    EXPECT_EQ(mode->m_partyMarks.count(5), 0u);
    mode->SendMsg(mode_msg::kPartyUnmarkAll);
    EXPECT_TRUE(mode->m_partyMarks.empty());
}
