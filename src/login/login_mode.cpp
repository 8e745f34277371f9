#include "login/login_mode.h"

#include <cstring>

#include "login/login_mode_links.h"
#include "login/secure_wipe.h"
#include "platform/core/clock.h"
#include "session/session.h"

CLoginMode::CLoginMode(login::LoginNeighbours neighbours, CQvnConnection& connection, platform::IClock& clock)
    : m_windows(neighbours.windows),
      m_frame(neighbours.frame),
      m_client(neighbours.client),
      m_connection(connection),
      m_clock(clock),
      m_pump(connection),
      m_keepAlive(clock.NowMs()) {
    RegisterHandlers();
}

CLoginMode::~CLoginMode() { WipePassword(); }

bool CLoginMode::HoldsPassword() const { return m_password[0] != '\0'; }

int CLoginMode::PendingState() const { return m_pending.Requested(); }

void CLoginMode::WipePassword() { login::WipeBytes(m_password, sizeof m_password); }

void CLoginMode::OnInit(const char*) {
    m_client.EnterLoginScreen();
    m_makeCharParams = {5, 5, 5, 5, 5, 5, 0, 1};
    std::memset(m_makeCharName, 0, sizeof m_makeCharName);
    std::memset(m_extraText, 0, sizeof m_extraText);
    m_background = m_client.LoginBackground();
    m_isLooping = 1;
    m_pending = {};
    m_subMode = m_client.TakeLoginStartState();
    m_frameCount = 0;
    OnChangeState(m_subMode);
    m_billing = {};
}

void CLoginMode::OnExit() {
    WipePassword();
    m_client.LeaveLoginScreen();
}

void CLoginMode::ApplyPendingState() {
    if (const auto state = m_pending.TakeDue(m_windows.IsModalBoxOpen())) {
        m_subMode = *state;
        m_frameCount = 0;
        OnChangeState(*state);
    }
}

int CLoginMode::Run() {
    while (m_isLooping && !m_frame.IsQuitRequested()) {
        ApplyPendingState();
        OnUpdate();
        ++m_frameCount;
    }
    FadeOut(false);
    return 1;
}

void CLoginMode::FrameSteps(bool watermark) {
    m_frame.PumpMessages();
    PollNetwork();
    SendKeepAlive();
    m_frame.MousePass();
    NoOpFrameHook();
    if (m_isLooping) {
        CheckTimeouts(m_subMode);
        UpdateHelpBalloon();
    }
    m_frame.DrawFrame(*this, m_subMode, m_background, watermark);
}

void CLoginMode::OnUpdate() { FrameSteps(true); }

void CLoginMode::OnUpdateEx(int runConnection) {
    if (runConnection) m_connection.Process();
    else if (!m_isLooping || m_frame.IsQuitRequested()) return;
    FrameSteps(false);
}
