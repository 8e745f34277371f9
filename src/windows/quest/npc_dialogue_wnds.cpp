/*
 * Shows the talk of a non-player character, lets the player pick a menu choice or a warp
 * destination, and sends the answer to the current mode. Texts arrive through SendMsg one at a
 * time, and a button's command comes back the same way and is recorded for replays before it is
 * acted on. GetSnapshotData packs the texts into tagged records, which the restore message feeds
 * through the path live texts take. In both lists the row number is the link to the value
 * answered, so a row and its value have to be added together.
 */
#include "windows/quest/npc_dialogue_wnds.h"

#include <algorithm>
#include <climits>
#include <cctype>
#include <cstring>

#include "data/items/item_link_names.h"
#include "replay/tagged_record.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_list_box.h"
#include "ui/controls/ui_static_text.h"
#include "ui/controls/ui_text_viewer.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_layout.h"
#include "ui/window/window_services.h"

namespace {

constexpr int kOk = 147, kCancel = 148;
constexpr int kNoTarget = UIWindow::kNoId;
// The text viewer's append message: text, width code, break-at-CR flag.
constexpr int kViewerAddText = UITextViewer::kMsgAddText;
constexpr int kItemReferenceChars = 11;
const char kItemTag[] = "^nItemID^";
const char kRandom[] = "Random", kCancelName[] = "cancel";

uint32_t NowMs() {
    IWindowServices* services = GetWindowServices();
    return services ? services->NowMs() : 0;
}

void SendModeMsg(int message, intptr_t a = 0, intptr_t b = 0) {
    if (IWindowServices* services = GetWindowServices()) services->SendModeMsg(message, a, b);
}

void CloseWindow(int id) {
    if (IWindowServices* services = GetWindowServices()) services->CloseWindowById(id);
}

UIWindow* FindWindow(int id) {
    IWindowServices* services = GetWindowServices();
    return services ? services->FindWindowById(id) : nullptr;
}

// Takes a layout record from the window manager: an unusable one is reset
// to its default, and the window moves to it.
template <class Record>
LayoutRect* TakeLayout(UIFrameWnd& window, intptr_t a) {
    // The caller keeps the returned pointer for WriteLayout without owning it, so the record has
    // to outlive the window's last SaveLayout. A null record gives null back, and later saves then
    // do nothing.
    auto* record = reinterpret_cast<Record*>(a);
    if (!record) return nullptr;
    IWindowServices* services = GetWindowServices();
    const int sw = services ? services->GetScreenWidth() : 640, sh = services ? services->GetScreenHeight() : 480;
    // The reset changes the record itself, so the position used below and the remembered one
    // agree.
    if (!record->IsValid(sw, sh)) record->SetDefault(sw, sh);
    window.Move(record->x, record->y);
    return record;
}

void WriteLayout(const UIWindow& window, LayoutRect* record) {
    if (record) record->Set(window.m_x, window.m_y, window.m_w, window.m_h);
}

// The list box of the menu and the warp window, with its OK and Cancel.
UIListBox* AddChoiceList(UIWindow& window, int cx, int cy) {
    // The child owns its place in the window; the returned pointer is only for later access. At
    // 280 x 120 the list is 256 x 65 and ends at row 91, just above the buttons at row 96. The
    // minimum of 20 x 30 keeps a tiny window from giving a negative size.
    auto* list = new UIListBox;
    list->CreateAt(12, 26, std::max(cx - 24, 20), std::max(cy - 55, 30), 0);
    list->m_bgRed = list->m_bgGreen = list->m_bgBlue = 240;
    // The list carries the same id as the OK button, so a command sent under its id takes the OK
    // path.
    list->m_id = kOk;
    window.AddChild(list);
    AddPictureButton(window, "btn_ok", kOk, cx - 92, cy - 24);
    AddPictureButton(window, "btn_cancel", kCancel, cx - 46, cy - 24);
    return list;
}

// A snapshot list: the start record, one record per text, the end record
// (the start tag + 1); `more` adds records before the end.
template <class Texts>
std::vector<uint8_t> TextList(uint16_t start, uint16_t row, const Texts& texts,
                              const std::vector<uint8_t>& more = {}) {
    // The end tag is derived, not passed: a start tag of 21900 closes with 21901. Each window's
    // kTagEnd therefore has to stay kTagStart + 1.
    std::vector<uint8_t> list = MakeTaggedRecord(start, nullptr, 0);
    for (const std::string& text : texts) AppendTaggedRecord(list, row, text.data(), uint32_t(text.size()));
    list.insert(list.end(), more.begin(), more.end());
    AppendTaggedRecord(list, uint16_t(start + 1), nullptr, 0);
    return list;
}

// Hands every row record of a snapshot list, as a text, to `row`; records
// of other tags go to `other`.
template <class Row, class Other>
void ReadTextList(intptr_t list, intptr_t length, uint16_t start, uint16_t rowTag, Row&& row, Other&& other) {
    // A null or empty snapshot restores nothing. A row record whose text cannot be read is
    // skipped, and the rows after it are still handed on.
    if (!list || length <= 0) return;
    ReadTaggedRecordList(reinterpret_cast<const uint8_t*>(list), size_t(length), start, [&](const TaggedRecord& record) {
        std::string text;
        if (record.header.tag == rowTag) {
            if (record.ReadText(text)) row(text);
        } else {
            other(record);
        }
    });
}

// Turns the list's selection into a usable row, or -1 when there is no list, nothing is selected
// or the selection lies past the last row.
int Selection(const UIListBox* list) {
    if (!list || list->m_curSel < 0 || list->m_curSel >= list->GetItemCount()) return -1;
    return list->m_curSel;
}

} // namespace

