/*
 * Asks the player for a number, a text or a new skill name in a small window with one edit field
 * and an OK button, and sends the result to the current mode. A message first sets the character
 * or skill the answer is for; until then the id is -1. The OK command is recorded for replays, the
 * field is read and checked, the answer goes out and the window closes. The text input builds on
 * the number input and shares its field and id, but handles commands itself.
 */
#include "windows/quest/npc_input_wnds.h"

#include <climits>
#include <cstdint>

#include "data/lua/skill_info.h"
#include "render/text/language_values.h"
#include "text/msg_str.h"
#include "text/word_filter.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/window/window_services.h"
#include "shell/ui_messages.h"

namespace {

constexpr int kOk = 147;
constexpr int kTitleX = 15, kTitleY = 6, kTitleFontHeight = 12;
constexpr int kPortugueseService = 12, kNumberTitleService = 15, kNumberTitleMsg = 928;
constexpr uint32_t kChatRed = 255;
// What the text input answers while a replay plays back: "임시" in the
// client code page.
const char kReplayText[] = "\xC0\xD3\xBD\xC3";

void SendModeMsg(int message, intptr_t a, intptr_t b) {
    if (IWindowServices* services = GetWindowServices()) services->SendModeMsg(message, a, b);
}

void CloseWindow(int id) {
    if (IWindowServices* services = GetWindowServices()) services->CloseWindowById(id);
}

// The edit field at (15, 22), (cx - 77) x 16, focused with its whole text
// selected so that typing replaces it; OK at the bottom right.
UIEditCtrl* AddInputControls(UIFrameWnd& window, int cx, int cy, int maxChars, const char* text) {
    auto* edit = new UIEditCtrl;
    edit->Create(cx - 77, 16);
    edit->Move(15, 22);
    // The length limit is set before the text, and the selection comes last because it has to
    // cover the text already in place.
    edit->SetMaxLength(maxChars);
    edit->SetBackColor(232, 232, 232);
    edit->SetText(text);
    window.AddChild(edit);
    if (IWindowServices* services = GetWindowServices()) services->SetFocusWindow(edit);
    edit->SelectAll();
    AddPictureButton(window, "btn_ok", kOk, cx - 55, cy - 32);
    window.m_defaultId = kOk;
    return edit;
}

// Gives an empty string instead of null, so callers can look at the first character without a
// check.
const char* EditText(UIEditCtrl* edit) { return edit ? edit->GetText() : ""; }

} // namespace

// Reads leading blanks, one optional sign and then digits up to the first other character: "
// -12abc" gives -12. Null, "abc" or a lone "-" gives 0. Values out of range are held at the
// nearest 32-bit limit.
int32_t ParseNpcNumber(const char* text) {
    if (!text) return 0;
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\v' || *text == '\f') ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    int64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        // The bound is 2147483648, one past INT32_MAX, because that value negated is exactly
        // INT32_MIN. Leaving the loop here also keeps a long run of digits from overflowing 64
        // bits: "99999999999" stops at 9999999999 and ends as INT32_MAX.
        if (value > int64_t(INT32_MAX) + 1) break;  // past the range: the sign decides which end
    }
    if (negative) value = -value;
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return int32_t(value);
}

// --- The number input ---

void UINpcEditDialogWnd::CreateInput(int cx, int cy, int maxChars, const char* text) {
    // Shared by the number and the text input, which differ only in length limit and starting
    // text.
    m_edit = AddInputControls(*this, cx, cy, maxChars, text);
    m_npcId = -1;
}

void UINpcEditDialogWnd::OnCreate(int cx, int cy) { CreateInput(cx, cy, kMaxChars, "0"); }

void UINpcEditDialogWnd::OnDraw() {
    DrawSysBox();
    const char* title = "Input number ";
    if (g_serviceType == kPortugueseService) title = "Insira o Numero";
    else if (g_serviceType == kNumberTitleService) title = MsgStr(kNumberTitleMsg);
    TextOutWithColor(kTitleX, kTitleY, title, 0, 0, kTitleFontHeight, 0, false);
}

