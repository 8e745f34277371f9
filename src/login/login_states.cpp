// What each login state does when it is entered. The next state is asked
// for by the packet handlers, the time-outs and the windows' mode messages.
#include <cstdlib>
#include <cstring>

#include "login/char_packets.h"

#include "login/login_mode.h"
#include "platform/core/clock.h"
#include "session/session.h"
#include "ui/manager/window_id.h"

namespace {

// UI messages to the login windows.
constexpr int kUiListDone = 40, kUiSetText = 26, kUiSetChoice = 80, kUiButtonBitmap = 85, kUiBalloons = 89;

const char kWarning[] = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\login_interface\\warning.bmp";
const char kWarning2[] = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\login_interface\\warning2.bmp";

} // namespace

// The picture is also kept in m_background, so that it can be set again later without asking the
// client.
void CLoginMode::ShowBackground() {
    m_background = m_client.LoginBackground();
    m_windows.SetWallpaper(m_background);
}

void CLoginMode::OpenWaitWindow(int textId) {
    m_waitWindowOpen = m_windows.OpenWaitWindow(Msg(textId));
}

// Reads the entries once and keeps them; an empty result is read again on the next call. With the
// account list hidden the answer is false even though m_connections has been filled.
bool CLoginMode::ReadConnectionList() {
    if (m_connections.empty()) m_connections = m_client.ReadConnections();
    return !m_connections.empty() && !m_client.HideAccountList();
}

bool CLoginMode::ReadSubConnectionList() {
    // The read is skipped while the list holds entries, so another m_connectionIndex takes effect
    // only after the list has been emptied.
    if (m_subConnections.empty()) m_subConnections = m_client.ReadSubConnections(m_connectionIndex);
    return !m_subConnections.empty();
}

// Shared by the connection and subconnection states, which differ in their entries and in
// choiceMsg. When there is nothing to list, it opens no window and sends the mode back to the
// log-in.
void CLoginMode::ShowConnectionList(bool listed, const std::vector<login::ConnectionEntry>& entries, int choiceMsg) {
    if (!listed) {
        SendMsg(kMsgBackToLogin);
        return;
    }
    ShowBackground();
    m_windows.OpenWindow(window_ids::kSelectServerWnd);
    // The message carries only the address of the name, which is sound because a string literal
    // lives as long as the program. NUMACCOUNT is the option that remembers the choice; both
    // connection lists share it.
    m_windows.SendWindowMsg(window_ids::kSelectServerWnd, kUiSetChoice, choiceMsg, reinterpret_cast<intptr_t>("NUMACCOUNT"));
    for (const auto& entry : entries) m_windows.AddListItem(window_ids::kSelectServerWnd, entry.display, entry.balloon);
    // Sent after the last item, as the window cannot tell from the single additions that the list
    // is complete.
    m_windows.SendWindowMsg(window_ids::kSelectServerWnd, kUiListDone);
    m_windows.SendWindowMsg(window_ids::kSelectServerWnd, kUiBalloons);
}

void CLoginMode::ShowServerList() {
    m_client.SetReplayRecorderState(1);
    ShowBackground();
    m_windows.OpenWindow(window_ids::kSelectServerWnd);
    m_windows.SendWindowMsg(window_ids::kSelectServerWnd, kUiSetChoice, 10003, reinterpret_cast<intptr_t>("NUMSERVER"));
    const int service = m_client.ServiceType();
    for (const auto& entry : m_servers)
        m_windows.AddListItem(window_ids::kSelectServerWnd, login::ServerListItem(entry, service, [this](int id) { return Msg(id); }),
                              {});
    m_windows.SendWindowMsg(window_ids::kSelectServerWnd, kUiListDone);
}

// What the previous character left in the session: its ammunition and,
// unless kept, its quests.
void CLoginMode::ResetCharacterValues(bool withQuests) {
    g_session.m_ammoItemIndex = 0;
    if (withQuests) g_session.m_questList.clear();
}

// Runs on each entry to the character choice, also when the PIN handlers ask for it again.
// OpenPinWindow comes last, so that a PIN window opens after the select window and the mode left
// in the session decides which one.
void CLoginMode::EnterCharChoice() {
    ResetCharacterValues(true);
    ShowBackground();
    m_windows.OpenWindow(window_ids::kSelectCharWnd);
    g_session.ClearStoreSearchResults();
    g_session.ClearStatusLookIds(true, true, true);
    m_windows.CloseWindow(window_ids::kReplayRecControlWnd);
    OpenPinWindow();
}

void CLoginMode::ShowMapChoice() {
    m_windows.OpenWindow(window_ids::kSelectServerWnd);
    m_windows.SendWindowMsg(window_ids::kSelectServerWnd, kUiSetChoice, 10028, reinterpret_cast<intptr_t>("NUMZONE"));
    for (login::MapState& state : m_mapStates) {
        // Changes the name inside m_mapStates itself, so after this loop the stored entries hold
        // world file names, not the names as received.
        login::ToWorldFileName(state.mapName);
        // The length is capped at 16 bytes, so a name without a closing zero is not read beyond
        // that.
        const std::string worldFile(state.mapName, strnlen(state.mapName, 16));
        m_windows.AddListItem(window_ids::kSelectServerWnd, g_session.GetMapDisplayName(worldFile), {});
    }
    m_windows.SendWindowMsg(window_ids::kSelectServerWnd, kUiListDone);
}

