#include "windows/social/chat/chat_typed_lines.h"

#include <algorithm>

#include "render/text/language_values.h"
#include "session/session.h"
#include "shell/ui_messages.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/text_walk.h"

bool IsRefusedNonAscii(const std::string& line) {
    return g_serviceType == 1 && std::any_of(line.begin(), line.end(), [](char c) { return uint8_t(c) >= 0x80; });
}

TypedCommand ReadTypedCommand(UIWindowMgr& mgr, const std::string& line) {
    TypedCommand command;
    if (g_session.IsEmotionMessage(line.c_str())) {
        command.emotion = true;
        return command;
    }
    const int rest = g_session.ParseChatCommand(line.c_str(), command.id, command.args);
    if (rest >= 0 && size_t(rest) <= line.size()) mgr.SetChatMsg(line.substr(size_t(rest)).c_str());
    return command;
}

void ChatWindowLines::ShowChatWindow() { m_mgr.DispatchUiMessage(ui_msg::kShowChat, 0, 0); }

void ChatWindowLines::ShowChatLine(const std::string& text, uint32_t colour) {
    m_mgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(text.c_str()), colour, 0, 0);
}

int SteppedSize(int requested, int least, int most, int step) {
    requested = std::min(requested, most);
    return requested >= least ? least + (requested - least) / step * step : least;
}

std::string CutOnCharacter(const std::string& text, size_t limit) {
    const char* begin = text.c_str();
    const char* end = begin + text.size();
    const char* p = begin;
    while (p < end && *p) {
        const char* next = NextTextChar(p);
        if (next > end || size_t(next - begin) > limit) break;
        p = next;
    }
    return std::string(begin, p);
}
