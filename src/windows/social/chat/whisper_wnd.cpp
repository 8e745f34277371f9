/*
 * Runs a one-to-one chat window: lines the player types go out through the game mode, and lines to
 * show come in as messages. SendTypedLine sends the text as a whisper or reads it as a command,
 * and does not put it in the history; the history grows when SendMsg gets kMsgLine, for the
 * player's words as well as the partner's. The partner name from SetNames is the whisper target,
 * the log's name and the key the manager drops the window by. OnCreate must run before any sizing
 * or sending, since both use the controls it makes.
 */
#include "windows/social/chat/whisper_wnd.h"

#include <algorithm>

#include "game/mode_messages.h"
#include "windows/social/chat/chat_typed_lines.h"
#include "render/screen_prims.h"
#include "render/text/language_values.h"
#include "session/session.h"
#include "shell/ui_messages.h"
#include "text/clipboard.h"
#include "text/language.h"
#include "text/language_globals.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_chat_edit_ctrl.h"
#include "ui/controls/ui_chat_his_box.h"
#include "ui/controls/ui_resizer.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_layout.h"
#include "ui/window/text_walk.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace {

constexpr int kMsgPageBack = 3, kMsgPageForward = 4;
constexpr int kHistoryId = 147;
constexpr int kNonAsciiRefused = 190;
// Chat line colours keep red in the low byte, as kRed shows, while the drawing colours further
// down carry their opacity in the top byte.
constexpr uint32_t kOwnColour = 0xFFFF, kPartnerColour = 0xE8DDB6, kRed = 0xFF;
constexpr uint32_t kCodeCopiedColour = 0x64FFFF;
constexpr uint32_t kWhite = 0xFFFFFFFF, kFrameGrey = 0xFFC0C0C0;
// The pop-up menu's messages: its target (the sender itself, or the sender
// taking it back), an entry, and fitting it to its entries.
constexpr int kMenuSetTarget = 83, kMenuAddEntry = 31, kMenuFit = 30;
constexpr intptr_t kMenuTargetSender = -1, kMenuForgetSender = -2;
constexpr int kSaveConversationText = 312, kCheckNameText = 358;
// The server type of a server whose names cannot be checked.
constexpr int kNoNameCheckServer = 3;

IWindowServices* Services() { return GetWindowServices(); }

} // namespace

UIWhisperWnd::UIWhisperWnd(UIWindowMgr& mgr) : m_mgr(mgr) {}

void UIWhisperWnd::SetNames(const std::string& partner, const std::string& shown, const std::string& code) {
    m_partnerName = CutOnCharacter(partner, kNameBytes);
    // The shown name may carry a note, so it gets 24 + 64 = 88 bytes; replies still go to the bare
    // partner name.
    m_title = CutOnCharacter(shown, kNameBytes + kInfoBytes);
    m_cCode = CutOnCharacter(code, kCodeBytes);
    Invalidate();
}

std::string UIWhisperWnd::Caption() const {
    return "With  " + m_title + (m_cCode.empty() ? std::string() : " [" + m_cCode + "]");
}

int UIWhisperWnd::SteppedWidth(int w) { return SteppedSize(w, kWidth, kMaxWidth, kStep); }

int UIWhisperWnd::SteppedHeight(int h) { return SteppedSize(h, kHeight, kMaxHeight, kStep); }

// The offsets from the right and bottom edges must match those in ResizeInSteps, or the controls
// jump at the first resize. At 280 by 120 the input is 250 wide at y 102 and the history is 278 by
// 82 at (1, 17), so it ends just above the divider that OnDraw puts on row 100.
void UIWhisperWnd::OnCreate(int cx, int cy) {
    m_defaultId = kCmdSend;
    m_resizeGrip = AddCornerGrip(*this, 16, cx, cy);

    m_inputEdit = new UIChatEditCtrl;
    m_inputEdit->Create(cx - 30, 16);
    m_inputEdit->SetMaxLength(70);
    m_inputEdit->SetBackColor(255, 0, 255);
    m_inputEdit->SetTextColor(255, 255, 255);
    m_inputEdit->Move(3, cy - 18);
    AddChild(m_inputEdit);
    if (IWindowServices* services = Services()) services->SetFocusWindow(m_inputEdit);

    m_historyBox = new UIChatHisBox2;
    m_historyBox->CreateAt(0, 0, cx - 2, cy - 38, 1);
    m_historyBox->m_id = kHistoryId;
    m_historyBox->m_boxRed = 255, m_historyBox->m_boxGreen = 0, m_historyBox->m_boxBlue = 255;
    AddChild(m_historyBox);
    m_historyBox->Move(1, 17);

    m_closeButton = AddCloseButton("/q", cx);
}

