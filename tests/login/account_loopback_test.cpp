// The log-in packets against the scripted account server over real loopback
// sockets: each script's answer reaches the account replies.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "login/account_packets.h"
#include "login/account_replies.h"
#include "net/login_crypto.h"
#include "net/packet_pump.h"
#include "net/qvn_connection.h"
#include "net/reassembly_packet_mgr.h"
#include "net/server_handover.h"
#include "platform/core/clock.h"
#include "testserver/account_server.h"

namespace {

using Bytes = std::vector<uint8_t>;
using login::AccountNext;

// Every text id comes back as "T" plus its number, so a recorded box tells which id the replies
// looked up: "T310(5)" is text 310 followed by code 5.
struct Boxes : login::IAccountBoxes {
    std::string MsgStr(int id) override { return "T" + std::to_string(id); }
    void ErrorMsg(const std::string& text) override { shown.push_back(text); }
    // The comma operator records the question first and then yields false, so in these tests every
    // question is answered with no.
    bool YesNoMsg(const std::string& text) override { return shown.push_back(text), false; }
    void OpenWebPage(const std::string&) override {}
    std::vector<std::string> shown;
};

struct Link : login::IAccountLink {
    explicit Link(CQvnConnection& c) : conn(c) {}
    // The connection is handed a writable pointer, so it gets a copy and the caller's packet stays
    // as it was built.
    void Send(const login::Packet& p) override {
        login::Packet copy = p;
        conn.SendPacket(int(copy.size()), copy.data());
    }
    // Only counts. The socket stays open until the fixture's destructor or the loop over the
    // refusal cases closes it.
    void Disconnect() override { ++disconnects; }
    void RearmWait() override {}
    void AddShutdownWarning(int32_t, int32_t) override {}
    CQvnConnection& conn;
    int disconnects = 0;
};

// The account, version and client type match what Fields() sends, so a test that wants a mismatch
// changes just one value on one side.
testserver::AccountScript Script(Bytes answer) {
    testserver::AccountScript s;
    s.accounts = {{"wenlow", "harbourfog", "tok-77a1"}};
    s.version = 31;
    s.clientType = login::ClientType(0, 3);
    s.answer = std::move(answer);
    return s;
}

login::LoginFields Fields() {
    login::LoginFields f;
    f.version = 31;
    f.clientType = login::ClientType(0, 3);
    f.account = "wenlow";
    f.password = "harbourfog";
    return f;
}

class AccountLoopback : public ::testing::Test {
protected:
    // Members are built in declaration order, so conn has to stay declared above pump and link,
    // which both take it. The check is an EXPECT because a fatal ASSERT cannot be used in a
    // constructor.
    AccountLoopback() : pump(conn), link(conn) { EXPECT_TRUE(CReassemblyPacketMgr::CreateInstance()); }
    // The connection is closed first, while the reassembly manager still exists.
    ~AccountLoopback() override {
        conn.Disconnect();
        CReassemblyPacketMgr::DestroyInstance();
    }

    // Connects, sends `first`, and runs until a reply was handled (10 s at most).
    std::optional<AccountNext> LogIn(testserver::AccountServer& server, const login::Packet& first,
                                     login::CAccountReplies& replies) {
        // An empty optional equals no AccountNext, so a failed start, a failed connect and a
        // timeout each fail the caller's EXPECT_EQ.
        if (!server.Start()) return std::nullopt;
        SERVER_ADDR addr{};
        // addr starts zeroed and the copy stops one byte short of the field, so the address is
        // terminated whatever its length.
        std::strncpy(addr.ip, "127.0.0.1", sizeof addr.ip - 1);
        addr.port = server.Port();
        if (!ConnectPlainServer(conn, addr)) return std::nullopt;
        std::optional<AccountNext> next;
        for (uint16_t id : {0x69, 0x6a, 0x83e, 0x9a5, 0x81, 0x1f1, 0x1b5})
            pump.On(id, [&](const uint8_t* p, int n) { next = replies.Handle(p, size_t(n)); });
        // The key starts after the first four bytes of the packet. The answer is sent from inside
        // the handler and next is left empty, so the loop below goes on until an account reply
        // arrives.
        pump.On(0x1dc, [&](const uint8_t* p, int n) {
            uint8_t digest[16];
            DigestLoginChallenge(p + 4, n - 4, "harbourfog", true, digest);
            link.Send(login::BuildChallengeAnswer(Fields(), 0, digest, 0));
        });
        link.Send(first);
        const uint32_t start = platform::NowMs();
        // Server and client take turns on this one thread, so neither side may block waiting for
        // the other. Whatever Handle returns ends the loop, even Stay.
        while (!next && platform::NowMs() - start < 10000) {
            server.Step();
            pump.Pump();
            platform::SleepMs(1);
        }
        return next;
    }

