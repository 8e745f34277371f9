// The second password (PIN) states and results and the rename answers of
// the character server.
#include <cstring>
#include <string>

#include "login/char_packets.h"
#include "login/login_mode.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "ui/manager/window_id.h"

namespace {

constexpr int kUiButton = 6;
// Shows (a = 1) or hides (a = 0) a button of the select window (b = its id).
constexpr int kUiButtonShown = 90;
constexpr int kPinRequestButton = 381;
constexpr int kMaxWrongPins = 3;
// Boxes of the results 1.. of 0x8bb and 0x8bf.
constexpr int kNewPinBoxes[] = {0, 1898, 1896, 1897, 1893};
// Result 0 has its own box, so entry 0 is never read and the result itself is the index. The
// bounds in OnPinResult (3 here, 4 for the table above) must stay equal to the last index, or a
// result from the server would read past the table.
constexpr int kPinCheckBoxes[] = {0, 1895, 1896, 1897};

} // namespace

// Turns the server's PIN state into m_secondPwdMode and asks for the character choice again.
// Entering that state calls OpenPinWindow, which picks the window by this mode. The server's
// numbers and the modes differ: 1 becomes mode 2, 2 becomes 4, 3 stays 3, 4 becomes 5 and 7
// becomes 1. Answers 5, 6 and 8 leave the mode alone, so the window of the last mode comes back.
void CLoginMode::OnPinState(const uint8_t* p) {
    g_session.m_keypadSeed = login::ReadU32(p + 2);
    const uint32_t accountId = login::ReadU32(p + 6);
    const auto setMode = [](int mode) { g_session.m_secondPwdMode = mode; };
    switch (login::ReadU16(p + 10)) {
    case 0:
        m_windows.CloseWindow(window_ids::kPinInputWnd);
        setMode(0);
        break;
    case 1:
        g_session.m_secondPwdAid = accountId;
        setMode(2);
        m_pinFailCount = 0;
        break;
    case 2: g_session.m_secondPwdAid = accountId, setMode(4); break;
    case 3: g_session.m_secondPwdAid = accountId, setMode(3); break;
    case 4: g_session.m_secondPwdAid = accountId, setMode(5); break;
    case 5: m_windows.CloseWindow(window_ids::kPinInputWnd), OkBox(1896); break;
    case 6: m_windows.CloseWindow(window_ids::kPinInputWnd), OkBox(1897); break;
    case 7: setMode(1); break;
    case 8: {
        m_windows.CloseWindow(window_ids::kPinInputWnd);
        // The count goes up before it is subtracted: the first wrong PIN leaves 2 tries, the
        // second 1, and the third 0, which shows box 1907 and sends the quit message. Answer 1
        // sets the count back to 0.
        const int remaining = kMaxWrongPins - ++m_pinFailCount;
        if (remaining > 0) {
            OkBoxText(text::CheckedFormat(Msg(1892), {remaining}));
        } else {
            OkBox(1907);
            SendMsg(kMsgQuit);
        }
        break;
    }
    // An unknown state leaves the screen as it is, but the keypad seed has been replaced by then.
    default: return;
    }
    RequestState(kCharChoice);
}

// Closes the PIN window the answer belongs to, then shows the box of its result. Success (0) asks
// for no new state, so the character screen stays up. A known failure asks for the character
// choice again, whose entry reopens the PIN window that m_secondPwdMode calls for. Other results,
// such as 5 for 0x8bb, only close the window.
void CLoginMode::OnPinResult(uint16_t id, const uint8_t* p) {
    const uint16_t result = login::ReadU16(p + 2);
    // The answer 0x8c6 is not read for a seed, so the last one stays in use.
    if (id != 0x8c6) g_session.m_keypadSeed = login::ReadU32(p + 4);
    m_windows.CloseWindow(id == 0x8bb || id == 0x8bd ? window_ids::kPinEditWnd : window_ids::kPinInputWnd);
    // The box of each result; 0 for none. Results that end the request go back to state 7.
    int box = 0;
    bool toCharChoice = false;
    switch (id) {
    case 0x8bb:
        if (result == 0) box = 1889;
        else if (result <= 4) box = kNewPinBoxes[result], toCharChoice = true;
        break;
    case 0x8bd:
        if (result == 0) box = 1890;
        else if (result == 1) box = 1894, toCharChoice = true;
        break;
    case 0x8bf:
        if (result == 0) box = 1891;
        else if (result <= 3) box = kPinCheckBoxes[result], toCharChoice = true;
        break;
    case 0x8c4:
        if (result == 0) {
            // Shown here and not through `box`, which stays 0, so the box comes before the button
            // and mode changes and is not shown twice.
            OkBox(1901);
            m_windows.SendWindowMsg(window_ids::kSelectCharWnd, kUiButtonShown, 1, kPinRequestButton);
            g_session.m_secondPwdMode = 1;
        } else if (result == 1) box = 1902, toCharChoice = true;
        break;
    case 0x8c6:
        if (result == 0) {
            OkBox(1903);
            m_windows.SendWindowMsg(window_ids::kSelectCharWnd, kUiButtonShown, 0, kPinRequestButton);
        } else if (result == 1) box = 1904, toCharChoice = true;
        break;
    default: return;
    }
    if (box) OkBox(box);
    if (toCharChoice) RequestState(kCharChoice);
}