// --- The reply guard ---

namespace {
bool g_replyAccepted = false;
uint32_t g_lastReplyMs = 0;
} // namespace

bool CDialogueReplyGuard::Accept(uint32_t nowMs) {
    // The unsigned subtraction stays right when the millisecond counter wraps. After a reply
    // accepted at 1000, one at 1299 is refused and one at 1300 passes. A refused reply leaves the
    // kept time alone, so repeated clicks do not stretch the gap.
    if (g_replyAccepted && nowMs - g_lastReplyMs < kGapMs) return false;
    g_replyAccepted = true;
    g_lastReplyMs = nowMs;
    return true;
}

void CDialogueReplyGuard::Reset() {
    g_replyAccepted = false;
    g_lastReplyMs = 0;
}

// --- The dialogue ---

UISayDialogWnd::~UISayDialogWnd() = default;  // the buttons are children and go with the window

void UISayDialogWnd::OnCreate(int cx, int cy) {
    m_textViewer = new UITextViewer;
    // The viewer ends 30 pixels above the bottom edge, which leaves room for the button row that
    // AddButton places at m_h - 24.
    m_textViewer->CreateAt(10, 10, cx - 20, cy - 40, 0);
    AddChild(m_textViewer);
}

void UISayDialogWnd::Resize(int cx, int cy) {
    UIFrameWnd::Resize(cx, cy);
    // The same margins as in OnCreate; the two have to change together.
    if (m_textViewer) m_textViewer->Resize(cx - 20, cy - 40);
}

void UISayDialogWnd::SaveLayout() { WriteLayout(*this, m_layout); }

void UISayDialogWnd::OnProcess() {
    // The frame after a click is the first point where a removed button can be deleted, because no
    // click handler of it is running any more.
    for (UIBitmapButton* button : m_retiredButtons) DeleteChild(button);
    m_retiredButtons.clear();
}

void UISayDialogWnd::OnDraw() { DrawSysBox(); }

const std::vector<std::string>& UISayDialogWnd::Lines() const {
    // The static empty list lets the function return a reference even before the viewer exists.
    static const std::vector<std::string> kNone;
    return m_textViewer ? m_textViewer->m_items : kNone;
}

