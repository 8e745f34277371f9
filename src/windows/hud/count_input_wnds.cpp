/*
 * Builds two small input windows and turns the OK of each into one mode message. OpenCountWindow
 * creates the number window first and then sends it its target message, prompt and number, because
 * the controls those fill exist from OnCreate on. The talk-box window comes from a constructor
 * registered with the window manager and has to receive its ground-skill record before OK, or the
 * request carries zeros for skill, place and level. Both windows queue their own deletion, since
 * closing is asked for from inside their own SendMsg.
 */
#include "windows/hud/count_input_wnds.h"

#include <cctype>
#include <cstdint>
#include <string>

#include "game/character_requests.h"
#include "text/msg_str.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/window/window_services.h"

namespace {

constexpr int kCountEditX = 15, kCountEditY = 22, kCountEditW = 80, kCountEditH = 16, kCountGrey = 232;
constexpr int kPromptX = 15, kPromptY = 6, kPromptH = 15;
constexpr int kOkFromRight = 55, kOkFromBottom = 32;
constexpr int kTextEditX = 22, kTextEditY = 50, kTextEditW = 240, kTextEditH = 16, kTextGrey = 242;
constexpr int kTalkOkX = 189, kTalkCancelX = 234, kTalkButtonY = 96;
constexpr int kTitleMsg = 435, kLabelMsg = 436;
constexpr int kFontHeight = 12;
constexpr uint32_t kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;

// Queues the deletion because the caller is still running a method of the window. Without window
// services the call does nothing.
void QueueDelete(UIWindow* window) {
    if (IWindowServices* services = GetWindowServices()) services->QueueWindowDelete(window);
}

void Focus(UIEditCtrl* edit) {
    if (IWindowServices* services = GetWindowServices()) services->SetFocusWindow(edit);
}

} // namespace

namespace count_input {

// Collects the digits in 64 bits so that a step past the 32-bit limit can be seen before
// narrowing. "12a" gives 12, "-5" gives -5, and null, "" or "abc" give 0.
int32_t ParseCount(const char* text) {
    if (!text) return 0;
    bool negative = false;
    if (*text == '-') {
        negative = true;
        ++text;
    }
    int64_t value = 0;
    // The cast matters: isdigit is undefined for negative values, which bytes above 0x7F become
    // where char is signed. The closing zero is no digit, so it ends the loop too.
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        value = value * 10 + (*text - '0');
        // Tested after each digit, so the next product starts from at most 2147483647 and stays
        // far inside 64 bits. "99999999999" stops at 2147483647, and with a '-' in front the
        // result is -2147483647.
        if (value > INT32_MAX) {
            value = INT32_MAX;
            break;
        }
    }
    return int32_t(negative ? -value : value);
}

} // namespace count_input

// --- The number window ---

void UICntWnd::OnCreate(int cx, int) {
    m_countEdit = new UIEditCtrl;
    m_countEdit->Create(kCountEditW, kCountEditH);
    m_countEdit->Move(kCountEditX, kCountEditY);
    m_countEdit->SetMaxLength(kMaxDigits);
    m_countEdit->SetBackColor(kCountGrey, kCountGrey, kCountGrey);
    AddChild(m_countEdit);
    Focus(m_countEdit);
    m_countEdit->SelectAll();

    m_promptText = new UIStaticText;
    m_promptText->Create(cx - 2 * kPromptX, kPromptH);
    m_promptText->Move(kPromptX, kPromptY);
    AddChild(m_promptText);

    // Placed from the right and bottom edges: in a window of 182 by 46 the button lands at (127,
    // 14).
    AddPictureButton(*this, "btn_ok", kOk, cx - kOkFromRight, m_h - kOkFromBottom);
    m_defaultId = kOk;
}

void UICntWnd::OnDraw() { DrawSysBox(); }

intptr_t UICntWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    // Both keys come back in as a command, Enter as kOk and Esc as kNoId, so they share the
    // closing below.
    case kMsgEnter:
    case kMsgEsc: return SendMsg(this, kMsgCommand, message == kMsgEnter ? kOk : kNoId);
    case kMsgCommand:
        // Whatever the command id, the window goes; kOk alone posts the number first.
        if (a == kOk && m_countEdit)
            if (IWindowServices* services = GetWindowServices())
                services->SendModeMsg(m_modeMsg, count_input::ParseCount(m_countEdit->GetText()), 0);
        QueueDelete(this);
        return 0;
    case kMsgPrompt:
        // The text travels as a pointer in `a`; null empties the prompt.
        if (m_promptText) m_promptText->SetText(a ? reinterpret_cast<const char*>(a) : "");
        return 0;
    case kMsgSetModeMsg: m_modeMsg = int(a); return 0;
    case kMsgSetNumber:
        if (m_countEdit) {
            m_countEdit->SetText(std::to_string(a).c_str());
            m_countEdit->SelectAll();
        }
        return 0;
    default: return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}

