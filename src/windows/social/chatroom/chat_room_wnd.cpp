/*
 * Runs the window of a joined chat room as a message-driven view: SendMsg takes numbered messages
 * and hands them to private helpers that update the room info, the member map or the history box
 * and redraw. What the player does goes out through the window services as mode messages, and
 * leaving, kicking or handing over changes nothing here by itself. The member map feeds both the
 * member list, rebuilt whole at each change, and the choice of menu entries. The child controls
 * exist only after OnCreate, which must run before typing, resizing or a layout message.
 * GetSnapshotData and Restore share one set of tagged records, whose order matters.
 */
#include "windows/social/chatroom/chat_room_wnd.h"

#include <algorithm>
#include <cstring>

#include "game/mode_messages.h"
#include "render/text/language_values.h"
#include "replay/tagged_record.h"
#include "data/tables/table_neighbours.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "shell/sound/sound_mgr.h"
#include "shell/ui_messages.h"
#include "text/language_globals.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_chat_edit_ctrl.h"
#include "ui/controls/ui_chat_his_box.h"
#include "ui/controls/ui_resizer.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_layout.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/social/chat/chat_typed_lines.h"
#include "windows/social/chat/chat_window_duties.h"

namespace {

constexpr char kMessageCaption[] = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "message" in the Korean tables
// The markers of a member coming in or going out, and of a spoken line.
constexpr char kEnteredMarker[] = ")\xB4\xD4\xC0\xCC \xC0\xD4\xC0\xE5 \xC7\xCF\xBF\xB4\xBD\xC0\xB4\xCF\xB4\xD9.";
constexpr char kLeftMarker[] = ")\xB4\xD4\xC0\xCC \xC5\xF0\xC0\xE5 \xC7\xCF\xBF\xB4\xBD\xC0\xB4\xCF\xB4\xD9.";
constexpr char kSpokenMarker[] = " :";
constexpr int kMsgPageBack = 3, kMsgPageForward = 4;
constexpr int kHistoryId = 147;
constexpr int kNonAsciiRefused = 190, kPublicText = 90, kPrivateText = 89, kRestoredText = 64;
constexpr int kSettingsText = 126, kKickText = 127, kHandOverText = 128, kInfoText = 129, kSaveLogText = 312,
              kCheckNameText = 358, kInfoHelpText = 191;
// Colours are packed with red in the lowest byte, then green, then blue, so 0xFF is pure red and
// 0x808000 is green and blue at half strength.
constexpr uint32_t kRed = 0xFF, kOwnerColour = 0x808000, kMemberColour = 0, kRestoredColour = 0xFFFF00;
// The pop-up menu's messages: its entries, fitting it, whom it answers.
constexpr int kMenuAddEntry = 31, kMenuFit = 30, kMenuSetTarget = 83;
constexpr intptr_t kMenuForgetSender = -2;
// A typed line: plain text and "/savechat" as the chat window parses
// them, and as the room sends them on.
constexpr int kPlainCommand = 0, kSaveLogCommand = 51, kRoomChatCommand = 50, kRoomLogCommand = 52;
constexpr int kNoNameCheckServer = 3;
// These are mode messages for the window services, numbered apart from the window messages SendMsg
// takes: 46 hands the room over here, while kMsgMemberRole is 46 as well.
constexpr int kLeaveRoom = 48, kHandOverRoom = 46, kKickFromRoom = 47;
// The chime of a member coming in: at the listener, heard within 250.
constexpr float kChimeMaxDistance = 250, kChimeMinDistance = 40;

IWindowServices* Services() { return GetWindowServices(); }

// The list takes a fifth of the width, rounded down: 56 of 280 and 102 of 512. Creation, resizing
// and drawing all call this, so the list and its dividing line stay together.
int MemberListWidth(int width) { return width * 56 / 280; }

// Where `marker` stands in the text past its first byte, or npos.
size_t MarkerAt(const std::string& text, const char* marker) {
    const size_t at = text.find(marker);
    return at != std::string::npos && at > 0 && at < text.size() ? at : std::string::npos;
}

void AppendInt(std::vector<uint8_t>& out, uint16_t tag, int32_t value) { AppendTaggedRecord(out, tag, &value, 4); }

// Text beyond kTaggedRecordMaxText is cut by bytes, not refused, so a long title still yields a
// record.
void AppendText(std::vector<uint8_t>& out, uint16_t tag, const std::string& text) {
    const size_t length = std::min(text.size(), kTaggedRecordMaxText);
    AppendTaggedRecord(out, tag, text.data(), uint32_t(length));
}

} // namespace

