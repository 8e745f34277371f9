// The PIN windows' entry flows: digits, confirmation, change, reset, cancel
// and the packets.
#include "login/pin_wnd.h"

#include <cstring>

#include "login/login_window_client.h"
#include "login/login_window_parts.h"
#include "login/secure_wipe.h"
#include "platform/core/clock.h"
#include "session/session.h"
#include "ui/controls/ui_button.h"

namespace login {

namespace {

constexpr int kWrongLength = 1887, kMismatch = 1016;

} // namespace

// --- The entry state ---

UIStorePasswordInputWnd::UIStorePasswordInputWnd() {
    // With this session flag set, typing starts in row 1 as a new PIN; otherwise it starts in row
    // 0 as the log-in PIN.
    if (g_session.m_isSecondPwdSetUp) m_entryMode = kNewPin;
}

UIStorePasswordInputWnd::~UIStorePasswordInputWnd() {
    ClearRows();
    m_pressCount = 0;
}

// The whole row is wiped, not just the typed part: the length count and the comparison of rows 1
// and 2 rely on unused bytes being zero.
void UIStorePasswordInputWnd::ClearRow(int row) { WipeBytes(m_digitRows[row], kRowBytes); }

void UIStorePasswordInputWnd::ClearRows() {
    for (int row = 0; row < 3; ++row) ClearRow(row);
}

// The log-in and the current PIN share row 0, which is where SendPin finds the old PIN for a
// change.
int UIStorePasswordInputWnd::CurrentRow() const {
    switch (m_entryMode) {
    case kNewPin: return 1;
    case kConfirmPin: return 2;
    default: return 0;
    }
}

// --- The log-in PIN window ---

UISecondPasswordInputWnd::UISecondPasswordInputWnd(ILoginWindowClient& client) : m_client(client) {}

void UISecondPasswordInputWnd::Box(int textId) { m_client.ErrorMsg(m_client.MsgStr(textId), kBoxOk); }

void UISecondPasswordInputWnd::ShowOk(bool ok) {
    if (m_ok) m_ok->SetActive(ok);
    if (m_next) m_next->SetActive(!ok);
}

// Only the buttons move, in an order seeded from the clock. m_digitOrder stays as it was, so the
// slot recorded for a digit does not depend on where its button now stands.
void UISecondPasswordInputWnd::ShufflePinKeypad() {
    const DigitOrder places = ShuffleOrder(platform::SystemClock().NowMs());
    for (size_t i = 0; i < m_keypad.size(); ++i)
        if (m_keypad[i]) m_keypad[i]->Move(kKeypadSlotX[places[i]], kKeypadSlotY[places[i]]);
    Invalidate();
}

void UISecondPasswordInputWnd::DisableAllButtons() {
    for (UIButton* button : m_keypad)
        if (button) button->SetDisabled(true);
    // The casts give the list a single element type.
    for (UIButton* button : {static_cast<UIButton*>(m_reset), static_cast<UIButton*>(m_ok),
                             static_cast<UIButton*>(m_change), static_cast<UIButton*>(m_next),
                             static_cast<UIButton*>(m_cancel)})
        if (button) button->SetDisabled(true);
    Invalidate();
}

// Records a press as a slot, not a digit: if 7 is in slot 2 of m_digitOrder, '2' is appended. The
// press is counted before the check, so with a length of 4 the fifth press only brings up the box.
// One byte of the row is kept for the terminator.
void UISecondPasswordInputWnd::EnterDigit(int digit) {
    if (++m_pressCount > m_requiredLength) {
        Box(kWrongLength);
        return;
    }
    const int slot = FindDigitPosition(digit);
    char* row = m_digitRows[CurrentRow()];
    const size_t length = strnlen(row, kRowBytes);
    if (slot >= 0 && length + 1 < kRowBytes) row[length] = char('0' + slot);
    ShufflePinKeypad();
}

// Set-up sends row 2 alone, log-in row 0 alone, and a change sends row 0 and then row 2. The local
// packet holds the PIN too, so it is wiped once SendPacket returns, and the rows after it.
void UISecondPasswordInputWnd::SendPin(uint16_t id) {
    PinPacket packet{};
    const char* first = m_digitRows[id == kPinSetUp ? 2 : 0];
    const char* second = id == kPinChange ? m_digitRows[2] : nullptr;
    const int length = BuildPinPacket(id, g_session.m_secondPwdAid, first, second, packet);
    m_client.SendPacket(packet.data(), length);
    WipeBytes(packet.data(), packet.size());
    ClearRows();
    m_pressCount = 0;
}

// Moves the entry on one step: the current PIN leads to the new one, that to its confirmation, and
// a matching confirmation sends the packet. Each step clears the row to be typed next and the
// press count.
void UISecondPasswordInputWnd::ConfirmComplete() {
    switch (m_entryMode) {
    case kLoginPin:
        if (IsSetUpWindow()) return;  // the set-up window sends no log-in PIN
        SendPin(kPinLogin);
        DisableAllButtons();
        break;
    case kCurrentPin:
        m_entryMode = kNewPin;
        ClearRow(1);
        if (IsSetUpWindow()) ClearRow(2);
        m_pressCount = 0;
        break;
    case kNewPin:
        m_entryMode = kConfirmPin;
        ClearRow(2);
        m_pressCount = 0;
        ShowOk(true);
        break;
    case kConfirmPin:
        if (std::memcmp(m_digitRows[1], m_digitRows[2], kRowBytes) == 0) {
            SendPin(IsSetUpWindow() ? kPinSetUp : kPinChange);
            DisableAllButtons();
            break;
        }
        Box(kMismatch);
        // A mismatch means typing the new PIN twice again; row 0 still holds the current PIN for
        // the change packet.
        m_entryMode = kNewPin;
        ClearRow(1);
        ClearRow(2);
        m_pressCount = 0;
        ShowOk(false);
        break;
    default: break;
    }
}

// The mode stays the same, so only the failed step is repeated: a short confirmation clears row 2
// and keeps the new PIN in row 1.
void UISecondPasswordInputWnd::ConfirmIncomplete() {
    switch (m_entryMode) {
    case kLoginPin:
        Box(kWrongLength);
        ClearRows();
        ShowOk(false);
        break;
    case kCurrentPin:
        Box(kWrongLength);
        ClearRows();
        break;
    case kNewPin:
        Box(kWrongLength);
        ClearRow(1);
        if (IsSetUpWindow()) ClearRow(2);
        break;
    case kConfirmPin:
        Box(kWrongLength);
        ClearRow(2);
        break;
    default: break;
    }
    // Without this the earlier presses would count against the next try.
    m_pressCount = 0;
}

void UISecondPasswordInputWnd::Confirm() {
    // The row's length decides, not the press count: 3 recorded slots are incomplete, while a
    // refused fifth press leaves 4, which is still complete.
    const bool complete = strnlen(m_digitRows[CurrentRow()], kRowBytes) == size_t(m_requiredLength);
    // The set-up window never looks at row 1: the current PIN always goes on.
    if (complete || (IsSetUpWindow() && m_entryMode == kCurrentPin)) ConfirmComplete();
    else ConfirmIncomplete();
    Invalidate();
}

void UISecondPasswordInputWnd::Change() {
    m_changeMode = true;
    m_entryMode = kCurrentPin;
    ClearRows();
    m_pressCount = 0;
    ShowOk(false);
    if (m_change) m_change->SetDisabled(true);
    Invalidate();
}

// From the log-in PIN the mode stays. Any other mode goes back to the start of its flow: the new
// PIN when the session flag is set, the current PIN otherwise.
void UISecondPasswordInputWnd::Reset() {
    m_pressCount = 0;
    ClearRows();
    if (m_entryMode == kLoginPin) {
        ShowOk(true);
    } else if (g_session.m_isSecondPwdSetUp) {
        m_entryMode = kNewPin;
        ShowOk(true);
    } else {
        m_entryMode = kCurrentPin;
        ShowOk(false);
    }
    ShufflePinKeypad();
}

void UISecondPasswordInputWnd::Cancel() {
    // Any answer but Yes leaves the typed rows and the mode untouched.
    if (m_client.ErrorMsg(m_client.MsgStr(kExitQuestion), kBoxYesNo) != kAnswerYes) return;
    SendModeMsg(kModeQuit);
    QueueDelete(this);
}

bool UISecondPasswordInputWnd::OnCommand(int id) {
    switch (id) {
    case kOk:
    case kNext: Confirm(); return true;
    case kCancel: Cancel(); return true;
    case kChange: Change(); return true;
    case kReset: Reset(); return true;
    default:
        // Digit commands run from 256 to 265, so 263 is digit 7; 266 is already Reset.
        if (id < kFirstDigit || id >= kFirstDigit + 10) return false;
        EnterDigit(id - kFirstDigit);
        return true;
    }
}

intptr_t UISecondPasswordInputWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                           intptr_t d) {
    // The base class gets the message even when the command was handled. After Cancel the window
    // is only queued for deletion, so it can still be used here.
    if (message == kMsgCommand) OnCommand(int(a));
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// Goes straight to UIFrameWnd, because calling the parent PIN window's SendMsg would run the same
// command twice. OnCommand behaves as set-up here through the IsSetUpWindow override.
intptr_t UISecondPasswordEditWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                          intptr_t d) {
    if (message == kMsgCommand) OnCommand(int(a));
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

} // namespace login
