// The login states on entry: connection list, launcher log-in, the first
// log-in packet, the server list and the server choice.
#include "login_mode_fixture.h"

#include <map>

#include "login/login_messages.h"
#include "login/server_list_text.h"
#include "login/sex_job_names.h"

namespace {

// These tests check what a login state does when it is entered and how a choice made in it leads
// on. Start runs OnInit for the given state; its entry work opens a window, asks for the next
// state or sends a packet, and Frame then carries out a pending change. Packets are checked by
// their bytes and fixed offsets, server replies by the state and session they leave behind. The
// tests at the end need no mode: they call the functions for list texts, user counts and job names
// directly. The helper here reads two bytes, low byte first.
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

login::ConnectionEntry Entry(const char* display, const char* balloon) {
    login::ConnectionEntry e;
    e.display = display;
    e.balloon = balloon;
    return e;
}

TEST_F(LoginModeTest, ConnectionChoiceReadsTheClientInformationOnce) {
    rec.client.connections = {Entry("Tarnwick", "west"), Entry("Saltreach", "east")};
    Start(CLoginMode::kConnectionChoice);
    // Asking for the state it is already in enters it again: the window opens a second time and
    // the rows are added anew, giving four recorded items, but the client information is not read
    // again.
    mode->SendMsg(login_msg::kBackToList);  // the notice confirmed again
    Frame();
    EXPECT_EQ(mode->m_subMode, CLoginMode::kConnectionChoice);
    EXPECT_EQ(rec.client.connectionReads, 1);
    EXPECT_EQ(rec.windows.items, (std::vector<std::string>{"Tarnwick", "Saltreach", "Tarnwick", "Saltreach"}));
    EXPECT_EQ(rec.windows.balloons[1], "east");
    EXPECT_EQ(rec.windows.opened, (std::vector<int>{2, 2}));
}

TEST_F(LoginModeTest, ConnectionChoiceWithoutAListOrWithItHiddenGoesToTheLauncherLogIn) {
    for (bool hidden : {false, true}) {
        rec = {};
        // The hidden case has a connection, so only the flag can be what skips the list; the other
        // case skips it for having no entries.
        if (hidden) rec.client.connections = {Entry("Tarnwick", "")};
        rec.client.hideAccountList = hidden;
        Start(CLoginMode::kConnectionChoice);
        EXPECT_EQ(mode->PendingState(), CLoginMode::kLauncherLogin) << hidden;
        EXPECT_TRUE(rec.windows.opened.empty());
    }
}

TEST_F(LoginModeTest, ChosenConnectionLeadsToTheLauncherLogInOrTheSubConnections) {
    // Service 5 goes through the sub-connections, service 18 straight to the launcher log-in. In
    // both cases the chosen row is handed to the client first.
    for (int service : {18, 5}) {
        rec = {};
        rec.client.serviceType = service;
        rec.client.connections = {Entry("Tarnwick", "")};
        Start(CLoginMode::kConnectionChoice);
        mode->SendMsg(login_msg::kConnectionChosen, 0);
        EXPECT_EQ(rec.client.selected, std::vector<int>{0});
        EXPECT_EQ(mode->PendingState(), service == 5 ? CLoginMode::kSubConnectionChoice : CLoginMode::kLauncherLogin);
    }
}

TEST_F(LoginModeTest, LauncherLogInStateOpensTheLogInWindowWithoutTheCommandLineFields) {
    Start(CLoginMode::kLauncherLogin);
    EXPECT_EQ(rec.client.quits, 0);
    EXPECT_EQ(rec.windows.opened, std::vector<int>{3});
    // Nothing is pending, because the state now waits for the person at the log-in window.
    EXPECT_EQ(mode->PendingState(), -1);

    // The second half starts from fresh recorders and a new mode. With a launcher log-in no window
    // opens and the account server state is asked for at once.
    rec = {};
    rec.client.launcherPending = true;
    Start(CLoginMode::kLauncherLogin);
    EXPECT_EQ(rec.client.quits, 0);
    EXPECT_TRUE(rec.windows.opened.empty());
    EXPECT_EQ(mode->PendingState(), CLoginMode::kAccountServer);
}

// A typed account goes out as the plain log-in whatever the service type;
// the ticket log-in is the launcher's alone.
TEST_F(LoginModeTest, TypedLogInSendsThePlainLogInForEveryServiceType) {
    for (int service : {0, 1, 12, 18}) {
        rec = {};
        rec.client.serviceType = service;
        LogInWithPassword();
        const auto sent = Sent();
        // Each pass opens a new socket, so Sent returns the bytes of this log-in alone: 55, with
        // the account from byte 6 and the password from byte 30.
        ASSERT_EQ(sent.size(), 55u) << service;
        EXPECT_EQ(U16(sent, 0), 0x64) << service;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&sent[6])), "wenlow") << service;
        EXPECT_FALSE(mode->HoldsPassword()) << service;
    }
}