UIChatRoomWnd::UIChatRoomWnd(UIWindowMgr& mgr) : m_mgr(mgr) { m_id = window_ids::kChatRoomWnd; }

UIChatRoomWnd::~UIChatRoomWnd() = default;

int UIChatRoomWnd::SteppedWidth(int w) { return SteppedSize(w, kWidth, kMaxWidth, kStep); }

int UIChatRoomWnd::SteppedHeight(int h) { return SteppedSize(h, kHeight, kMaxHeight, kStep); }

void UIChatRoomWnd::OnCreate(int cx, int cy) {
    // Enter is answered as the send command; the cancel id is left at kNoId, so Esc has no command
    // of its own to run.
    m_defaultId = kCmdSend;
    m_cancelId = kNoId;
    m_resizeGrip = AddCornerGrip(*this, 16, cx, cy);

    m_inputEdit = new UIChatEditCtrl;
    m_inputEdit->Create(cx - 30, 16);
    m_inputEdit->SetMaxLength(70);
    m_inputEdit->SetBackColor(242, 242, 242);
    m_inputEdit->Move(3, cy - 18);
    AddChild(m_inputEdit);
    if (IWindowServices* services = Services()) services->SetFocusWindow(m_inputEdit);

    // The columns fit to the pixel. At width 280 the history box covers x 1 to 221, the line from
    // OnDraw stands at 222, and the list covers 223 to 278, leaving one pixel at the right edge.
    // ResizeInSteps repeats these offsets, so a change here must be made there too.
    const int listWidth = MemberListWidth(cx);
    m_historyBox = new UIChatHisBox2;
    m_historyBox->CreateAt(0, 0, cx - listWidth - 3, cy - 38, 0);
    m_historyBox->m_id = kHistoryId;
    AddChild(m_historyBox);
    m_historyBox->Move(1, 17);

    m_memberList = new UIMemberListBox;
    m_memberList->CreateAt(0, 0, listWidth, cy - 38, 0);
    m_memberList->m_id = kHistoryId;
    // A selection of -1 means nobody is selected, which makes typed lines go to the room.
    m_memberList->m_curSel = -1;
    AddChild(m_memberList);
    m_memberList->Move(cx - listWidth - 1, 17);

    m_closeButton = AddCloseButton("/q", cx);

    m_titleText = new UIStaticText;
    m_titleText->Create(cx - 30, 15);
    m_titleText->SetFont(0, 12);
    m_titleText->Move(9, 2);
    AddChild(m_titleText);
}

void UIChatRoomWnd::Move(int x, int y) {
    UIFrameWnd::Move(x, y);
    SnapToEdges();
}

// Writes the position and size through the record handed over by kMsgLayout; without one nothing
// is stored. An open menu was told to answer this window, and kMenuForgetSender withdraws that.
void UIChatRoomWnd::SaveLayout() {
    if (m_layout) m_layout->Set(m_x, m_y, m_w, m_h);
    if (UIWindow* menu = m_mgr.FindWindowById(window_ids::kMenuWnd)) menu->SendMsg(this, kMenuSetTarget, kMenuForgetSender);
}

// --- Settings and title ---

