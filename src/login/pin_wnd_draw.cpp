// The PIN windows' keypad, labels and drawing.
#include <cstring>
#include <string>
#include <vector>

#include "login/login_window_client.h"
#include "login/login_window_parts.h"
#include "login/pin_wnd.h"
#include "session/session.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_static_text.h"

namespace login {

namespace {

constexpr int kTitle = 1899, kFirstLabel = 1905, kSecondLabel = 1906, kLoginLabel = 2566;
constexpr int kRowLabels[3] = {1012, 1013, 1014};

const char kBackground[] = QV_UI_FOLDER QV_BASIC_SUBFOLDER "2ndpassword_bg.bmp";

// Box colours given as 0xRRGGBB, filled opaque in the surface's byte order.
constexpr uint32_t Opaque(uint32_t rgb) {
    // Swaps red and blue and sets the top byte to full: 0xfac8aa becomes 0xFFAAC8FA.
    return 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}
constexpr uint32_t kBlue = 0xfac8aa, kPale = 0xfae6c8, kGrey = 0xe6e6e6, kWhite = 0xffffff;
constexpr uint32_t kLabelShown = 0xe6e6e6, kLabelShadow = 0, kLabelGreyed = 0xf0f0f0;

// A button of its pictures by kind (normal, hover, pressed, and disabled
// when given), sized to them.
UIBitmapButton* AddButton(UIWindow& parent, const std::vector<std::string>& pictures, int id, int x, int y) {
    auto* button = new UIBitmapButton;
    // A picture's place in the vector is its kind, so callers must list them in order. With three
    // pictures, no disabled picture is set.
    for (size_t kind = 0; kind < pictures.size(); ++kind) button->SetBitmapName(pictures[kind].c_str(), int(kind));
    // The size is read back from the button, so the pictures must be set before this.
    button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
    button->Move(x, y);
    button->m_id = id;
    parent.AddChild(button);
    return button;
}

// A big button: "name", "name_a", "name_b" and its disabled picture, in the interface folder.
UIBitmapButton* AddBigButton(UIWindow& parent, const std::string& name, const std::string& disabled, int id, int x,
                             int y) {
    const std::string base = QV_UI_FOLDER + name;
    return AddButton(parent, {base + ".bmp", base + "_a.bmp", base + "_b.bmp", QV_UI_FOLDER + disabled + ".bmp"}, id,
                     x, y);
}

// A keypad button: "<name>-a", "-b", "-c" from the basic interface folder.
UIBitmapButton* AddKeyButton(UIWindow& parent, const std::string& name, int id, int x, int y) {
    const std::string base = QV_UI_FOLDER QV_BASIC_SUBFOLDER + name;
    return AddButton(parent, {base + "-a.bmp", base + "-b.bmp", base + "-c.bmp"}, id, x, y);
}

UIStaticText* AddLabel(UIWindow& parent, const std::string& text, int w, int x, int y) {
    auto* label = new UIStaticText;
    label->Create(w, 15);
    label->Move(x, y);
    label->SetText(text.c_str());
    parent.AddChild(label);
    return label;
}

} // namespace

void UISecondPasswordInputWnd::BuildKeypad(uint32_t seed) {
    // Opened again, the window lays its keypad out afresh: rows typed on the
    // old keypad mean nothing on the new one and go.
    DeleteAllChildren();
    // OnDraw takes its stars from the rows, so clearing them here also leaves the redrawn window
    // without stars.
    ClearRows();
    m_pressCount = 0;
    // Heights of the stars in OnDraw, each a pixel or two below the top of its row's white box
    // (90, 128 and 167).
    m_rowY[0] = 91, m_rowY[1] = 130, m_rowY[2] = 168;
    m_digitOrder = ShuffleOrder(seed);

    // OK and Next share one spot, so the mode switch below leaves only one of them active.
    m_ok = AddBigButton(*this, "btn_big_ok", "btn_big_ok_b", kOk, 414, 192);
    m_change = AddBigButton(*this, "btn_big_change", "btn_big_change_c", kChange, 414, 220);
    m_next = AddBigButton(*this, "btn_big_next", "btn_big_next_b", kNext, 414, 192);
    m_cancel = AddBigButton(*this, "btn_big_cancel", "btn_big_cancel_b", kCancel, 414, 276);
    for (size_t i = 0; i < m_keypad.size(); ++i) {
        // Slot i shows the digit m_digitOrder[i], and the id follows the digit, not the slot. If
        // the order starts with 7, the first slot shows the "7" pictures and sends kFirstDigit +
        // 7, so the handler needs no knowledge of the shuffle.
        const int digit = m_digitOrder[i];
        m_keypad[i] = AddKeyButton(*this, std::to_string(digit), kFirstDigit + digit, kKeypadSlotX[i], kKeypadSlotY[i]);
    }
    m_reset = AddKeyButton(*this, "reset", kReset, 279, 258);

    // Next is the default; only mode 2 swaps it for OK. Modes 4 and 5 keep Next but disable
    // Change, which then has its fourth picture to show.
    m_ok->SetActive(false);
    switch (g_session.m_secondPwdMode) {
    case 2:
        m_ok->SetActive(true);
        m_next->SetActive(false);
        break;
    case 4:
    case 5: m_change->SetDisabled(true); break;
    default: break;
    }
    m_firstLabel = AddLabel(*this, m_client.MsgStr(kFirstLabel), 300, 200, 30);
    AddLabel(*this, m_client.MsgStr(kSecondLabel), 320, 200, 50);
    Invalidate();
}

void UISecondPasswordInputWnd::SetKind(int kind) {
    // Only kind 0 changes the text. BuildKeypad makes a new label with the standard text, so this
    // has to be called after it, and again after each rebuild.
    if (kind == 0 && m_firstLabel) m_firstLabel->SetText(m_client.MsgStr(kLoginLabel).c_str());
}

// Paints from the session and the entry state on each call and changes neither. The order is back
// to front: frame, coloured boxes, white insides, then stars; a box filled later would cover what
// lies on it.
void UISecondPasswordInputWnd::OnDraw() {
    const bool setUp = g_session.m_isSecondPwdSetUp != 0;
    const std::string title = m_client.MsgStr(kTitle);
    const int barHeight = DrawTitleBar(true, title.c_str());
    DrawBodyBox(barHeight, kWidth, kBackground);
    DrawButtonBar(2, 0, 1);

    auto label = [&](int row, int y, bool greyed) {
        const std::string text = m_client.MsgStr(kRowLabels[row]);
        TextOutWithSideShadow(414, y, text.c_str(), greyed ? kLabelGreyed : kLabelShown,
                              greyed ? kLabelShown : kLabelShadow, 0, 0, 12);
    };
    // The inside is 98 by 14 in a box of 100 by 16, which leaves a one-pixel coloured border. It
    // must follow the FillBox of its row.
    auto inner = [&](int y) { FillBox(415, y, 98, 14, Opaque(kWhite)); };

    label(0, 76, setUp);
    FillBox(414, 89, 100, 16, Opaque(setUp ? kGrey : kBlue));
    inner(90);

    // With a PIN set up, the first row is grey and the later two are coloured. Without one the
    // first is blue, and the later two are grey unless the window is in change mode.
    const bool laterGreyed = !setUp && !m_changeMode;
    label(1, 112, laterGreyed);
    label(2, 152, laterGreyed);
    FillBox(414, 127, 100, 16, Opaque(laterGreyed ? kGrey : kPale));
    FillBox(414, 166, 100, 16, Opaque(laterGreyed ? kGrey : kPale));
    if (!laterGreyed && setUp) inner(128);
    if (m_entryMode == kNewPin) inner(128);
    // Confirming opens the third row and keeps the second white as well.
    if (m_entryMode == kConfirmPin) {
        inner(167);
        inner(128);
    }

    for (int row = 0; row < 3; ++row) {
        // The length is bounded by kRowBytes, so a full row needs no terminator. Only the count of
        // digits reaches the screen, one star every 5 pixels: the third stands at x 426.
        const size_t length = strnlen(m_digitRows[row], kRowBytes);
        for (size_t i = 0; i < length; ++i)
            TextOutWithColor(416 + 5 * int(i), m_rowY[row], "*", 1, 0, 12, 0, false);
    }
}

} // namespace login