// Steps the wanted size first and stops if it equals the present one, so grip movements within one
// step do not rewrap the whole history.
void UIWhisperWnd::ResizeInSteps(int w, int h) {
    const int width = SteppedWidth(w), height = SteppedHeight(h);
    if (width == m_w && height == m_h) return;
    Resize(width, height);
    m_resizeGrip->Move(width - 15, height - 15);
    m_inputEdit->Resize(width - 30, 16);
    m_inputEdit->Move(3, height - 18);
    m_historyBox->ResizeAndRewrap(width - 2, height - 38, true);
    m_historyBox->Move(1, 17);
    if (m_closeButton) m_closeButton->Move(width - 14, 3);
    m_mgr.UpdateSnapRect(this);
}

// Writes the place and size only if kMsgLayout supplied a record; the window does not own it, so
// it must still exist at closing time. The manager's whisper entry goes here too, which is why the
// partner name must still be the one it was listed under.
void UIWhisperWnd::SaveLayout() {
    if (m_layout) m_layout->Set(m_x, m_y, m_w, m_h);
    m_mgr.RemoveWhisperWindow(m_partnerName);
    // A menu this window opened answers nobody once it is gone.
    if (UIWindow* menu = m_mgr.FindWindowById(window_ids::kMenuWnd)) menu->SendMsg(this, kMenuSetTarget, kMenuForgetSender);
}

// The flag makes a second close request harmless: the window is saved and queued once.
void UIWhisperWnd::Close() {
    if (m_closing) return;
    m_closing = true;
    SaveLayout();
    // Deletion is queued because Close runs inside this window's own SendMsg, which still has to
    // return.
    m_mgr.QueueWindowDelete(this);
}

// --- Sending ---

void UIWhisperWnd::SendTypedLine() {
    // The text is copied and stored for recall before the field is cleared. Clearing and focus
    // come ahead of the checks, so a refused or empty line also leaves an empty, focused input.
    std::string line = m_inputEdit->GetText();
    m_inputEdit->StoreHistory();
    m_inputEdit->SetText("");
    IWindowServices* services = Services();
    if (services) services->SetFocusWindow(m_inputEdit);
    if (line.empty()) return;
    if (IsRefusedNonAscii(line)) {
        m_mgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(MsgStr(kNonAsciiRefused)), kRed, 0, 0);
        return;
    }
    // With a partner set, "hello" is a whisper and "/q" a command. Without a partner, plain text
    // is read as a command too.
    if (!m_partnerName.empty() && line[0] != '/') {
        // The whisper message carries only the partner's name, so the text has to be left with the
        // manager first.
        m_mgr.SetChatMsg(line.c_str());
        if (services) services->SendModeMsg(mode_msg::kWhisper, reinterpret_cast<intptr_t>(m_partnerName.c_str()), 0);
        return;
    }
    const TypedCommand command = ReadTypedCommand(m_mgr, line);
    // An emotion needs nothing more here. Of the rest, closing and saving are handled by the
    // window and other ids go to the mode, with a pointer to local arguments that is good only
    // during the call.
    if (command.emotion) return;
    if (command.id == kChatCmdClose) return Close();
    if (command.id == kChatCmdSaveLog) return SaveWhisperLog();
    if (services) services->SendModeMsg(mode_msg::kChatCommand, command.id, reinterpret_cast<intptr_t>(&command.args));
}

// An empty result from SaveLogLines means nothing was written, and only then does the red line
// appear.
void UIWhisperWnd::SaveWhisperLog() {
    ChatWindowLines chat(m_mgr);
    if (!SaveLogLines(".", {.folder = "Whisper", .prefix = "", .separator = ""}, m_partnerName, m_historyBox->m_items,
                      chat)
             .empty())
        return;
    const std::string line = "The conversation with " + m_partnerName + " could not be saved.";
    m_mgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(line.c_str()), kRed, 0, 0);
}

// --- The right-click menu ---

void UIWhisperWnd::OpenMenu(int x, int y) {
    // Entries are rebuilt at each opening, since whether the partner is a friend may have changed.
    // The menu answers with a position, so its rows must be added in the order of m_menuItems.
    m_menuItems.clear();
    m_mgr.CloseWindowById(window_ids::kMenuWnd);
    m_menuItems.emplace_back(MsgStr(kSaveConversationText), kMenuSaveLog);
    if (!m_mgr.IsFriendName(m_partnerName) && g_serverType != kNoNameCheckServer)
        m_menuItems.emplace_back(MsgStr(kCheckNameText), kMenuCheckName);
    IWindowServices* services = Services();
    // The mode is told the partner now because the later choice message carries an index and no
    // name.
    if (services) services->SendModeMsg(mode_msg::kMenuTarget, reinterpret_cast<intptr_t>(m_partnerName.c_str()), 0);
    UIWindow* menu = m_mgr.OpenWindowById(window_ids::kMenuWnd);
    if (!menu) return;
    menu->SendMsg(this, kMenuSetTarget, kMenuTargetSender);
    for (const auto& item : m_menuItems)
        menu->SendMsg(this, kMenuAddEntry, reinterpret_cast<intptr_t>(item.first.c_str()));
    // Fitting follows the last entry, so the menu has its final size when it is moved.
    menu->SendMsg(this, kMenuFit);
    // The menu keeps itself on the screen.
    menu->Move(x + 1, y + 1);
}