void UIChatRoomWnd::TakeSettings(const CHATROOM_INFO& room) {
    // The whole struct is copied, so the sender's copy need not outlive the message.
    m_roomInfo = room;
    ShowTitle();
}

// Settings can arrive before OnCreate has made the title control; they are kept in m_roomInfo all
// the same. The member count comes from there and not from m_members, so adding a member to the
// list does not alter the title.
void UIChatRoomWnd::ShowTitle() {
    if (!m_titleText) return;
    const int kind = m_roomInfo.type == CHATROOM_INFO::kPrivate ? kPrivateText : kPublicText;
    const std::string title = std::string(MsgStr(kind)) + m_roomInfo.title + " (" +
                              std::to_string(m_roomInfo.currentMembers) + "/" +
                              std::to_string(m_roomInfo.memberLimit) + ")";
    m_titleText->SetTextEllipsis(title.c_str());
    Invalidate();
}

// --- Sending ---

std::string UIChatRoomWnd::SelectedMember() const {
    // The index is checked against the list's current length; a returned empty string stands for
    // no selection and is what the callers test.
    if (!m_memberList || m_memberList->m_curSel < 0 || m_memberList->m_curSel >= m_memberList->GetItemCount())
        return {};
    return m_memberList->m_items[size_t(m_memberList->m_curSel)];
}

// Sends the input line one of two ways: as a whisper when another member is selected and the line
// does not start with a slash, otherwise as a parsed command. Selecting oneself counts as talking
// to the room. Names and arguments travel as pointers to locals, which are valid only while
// SendModeMsg runs.
void UIChatRoomWnd::SendTypedLine() {
    const std::string line = m_inputEdit->GetText();
    if (line.empty()) return;
    IWindowServices* services = Services();
    // A refused line returns before the input is cleared, so the player can correct it, and it
    // does not enter the input history.
    if (IsRefusedNonAscii(line)) {
        m_mgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(MsgStr(kNonAsciiRefused)), kRed, 0, 0);
        return;
    }
    const std::string selected = SelectedMember();
    if (!selected.empty() && line[0] != '/' && selected != g_session.GetPlayerName()) {
        // The whisper message carries just the name, so the text has to be left with the window
        // manager before it is sent.
        m_mgr.SetChatMsg(line.c_str());
        if (services) services->SendModeMsg(mode_msg::kWhisper, reinterpret_cast<intptr_t>(selected.c_str()), 0);
    } else {
        TypedCommand command = ReadTypedCommand(m_mgr, line);
        // An emotion sends no chat command from here. Of the rest, plain text (0) becomes 50 and
        // the log command (51) becomes 52, which marks them as coming from the room; other ids
        // pass through unchanged.
        if (!command.emotion) {
            if (command.id == kPlainCommand) command.id = kRoomChatCommand;
            else if (command.id == kSaveLogCommand) command.id = kRoomLogCommand;
            if (services)
                services->SendModeMsg(mode_msg::kChatCommand, command.id, reinterpret_cast<intptr_t>(&command.args));
        }
    }
    m_inputEdit->StoreHistory();
    m_inputEdit->SetText("");
    if (services) services->SetFocusWindow(m_inputEdit);
}

void UIChatRoomWnd::SaveChatLog() {
    ChatWindowLines chat(m_mgr);
    // The leading colons pick the free function; without them the name would find this method. An
    // empty result means the save failed, and only then is the red line shown here.
    if (!::SaveChatLog(".", m_roomInfo.title, m_historyBox->m_items, chat).empty()) return;
    const std::string line = "The room's conversation could not be saved.";
    m_mgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(line.c_str()), kRed, 0, 0);
}

// --- Room lines ---