// Runs the steps common to all states, then those of the new one. All windows are destroyed first,
// so each case has to open whatever it shows, and a wait window must be opened here again even if
// the previous state had one.
void CLoginMode::OnChangeState(int state) {
    // Taken before the state's own work, so the time spent connecting counts towards the state's
    // waiting time.
    m_stateEnterTime = m_clock.NowMs();
    m_windows.DestroyAllWindows();
    m_waitWindowOpen = false;
    m_connectResult = 1;
    const int service = m_client.ServiceType();
    switch (state) {
    case kNotice:
        m_background = service == 0 ? kWarning2 : kWarning;
        m_windows.SetWallpaper(m_background);
        m_windows.OpenWindow(window_ids::kNoticeConfirmWnd);
        m_windows.SendWindowMsg(window_ids::kNoticeConfirmWnd, kUiSetChoice, 10018);
        break;
    case kTerms:
        // Shows the picture kept by an earlier state. The login background is only stored on the
        // next line and appears when the wallpaper is next set.
        m_windows.SetWallpaper(m_background);
        m_background = m_client.LoginBackground();
        m_windows.OpenWindow(window_ids::kNpcDialogueWnd);
        m_windows.SendWindowMsg(window_ids::kNpcDialogueWnd, kUiButtonBitmap, 164, reinterpret_cast<intptr_t>("btn_disagree"));
        m_windows.SendWindowMsg(window_ids::kNpcDialogueWnd, kUiButtonBitmap, 181, reinterpret_cast<intptr_t>("btn_agree"));
        {
            // The named string keeps the text alive during the message that passes its address.
            // The pointer is no longer valid after this block.
            const std::string eula = m_client.EulaText();
            m_windows.SendWindowMsg(window_ids::kNpcDialogueWnd, kUiSetText, reinterpret_cast<intptr_t>(eula.c_str()),
                                    service == 6 ? 53 : 58);
        }
        m_windows.SendWindowMsg(window_ids::kNpcDialogueWnd, kUiSetChoice, 10018);
        break;
    // The list is passed by reference, so ShowConnectionList sees the entries that
    // ReadConnectionList fills in, whatever order the arguments are evaluated in.
    case kConnectionChoice: ShowConnectionList(ReadConnectionList(), m_connections, 10019); break;
    case kLauncherLogin:
        ShowBackground();
        // Without a pending launcher log-in the account is typed into the log-in window.
        if (m_client.TakeLauncherLogin()) {
            // TakeLauncherLogin has cleared its flag, so a later return to this state opens the
            // log-in window. The request made next is not entered from within this call but waits
            // as the pending state.
            m_typedLogin = false;
            RequestState(kAccountServer);
        } else {
            m_windows.OpenWindow(window_ids::kLoginWnd);
        }
        break;
    case kAccountServer: {
        ShowBackground();
        // The temporary string lives until the end of the statement, so strtol reads valid text.
        // Text that does not start with a number gives port 0.
        const uint16_t port = uint16_t(std::strtol(m_client.AccountServerPort().c_str(), nullptr, 10));
        if (!ConnectTo(m_client.AccountServerAddress(), port)) {
            ConnectFailed();
            break;
        }
        SendFirstLogin();
        break;
    }
    case kCharServer:
        ShowBackground();
        g_session.m_mapInfo.Reset();  // the party booking lists of the previous server
        // The connection held so far is closed before the new one is opened. A failed connect
        // leaves through ConnectFailed, so no enter packet is sent and no wait window opens.
        Disconnect();
        if (!ConnectTo(m_charServerAddr.ip, m_charServerAddr.port)) {
            ConnectFailed();
            break;
        }
        // Set before the enter packet goes out, so the flag is already there when the server's
        // answer is handled.
        g_session.m_isGreetingPending = 1;
        SendCharServerEnter();
        OpenWaitWindow(122);
        break;
    case kServerChoice: ShowServerList(); break;
    case kCharChoice: EnterCharChoice(); break;
    case kCharMake:
        ShowBackground();
        m_windows.OpenWindow(window_ids::kMakeCharWnd);
        break;
    case kSubConnectionChoice: ShowConnectionList(ReadSubConnectionList(), m_subConnections, 10022); break;
    case kUnifiedCharChoice:
        // Unlike EnterCharChoice, this keeps the quest list and clears only the ammunition.
        ResetCharacterValues(false);
        ShowBackground();
        m_windows.OpenWindow(window_ids::kSelCharForUServerWnd);
        break;
    // --- The character server's requests and the zone hand-over ---
    case kCharSelect:
        ShowBackground();
        // The request goes out on entry to the state, so asking for the state again sends it
        // again. The create and delete states below work the same way, each with its own wait
        // text.
        SendSelectChar();
        OpenWaitWindow(122);
        break;
    case kCharCreate:
        ShowBackground();
        SendMakeChar();
        OpenWaitWindow(123);
        break;
    case kCharDelete:
        ShowBackground();
        SendDeleteChar();
        OpenWaitWindow(124);
        break;
    case kZoneServer: EnterZone(); break;
    case kMapChoice: ShowMapChoice(); break;
    case kMapChoiceSend: SendMapChoice(); break;
    // The common steps above have already run, so EnterReplayState starts with no windows open.
    case kReplayOpen:
    case kReplayServerList:
    case kReplayChoice:
    case kReplayStart:
    case kReplayNotice: EnterReplayState(state); break;
    // --- end of the character server's requests and the zone hand-over ---
    default: break;  // the common entry steps only
    }
}