UICntWnd* OpenCountWindow(int modeMsg, int promptMsg) {
    IWindowServices* services = GetWindowServices();
    if (!services) return nullptr;
    auto* window = new UICntWnd;
    window->Create(UICntWnd::kWidth, UICntWnd::kHeight);
    const int width = services->GetScreenWidth(), height = services->GetScreenHeight();
    // Horizontally the offset counts from a centred 640-pixel area, vertically it scales with the
    // height: at 1024 by 768 the window goes to (392, 320).
    window->Move((width - 640) / 2 + UICntWnd::kPlaceX, UICntWnd::kPlaceY * height / 480);
    services->AddWindow(window);
    // These follow Create, since the prompt and number cases skip a control that does not exist
    // yet and their values would be lost.
    window->SendMsg(nullptr, UICntWnd::kMsgSetModeMsg, modeMsg);
    window->SendMsg(nullptr, UICntWnd::kMsgPrompt, reinterpret_cast<intptr_t>(MsgStr(promptMsg)));
    window->SendMsg(nullptr, UICntWnd::kMsgSetNumber, 1);
    return window;
}

// --- The talk-box window ---

void UITalkboxTrapInputWnd::OnCreate(int, int) {
    m_textEdit = new UIEditCtrl;
    m_textEdit->Create(kTextEditW, kTextEditH);
    m_textEdit->Move(kTextEditX, kTextEditY);
    m_textEdit->SetMaxLength(kMaxBytes);
    m_textEdit->SetBackColor(kTextGrey, kTextGrey, kTextGrey);
    AddChild(m_textEdit);
    Focus(m_textEdit);
    AddPictureButton(*this, "btn_ok", kOk, kTalkOkX, kTalkButtonY);
    AddPictureButton(*this, "btn_cancel", kCancel, kTalkCancelX, kTalkButtonY);
    m_defaultId = kOk;
    m_cancelId = 0;  // Esc leaves the window open
}

void UITalkboxTrapInputWnd::OnDraw() {
    const int top = DrawTitleBar(false, "");
    DrawBodyBox(top);
    DrawButtonBar(2, m_w, 1);
    const char* title = MsgStr(kTitleMsg);
    const char* label = MsgStr(kLabelMsg);
    // The white copy lies one pixel right and down and is drawn first, so the black text covers it
    // and leaves a light edge.
    TextOutWithColor(17, 3, title, 0, 0, kFontHeight, kWhite, false);
    TextOutWithColor(16, 2, title, 0, 0, kFontHeight, kBlack, false);
    TextOutWithColor(17, 23, label, 0, 0, kFontHeight, kWhite, false);
    TextOutWithColor(16, 22, label, 0, 0, kFontHeight, kBlack, false);
}

intptr_t UITalkboxTrapInputWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                        intptr_t d) {
    switch (message) {
    case kMsgGroundSkill:
        // The record is four 32-bit values in the order skill, x, y, level. A null pointer leaves
        // the earlier values in place.
        if (const auto* record = reinterpret_cast<const int32_t*>(a)) {
            m_skillId = record[0];
            m_x = record[1];
            m_y = record[2];
            m_skillLevel = record[3];
        }
        return 0;
    case kMsgCommand:
        if (a == kOk) {
            game::GroundSkillText request;
            request.skillId = m_skillId;
            request.x = m_x;
            request.y = m_y;
            request.level = m_skillLevel;
            // Copies the text into the request, so sending does not depend on the edit once the
            // window is closing.
            request.text = m_textEdit && m_textEdit->GetText() ? m_textEdit->GetText() : "";
            if (request.text.size() > size_t(kMaxBytes)) request.text.resize(size_t(kMaxBytes));
            // The window goes first: a refused text is reported with it gone.
            Close();
            // The request is a local object, so the pointer sent is good only until this call
            // returns.
            if (IWindowServices* services = GetWindowServices())
                services->SendModeMsg(kModeMsgSkillWithText, reinterpret_cast<intptr_t>(&request), 0);
        } else if (a == kCancel) {
            Close();
        }
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UITalkboxTrapInputWnd::Close() { QueueDelete(this); }

void RegisterTalkboxTrapInputWnd() {
    RegisterWindowConstructor(UITalkboxTrapInputWnd::kWindowId, [](int) -> UIWindow* { return new UITalkboxTrapInputWnd; });
}

void UnregisterTalkboxTrapInputWnd() { UnregisterWindowConstructor(UITalkboxTrapInputWnd::kWindowId); }