intptr_t UISayDialogWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    // Playback hands the recorded reply back in d.
    if (message == kMsgCommand) RecordReplayMsg(a, b, c, m_replyMsgId);
    switch (message) {
    case kMsgCommand: OnCommand(int(a), d); return 0;
    case kMsgScrollUp:
    case kMsgScrollDown:
        if (m_textViewer) m_textViewer->SendMsg(this, message);
        return 0;
    case kMsgShowNext: ShowPageButton(kReplyNext, kPageButtonId, "btn_next"); return 0;
    case kMsgText:
        if (a && m_textViewer) {
            // The old page is emptied only when the first text of the next one arrives. The flag
            // drops at once, so the following lines of that page are appended.
            if (m_clearOnNextText) {
                m_textViewer->ResetContent();
                m_clearOnNextText = 0;
            }
            m_textViewer->SendMsg(this, kViewerAddText, a, c, 1);
        }
        // The id is taken even when the text is null, and every later answer carries it.
        m_npcId = uint32_t(b);
        return 0;
    case kMsgRemovePageButton:
        // With the page button gone, the default target has to go too, or it would still name an
        // answer that is no longer offered.
        m_defaultId = kNoTarget;
        RemoveButton(kPageButtonId);
        Invalidate();
        return 0;
    case kMsgLayout: m_layout = TakeLayout<SAYDIALOGWNDINFO>(*this, a); return 0;
    case kMsgShowClose: ShowPageButton(kReplyClose, kCloseTargetId, "btn_close"); return 0;
    case kMsgClear:
        if (m_textViewer) m_textViewer->ResetContent();
        return 0;
    case kMsgSetReply: m_replyMsgId = int(a); return 0;
    case kMsgAddButton:
        if (b) AddButton(int(a), reinterpret_cast<const char*>(b));
        return 0;
    case kMsgRemoveButton: RemoveButton(int(a)); return 0;
    case kMsgRestore:
        // Lines go through the normal text message, which clears the page if the flag is set and
        // then drops the flag. The snapshot therefore stores the flag after the lines: set
        // earlier, it would be used up by the first restored line.
        ReadTextList(a, b, kTagStart, kTagLine,
                     [this](const std::string& line) { SendMsg(this, kMsgText, intptr_t(line.c_str()), 0); },
                     [this](const TaggedRecord& record) {
                         int32_t flag = 0;
                         if (record.header.tag == kTagClearFlag && record.CopyTo(&flag, sizeof flag))
                             m_clearOnNextText = flag;
                     });
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

std::vector<uint8_t> UISayDialogWnd::GetSnapshotData() {
    const int32_t flag = m_clearOnNextText;
    return TextList(kTagStart, kTagLine, Lines(), MakeTaggedRecord(kTagClearFlag, &flag, sizeof flag));
}

// The page button (181) is guarded against double clicks and turns the
// page; any other button answers at once and stays.
void UISayDialogWnd::OnCommand(int id, intptr_t recordedReply) {
    IWindowServices* services = GetWindowServices();
    // During playback the recorded reply id replaces the current one, so the answer does not
    // depend on which page button was shown last. A recorded 0 counts as none.
    if (services && services->IsReplayPlaying() && recordedReply) m_replyMsgId = int(recordedReply);
    if (id == kNoTarget) return;
    if (id != kPageButtonId) {
        SendModeMsg(m_replyMsgId, m_npcId, id);
        return;
    }
    // A refused click returns before anything changes, so the page button stays and can be clicked
    // again.
    if (!CDialogueReplyGuard::Accept(NowMs())) return;
    SendModeMsg(m_replyMsgId, m_npcId, kPageButtonId);
    // Only marks the page as finished: its text stays readable until the next one arrives.
    m_clearOnNextText = 1;
    SendMsg(this, kMsgRemovePageButton);
}

// The next or the close button: what its click answers and Enter's target.
void UISayDialogWnd::ShowPageButton(int reply, int enterTarget, const char* name) {
    // Both buttons share id 181, so OnCommand cannot tell them apart by id. The reply stored here
    // makes the difference: 22 for next, 89 for close.
    m_replyMsgId = reply;
    m_defaultId = enterTarget;
    AddButton(kPageButtonId, name);
    Invalidate();
}

// Buttons fill the bottom row from the right edge leftwards, 4 pixels apart.
void UISayDialogWnd::AddButton(int id, const char* name) {
    // In a window 280 wide, a first button 42 wide lands at x 234. The second finds 46 pixels used
    // and lands at 188, so it ends at 230, 4 pixels short of the first.
    int used = 0;
    for (const UIBitmapButton* button : m_buttons) used += button->m_w + 4;
    // The button is created at 0, 0 because its width is known only afterwards; the move below
    // needs it.
    UIBitmapButton* button = AddPictureButton(*this, name, id, 0, 0);
    button->Move(m_w - 4 - used - button->m_w, m_h - 24);
    m_buttons.push_back(button);
}

void UISayDialogWnd::RemoveButton(int id) {
    const auto it = std::find_if(m_buttons.begin(), m_buttons.end(), [id](const UIBitmapButton* b) { return b->m_id == id; });
    if (it == m_buttons.end()) return;
    UIBitmapButton* button = *it;
    // Leaving m_buttons at once frees the place in the row and the id, so a new page button can be
    // added in the same frame. The old one remains a child, hidden and outside the window, until
    // OnProcess deletes it.
    m_buttons.erase(it);
    button->Move(m_w, m_h);
    button->SetShow(false);
    m_retiredButtons.push_back(button);
}

// --- The menu ---

int64_t MenuItemReference(const char* text) {
    const size_t tag = sizeof kItemTag - 1;
    // Only a tag at the very start counts; a tag further inside leaves the choice plain text.
    if (!text || std::strncmp(text, kItemTag, tag) != 0) return -1;
    const char* digits = text + tag;
    int length = 0;
    while (length < kItemReferenceChars && std::isxdigit(static_cast<unsigned char>(digits[length]))) ++length;
    int64_t number = 0;
    // Reading stops at the first letter within the run: "^nItemID^501" gives 501 and
    // "^nItemID^12AB" gives 12. A tag without digits gives 0. Eleven digits at most cannot
    // overflow 64 bits.
    for (int i = 0; i < length && digits[i] >= '0' && digits[i] <= '9'; ++i) number = number * 10 + (digits[i] - '0');
    return number;
}

void UIChooseWnd::OnCreate(int cx, int cy) {
    m_listBox = AddChoiceList(*this, cx, cy);
    m_defaultId = kOk;
}

void UIChooseWnd::SaveLayout() { WriteLayout(*this, m_layout); }

void UIChooseWnd::OnDraw() { DrawSysBox(); }

intptr_t UIChooseWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (message == kMsgCommand) RecordReplayMsg(a, b, c, d);
    switch (message) {
    case kMsgCommand: OnCommand(int(a)); return 0;
    case kMsgUp:
    case kMsgDown:
        if (m_listBox) m_listBox->SendMsg(this, message);
        return 0;
    case kMsgAddChoice: AddChoice(reinterpret_cast<const char*>(a)); return 0;
    case kMsgNpcId: m_npcId = uint32_t(a); return 0;
    case kMsgLayout: m_layout = TakeLayout<CHOOSEWNDINFO>(*this, a); return 0;
    case kMsgRestore:
        ReadTextList(a, b, kTagStart, kTagRow, [this](const std::string& row) { AddChoice(row.c_str()); },
                     [](const TaggedRecord&) {});
        // If the dialogue is open, its page button is taken away, which leaves the answer to the
        // restored menu.
        if (UIWindow* say = FindWindow(UISayDialogWnd::kWindowId))
            say->SendMsg(this, UISayDialogWnd::kMsgRemovePageButton);
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

std::vector<uint8_t> UIChooseWnd::GetSnapshotData() {
    static const std::vector<std::string> kNone;
    // Saves the rows as listed, with item references already turned into names.
    return TextList(kTagStart, kTagRow, m_listBox ? m_listBox->m_items : kNone);
}

// Every choice keeps its number in the menu, listed or hidden.
void UIChooseWnd::AddChoice(const char* text) {
    if (!text || !m_listBox) return;
    // Counted before the hidden test, so a hidden choice still uses up its number. The count
    // starts at -1, which makes the first choice 0.
    ++m_choiceCount;
    const char* hidden = MsgStr(kHiddenChoiceMsg);
    // The check for an empty marker matters: strstr finds an empty string in any text, and every
    // choice would be hidden.
    if (hidden && *hidden && std::strstr(text, hidden)) return;
    const int64_t item = MenuItemReference(text);
    if (item < 0) {
        m_listBox->AddItem(text);
    } else {
        static ItemTableNames s_names;
        // The reference can be as large as 99999999999, so it is checked before it is narrowed to
        // int. A reference of 0 or past INT_MAX still gets a row, with empty text, to keep rows
        // and numbers in step.
        const bool named = item > 0 && item <= INT_MAX;
        m_listBox->AddItem(named ? s_names.GetIdentifiedItemName(int(item)).c_str() : "");
    }
    // Runs once for each listed row, so row i of the list box belongs to m_choiceIndex[i].
    m_choiceIndex.push_back(m_choiceCount);
}

void UIChooseWnd::OnCommand(int id) {
    if (id == kOk) {
        if (!CDialogueReplyGuard::Accept(NowMs())) return;
        // When no choice is listed, for example because all are hidden, OK acts as Cancel and the
        // talk can still end.
        if (m_choiceIndex.empty()) {
            OnCommand(kCancel);
            return;
        }
        const int row = Selection(m_listBox);
        if (row < 0 || row >= int(m_choiceIndex.size())) return;
        // Replies count from 1. With three choices and the second hidden, m_choiceIndex holds 0
        // and 2, so picking the second row answers 3. Cancel's -1 cannot collide with a choice.
        SendModeMsg(kReplyChoice, m_choiceIndex[size_t(row)] + 1, m_npcId);
        CloseWindow(kWindowId);
    } else if (id == kCancel) {
        SendModeMsg(kReplyChoice, -1, m_npcId);
        SendModeMsg(kReplyEndTalk);
    }
}

// --- The warp window ---

void UIChooseWarpWnd::OnCreate(int cx, int cy) {
    auto* title = new UIStaticText;
    title->Create(cx - 30, 15);
    title->Move(12, 9);
    title->SetFont(0, 12);
    title->SetText(MsgStr(kTitleMsg));
    AddChild(title);
    m_listBox = AddChoiceList(*this, cx, cy);
    m_defaultId = kOk;
}

void UIChooseWarpWnd::OnDraw() { DrawSysBox(); }

intptr_t UIChooseWarpWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                  intptr_t d) {
    if (message == kMsgCommand) RecordReplayMsg(a, b, c, d);
    switch (message) {
    case kMsgCommand:
        if (a == kOk) {
            const int row = Selection(m_listBox);
            if (row < 0 || row >= int(m_destinations.size())) return 0;
            // The answer is the name as received, not the text shown. It is passed as a pointer
            // into m_destinations, which goes with the window, so it has to be sent before the
            // close.
            SendModeMsg(kReplyWarp, intptr_t(m_destinations[size_t(row)].c_str()), m_skillId);
            CloseWindow(kWindowId);
        } else if (a == kCancel) {
            SendModeMsg(kReplyWarp, intptr_t(kCancelName), m_skillId);
            CloseWindow(kWindowId);
        }
        return 0;
    case kMsgUp:
    case kMsgDown:
        if (m_listBox) m_listBox->SendMsg(this, message);
        return 0;
    case kMsgAddDestination: AddDestination(reinterpret_cast<const char*>(a)); return 0;
    case kMsgSkillId: m_skillId = int(a); return 0;
    case kMsgRestore:
        ReadTextList(a, b, kTagStart, kTagRow, [this](const std::string& row) { AddDestination(row.c_str()); },
                     [](const TaggedRecord&) {});
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// Saves the raw names, so a restore looks up the display texts again and the rows still answer
// correctly.
std::vector<uint8_t> UIChooseWarpWnd::GetSnapshotData() { return TextList(kTagStart, kTagRow, m_destinations); }

void UIChooseWarpWnd::AddDestination(const char* text) {
    if (!text || !m_listBox) return;
    std::string shown;
    // The two special names are compared exactly, including case; anything else is treated as a
    // map name and shown under its display name.
    if (std::strcmp(text, kRandom) == 0) shown = MsgStr(kRandomMsg);
    else if (std::strcmp(text, kCancelName) == 0) shown = MsgStr(kCancelMsg);
    else shown = g_session.GetMapDisplayName(CSession::GetRswFileName(text));
    m_listBox->AddItem(shown.c_str());
    // Added right after its row, so that the selected row can index m_destinations directly.
    m_destinations.emplace_back(text);
}

// --- Registration ---

void RegisterNpcDialogueWindows() {
    RegisterWindowConstructor(UISayDialogWnd::kWindowId, [](int) -> UIWindow* { return new UISayDialogWnd; });
    RegisterWindowConstructor(UIChooseWnd::kWindowId, [](int) -> UIWindow* { return new UIChooseWnd; });
    RegisterWindowConstructor(UIChooseWarpWnd::kWindowId, [](int) -> UIWindow* { return new UIChooseWarpWnd; });
}

void UnregisterNpcDialogueWindows() {
    // Has to name the same windows as RegisterNpcDialogueWindows, or a constructor stays
    // registered.
    for (int id : {UISayDialogWnd::kWindowId, UIChooseWnd::kWindowId, UIChooseWarpWnd::kWindowId})
        UnregisterWindowConstructor(id);
}
