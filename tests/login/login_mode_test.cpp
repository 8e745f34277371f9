// The login mode's frame: state requests and boxes, the keep-alive, the
// character server's greeting, time-outs, packet intake and the mode messages.
#include "login_mode_fixture.h"

#include <cstring>

#include "login/login_messages.h"
#include "shell/mode_mgr.h"

namespace {

// These tests step a CLoginMode by hand and read what its recording neighbours saw. A test enters
// a state with Start or LogIn, feeds it messages, clock time or server bytes, and calls Frame,
// which applies a pending state before it updates. A request made during one frame therefore shows
// in PendingState first and in m_subMode a frame later. Several tests write m_subMode directly,
// which tries a state without its entry work. The helper here joins two bytes low byte first, so
// 0x87 0x01 reads as 0x187, and needs at + 1 to lie inside the buffer.
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

TEST_F(LoginModeTest, StateAskedUnderABoxIsEnteredOnTheFirstFrameAfterItCloses) {
    Start(CLoginMode::kServerChoice);
    rec.windows.modalOpen = true;
    mode->SendMsg(login_msg::kToAccountServer);
    // The open box holds the request back without dropping it: the second Frame enters the state
    // although no new message is sent.
    Frame();
    EXPECT_EQ(mode->m_subMode, CLoginMode::kServerChoice);
    rec.windows.modalOpen = false;
    Frame();
    EXPECT_EQ(mode->m_subMode, CLoginMode::kAccountServer);
}

TEST_F(LoginModeTest, LastRequestOfAFrameWins) {
    Start(CLoginMode::kServerChoice);
    mode->SendMsg(login_msg::kCreateCharacter);   // state 10
    // The first request is still pending, so m_subMode is 6 when Back picks its target. There is
    // one pending slot, which goes from 10 to 3.
    mode->SendMsg(login_msg::kBack);   // in state 6: back to state 3
    EXPECT_EQ(mode->PendingState(), CLoginMode::kLauncherLogin);
    // With a launcher log-in waiting, entering state 3 asks at once for the account server state.
    // m_subMode still reads 3 after the frame because that new request waits for the next one.
    rec.client.launcherPending = true;
    Frame();
    EXPECT_EQ(mode->m_subMode, CLoginMode::kLauncherLogin);
}

TEST_F(LoginModeTest, KeepAliveGoesOutOnlyInTheCharacterStatesAndItsTimerRunsFromConstruction) {
    LogIn();
    const size_t loginBytes = Sent().size();
    for (int state : {0, 2, 3, 5, 6, 9, 10, 12, 13, 30}) {
        mode->m_subMode = state;
        // 13 s is past the 12 s interval, so the timer is due in every state of this list and only
        // the state itself holds the packet back.
        clock.Advance(13000);
        mode->SendKeepAlive();
    }
    EXPECT_EQ(Sent().size(), loginBytes);  // an hour of waiting states sends nothing
    for (int state : {7, 8, 11, 19}) {
        mode->m_subMode = state;
        // One millisecond over the interval makes the first call send. The second call comes at
        // the same clock time and must add nothing.
        clock.Advance(12001);
        mode->SendKeepAlive();
        mode->SendKeepAlive();  // re-armed: once per 12 s
    }
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), loginBytes + 4 * 6);
    // Four packets of 6 bytes follow the log-in bytes, and this is the offset of the fourth. Bytes
    // 0 and 1 are the id, 2 to 5 the account id 0x01020304 set by the fixture, so they read 04 03
    // 02 01.
    const size_t at = loginBytes + 3 * 6;
    EXPECT_EQ(U16(sent, at), 0x187);
    EXPECT_EQ(sent[at + 2], 0x04);  // the account id, low byte first
    EXPECT_EQ(sent[at + 5], 0x01);
}

TEST_F(LoginModeTest, ShortGreetingLeavesTheFlagSetAndDispatchesNothing) {
    LogIn();
    // Set by hand because the mode is in state 4; entering the character server state is what
    // normally raises this flag.
    g_session.m_isGreetingPending = 1;
    // The greeting is four bare bytes with no packet id. Three are too few, and they must stay
    // buffered so that the single byte delivered later completes them.
    Deliver({0x04, 0x03, 0x02});
    Frame();
    EXPECT_EQ(g_session.m_isGreetingPending, 1);
    Deliver({0x01});
    // The notice arrives together with the last greeting byte, so it is already readable in the
    // next frame. The empty box list after that frame shows that intake stops at the greeting.
    Deliver(testserver::NoticeReply("after the greeting"));
    Frame();  // the 4 bytes end this frame's intake
    EXPECT_EQ(g_session.m_isGreetingPending, 0);
    EXPECT_TRUE(rec.windows.boxes.empty());
    Frame();
    ASSERT_EQ(rec.windows.boxes.size(), 1u);
    EXPECT_EQ(rec.windows.boxes[0].text, "after the greeting");
}

