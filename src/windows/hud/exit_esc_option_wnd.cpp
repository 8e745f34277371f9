#include "windows/hud/exit_esc_option_wnd.h"

#include <string>

#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/manager/window_id.h"
#include "ui/window/window_services.h"
#include "windows/hud/exit_window_neighbours.h"

namespace {

using Act = ExitButton::Act;

// In the order of the window's button members; the layout places them.
constexpr ExitButton kEscButtons[] = {
    {"esc_01", 334, 0, 0, Act::SendThenClose, UIExitBox::kMsgCharSelectOrRestart, 1},
    {"esc_06", 331, 0, 0, Act::Toggle, 57},   // the detail-level window
    {"esc_07", 332, 0, 0, Act::Toggle, 13},   // the option window
    {"esc_08", 333, 0, 0, Act::Toggle, 156},  // the hot-key window
    {"esc_09", 214, 0, 0, Act::CloseThenSend, UIExitBox::kMsgQuitGame},
    {"esc_02", 148, 0, 0, Act::Close},
    {"esc_05", 316, 0, 0, Act::SendThenClose, UIExitBox::kMsgRebirth},
    {"esc_10", 335, 0, 0, Act::ConfirmRestart, UIExitBox::kMsgCharSelectOrRestart, 0},
};
constexpr int kToCharSelect = 334;

// The buttons shown per layout mode, top to bottom, by index in the table.
constexpr int kAliveRows[] = {0, 1, 2, 3, 4, 5};
constexpr int kDeadRows[] = {7, 5};
constexpr int kRebirthRows[] = {6, 7, 5};
constexpr int kButtonX = 29, kFirstRowGap = 5, kRowStep = 23, kBottomGap = 2;
constexpr int kHidden = -100;
constexpr int kYesAnswer = 150, kQuestionWidth = 280, kQuestionHeight = 120;
constexpr char kQuestionCaption[] = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "message" in the Korean tables

int DecideLayoutMode() {
    IExitWindowNeighbours& game = shell::Need<IExitWindowNeighbours>();
    if (!game.IsPlayerDead()) return UIEscOptionWnd::kAlive;
    const bool rebirth = game.HasReviveItem() || g_session.HasStatus(UIEscOptionWnd::kRevivingStatus);
    return rebirth ? UIEscOptionWnd::kDeadWithRebirth : UIEscOptionWnd::kDead;
}

} // namespace

UIEscOptionWnd::UIEscOptionWnd() : UIExitBox(kWindowId, kEscButtons, kNoId, nullptr) {
    m_layoutMode = DecideLayoutMode();
}

void UIEscOptionWnd::OnCreate(int, int) {
    AddButtons();
    auto child = m_children.begin();
    for (UIBitmapButton*& button : m_buttonWnds) button = static_cast<UIBitmapButton*>(*child++);
    LayOut();
}

// The shown buttons stack from below the title bar, 23 pixels apart; the
// window ends 2 pixels below the last one.
void UIEscOptionWnd::LayOut() {
    for (UIBitmapButton* button : m_buttonWnds) button->Move(kHidden, kHidden);
    std::span<const int> rows = kAliveRows;
    if (m_layoutMode == kDead) rows = kDeadRows;
    if (m_layoutMode == kDeadWithRebirth) rows = kRebirthRows;
    const int top = m_titleHeight + kFirstRowGap;
    for (size_t k = 0; k < rows.size(); ++k) m_buttonWnds[size_t(rows[k])]->Move(kButtonX, top + kRowStep * int(k));
    Resize(m_w, top + kRowStep * int(rows.size()) + kBottomGap);
}

void UIEscOptionWnd::OnDraw() {
    // The player's own id code, said to be one.
    const std::string title = std::string(MsgStr(1483)) + " (" + CSession::GetIdCodeLabel(uint32_t(g_session.m_gid)) + ")";
    m_titleHeight = DrawTitleBar(true, title.c_str());
    DrawBodyBox(m_titleHeight);
}

void UIEscOptionWnd::RunAction(const ExitButton& button) {
    if (button.act == Act::ConfirmRestart) {
        const int answer = shell::Need<IExitWindowNeighbours>().AskYesNo(MsgStr(1548), kQuestionCaption,
                                                                         kQuestionWidth, kQuestionHeight);
        if (answer != kYesAnswer) return;
        SendGameModeMsg(button.message, button.value);
        if (IWindowServices* services = GetWindowServices()) services->CloseWindowById(m_id);
        return;
    }
    UIExitBox::RunAction(button);
    if (button.id == kToCharSelect)
        if (IWindowServices* services = GetWindowServices()) services->CloseWindowById(window_ids::kSeekPartyWnd);
}