std::string UIChatRoomWnd::SpeakerOf(const std::string& text, const std::string& playerName, bool arabic) {
    std::string name;
    size_t at = MarkerAt(text, kEnteredMarker);
    if (at == std::string::npos) at = MarkerAt(text, kLeftMarker);
    // Coming and going lines hold the name between a one-byte opening and the marker, which itself
    // begins with the closing bracket. For "(Bob)" the marker is at 4, so substr(1, 3) gives
    // "Bob". A spoken "Bob : hi" has its marker at 3 and gives the first three bytes.
    if (at != std::string::npos) {
        name = arabic ? text.substr(at + 1) : text.substr(1, at - 1);
    } else if ((at = MarkerAt(text, kSpokenMarker)) != std::string::npos) {
        name = arabic ? text.substr(at) : text.substr(0, at);
    }
    // A name longer than a name can be is no name.
    if (name.size() > kNameBytes || name == playerName) return {};
    return name;
}

// Breaks a line into pieces by byte count, not by pixel width, and adds each with the same colour
// and speaker, so every piece still belongs to its speaker. An empty string still adds one blank
// row, because the loop body runs once before the test.
void UIChatRoomWnd::AddRoomLine(const char* text, uint32_t colour) {
    if (!text || !m_historyBox) return;
    const std::string line = text;
    const std::string speaker = SpeakerOf(line, g_session.GetPlayerName(), false);
    // The limit is an eighth of the width in bytes: 35 at width 280 and 64 at 512. The floor of 2
    // leaves room for a two-byte character.
    const size_t most = std::max<size_t>(size_t(m_w) * 80 / 640, 2);
    std::string rest = line;
    do {
        std::string piece = CutOnCharacter(rest, most);
        // If no whole character fits, raw bytes are taken instead. Each round must remove
        // something from the rest, or the loop would not end.
        if (piece.empty()) piece = rest.substr(0, std::min(rest.size(), most));
        m_historyBox->AddDisplayLine(piece.c_str(), colour, speaker.c_str());
        rest.erase(0, piece.size());
    } while (!rest.empty());
    Invalidate();
}

// --- Members ---

void UIChatRoomWnd::ListMembers() {
    if (!m_memberList) return;
    m_memberList->ResetContent();
    for (const auto& [name, role] : m_members)
        m_memberList->AddDisplayLine(name.c_str(), role == kOwnerRole ? kOwnerColour : kMemberColour, nullptr);
    m_memberList->m_curSel = -1;
    Invalidate();
}

// --- Resizing ---

void UIChatRoomWnd::ResizeInSteps(int w, int h) {
    const int width = SteppedWidth(w), height = SteppedHeight(h);
    // Within one step of a drag the size stays the same, so the costly rewrapping is skipped; the
    // snap rectangle is updated either way.
    if (width != m_w || height != m_h) {
        Resize(width, height);
        const int listWidth = MemberListWidth(width);
        m_resizeGrip->Move(width - 15, height - 15);
        m_inputEdit->Resize(width - 30, 16);
        m_inputEdit->Move(3, height - 18);
        m_historyBox->ResizeAndRewrap(width - listWidth - 3, height - 38, false);
        m_historyBox->Move(1, 17);
        // Rewrapping can change the number of rows, so the bar is set from the new count, at the
        // end of the conversation.
        m_historyBox->SetVertBarPos(m_historyBox->GetItemCount());
        m_memberList->ResizeAndRewrap(listWidth, height - 38, false);
        m_memberList->Move(width - listWidth - 1, 17);
        if (m_closeButton) m_closeButton->Move(width - 14, 3);
        m_titleText->Resize(width - 30, 12);
        // The title is shortened to fit its control, so it is set again once the control has its
        // new width.
        ShowTitle();
    }
    m_mgr.UpdateSnapRect(this);
}

// --- The right-click menu ---