intptr_t UINpcEditDialogWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                     intptr_t d) {
    if (message == kMsgCommand) RecordReplayMsg(a, b, c, d);
    if (message == kMsgNpcId) {
        m_npcId = int(a);
        return 0;
    }
    if (message != kMsgCommand) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    const char* text = EditText(m_edit);
    // An empty field is not an answer: OK does nothing and the window stays open.
    if (a != kOk || !*text) return 0;
    SendModeMsg(kReplyNumber, m_npcId, ParseNpcNumber(text));
    CloseWindow(kWindowId);
    return 0;
}

// --- The text input ---

void UINpcTextEditDialogWnd::OnCreate(int cx, int cy) { CreateInput(cx, cy, kMaxChars, ""); }

void UINpcTextEditDialogWnd::OnDraw() { DrawSysBox(); }

intptr_t UINpcTextEditDialogWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                         intptr_t d) {
    if (message == kMsgCommand) RecordReplayMsg(a, b, c, d);
    // Commands must not reach the base class, which would record them a second time and parse the
    // text as a number. Other messages, such as the one that sets the character's id, are handled
    // there.
    if (message != kMsgCommand) return UINpcEditDialogWnd::SendMsg(sender, message, a, b, c, d);
    IWindowServices* services = GetWindowServices();
    // The field is filled before it is read, so a replayed OK passes the empty check below
    // although nobody typed.
    if (services && services->IsReplayPlaying() && m_edit) m_edit->SetText(kReplayText);
    // A copy, so the pointer sent with the reply does not depend on the edit field.
    const std::string text = EditText(m_edit);
    if (a != kOk || text.empty()) return 0;
    // A rejected text is not sent. It turns red, a chat line tells the player, and the window
    // stays open so the text can be changed.
    if (!g_badWordFilter.IsClean(text.c_str())) {
        if (m_edit) m_edit->SetTextColor(255, 0, 0);
        g_windowMgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(MsgStr(kBadWordMsg)),
                                      kChatRed);
        return 0;
    }
    SendModeMsg(kReplyText, m_npcId, reinterpret_cast<intptr_t>(text.c_str()));
    CloseWindow(kWindowId);
    return 0;
}

// --- The skill rename ---

void UISkillNameChangeWnd::OnCreate(int cx, int cy) {
    m_edit = AddInputControls(*this, cx, cy, kMaxChars, "");
    m_skillId = -1;
}

void UISkillNameChangeWnd::OnDraw() {
    DrawSysBox();
    TextOutWithColor(kTitleX, kTitleY, m_skillName.c_str(), 0, 0, kTitleFontHeight, 0, false);
}

intptr_t UISkillNameChangeWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                       intptr_t d) {
    if (message == kMsgCommand) RecordReplayMsg(a, b, c, d);
    if (message == kMsgSkillId) {
        m_skillId = int(a);
        // The current name serves as the title and as the starting text, selected again because
        // SetText came after the selection made in OnCreate.
        m_skillName = GetSkillName(m_skillId);
        if (m_edit) {
            m_edit->SetText(m_skillName.c_str());
            if (IWindowServices* services = GetWindowServices()) services->SetFocusWindow(m_edit);
            m_edit->SelectAll();
        }
        Invalidate();
        return 0;
    }
    if (message != kMsgCommand) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    if (a != kOk) return 0;
    const std::string text = EditText(m_edit);
    // Without a skill or a text nothing is sent, yet the window closes all the same, unlike the
    // two inputs above, which stay open on an empty field.
    if (m_skillId != -1 && !text.empty()) SendModeMsg(kReplyRename, m_skillId, reinterpret_cast<intptr_t>(text.c_str()));
    CloseWindow(kWindowId);
    return 0;
}

// --- Registration ---

void RegisterNpcInputWindows() {
    RegisterWindowConstructor(UINpcEditDialogWnd::kWindowId, [](int) -> UIWindow* { return new UINpcEditDialogWnd; });
    RegisterWindowConstructor(UINpcTextEditDialogWnd::kWindowId,
                              [](int) -> UIWindow* { return new UINpcTextEditDialogWnd; });
    RegisterWindowConstructor(UISkillNameChangeWnd::kWindowId, [](int) -> UIWindow* { return new UISkillNameChangeWnd; });
}

void UnregisterNpcInputWindows() {
    // Has to list the same windows as RegisterNpcInputWindows.
    for (int id : {UINpcEditDialogWnd::kWindowId, UINpcTextEditDialogWnd::kWindowId, UISkillNameChangeWnd::kWindowId})
        UnregisterWindowConstructor(id);
}