void UIWhisperWnd::RunMenuChoice(int index) {
    if (index < 0 || size_t(index) >= m_menuItems.size()) return;
    if (m_menuItems[size_t(index)].second == kMenuSaveLog) return SaveWhisperLog();
    // The mode runs the other commands for the partner message 101 named.
    if (IWindowServices* services = Services()) services->SendModeMsg(mode_msg::kMenuChoice, index, 0);
}

// --- Mouse and drawing ---

void UIWhisperWnd::OnRBtnUp(int x, int y) {
    // The menu is placed on the screen, so the window's origin is added: a release at (20, 30) in
    // a window at (100, 200) gives (120, 230). The members carry the point to the kMsgOpenMenu
    // case.
    m_menuX = m_x + x;
    m_menuY = m_y + y;
    SendMsg(this, kMsgOpenMenu);
}

void UIWhisperWnd::OnLBtnDblClk(int x, int y) {
    // Only rows 0 to 16, the caption strip, copy the code; a lower double click, or one with no
    // code to copy, gets the frame's usual handling.
    if (y > 16 || m_cCode.empty()) return UIFrameWnd::OnLBtnDblClk(x, y);
    text::SetClipboardBytes(g_language ? g_language->GetCodePage() : 0, m_cCode);
    m_mgr.DispatchUiMessage(ui_msg::kShowChat, 0, 0);
    m_mgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>("C-Code copied to clipboard"),
                            kCodeCopiedColour, 0, 0);
}

void UIWhisperWnd::OnDraw() {
    // Only the frame, divider and caption are painted here, in window coordinates; the translucent
    // background comes from DrawCustomTransBox.
    ClearDC(kColorKey);
    FillBox(0, 0, m_w, 1, kFrameGrey);
    FillBox(0, m_h - 1, m_w, 1, kFrameGrey);
    // The side edges start at row 1 and are two rows shorter, as the top and bottom edges already
    // cover the corners.
    FillBox(0, 1, 1, m_h - 2, kFrameGrey);
    FillBox(m_w - 1, 1, 1, m_h - 2, kFrameGrey);
    FillBox(1, m_h - 20, m_w - 2, 1, kFrameGrey);
    const std::string caption = Caption();
    TextOutWithColor(10, 3, caption.c_str(), int(caption.size()), 0, 12, kWhite, false);
}

bool UIWhisperWnd::HasCustomTransBox(UITransBox& box) {
    box = {.x = m_x, .y = m_y, .w = m_w, .h = m_h, .color = 0x66000000};
    return true;
}

void UIWhisperWnd::DrawCustomTransBox() {
    // These fills use screen coordinates and stay one pixel inside the frame. The caption strip
    // comes second and is blended over the darker body.
    DrawFilledRect(m_x + 1, m_y + 1, m_w - 2, m_h - 2, 0x66000000);
    DrawFilledRect(m_x + 1, m_y + 1, m_w - 2, 17, 0x449EB6E4);
}

// --- Messages ---

intptr_t UIWhisperWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgPageBack:
    case kMsgPageForward:
        PageHistory(m_historyBox, this, message == kMsgPageBack);
        return 0;
    case kMsgCommand:
        if (a == kCmdSend) {
            SendTypedLine();
            return 0;
        }
        if (a == kCmdClose) {
            Close();
            return 0;
        }
        break;
    case kMsgGripDrag:
        // For the corner grip, b and c are the wanted width and height, not a distance moved.
        if (a == UIResizer::kBottomRight) ResizeInSteps(int(b), int(c));
        return 0;
    case kMsgLayout:
        // A record that fails the check leaves the window as it is. An accepted one is kept for
        // SaveLayout, and its size goes through the same steps as a drag.
        if (auto* record = CheckedLayout<WHISPERWNDINFO>(a, m_mgr.m_screenWidth, m_mgr.m_screenHeight)) {
            m_layout = record;
            ResizeInSteps(record->w, record->h);
            Move(record->x, record->y);
        }
        return 0;
    case kMsgOpenMenu: OpenMenu(m_menuX, m_menuY); return 0;
    case kMsgMenuChoice: RunMenuChoice(int(a)); return 0;
    case kMsgLine:
        // A line that comes before OnCreate has made the history box, or without text, is dropped.
        if (a && m_historyBox) {
            const char* text = reinterpret_cast<const char*>(a);
            const uint32_t colour = uint32_t(b) == kOwnLineKind ? kOwnColour : kPartnerColour;
            m_historyBox->AddText(text, colour, nullptr);
            m_historyBox->AddLine(text, colour, "");
            Invalidate();
        }
        return 0;
    default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}
