#pragma once
// The login mode over recording neighbours, a manual clock and a connection
// on scripted sockets: tests step frames as Run does.
#include <gtest/gtest.h>

#include <vector>

#include "login/login_messages.h"
#include "login_fakes.h"
#include "net/qvn_connection.h"
#include "net/reassembly_packet_mgr.h"
#include "platform/core/clock.h"
#include "platform/net/fake_sockets.h"
#include "session/session.h"
#include "testserver/account_server.h"
#include "support/scoped_session.h"

class LoginModeTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    LoginModeTest() {
        CReassemblyPacketMgr::CreateInstance();
        g_session.m_isGreetingPending = 0;
        g_session.m_aid = 0x01020304;
    }
    ~LoginModeTest() override {
        mode.reset();
        CReassemblyPacketMgr::DestroyInstance();
    }

    CLoginMode& Make() {
        mode = std::make_unique<CLoginMode>(rec.Neighbours(), connection, clock);
        rec.client.mode = mode.get();
        return *mode;
    }
    // OnInit in the client's start state.
    CLoginMode& Start(int state) {
        rec.client.startState = state;
        Make().OnInit("login.rsw");
        return *mode;
    }
    // One pass of Run: a due state change, then a frame.
    void Frame() {
        mode->ApplyPendingState();
        mode->OnUpdate();
    }
    // Everything the client sent on its socket so far.
    std::vector<uint8_t> Sent() {
        sockets.CompleteConnect(sockets.LastHandle());
        connection.Poll();
        const auto* peer = sockets.Last();
        return peer ? peer->outbound : std::vector<uint8_t>{};
    }
    void Deliver(const std::vector<uint8_t>& bytes) { sockets.Deliver(sockets.LastHandle(), bytes); }
    // Enters state 4 with the launcher's log-in and opens the connection.
    void LogIn() {
        rec.client.launcherPending = true;
        Start(CLoginMode::kLauncherLogin);
        Frame();  // state 4: connect, 0x825
        sockets.CompleteConnect(sockets.LastHandle());
    }

    // The log-in window's account and password, then its log-in button (state 4).
    void LogInWithPassword() {
        Start(CLoginMode::kNotice);
        mode->SendMsg(login_msg::kAccount, reinterpret_cast<intptr_t>("wenlow"));
        mode->SendMsg(login_msg::kPassword, reinterpret_cast<intptr_t>("harbourfog"));
        mode->SendMsg(login_msg::kToAccountServer);
        Frame();
    }

    LoginRecorders rec;
    platform::FakeSockets sockets;
    platform::ManualClock clock{1000};
    CQvnConnection connection{sockets, clock};
    std::unique_ptr<CLoginMode> mode;
};

inline std::vector<uint8_t> ServerListReply(const std::vector<testserver::ServerListEntry>& servers) {
    return testserver::AcceptedReply(servers, 11);
}

inline testserver::ServerListEntry Server(const char* name, uint16_t users, uint16_t type, uint16_t isNew = 0) {
    testserver::ServerListEntry e;
    e.ip[0] = 10, e.ip[1] = 0, e.ip[2] = 4, e.ip[3] = 9;
    e.port = 6121;
    e.name = name;
    e.users = users;
    e.type = type;
    e.isNew = isNew;
    return e;
}
