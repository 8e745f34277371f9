/*
 * Shows chat lines in a history box above one input line and turns a typed line into a command for
 * the session. OnCreate makes both children, and until then their pointers are null, which SendMsg
 * and Lines check for. Incoming lines arrive as window messages and go into the history box. Enter
 * arrives as a message too, and from the input line it leads through the parser to the services.
 */
#include "windows/chat/chat_wnd_standin.h"

#include <algorithm>

#include "ui/controls/ui_chat_his_box.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/window/window_services.h"
#include "shell/stand_in_kind.h"

namespace {
constexpr uint32_t kBackColour = 0xA0202020, kInputBackColour = 0xFF303030;
constexpr int kMargin = 4;
} // namespace

void UIChatWndStandIn::OnCreate(int cx, int cy) {
    static const StandInKind kind("the chat window (one box, no tabs)");
    kind.Reach();
    m_input = new UIChatEditCtrl;
    m_input->Create(cx - 2 * kMargin, kInputHeight);
    m_input->Move(kMargin, cy - kInputHeight - kMargin);
    m_input->SetBackColor(0x30, 0x30, 0x30);
    m_input->SetTextColor(0xFF, 0xFF, 0xFF);
    AddChild(m_input);
    // The lines fill the window above the input line, across its whole width.
    m_history = new UIChatHisBox;
    // At the class's own height of 112 the box is 112 - 18 - 8 = 86 high and the input line starts
    // at 90, which leaves a four-pixel gap.
    m_history->CreateAt(0, 0, cx, cy - kInputHeight - 2 * kMargin, 1);
    AddChild(m_history);
}

void UIChatWndStandIn::OnDraw() {
    ClearDC(kBackColour);
    FillBox(kMargin, m_h - kInputHeight - kMargin, m_w - 2 * kMargin, kInputHeight, kInputBackColour);
}

intptr_t UIChatWndStandIn::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgEnter:
        // Enter in the input line sends it; Enter elsewhere gives the line the focus.
        if (sender && sender == m_input) SendTypedLine();
        else if (IWindowServices* services = GetWindowServices(); services && m_input) services->SetFocusWindow(m_input);
        return 0;
    case kMsgChatLine:
    case kMsgChatLineAlt:
        // The first value is a pointer to the text passed as an integer, the second its colour. A
        // null text adds nothing.
        if (!a || !m_history) return 0;
        m_history->AddLine(reinterpret_cast<const char*>(a), uint32_t(b), nullptr);
        m_history->AddText(reinterpret_cast<const char*>(a), uint32_t(b), nullptr);
        Invalidate();
        return 0;
    case UIChatHisBox::kMsgDrawn:
        // The see-through box is about to be copied in: the old lines under it go.
        if (sender && sender == m_history)
            ClearDCRect(kBackColour, m_history->m_x, m_history->m_y, m_history->m_x + m_history->m_w,
                        m_history->m_y + m_history->m_h);
        return 0;
    case kMsgShow:
        SetShow(true);
        return 0;
    default: return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}

std::vector<UIChatWndStandIn::Line> UIChatWndStandIn::Lines() const {
    std::vector<Line> lines;
    if (!m_history) return lines;
    // Texts and colours sit in two parallel lists, so the shorter one sets the count and neither
    // is read past its end.
    const size_t count = std::min(m_history->m_srcTexts.size(), m_history->m_srcColors.size());
    for (size_t i = 0; i < count; ++i)
        lines.push_back({m_history->m_srcTexts[i], uint32_t(m_history->m_srcColors[i])});
    return lines;
}

void UIChatWndStandIn::SendTypedLine() {
    // The text is read before StoreHistory, which changes what the line shows. The caller has
    // already matched the sender with m_input, so the pointer is not null here.
    const std::string typed = m_input->GetText();
    if (typed.empty()) return;
    // Kept for Up and Down; the line then shows what follows it.
    m_input->StoreHistory();
    int id = 0;
    std::string args[3];
    const int rest = m_services.ParseChatCommand(typed, id, args);
    // An offset equal to the length is valid and gives an empty text, while -1 stores an empty
    // one. The upper check matters because substr throws beyond the end. The text is stored before
    // the command goes out.
    m_services.SetChatMsg(rest >= 0 && size_t(rest) <= typed.size() ? typed.substr(size_t(rest)) : std::string());
    m_services.SendChatCommand(id, args);
}

void RegisterChatWndStandIn(IChatStandInServices& services) {
    // The constructor keeps a reference to the services, so they must outlive both the
    // registration and the windows made through it.
    RegisterWindowConstructor(UIChatWndStandIn::kWindowId,
                              [&services](int) -> UIWindow* { return new UIChatWndStandIn(services); });
}