TEST_F(LoginModeTest, WaitingStatesTimeOut) {
    // The limit is exclusive: 15000 ms is still in time and 15001 is not. In the account server
    // state service 5 waits 120 s instead, and passing 15 s there only notifies the wait window. A
    // pending value of -1 means that no state was asked for.
    struct Case {
        int service, state;
        uint32_t wait;
        const char* box;  // the box text, or null
        int pending;
        bool waitWindowNotified;
    } cases[] = {
        {18, CLoginMode::kAccountServer, 15000, nullptr, -1, false},
        {18, CLoginMode::kAccountServer, 15001, "T1", CLoginMode::kLauncherLogin, false},
        {5, CLoginMode::kAccountServer, 15001, nullptr, -1, true},
        {5, CLoginMode::kAccountServer, 120001, "T1", CLoginMode::kLauncherLogin, true},
        {18, CLoginMode::kCharServer, 15001, "T1", CLoginMode::kLauncherLogin, false},
        {18, CLoginMode::kZoneServer, 15001, "T1", CLoginMode::kLauncherLogin, false},
        {18, CLoginMode::kCharChoice, 600000, nullptr, -1, false},
    };
    for (const Case& c : cases) {
        // Assigning in place empties the boxes and messages of the case before, while the
        // references a mode holds to the recorders stay valid.
        rec = {};
        rec.client.serviceType = c.service;
        Start(CLoginMode::kNotice);
        // Written past OnChangeState, so the enter time is still the one Start has just taken and
        // c.wait is measured from there.
        mode->m_subMode = c.state;
        clock.Advance(c.wait);
        mode->CheckTimeouts(c.state);
        SCOPED_TRACE(testing::Message() << "service " << c.service << " state " << c.state << " after " << c.wait);
        if (c.box) {
            ASSERT_EQ(rec.windows.boxes.size(), 1u);
            EXPECT_EQ(rec.windows.boxes[0].text, c.box);
        } else {
            EXPECT_TRUE(rec.windows.boxes.empty());
        }
        EXPECT_EQ(mode->PendingState(), c.pending);
        bool notified = false;
        for (const auto& m : rec.windows.messages) notified = notified || (m.id == 6 && m.message == 88);
        EXPECT_EQ(notified, c.waitWindowNotified);
    }
}

TEST_F(LoginModeTest, ServerChoiceTimesOutIntoQuitUnlessTheBoxKeepsTheState) {
    Start(CLoginMode::kServerChoice);
    rec.windows.answers = {login::kAnswerKeepState};
    clock.Advance(15001);
    mode->CheckTimeouts(CLoginMode::kServerChoice);
    EXPECT_EQ(rec.client.quits, 0);
    // The clock has not moved since the first check, so keeping the state does not re-arm the
    // wait: the very next check asks again, and this time the mode quits.
    mode->CheckTimeouts(CLoginMode::kServerChoice);
    EXPECT_EQ(rec.client.quits, 1);
    EXPECT_EQ(mode->m_isLooping, 0);
}

TEST_F(LoginModeTest, AnUnknownPacketIsSkippedAloneAndTheNextIsHandled) {
    LogIn();
    // 17 bytes with the id. The mode has to step over exactly this length, or the server list
    // behind it would be read from the wrong offset.
    Deliver({0x65, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});  // 0x65 has no handler here
    Deliver(ServerListReply({Server("Tarnwick", 5, 0)}));
    // Both packets are taken in this frame: the list asks for the server choice, and the second
    // Frame enters it.
    Frame();
    Frame();
    EXPECT_EQ(mode->m_subMode, CLoginMode::kServerChoice);
    ASSERT_EQ(mode->Servers().size(), 1u);
    EXPECT_EQ(g_session.GetSex(), 1);  // sex byte 11
}

