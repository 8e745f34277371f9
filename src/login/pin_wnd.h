#pragma once
// The PIN keypad windows: the log-in PIN (id 199), which can also change the
// PIN, and the set-up of a new PIN (id 200). Digits are pressed on a keypad
// whose order the server's seed decides; a row holds the pressed slots'
// indices, never digits, and is shown as stars. Rows and presses are never
// logged, recorded or kept: they are wiped once their packet is queued, on
// reset and change, and when the window goes.
#include <array>
#include <cstdint>

#include "login/pin_keypad.h"
#include "ui/manager/pin_keypad_window.h"
#include "ui/window/ui_frame_wnd.h"

class UIBitmapButton;
class UIButton;
class UIStaticText;

namespace login {

class ILoginWindowClient;

// The entry state both PIN windows share.
class UIStorePasswordInputWnd : public UIFrameWnd {
public:
    // Entry modes: the log-in PIN, the current PIN, the new PIN, its confirmation.
    enum Mode { kLoginPin = 0, kCurrentPin = 1, kNewPin = 2, kConfirmPin = 3 };
    static constexpr int kRowBytes = 9;

    UIStorePasswordInputWnd();
    ~UIStorePasswordInputWnd() override;
    void OnCreate(int, int) override {}

    // Row 0 (log-in or current PIN), 1 (new PIN) or 2 (confirmation), wiped.
    void ClearRow(int row);
    void ClearRows();
    // The row the current mode types into.
    int CurrentRow() const;

    char m_digitRows[3][kRowBytes] = {};
    int m_pressCount = 0;
    int m_entryMode = kLoginPin;
    int m_rowY[3] = {};
    bool m_changeMode = false;
};

class UISecondPasswordInputWnd : public UIStorePasswordInputWnd, public IPinKeypadWindow {
public:
    static constexpr int kOk = 147, kNext = 181, kCancel = 148, kChange = 255, kFirstDigit = 256, kReset = 266;
    static constexpr int kWidth = 540, kHeight = 365;

    explicit UISecondPasswordInputWnd(ILoginWindowClient& client);

    void BuildKeypad(uint32_t seed) override;
    void SetKind(int kind) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    int FindDigitPosition(int digit) const { return FindSlot(m_digitOrder, digit); }
    // The ten digit buttons move to new places; each keeps its digit.
    void ShufflePinKeypad();
    void DisableAllButtons();

    int m_requiredLength = 4;
    DigitOrder m_digitOrder{};
    std::array<UIBitmapButton*, 10> m_keypad{};
    UIBitmapButton* m_reset = nullptr;
    UIBitmapButton* m_ok = nullptr;
    UIBitmapButton* m_change = nullptr;
    UIBitmapButton* m_next = nullptr;
    UIBitmapButton* m_cancel = nullptr;
    UIStaticText* m_firstLabel = nullptr;

protected:
    // The set-up window (200) confirms its rows its own way.
    virtual bool IsSetUpWindow() const { return false; }
    // The command of a child button; true when it was one of the keypad's.
    bool OnCommand(int id);

private:
    void EnterDigit(int digit);
    void Confirm();
    void ConfirmComplete();
    void ConfirmIncomplete();
    void Change();
    void Reset();
    void Cancel();
    // OK shown (Next hidden), or the other way round.
    void ShowOk(bool ok);
    void Box(int textId);
    // Queues the packet of the finished flow, then wipes the rows.
    void SendPin(uint16_t id);

    ILoginWindowClient& m_client;
};

class UISecondPasswordEditWnd : public UISecondPasswordInputWnd {
public:
    using UISecondPasswordInputWnd::UISecondPasswordInputWnd;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

protected:
    bool IsSetUpWindow() const override { return true; }
};

} // namespace login
