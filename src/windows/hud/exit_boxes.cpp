/*
 * Builds the quit, restart and rebirth boxes from constant button tables and carries out whichever
 * row is pressed. A box turns its rows into child buttons when it is created; a command message
 * then carries a control id back to SendMsg, which finds the row and hands it to RunAction.
 * RunAction talks to the game mode and to the window services, in the order the row's act asks
 * for. The escape window shares this path with its own table, and it is registered here together
 * with the three boxes.
 */
#include "windows/hud/exit_boxes.h"

#include <string>

#include "shell/mode.h"
#include "shell/mode_mgr.h"
#include "ui/controls/ui_button.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/hud/exit_esc_option_wnd.h"

namespace {

using Act = ExitButton::Act;
// Both values travel with the same mode message, so the value alone tells character selection from
// restart.
constexpr int kToCharSelect = 1, kRestart = 0;
constexpr int kCharSelect = UIExitBox::kMsgCharSelectOrRestart, kQuit = UIExitBox::kMsgQuitGame,
              kRebirth = UIExitBox::kMsgRebirth;

// The quit box's "quit" sends before it closes; the restart and rebirth
// boxes close first.
constexpr ExitButton kQuitButtons[] = {
    {"esc_01", 183, 29, 30, Act::SendThenClose, kCharSelect, kToCharSelect},
    {"esc_03", 184, 29, 61, Act::SendThenClose, kQuit},
    {"esc_02", 148, 29, 96, Act::Close},
};
// Ids have meaning only within one table: 183 sends the value 1 from the quit box, but 0 from this
// one.
constexpr ExitButton kRestartButtons[] = {
    {"esc_04", 183, 29, 22, Act::SendThenClose, kCharSelect, kRestart},
    {"esc_01", 215, 29, 45, Act::SendThenClose, kCharSelect, kToCharSelect},
    {"esc_03", 214, 29, 68, Act::CloseThenSend, kQuit},
    {"esc_02", 148, 29, 96, Act::Close},
};
constexpr ExitButton kRebirthButtons[] = {
    {"esc_05", 316, 29, 22, Act::SendThenClose, kRebirth},
    {"esc_04", 183, 29, 45, Act::SendThenClose, kCharSelect, kRestart},
    {"esc_01", 215, 29, 68, Act::SendThenClose, kCharSelect, kToCharSelect},
    {"esc_03", 214, 29, 91, Act::CloseThenSend, kQuit},
    {"esc_02", 148, 29, 119, Act::Close},
};

// These repeat ids from the tables: 184 is the quit row of the quit box, 215 the character
// selection row of the other two. Change them together with the rows.
constexpr int kEnterQuits = 184, kEnterToCharSelect = 215;

UIBitmapButton* MakeExitButton(const ExitButton& row) {
    const std::string base = std::string(QV_UI_FOLDER) + row.base;
    auto* button = new UIBitmapButton;
    button->SetBitmapName((base + "a.bmp").c_str(), UIBitmapButton::kNormal);
    button->SetBitmapName((base + "b.bmp").c_str(), UIBitmapButton::kHover);
    button->SetBitmapName((base + "c.bmp").c_str(), UIBitmapButton::kPressed);
    // The size comes from the button's bitmap fields, so the pictures are named before this call.
    button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
    button->Move(row.x, row.y);
    button->m_id = row.id;
    return button;
}

} // namespace

UIExitBox::UIExitBox(int windowId, std::span<const ExitButton> buttons, int enterId, const char* picture)
    : m_buttons(buttons), m_picture(picture) {
    m_id = windowId;
    m_defaultId = enterId;
}

void UIExitBox::OnCreate(int, int) { AddButtons(); }

void UIExitBox::AddButtons() {
    // Table order matters beyond looks: the escape window walks its children in this order to fill
    // its button members.
    for (const ExitButton& row : m_buttons) AddChild(MakeExitButton(row));
}

void UIExitBox::OnDraw() {
    if (!m_picture) return;
    if (CBitmapRes* picture = UIPicture(m_picture)) DrawBitmap(0, 0, picture, false);
}

intptr_t UIExitBox::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (message != kMsgCommand) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    for (const ExitButton& row : m_buttons)
        if (row.id == a) {
            // The call is virtual, so the escape window can handle its confirm row and pass the
            // rest on to the base.
            RunAction(row);
            break;
        }
    return 0;
}

void UIExitBox::RunAction(const ExitButton& button) {
    IWindowServices* services = GetWindowServices();
    auto close = [&](int windowId) {
        // Without window services the close is skipped, but the row's mode message is still sent.
        if (services) services->CloseWindowById(windowId);
    };
    switch (button.act) {
    case Act::SendThenClose:
        SendGameModeMsg(button.message, button.value);
        close(m_id);
        break;
    case Act::CloseThenSend:
        close(m_id);
        SendGameModeMsg(button.message, button.value);
        break;
    case Act::Close: close(m_id); break;
    case Act::Toggle:
        if (!services) break;
        // For a toggle row, `message` holds a window id, not a mode message: 57 closes window 57
        // if it is found and opens it otherwise.
        if (services->FindWindowById(button.message))
            services->CloseWindowById(button.message);
        else
            services->OpenWindowById(button.message);
        break;
    case Act::ConfirmRestart: break;  // only the escape window has one
    }
}

void UIExitBox::SendGameModeMsg(int message, intptr_t value) {
    if (CMode* game = g_modeMgr.GetGameMode()) game->SendMsg(message, value, 0, 0, 0);
}

UIQuitWnd::UIQuitWnd() : UIExitBox(kWindowId, kQuitButtons, kEnterQuits, QV_UI_FOLDER "win_msgbox.bmp") {}

UIRestartWnd::UIRestartWnd()
    : UIExitBox(kWindowId, kRestartButtons, kEnterToCharSelect, QV_UI_FOLDER "win_msgbox.bmp") {}

UIRebirthWnd::UIRebirthWnd()
    : UIExitBox(kWindowId, kRebirthButtons, kEnterToCharSelect, QV_UI_FOLDER "win_msgbox1.bmp") {}

void RegisterExitWindows() {
    RegisterWindowConstructor(UIQuitWnd::kWindowId, [](int) -> UIWindow* { return new UIQuitWnd; });
    RegisterWindowConstructor(UIRestartWnd::kWindowId, [](int) -> UIWindow* { return new UIRestartWnd; });
    RegisterWindowConstructor(UIRebirthWnd::kWindowId, [](int) -> UIWindow* { return new UIRebirthWnd; });
    RegisterWindowConstructor(UIEscOptionWnd::kWindowId, [](int) -> UIWindow* { return new UIEscOptionWnd; });
}

// Keep this list in step with the ids registered above.
void UnregisterExitWindows() {
    for (int id : {UIQuitWnd::kWindowId, UIRestartWnd::kWindowId, UIRebirthWnd::kWindowId, UIEscOptionWnd::kWindowId})
        UnregisterWindowConstructor(id);
}