TEST_F(LoginModeTest, ServerWithoutPacketEncryptionIsToldInAnErrorBox) {
    LogIn();
    // The whole packet is its two-byte id, 0x1c7.
    Deliver({0xc7, 0x01});
    Frame();
    EXPECT_EQ(rec.client.errorBoxes, std::vector<std::string>{"No Packet Encryption !!!"});
    EXPECT_EQ(mode->m_subMode, CLoginMode::kAccountServer);
}

TEST_F(LoginModeTest, PlayTimeBoxOpenedLateInTheWaitDoesNotTimeOutUnderItself) {
    LogIn();
    clock.Advance(20000);  // past the 15 s of the account server's wait
    // The check runs nested, while the packet's handler is still inside its box. The handler must
    // re-arm the wait before opening the box, or the 20 s already gone would bring up T1 as well.
    // The new enter time lies ahead of the clock, and such a time must count as not yet elapsed
    // rather than wrap to a huge wait.
    rec.windows.whileBoxOpen = [&] { mode->CheckTimeouts(CLoginMode::kAccountServer); };  // the box's frames
    Deliver(testserver::WaitTimeReply(0, 30));
    Frame();
    ASSERT_EQ(rec.windows.boxes.size(), 1u);  // the play time only
    EXPECT_EQ(mode->PendingState(), -1);
}

TEST_F(LoginModeTest, LostConnectionShowsTextTwoAndGoesBackToTheStart) {
    LogIn();
    sockets.Last()->peerClosed = true;
    Frame();
    ASSERT_EQ(rec.windows.boxes.size(), 1u);
    EXPECT_EQ(rec.windows.boxes[0].text, "T2");
    EXPECT_EQ(mode->PendingState(), CLoginMode::kLauncherLogin);
}

TEST_F(LoginModeTest, ButtonAndStateMessages) {
    // With message 0 the button's number travels in a; otherwise msg is the mode message itself.
    // The target depends on the state too: 10006 leads from 6 and 27 to state 3, from 30 to state
    // 7, and does nothing in 7.
    struct Case {
        int state, msg;
        intptr_t a, b;
        int pending;
    } cases[] = {
        {7, 0, 10001, 0, 8},   {7, 0, 10002, 0, 9},    {8, 0, 10004, 0, 7},  {7, 0, 10010, 0, 11},
        {7, 0, 10006, 0, 6},   {8, 0, 10006, 0, -1},   {7, 0, 10099, 0, -1}, {6, 10000, 0, 0, 4},
        {8, 10005, 0, 0, 10},  {6, 10006, 0, 0, 3},    {27, 10006, 0, 0, 3}, {30, 10006, 0, 0, 7},
        {7, 10006, 0, 0, -1},  {7, 10011, 0, 0, 3},    {0, 10018, 0, 181, 2}, {7, 28, 0, 0, 3},
        {29, 10026, 0, 0, 27}, {7, 10025, 0, 0, -1},
    };
    for (const Case& c : cases) {
        rec = {};
        Start(CLoginMode::kCharChoice);
        mode->m_subMode = c.state;
        // Raised before each message so that the cases which lead to state 3 can show that they
        // clear it.
        g_session.m_isGreetingPending = 1;
        EXPECT_EQ(mode->SendMsg(c.msg, c.a, c.b), 0);
        EXPECT_EQ(mode->PendingState(), c.pending) << "state " << c.state << " message " << c.msg << " a " << c.a;
        if (c.pending == 3) EXPECT_EQ(g_session.m_isGreetingPending, 0) << c.msg;
        g_session.m_isGreetingPending = 0;
    }
}

TEST_F(LoginModeTest, DisagreeingWithTheTermsQuits) {
    Start(CLoginMode::kTerms);
    // g_modeMgr is global and outlives this test, so its loop flag gets a known value here and is
    // put back to 1 at the end.
    g_modeMgr.m_isLooping = 1;
    mode->SendMsg(login_msg::kBackToList, 0, 164);
    EXPECT_EQ(mode->m_isLooping, 0);
    EXPECT_EQ(mode->PendingState(), -1);
    g_modeMgr.m_isLooping = 1;
}

