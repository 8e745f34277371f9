/*
 * Stateless helpers through which the social windows reach the window manager, the current mode
 * and the session. Messages and boxes are forwarded, edits are built and read, and party questions
 * are answered from the session at the moment of the call. Scroll positions and fold flags belong
 * to the calling window, which passes pointers to them.
 */
#include "windows/social/party/social_parts.h"

#include <algorithm>

#include "session/session.h"
#include "shell/mode.h"
#include "shell/mode_mgr.h"
#include "shell/neighbour_slot.h"
#include "shell/ui_messages.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/ui_window.h"

namespace social {

ISocialWindowNeighbours& Neighbours() { return shell::Need<ISocialWindowNeighbours>(); }

void PostMode(int message, intptr_t a, intptr_t b, intptr_t c) {
    // Without a current mode the message is dropped.
    if (CMode* mode = g_modeMgr.m_curMode) mode->SendMsg(message, a, b, c);
}

void ChatLine(UIWindowMgr& mgr, const std::string& text, uint32_t colour, int channel, bool showChat) {
    if (showChat) mgr.DispatchUiMessage(ui_msg::kShowChat, 0, 0);
    mgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(text.c_str()), intptr_t(colour), channel);
}

void OkBox(UIWindowMgr& mgr, const std::string& text) {
    mgr.ErrorMsg(text.c_str(), 0, 1, 0, 0, kCaption, kBoxWidth, kBoxHeight);
}

bool AskYesNo(UIWindowMgr& mgr, const std::string& text) {
    // Every answer but Yes counts as No.
    return mgr.ErrorMsg(text.c_str(), 2, 1, 0, 0, kCaption, kBoxWidth, kBoxHeight) == UIWindowMgr::kAnswerYes;
}

UIEditCtrl2* AddEdit(UIWindow& parent, int x, int y, int w, int h, int maxBytes, int r, int g, int b) {
    auto* edit = new UIEditCtrl2;
    edit->Create(w, h);
    edit->SetMaxLength(maxBytes);
    edit->SetBackColor(r, g, b);
    edit->Move(x, y);
    parent.AddChild(edit);
    return edit;
}

std::string EditText(UIEditCtrl2* edit) {
    // A null edit or null text reads as an empty string.
    std::string text = edit && edit->GetText() ? edit->GetText() : "";
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

bool UpdateListScrollBar(UIScrollBar& bar, int entries, int perRow, int visibleRows, int* scrollPos) {
    // Rounds up so a part-filled row counts: 7 entries at 3 a row make 3 rows, and with 2 visible
    // the range is 1. perRow must not be 0.
    const int rows = (entries + perRow - 1) / perRow;
    const int range = std::max(rows - visibleRows, 0);
    if (range > 0) {
        *scrollPos = std::clamp(*scrollPos, 0, range);
        bar.SetRange(range, visibleRows, rows);
        bar.SetPos(*scrollPos);
    } else {
        *scrollPos = 0;
        bar.SetRange(0, visibleRows, rows);
    }
    return range > 0;
}

void ToggleFolded(UIWindow& window, bool* folded, int* restoreHeight, int foldedHeight) {
    if (!*folded) {
        *restoreHeight = window.m_h;
        window.Resize(window.m_w, foldedHeight);
    } else {
        window.Resize(window.m_w, *restoreHeight);
    }
    *folded = !*folded;
    window.Invalidate();
}

bool InParty() { return g_session.GetPartyMemberCount() > 0; }
bool IsPartyLeader() { return g_session.m_isPartyLeader != 0; }
bool IsPlayerName(const std::string& name) {
    const char* own = g_session.GetPlayerName();
    // While the session gives no name, nobody matches.
    return own && name == own;
}

} // namespace social