// A row past the end of its list (or none) changes nothing: no selection,
// no state.
TEST_F(LoginModeTest, ChoicesOutsideTheirListsAreIgnored) {
    struct Case {
        int state, message;
    } cases[] = {{CLoginMode::kConnectionChoice, 10019}, {CLoginMode::kSubConnectionChoice, 10022}};
    for (const Case& c : cases) {
        // The list has rows 0 and 1, so 2 is the first row past its end, and -1 means that none is
        // selected.
        for (intptr_t row : {intptr_t(2), intptr_t(-1)}) {
            rec = {};
            rec.client.serviceType = 5;
            rec.client.connections = {Entry("Tarnwick", ""), Entry("Saltreach", "")};
            Start(c.state);
            mode->SendMsg(c.message, row);
            EXPECT_TRUE(rec.client.selected.empty()) << c.message << " " << row;
            EXPECT_EQ(mode->PendingState(), -1) << c.message << " " << row;
        }
    }
}

TEST_F(LoginModeTest, EveryStateStartsWithItsClockAndNoWindows) {
    Start(CLoginMode::kNotice);
    for (int state = 14; state <= 18; ++state) {
        // Moves the clock before each change, so an enter time left over from the state before
        // would be 7 ms off.
        clock.Advance(7);
        const int before = rec.windows.destroyAll;
        mode->OnChangeState(state);
        EXPECT_EQ(mode->StateEnterTime(), clock.NowMs());
        EXPECT_EQ(rec.windows.destroyAll, before + 1);
    }
}

TEST_F(LoginModeTest, TokenLogInCarriesTheLauncherFieldsAndTheMachineAddresses) {
    LogIn();
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 100u);  // 92 + "tok-77a1"
    EXPECT_EQ(U16(sent, 0), 0x825);
    EXPECT_EQ(U16(sent, 2), 100);
    // The client type sits at byte 8 and the account starts at byte 9, read here up to its zero.
    EXPECT_EQ(sent[8], 31);  // client type of service type 18 on a primary server
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&sent[9])), "wenlow");
    // The hardware address has 17 characters and fills bytes 60 to 76; the IP address follows at
    // 77 without a zero between them, so the length must be given.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&sent[60]), 17), "0A-1B-2C-3D-4E-5F");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&sent[77])), "192.168.7.21");
    // The token runs to the end of the packet with no terminator. Its length follows from the
    // total at byte 2: 100 - 92 = 8.
    EXPECT_EQ(std::string(sent.begin() + 92, sent.end()), "tok-77a1");
    EXPECT_EQ(rec.windows.waitTexts, std::vector<std::string>{"T122"});
}

TEST_F(LoginModeTest, PasswordLogInSendsThePasswordOnceAndWipesIt) {
    rec.client.serviceType = 1;
    LogInWithPassword();
    // Checked before Sent completes the connect, so the password is gone as soon as its packet is
    // made, not when the bytes leave.
    EXPECT_FALSE(mode->HoldsPassword());
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 55u);
    EXPECT_EQ(U16(sent, 0), 0x64);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&sent[30])), "harbourfog");
}

TEST_F(LoginModeTest, ChallengeLogInAnswersTheKeyAndWipesThePassword) {
    rec.client.passwordEncrypt = true;
    LogInWithPassword();
    EXPECT_TRUE(mode->HoldsPassword());  // until the key has come
    // Just a two-byte request for the key has gone out so far.
    EXPECT_EQ(Sent().size(), 2u);
    // Packet 0x1dc with a length of 8: four bytes of id and length, then four bytes of key.
    Deliver({0xdc, 0x01, 0x08, 0x00, 0x5a, 0x17, 0x00, 0xc3});
    Frame();
    EXPECT_FALSE(mode->HoldsPassword());
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u + 47u);
    // The answer starts at byte 2, behind the request, and is 47 bytes long.
    EXPECT_EQ(U16(sent, 2), 0x1dd);
}