TEST_F(LoginModeTest, TextAndDataMessagesKeepTheirFieldsBounded) {
    Start(CLoginMode::kNotice);
    EXPECT_EQ(mode->m_makeCharParams, (std::array<int32_t, 8>{5, 5, 5, 5, 5, 5, 0, 1}));
    // 200 characters are cut to 63, which with the terminator makes 64 bytes.
    const std::string longName(200, 'q');
    mode->SendMsg(login_msg::kMakeCharName, reinterpret_cast<intptr_t>(longName.c_str()));
    // The Out messages return the address of the mode's own data as an intptr_t, hence the casts
    // back to pointers.
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(mode->SendMsg(login_msg::kMakeCharNameOut))), 63u);
    mode->SendMsg(login_msg::kExtraText, reinterpret_cast<intptr_t>("mistwell@example.org"));
    EXPECT_STREQ(reinterpret_cast<const char*>(mode->SendMsg(login_msg::kExtraTextOut)), "mistwell@example.org");
    EXPECT_EQ(rec.windows.redraws, 1);
    const int32_t params[8] = {9, 1, 1, 9, 5, 5, 3, 2};
    mode->SendMsg(login_msg::kMakeCharParams, reinterpret_cast<intptr_t>(params));
    EXPECT_EQ(std::memcmp(reinterpret_cast<const int32_t*>(mode->SendMsg(login_msg::kMakeCharParamsOut)), params, sizeof params), 0);
    mode->SendMsg(login_msg::kAccount, reinterpret_cast<intptr_t>("wenlow"));
    EXPECT_EQ(g_session.m_accountName, "wenlow");
    EXPECT_FALSE(mode->HoldsPassword());
    mode->SendMsg(login_msg::kPassword, reinterpret_cast<intptr_t>("harbourfog"));
    EXPECT_TRUE(mode->HoldsPassword());
    mode->OnExit();
    EXPECT_FALSE(mode->HoldsPassword());  // wiped when the mode ends
}

TEST_F(LoginModeTest, BillingTextByKind) {
    Start(CLoginMode::kCharChoice);
    // Kind 500 has two texts, chosen by the second time: 0 gives 537, a set time gives 538. A kind
    // outside the list, such as 900, falls back to text 100. These texts hold no placeholders, so
    // the times do not show here.
    struct Case {
        uint32_t kind, t1, t2;
        const char* text;
    } cases[] = {
        {100, 600, 0, "T533"},   {200, 3725, 0, "T534"}, {300, 0, 0, "T535"}, {400, 100, 3825, "T536"},
        {500, 61, 0, "T537"},    {500, 0, 7322, "T538"}, {600, 0, 0, "T539"}, {700, 0, 0, "T540"},
        {800, 0, 0, "T541"},     {900, 0, 0, "T100"},
    };
    for (const Case& c : cases) {
        mode->m_billing = {c.kind, c.t1, c.t2};
        std::string text;
        // The answer comes back through the string whose address is passed, not through the return
        // value.
        mode->SendMsg(login_msg::kBillingText, reinterpret_cast<intptr_t>(&text));
        EXPECT_EQ(text, c.text) << c.kind;
    }
}

TEST_F(LoginModeTest, BillingTimesAreFilledAsHoursMinutesSeconds) {
    const login::MsgText msg = [](int id) -> std::string {
        return id == 533 ? "%d min" : id == 536 ? "%d:%02d:%02d left" : id == 538 ? "until %d:%02d:%02d" : "?";
    };
    EXPECT_EQ(login::BillingText({100, 600, 0}, msg), "10 min");
    // 3825 - 100 = 3725 s, which is 1 hour, 2 minutes and 5 seconds.
    EXPECT_EQ(login::BillingText({400, 100, 3825}, msg), "1:02:05 left");
    EXPECT_EQ(login::BillingText({400, 3825, 100}, msg), "0:00:00 left");  // an end before the start does not wrap
    EXPECT_EQ(login::BillingText({500, 0, 7322}, msg), "until 2:02:02");
}

TEST_F(LoginModeTest, FrameOrderAndOnUpdateExWithoutAConnectionRun) {
    Start(CLoginMode::kNotice);
    mode->OnUpdate();
    EXPECT_TRUE(rec.frame.lastWatermark);
    mode->OnUpdateEx(1);
    EXPECT_FALSE(rec.frame.lastWatermark);
    mode->m_isLooping = 0;
    // Counted after the mode is stopped, so the comparison covers just the one OnUpdateEx call
    // that follows.
    const size_t frames = rec.frame.drawnStates.size();
    mode->OnUpdateEx(0);
    EXPECT_EQ(rec.frame.drawnStates.size(), frames);  // a stopped mode draws nothing more
}

} // namespace