void UIChatRoomWnd::OpenMenu() {
    m_menuItems.clear();
    m_mgr.CloseWindowById(window_ids::kMenuWnd);
    const std::string me = g_session.GetPlayerName();
    const auto own = m_members.find(me);
    // Until the player is in the member map the role is unknown, and no menu opens.
    if (own == m_members.end()) return;
    const bool owner = own->second == kOwnerRole;
    const std::string selected = SelectedMember();
    auto add = [this](int text, int command) { m_menuItems.emplace_back(MsgStr(text), command); };
    if (selected.empty()) {
        if (owner) add(kSettingsText, kMenuSettings);
        add(kSaveLogText, kMenuSaveLog);
    } else if (m_members.count(selected)) {
        // The name check is offered for another member who is not a friend yet, and not at all on
        // server type 3.
        const bool checkable = g_serverType != kNoNameCheckServer && selected != me && !m_mgr.IsFriendName(selected);
        // With another member selected, the owner's list starts kick, hand over, info, while a
        // plain member's starts with info. Index 0 therefore means different commands, which is
        // why the command is stored beside the text.
        if (owner && selected != me) {
            add(kKickText, kMenuKick);
            add(kHandOverText, kMenuHandOver);
        }
        add(kInfoText, kMenuInfo);
        if (checkable) add(kCheckNameText, kMenuCheckName);
        if (owner) add(kSettingsText, kMenuSettings);
    }
    if (m_menuItems.empty()) return;
    UIWindow* menu = m_mgr.OpenWindowById(window_ids::kMenuWnd);
    if (!menu) return;
    // The entries go first and the fit message last, when the menu has all its texts to measure.
    // The pointers lead into m_menuItems, which is not altered until the next opening.
    for (const auto& item : m_menuItems) menu->SendMsg(this, kMenuAddEntry, reinterpret_cast<intptr_t>(item.first.c_str()));
    menu->SendMsg(this, kMenuSetTarget, window_ids::kChatRoomWnd);
    menu->SendMsg(this, kMenuFit);
    // The menu keeps itself on the screen.
    menu->Move(m_mgr.m_lastMouseX + 1, m_mgr.m_lastMouseY + 1);
}

// The target is whoever is selected now, not when the menu opened. A change of members in between
// clears the selection, and then kick, hand over and the name check do nothing.
void UIChatRoomWnd::RunMenuChoice(int index) {
    if (index < 0 || size_t(index) >= m_menuItems.size()) return;
    const int command = m_menuItems[size_t(index)].second;
    const std::string selected = SelectedMember();
    IWindowServices* services = Services();
    switch (command) {
    case kMenuKick:
        if (!selected.empty() && services)
            services->SendModeMsg(kKickFromRoom, reinterpret_cast<intptr_t>(selected.c_str()), 0);
        return;
    case kMenuHandOver:
        if (!selected.empty() && services)
            services->SendModeMsg(kHandOverRoom, reinterpret_cast<intptr_t>(selected.c_str()), kOwnerRole);
        return;
    case kMenuSettings:
        if (UIWindow* change = m_mgr.OpenWindowById(window_ids::kChatRoomSettingsWnd))
            change->SendMsg(this, kMsgSettings, reinterpret_cast<intptr_t>(&m_roomInfo));
        return;
    case kMenuInfo:
        if (services) services->ShowMessageBox(MsgStr(kInfoHelpText), kMessageCaption, 280, 120);
        return;
    case kMenuSaveLog: SaveChatLog(); return;
    case kMenuCheckName:
        if (!selected.empty()) m_mgr.SendNameRequest(selected);
        return;
    default: return;
    }
}

// --- Drawing ---

void UIChatRoomWnd::OnDraw() {
    // The title bar gets an empty text because m_titleText, a child control, shows the title.
    DrawTitleBar(false, "");
    DrawBodyBox(17);
    FillBox(m_w - MemberListWidth(m_w) - 2, 17, 1, m_h - 38, OpaqueColorChip(20, 6));
    DrawButtonBar(0, m_w, 1);
}

// --- Replay ---