TEST_F(LoginModeTest, FailedConnectShowsTextOneAndReturnsToTheStart) {
    // Opening the socket fails during the entry to state 4, so the same Frame shows the box and
    // asks for state 3 again.
    sockets.openOk = false;
    rec.client.launcherPending = true;
    Start(CLoginMode::kLauncherLogin);
    Frame();
    ASSERT_EQ(rec.windows.boxes.size(), 1u);
    EXPECT_EQ(rec.windows.boxes[0].text, "T1");
    EXPECT_EQ(mode->PendingState(), CLoginMode::kLauncherLogin);
}

TEST_F(LoginModeTest, AcceptedLogInShowsTheServerList) {
    LogIn();
    Deliver(ServerListReply({Server("Tarnwick", 120, 0), Server("Brackenmoor", 3900, 1, 1)}));
    Frame();
    // The first Frame reads the reply and asks for the state; this one enters it and fills the
    // list.
    Frame();
    EXPECT_EQ(mode->m_subMode, CLoginMode::kServerChoice);
    EXPECT_EQ(rec.client.recorderState, 1);
    // The second row shows the order of the parts: the mark of a new server, the name, the merged
    // subtitle, then the text for its type. Text 483 has a place for the user count, but the
    // recorded texts have none, so 120 does not appear.
    EXPECT_EQ(rec.windows.items, (std::vector<std::string>{"TarnwickT483", "T482Brackenmoor - Ashgrove & WendlemereT484"}));
    EXPECT_FALSE(connection.IsConnected());
    // The reply's account id has replaced the 0x01020304 that the fixture set.
    EXPECT_EQ(g_session.m_aid, 2000001);
}

TEST_F(LoginModeTest, ChosenServerLeadsToItsCharacterServerAndTypeThreeIsRefused) {
    LogIn();
    Deliver(ServerListReply({Server("Tarnwick", 120, 0), Server("Corvel", 10, 3)}));
    Frame();
    Frame();
    // Row 1 has type 3: its box opens and the mode asks for the server choice again instead of
    // going on.
    mode->SendMsg(login_msg::kServerChosen, 1);
    ASSERT_EQ(rec.windows.boxes.size(), 1u);
    EXPECT_EQ(rec.windows.boxes[0].text, "T764");
    EXPECT_EQ(mode->PendingState(), CLoginMode::kServerChoice);

    mode->SendMsg(login_msg::kServerChosen, 7);  // beyond the list: nothing
    EXPECT_EQ(mode->PendingState(), CLoginMode::kServerChoice);
    // A valid choice replaces the pending request left by the refused one; the address comes from
    // the four bytes 10, 0, 4, 9 of the list entry.
    mode->SendMsg(login_msg::kServerChosen, 0);
    EXPECT_EQ(mode->PendingState(), CLoginMode::kCharServer);
    EXPECT_STREQ(mode->CharServerAddress().ip, "10.0.4.9");
    EXPECT_EQ(mode->CharServerAddress().port, 6121);
    EXPECT_EQ(g_session.m_serverName, "Tarnwick");
    Frame();  // state 5: connects and waits for the greeting
    EXPECT_EQ(g_session.m_isGreetingPending, 1);
}

TEST_F(LoginModeTest, RefusalShowsItsBoxAndEndsTheProgram) {
    LogIn();
    Deliver(testserver::RefusalReply(0x83e, 5015));
    Frame();
    ASSERT_EQ(rec.windows.boxes.size(), 1u);
    // The text number comes first and the refusal's own code follows in brackets.
    EXPECT_EQ(rec.windows.boxes[0].text, "T1840(5015)");
    EXPECT_EQ(rec.client.quits, 1);
    EXPECT_EQ(mode->m_isLooping, 0);
}

TEST_F(LoginModeTest, PlayTimeReArmsTheWaitAheadOfTheBox) {
    LogIn();
    Deliver(testserver::WaitTimeReply(0, 30));
    Frame();
    // The enter time is set 90 s into the future, which lengthens the wait without changing its
    // limit.
    EXPECT_EQ(mode->StateEnterTime(), clock.NowMs() + 90000);
    // 100 s later the re-armed time is only 10 s past, below the 15 s limit, so the box count
    // stays at the one for the play time.
    clock.Advance(100000);
    mode->CheckTimeouts(CLoginMode::kAccountServer);
    EXPECT_EQ(rec.windows.boxes.size(), 1u);  // 15 s after the re-armed time only
}

TEST(ServerListText, LoadLabelsAtTheirLimits) {
    // The upper limits belong to the lower label: 100, 1500 and 4000 users still get it, and one
    // more user moves on to the next.
    struct Case {
        uint16_t users;
        const char* label;
    } cases[] = {{0, "(Ok)"}, {100, "(Ok)"}, {101, "(Normal)"}, {1500, "(Normal)"},
                 {1501, "(High)"}, {4000, "(High)"}, {4001, "(Extreme)"}};
    for (const Case& c : cases) EXPECT_STREQ(login::LoadLabel(c.users), c.label) << c.users;
}

