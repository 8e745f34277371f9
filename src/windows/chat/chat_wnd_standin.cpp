#include "windows/chat/chat_wnd_standin.h"

#include "ui/manager/ui_window_registry.h"
#include "ui/window/window_services.h"
#include "shell/stand_in_kind.h"

namespace {
constexpr uint32_t kBackColour = 0xA0202020, kInputBackColour = 0xFF303030;
constexpr int kMargin = 4, kFontKind = 0, kFontHeight = 12;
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
}

void UIChatWndStandIn::OnDraw() {
    ClearDC(kBackColour);
    FillBox(kMargin, m_h - kInputHeight - kMargin, m_w - 2 * kMargin, kInputHeight, kInputBackColour);
    int y = m_h - kInputHeight - 2 * kMargin - kLineHeight * int(m_lines.size());
    for (const Line& line : m_lines) {
        TextOutWithColor(kMargin, y, line.text.c_str(), 0, kFontKind, kFontHeight, 0xFF000000 | line.colour, false);
        y += kLineHeight;
    }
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
        if (!a) return 0;
        m_lines.push_back({reinterpret_cast<const char*>(a), uint32_t(b)});
        if (m_lines.size() > kShownLines) m_lines.pop_front();
        Invalidate();
        return 0;
    case kMsgShow:
        SetShow(true);
        return 0;
    default: return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}

void UIChatWndStandIn::SendTypedLine() {
    const std::string typed = m_input->GetText();
    if (typed.empty()) return;
    // Kept for Up and Down; the line then shows what follows it.
    m_input->StoreHistory();
    int id = 0;
    std::string args[3];
    const int rest = m_services.ParseChatCommand(typed, id, args);
    m_services.SetChatMsg(rest >= 0 && size_t(rest) <= typed.size() ? typed.substr(size_t(rest)) : std::string());
    m_services.SendChatCommand(id, args);
}

void RegisterChatWndStandIn(IChatStandInServices& services) {
    RegisterWindowConstructor(UIChatWndStandIn::kWindowId,
                              [&services](int) -> UIWindow* { return new UIChatWndStandIn(services); });
}