// Opens the window for the current mode; modes 0 and 1 open none. Modes 2 and 3 use the input
// window with the set-up flag at 0, modes 4 and 5 the edit window with the flag at 1. The flag is
// set first, so the window finds it in place while it is being created.
void CLoginMode::OpenPinWindow() {
    switch (g_session.m_secondPwdMode) {
    case 2:
        g_session.m_isSecondPwdSetUp = 0;
        m_windows.OpenWindow(window_ids::kPinInputWnd);
        break;
    case 3:
        g_session.m_isSecondPwdSetUp = 0;
        m_windows.OpenWindow(window_ids::kPinInputWnd);
        m_windows.SendWindowMsg(window_ids::kPinInputWnd, kUiButton, 255);
        break;
    case 4:
        g_session.m_isSecondPwdSetUp = 1;
        m_windows.OpenWindow(window_ids::kPinEditWnd);
        m_windows.SendWindowMsg(window_ids::kPinEditWnd, kUiButton, 255);
        m_windows.SendWindowMsg(window_ids::kPinEditWnd, kUiButton, 147, 1);
        break;
    case 5:
        g_session.m_isSecondPwdSetUp = 1;
        m_windows.OpenWindow(window_ids::kPinEditWnd);
        break;
    default: break;
    }
}

namespace {

void SelectWindowButton(login::ILoginWindows& windows, int button) {
    if (windows.HasWindow(window_ids::kSelectCharWnd)) windows.SendWindowMsg(window_ids::kSelectCharWnd, kUiButton, button);
}

} // namespace

void CLoginMode::OnRenameQuestion(int result) {
    if (result == 0) {
        OkBox(10);
        SelectWindowButton(m_windows, 314);
        return;
    }
    // strnlen stops at the end of the field, so a name that fills it without a zero is still read
    // within bounds.
    const std::string name(g_session.m_renameName, strnlen(g_session.m_renameName, sizeof g_session.m_renameName));
    // Only Yes sends the confirmation. Every other answer, kAnswerKeepState included, takes the
    // same path as No.
    if (m_windows.ErrorMsg(text::CheckedFormat(Msg(1213), {name}), login::kBoxYesNo) == login::kAnswerYes)
        Send(login::BuildRenameConfirm(uint32_t(g_session.m_renameCharId)));
    else
        SelectWindowButton(m_windows, 314);
}

// The results fall into three groups by the button sent to the select window: 315 for success, 314
// for 3 and 4, and 148 for the rest handled here. Results 7 to 9 do nothing here;
// OnRenameWindowResult has boxes for them.
void CLoginMode::OnRenameResult(int result) {
    switch (result) {
    case 0: OkBox(1214), SelectWindowButton(m_windows, 315); break;
    case 1: OkBox(1218), SelectWindowButton(m_windows, 148); break;
    case 2: OkBox(1219), SelectWindowButton(m_windows, 148); break;
    case 5: OkBox(2022), SelectWindowButton(m_windows, 148); break;
    case 6: OkBox(2023), SelectWindowButton(m_windows, 148); break;
    case 10: OkBox(2024), SelectWindowButton(m_windows, 148); break;
    case 3: OkBox(1215), SelectWindowButton(m_windows, 314); break;
    case 4: OkBox(1220), SelectWindowButton(m_windows, 314); break;
    default: break;
    }
}

// Shares its boxes with OnRenameResult where both know a result, but 1, 3, 5, 6 and 10 close the
// rename window instead of sending a button to the select window. A change to a result's text has
// to be made in both.
void CLoginMode::OnRenameWindowResult(int result) {
    const auto closeRename = [this] {
        if (m_windows.HasWindow(window_ids::kChangeNameWnd)) m_windows.CloseWindow(window_ids::kChangeNameWnd);
    };
    switch (result) {
    case 0: OkBox(1214), SelectWindowButton(m_windows, 315); break;
    case 1: OkBox(1218), closeRename(); break;
    case 3: OkBox(1215), closeRename(); break;
    case 5: OkBox(2022), closeRename(); break;
    case 6: OkBox(2023), closeRename(); break;
    case 10: OkBox(2024), closeRename(); break;
    case 2: OkBox(1219), SelectWindowButton(m_windows, 148); break;
    case 4: OkBox(1220), SelectWindowButton(m_windows, 314); break;
    case 7: OkBox(2027), SelectWindowButton(m_windows, 314); break;
    case 8: OkBox(2028), SelectWindowButton(m_windows, 314); break;
    case 9: OkBox(2029), SelectWindowButton(m_windows, 314); break;
    default: break;
    }
}