TEST(ServerListText, ItemsByServiceAndServerType) {
    // Text 483 alone has a place for the number of users; the others show their id, so the item
    // tells which text was picked.
    const login::MsgText msg = [](int id) { return id == 483 ? std::string(" [%d]") : "<" + std::to_string(id) + ">"; };
    login::ServerEntry e;
    e.name = "Tarnwick";
    e.userCount = 1500;
    // For types 0 and 4 service 7 shows the load in words, 1500 users being the last count that
    // reads Normal. Service 1 shows the count for type 0 and a text of its own for type 4. A type
    // neither knows leaves the bare name.
    struct Case {
        int service;
        uint16_t type;
        const char* item;
    } cases[] = {
        {7, 0, "Tarnwick(Normal)"}, {7, 1, "Tarnwick<484>"}, {7, 4, "Tarnwick(Normal)"}, {7, 5, "Tarnwick"},
        {1, 0, "Tarnwick [1500]"},  {1, 2, "Tarnwick<609>"}, {1, 3, "Tarnwick<762>"},    {1, 4, "Tarnwick<763>"},
        {1, 9, "Tarnwick"},
    };
    for (const Case& c : cases) {
        e.type = c.type;
        EXPECT_EQ(login::ServerListItem(e, c.service, msg), c.item) << c.service << "/" << c.type;
    }
}

TEST(ServerListText, MergedSubtitleOnlyForTheExactName) {
    // The whole name has to match: an extra character behind it or a word before it gives an empty
    // subtitle.
    EXPECT_EQ(login::MergedServerSubtitle("Saltreach"), "Corvel & Drumlin");
    EXPECT_EQ(login::MergedServerSubtitle("Saltreach2"), "");
    EXPECT_EQ(login::MergedServerSubtitle("Old Saltreach"), "");
}

TEST(ServerListText, UserCountWords) {
    // Each limit is inclusive: 1000, 3000, 6000 and 10000 are the last counts of their text, and
    // above 10000 it is 829.
    const std::pair<uint16_t, int> cases[] = {{0, 825},    {1000, 825}, {1001, 826}, {3000, 826}, {6000, 827},
                                              {6001, 828}, {10000, 828}, {10001, 829}};
    for (const auto& [users, id] : cases) EXPECT_EQ(login::UserCountTextId(users), id) << users;
}

} // namespace

namespace {

// Collects the names that are set, by job number. A job left alone has no entry, which lets the
// tests check for absence with count, while at throws if an expected name is missing.
std::map<int, std::string> JobNames(int service, int sex) {
    std::map<int, std::string> names;
    login::ApplySexJobNames(
        service, sex, [](int id) { return "T" + std::to_string(id); },
        [&](int job, const std::string& name) { names[job] = name; });
    return names;
}

TEST(SexJobNames, ByServiceAndSex) {
    const auto male1 = JobNames(1, 1);
    EXPECT_EQ(male1.at(4046), "HalMund Boy");
    EXPECT_EQ(male1.at(4050), "Kosrem");
    // Service 1 renames a few jobs and leaves job 0 as it was.
    EXPECT_EQ(male1.count(0), 0u);
    EXPECT_EQ(JobNames(1, 0).at(4050), "Yavri");

    const auto female6 = JobNames(6, 0);
    EXPECT_EQ(female6.at(0), "T874");
    // The text ids run along with the job numbers here: 874 for job 0, so 874 + 12 = 886 for job
    // 12.
    EXPECT_EQ(female6.at(12), "T886");
    EXPECT_EQ(female6.at(20), "T969");
    // Job 19 gets no name, although job 20 after it does.
    EXPECT_EQ(female6.count(19), 0u);
    EXPECT_EQ(female6.at(4014), "T990");
    EXPECT_EQ(female6.at(4021), "T1007");
    EXPECT_EQ(JobNames(6, 1).at(4019), "T1000");

    const auto male12 = JobNames(12, 1);
    EXPECT_EQ(male12.at(24), "Justiceiro");
    EXPECT_EQ(male12.at(4046), "T1117");
    EXPECT_EQ(JobNames(10, 0).at(4048), "T1120");
    // The expected name is given as raw bytes, so the comparison does not depend on the encoding
    // of the source.
    EXPECT_EQ(JobNames(0, 0).at(4046), "\xc7\xd2\xb9\xae\xbc\xd2\xb3\xe0");
}

} // namespace
