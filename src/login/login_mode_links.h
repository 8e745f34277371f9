/*
 * Lets the account replies show boxes, send packets and cut the connection through two small
 * interfaces instead of the whole mode. Both classes hold only a reference to the mode and pass
 * each call on, so the mode has to outlive them; it does, as it owns them.
 */
#pragma once
// Private to the login mode: the account replies' boxes and connection, as
// the mode gives them.
#include "login/login_mode.h"
#include "platform/core/clock.h"

class CLoginMode::Boxes final : public login::IAccountBoxes {
public:
    explicit Boxes(CLoginMode& mode) : m_mode(mode) {}
    std::string MsgStr(int id) override { return m_mode.Msg(id); }
    void ErrorMsg(const std::string& text) override { m_mode.m_windows.ErrorMsg(text, login::kBoxOk); }
    bool YesNoMsg(const std::string& text) override {
        // Any answer but yes counts as no.
        return m_mode.m_windows.ErrorMsg(text, login::kBoxYesNo) == login::kAnswerYes;
    }
    void OpenWebPage(const std::string& url) override { m_mode.m_client.OpenWebPage(url); }

private:
    CLoginMode& m_mode;
};

class CLoginMode::Link final : public login::IAccountLink {
public:
    explicit Link(CLoginMode& mode) : m_mode(mode) {}
    void Send(const login::Packet& packet) override { m_mode.Send(packet); }
    void Disconnect() override { m_mode.Disconnect(); }
    // Dates the start of the wait 90 seconds ahead: at clock 10000 it becomes 100000, the value
    // CheckTimeouts then works from.
    void RearmWait() override { m_mode.m_stateEnterTime = m_mode.m_clock.NowMs() + kPlayTimeRearmMs; }
    void AddShutdownWarning(int32_t shutdownTime, int32_t serverNow) override {
        m_mode.m_client.AddShutdownWarning(shutdownTime, serverNow);
    }

    static constexpr uint32_t kPlayTimeRearmMs = 90000;

private:
    CLoginMode& m_mode;
};

