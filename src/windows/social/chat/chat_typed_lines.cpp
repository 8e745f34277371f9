/*
 * Shared helpers for the chat windows: they check and parse typed lines, pass log lines to the
 * manager as UI messages, and handle grips, paging and text cutting. Apart from ChatWindowLines,
 * which holds the manager it reports to, they are free functions that keep no state.
 */
#include "windows/social/chat/chat_typed_lines.h"

#include <algorithm>

#include "render/text/language_values.h"
#include "session/session.h"
#include "shell/ui_messages.h"
#include "ui/controls/ui_chat_his_box.h"
#include "ui/controls/ui_resizer.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/text_walk.h"
#include "ui/window/ui_folder.h"

bool IsRefusedNonAscii(const std::string& line) {
    // The cast matters: where char is signed, bytes from 0x80 up are negative and would never pass
    // the comparison.
    return g_serviceType == 1 && std::any_of(line.begin(), line.end(), [](char c) { return uint8_t(c) >= 0x80; });
}

TypedCommand ReadTypedCommand(UIWindowMgr& mgr, const std::string& line) {
    TypedCommand command;
    if (g_session.IsEmotionMessage(line.c_str())) {
        command.emotion = true;
        return command;
    }
    // The parser returns where the remaining text starts. A negative result leaves the manager's
    // chat message as it was; an offset equal to the length sets it to empty.
    const int rest = g_session.ParseChatCommand(line.c_str(), command.id, command.args);
    if (rest >= 0 && size_t(rest) <= line.size()) mgr.SetChatMsg(line.substr(size_t(rest)).c_str());
    return command;
}

void ChatWindowLines::ShowChatWindow() { m_mgr.DispatchUiMessage(ui_msg::kShowChat, 0, 0); }

void ChatWindowLines::ShowChatLine(const std::string& text, uint32_t colour) {
    m_mgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(text.c_str()), colour, 0, 0);
}

UIResizer* AddCornerGrip(UIWindow& parent, int size, int cx, int cy) {
    static constexpr char kGripPicture[] = QV_UI_FOLDER "btn_resize.bmp";
    auto* grip = new UIResizer;
    grip->SetType(UIResizer::kBottomRight);
    grip->SetBitmap(kGripPicture);
    grip->SetColors(UIWindow::kColorKey, UIWindow::kColorKey);
    grip->Create(size, size);
    grip->Move(cx - 15, cy - 15);
    parent.AddChild(grip);
    return grip;
}

void PageHistory(UIChatHisBox* box, UIWindow* sender, bool back) {
    constexpr int kPageBack = 9, kPageForward = 10;
    if (box && box->m_vertBarOn) box->SendMsg(sender, back ? kPageBack : kPageForward);
}

int SteppedSize(int requested, int least, int most, int step) {
    requested = std::min(requested, most);
    // With least 100, most 400 and step 40, a request of 250 gives 100 + 150 / 40 * 40 = 220.
    // `step` must not be zero.
    return requested >= least ? least + (requested - least) / step * step : least;
}

std::string CutOnCharacter(const std::string& text, size_t limit) {
    const char* begin = text.c_str();
    const char* end = begin + text.size();
    const char* p = begin;
    while (p < end && *p) {
        const char* next = NextTextChar(p);
        // A last character whose bytes are incomplete would step past `end`, so it is dropped.
        // With limit 4, two 3-byte characters give 3 bytes.
        if (next > end || size_t(next - begin) > limit) break;
        p = next;
    }
    return std::string(begin, p);
}