    CQvnConnection conn;
    CPacketPump pump;
    Boxes boxes;
    Link link;
};

TEST_F(AccountLoopback, TokenLogInGetsTheServerList) {
    testserver::ServerListEntry entry;
    entry.port = 6121;
    entry.name = "Tarnwick";
    // The same entry is sent twice, so the size check below shows that more than the first one is
    // read.
    testserver::AccountServer server(Script(testserver::AcceptedReply({entry, entry})));
    login::CAccountReplies replies(boxes, link, 3);
    login::TokenLoginFields f;
    f.version = 31;
    f.clientType = login::ClientType(0, 3);
    f.account = "wenlow";
    f.token = "tok-77a1";
    EXPECT_EQ(LogIn(server, login::BuildTokenLogin(f), replies), AccountNext::ServerList);
    EXPECT_TRUE(server.Failures().empty());
    ASSERT_EQ(replies.Accepted().servers.size(), 2u);
    EXPECT_EQ(replies.Accepted().servers[0].name, "Tarnwick");
    ASSERT_FALSE(server.Received().empty());
    // The token packet has 92 fixed bytes, and "tok-77a1" adds 8.
    EXPECT_EQ(server.Received()[0].bytes.size(), 100u);
}

// The first packet only asks for a challenge; the password goes out as a digest from LogIn's 0x1dc
// handler. An empty server list still leads to ServerList.
TEST_F(AccountLoopback, ChallengeLogInWithPasswordFirstDigest) {
    testserver::AccountServer server(Script(testserver::AcceptedReply({})));
    login::CAccountReplies replies(boxes, link, 3);
    EXPECT_EQ(LogIn(server, login::BuildChallengeRequest(), replies), AccountNext::ServerList);
    EXPECT_TRUE(server.Failures().empty());
    EXPECT_TRUE(replies.Accepted().servers.empty());
}

TEST_F(AccountLoopback, AnAccountWithAnIdOfItsOwnIsAcceptedUnderIt) {
    testserver::AccountScript script = Script(testserver::AcceptedReply({}));
    // The id must be set before the server is built from the script. 2000002 does not fit in 16
    // bits, so a shortened read would show.
    script.accounts[0].accountId = 2000002;
    testserver::AccountServer server(script);
    login::CAccountReplies replies(boxes, link, 3);
    EXPECT_EQ(LogIn(server, login::BuildChallengeRequest(), replies), AccountNext::ServerList);
    EXPECT_EQ(replies.Accepted().accountId, 2000002);
}

TEST_F(AccountLoopback, EachRefusalScriptReachesTheReplies) {
    struct Case { Bytes answer; AccountNext next; std::string box; } cases[] = {
        {testserver::RefusalReply(0x6a, 5), AccountNext::Quit, "T310(5)"},
        {testserver::RefusalReply(0x83e, 5015), AccountNext::Quit, "T1840(5015)"},
        {testserver::RefusalReply(0x9a5, 99), AccountNext::Quit, "T368(99)"},
        {testserver::DisconnectReply(3), AccountNext::Quit, "T241(3)"},
        {testserver::NoticeReply("closed for the tide"), AccountNext::StartScreen, "closed for the tide"},
        {testserver::WaitTimeReply(0, 0), AccountNext::Rearm, "\n"},
    };
    for (const Case& c : cases) {
        // All cases share the fixture's connection and boxes, while each has a server of its own.
        // The old line is closed and the old texts dropped before the next log-in.
        conn.Disconnect();
        boxes.shown.clear();
        testserver::AccountServer server(Script(c.answer));
        login::CAccountReplies replies(boxes, link, 3);
        EXPECT_EQ(LogIn(server, login::BuildPlainLogin(Fields(), false), replies), c.next) << c.box;
        EXPECT_TRUE(server.Failures().empty());
        if (!c.box.empty()) EXPECT_EQ(boxes.shown, std::vector<std::string>{c.box});
    }
}

TEST_F(AccountLoopback, WrongPasswordIsRefusedByTheServer) {
    // The scripted answer is an acceptance, yet the wrong password makes the server note a failure
    // and refuse with code 1, which the replies show as text 267.
    testserver::AccountServer server(Script(testserver::AcceptedReply({})));
    login::CAccountReplies replies(boxes, link, 3);
    login::LoginFields f = Fields();
    f.password = "saltmarsh";
    EXPECT_EQ(LogIn(server, login::BuildPlainLogin(f, false), replies), AccountNext::Quit);
    EXPECT_EQ(server.Failures(), std::vector<std::string>{"password"});
    EXPECT_EQ(boxes.shown, std::vector<std::string>{"T267(1)"});
}

} // namespace