std::vector<uint8_t> UIChatRoomWnd::GetSnapshotData() {
    std::vector<uint8_t> out;
    AppendTaggedRecord(out, kSnapBegin, nullptr, 0);
    const int32_t layout[4] = {m_x, m_y, m_w, m_h};
    AppendTaggedRecord(out, kSnapLayout, layout, sizeof layout);
    AppendText(out, kSnapTitle, m_roomInfo.title);
    // A replay is handed around: the room's password never goes into it.
    AppendTaggedRecord(out, kSnapPassword, nullptr, 0);
    AppendInt(out, kSnapType, m_roomInfo.type);
    AppendInt(out, kSnapCount, m_roomInfo.currentMembers);
    AppendInt(out, kSnapLimit, m_roomInfo.memberLimit);
    AppendInt(out, kSnapRoomId, m_roomInfo.roomId);
    // Two passes put the owner ahead of the others, since Restore empties the member map at the
    // owner record. With Ann a member and Bob the owner, map order would write Ann first and she
    // would be wiped; here Bob comes first.
    for (const int role : {kOwnerRole, kMemberRole})
        for (const auto& [name, memberRole] : m_members)
            if ((memberRole == kOwnerRole) == (role == kOwnerRole)) AppendText(out, role == kOwnerRole ? kSnapOwner : kSnapMember, name);
    AppendTaggedRecord(out, kSnapEnd, nullptr, 0);
    return out;
}

// Only a list read whole to its end is taken; a record of the wrong width
// or a text longer than a text record can be is passed over.
void UIChatRoomWnd::Restore(const uint8_t* data, size_t size) {
    if (!IsClosedTaggedList(data, size, kSnapBegin)) return;
    m_mgr.DispatchUiMessage(ui_msg::kShowChat, 0, 0);
    m_mgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(MsgStr(kRestoredText)), kRestoredColour, 0, 0);
    ReadTaggedRecordList(data, size, kSnapBegin, [this](const TaggedRecord& record) {
        std::string text;
        switch (record.header.tag) {
        case kSnapLayout: {
            int32_t rect[4];
            // The saved rectangle goes into the layout record alone; the window itself stays where
            // it is.
            if (m_layout && record.CopyTo(rect, sizeof rect)) m_layout->Set(rect[0], rect[1], rect[2], rect[3]);
            return;
        }
        case kSnapTitle:
            if (record.ReadText(text)) m_roomInfo.title = text;
            return;
        case kSnapPassword:
            if (record.ReadText(text)) m_roomInfo.password = text;
            return;
        // The value is copied straight into the field as four bytes, matching AppendInt, so these
        // fields must keep that width.
        case kSnapType: record.CopyTo(&m_roomInfo.type, 4); return;
        case kSnapCount: record.CopyTo(&m_roomInfo.currentMembers, 4); return;
        case kSnapLimit: record.CopyTo(&m_roomInfo.memberLimit, 4); return;
        case kSnapRoomId:
            // The id is the last of the room's records in a snapshot, so by now the title, type
            // and both counts are in place and can be shown together.
            if (record.CopyTo(&m_roomInfo.roomId, 4)) ShowTitle();
            return;
        case kSnapOwner:
            if (!record.ReadText(text)) return;
            // Members go through the same messages as live ones, so names are cut and roles set
            // alike, and each plain member sounds the chime.
            SendMsg(this, kMsgClearMembers);
            SendMsg(this, kMsgAddMember, reinterpret_cast<intptr_t>(text.c_str()), kOwnerRole);
            return;
        case kSnapMember:
            if (record.ReadText(text)) SendMsg(this, kMsgAddMember, reinterpret_cast<intptr_t>(text.c_str()), kMemberRole);
            return;
        default: return;
        }
    });
}

// --- Messages ---

