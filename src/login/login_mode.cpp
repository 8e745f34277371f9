/*
 * Runs the login as a loop of frames. Each pass of Run first applies a due state change, then
 * handles window messages, packets, the keep-alive and the time-outs, and draws last. Packet
 * handlers and window messages ask for a state through m_pending, so the entry code of a state
 * runs between frames and not in the middle of one. OnInit alone enters its state directly.
 */
#include "login/login_mode.h"

#include <algorithm>
#include <cstring>

#include "login/login_mode_links.h"
#include "login/secure_wipe.h"
#include "platform/core/clock.h"
#include "session/session.h"

namespace {


} // namespace

CLoginMode::CLoginMode(login::LoginNeighbours neighbours, CQvnConnection& connection, platform::IClock& clock)
    : m_windows(neighbours.windows),
      m_frame(neighbours.frame),
      m_client(neighbours.client),
      m_connection(connection),
      m_clock(clock),
      m_pump(connection),
      m_keepAlive(clock.NowMs()) {
    RegisterHandlers();
    // Read before it is switched off, so that the destructor can put back what the mode found.
    m_savedMsgFlag = m_client.MsgLanguagePrefix();
    m_client.SetMsgLanguagePrefix(false);
}

CLoginMode::~CLoginMode() {
    WipePassword();
    m_client.SetMsgLanguagePrefix(m_savedMsgFlag);
}

// Looks at the first byte only, so an empty password counts as none held.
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
    // Drops a request left from an earlier stay, which Run would otherwise apply over the start
    // state entered below.
    m_pending = {};
    m_subMode = m_client.TakeLoginStartState();
    m_frameCount = 0;
    OnChangeState(m_subMode);
    ClearPreviousCharacter();
    m_billing = {};
    g_session.ClearCashShopLists();
    m_client.ClearEntryQueueEntry();
    // The shortcut bar's slots 0..35; the list packet of the next character refills them.
    g_session.ClearShortcutSlots();
}

void CLoginMode::ClearPreviousCharacter() {
    g_session.m_inventoryList.clear();
    g_session.m_storageList.clear();
    g_session.m_cartList.clear();
    g_session.m_skillList.clear();
    g_session.m_homunSkillList.clear();
    g_session.m_merSkillList.clear();
    g_session.m_guildSkillList.clear();
    g_session.m_questList.clear();
    g_session.m_partyList.clear();
    g_session.m_friendList.clear();
}

void CLoginMode::OnExit() {
    WipePassword();
    m_client.LeaveLoginScreen();
}

void CLoginMode::ApplyPendingState() {
    if (const auto state = m_pending.TakeDue(m_windows.IsModalBoxOpen())) {
        // State and frame count are set before OnChangeState, so the entry code already sees the
        // new state.
        m_subMode = *state;
        m_frameCount = 0;
        OnChangeState(*state);
    }
}

int CLoginMode::Run() {
    // Both conditions are tested between frames only, so a frame that clears m_isLooping still
    // runs to its end.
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
    // A message or packet handled above may have ended the loop; the time-outs, which can open a
    // box, are then left out.
    if (m_isLooping) {
        CheckTimeouts(m_subMode);
        UpdateHelpBalloon();
    }
    if (m_frame.RestoreLostSurfaces()) {
        m_windows.RedrawAllWindows();
        m_windows.SetWallpaper(m_background);
    }
    // A pause stops the drawing only; packets, keep-alive and time-outs have already had their
    // turn.
    if (m_frame.IsDrawingPaused()) return;
    m_frame.DrawFrame(*this, Layers(), watermark);
}

// The listed service types show the backdrop and add the wallpaper in the notice state only;
// another type, such as 5, shows the wallpaper in each state.
login::LoginLayers CLoginMode::Layers() const {
    switch (m_client.ServiceType()) {
    case 0: case 1: case 3: case 4: case 8: case 9: case 10: case 11: case 12: case 14:
        return {.backdrop = true, .wallpaper = m_subMode == kNotice};
    default: return {.backdrop = false, .wallpaper = true};
    }
}

void CLoginMode::OnUpdate() { FrameSteps(true); }

// A non-zero argument processes the connection first and steps the frame even after the loop has
// ended; with 0 an ended loop or a quit request makes the call do nothing.
void CLoginMode::OnUpdateEx(int runConnection) {
    if (runConnection) m_connection.Process();
    else if (!m_isLooping || m_frame.IsQuitRequested()) return;
    FrameSteps(false);
}