intptr_t UIChatRoomWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgEnter: return SendMsg(this, kMsgCommand, kCmdSend);
    case kMsgEsc: return SendMsg(this, kMsgCommand, kNoId);
    case kMsgPageBack:
    case kMsgPageForward:
        PageHistory(m_historyBox, this, message == kMsgPageBack);
        return 0;
    case kMsgCommand:
        if (a == kCmdSend) SendTypedLine();
        else if (a == kCmdClose) {
            // Closing only asks to leave the room; this handler does not close the window.
            if (IWindowServices* services = Services()) services->SendModeMsg(kLeaveRoom, 0, 0);
        } else if (a == kCmdWhisperName && b) m_mgr.SetWhisperName(reinterpret_cast<const char*>(b));
        return 0;
    case kMsgGripDrag:
        if (a == UIResizer::kBottomRight) ResizeInSteps(int(b), int(c));
        return 0;
    case kMsgSettings:
        if (a) TakeSettings(*reinterpret_cast<const CHATROOM_INFO*>(a));
        return 0;
    case kMsgLine: AddRoomLine(reinterpret_cast<const char*>(a), uint32_t(b)); return 0;
    case kMsgClearMembers:
        m_members.clear();
        ListMembers();
        return 0;
    case kMsgAddMember:
        if (a) {
            // Names are cut to 24 bytes without splitting a character. Adding a name already
            // present replaces its role and makes no second entry, and any role other than the
            // owner's is stored as member.
            const std::string name = CutOnCharacter(reinterpret_cast<const char*>(a), kNameBytes);
            m_members[name] = b == kOwnerRole ? kOwnerRole : kMemberRole;
            ListMembers();
            // The owner's entry makes no sound. The player service is optional, so its presence is
            // asked before it is fetched.
            if (b != kOwnerRole && shell::Has<IWavePlayer>())
                shell::Need<IWavePlayer>().PlayWave(kButtonSoundName, 0, 0, 0, kChimeMaxDistance, kChimeMinDistance, 1.0f);
        }
        return 0;
    case kMsgRemoveMember:
        if (a) {
            m_members.erase(reinterpret_cast<const char*>(a));
            ListMembers();
        }
        return 0;
    case kMsgMemberRole:
        if (a) {
            const auto found = m_members.find(reinterpret_cast<const char*>(a));
            // A role for an unknown name is ignored and adds nobody. Nobody else's role changes,
            // so passing ownership on takes one message for each member concerned.
            if (found != m_members.end()) found->second = b == kOwnerRole ? kOwnerRole : kMemberRole;
            ListMembers();
        }
        return 0;
    case kMsgMenuChoice: RunMenuChoice(int(a)); return 0;
    case kMsgOpenMenu: OpenMenu(); return 0;
    case kMsgLayout:
        if (auto* record = CheckedLayout<CHATROOMWNDINFO>(a, m_mgr.m_screenWidth, m_mgr.m_screenHeight)) {
            // The record is kept by pointer and written by SaveLayout and Restore, so it must
            // outlive the window. The size is set before the position because Move snaps to the
            // edges and should do so with the final size.
            m_layout = record;
            ResizeInSteps(record->w, record->h);
            Move(record->x, record->y);
        }
        return 0;
    case kMsgRestore:
        if (a && b > 0) Restore(reinterpret_cast<const uint8_t*>(a), size_t(b));
        return 0;
    default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void RegisterChatRoomWnd(UIWindowMgr& mgr) {
    RegisterWindowConstructor(window_ids::kChatRoomWnd, [&mgr](int) -> UIWindow* { return new UIChatRoomWnd(mgr); });
    SetChatRoomLogSaver([](UIWindow* room) {
        // The saver is handed a plain window, and the cast lets one of another class pass without
        // effect. The constructor above holds the manager by reference, so the manager must
        // outlive the registration.
        if (auto* window = dynamic_cast<UIChatRoomWnd*>(room)) window->SaveChatLog();
    });
}

void UnregisterChatRoomWnd() {
    UnregisterWindowConstructor(window_ids::kChatRoomWnd);
    SetChatRoomLogSaver(nullptr);
}
