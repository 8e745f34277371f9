/*
 * Builds the battleground entry queue's four windows and its list control, and turns clicks into
 * requests on CEntryQueueMgr. A click in the list reaches the list window as kMsgLineChosen;
 * ShowEntry then makes that record the manager's current one and fills the labels, and the apply
 * buttons work on that same record. An application runs a check, then a yes/no question, then the
 * send. The windows keep no pointer to the manager but ask Queue() anew and allow for null. Two
 * windows are built by Init, the other two by OnCreate, which the registration at the end has to
 * respect.
 */
#include "windows/quest/entry_queue_wnds.h"

#include <cstdio>
#include <cstring>

#include "text/checked_format.h"
#include "text/msg_str.h"
#include "text/whole_chars.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_static_text.h"
#include "ui/controls/ui_text_viewer.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_id.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/quest/entry_queue_list.h"
#include "windows/quest/entry_queue_mgr.h"
#include "windows/quest/entry_queue_neighbours.h"

namespace {

constexpr int kMsgLayout = 34, kMsgLayoutApplied = 23;
constexpr int kViewerWidthCode = 38;
constexpr int kChipColumn = 2, kChipRow = 2;
constexpr int kFontHeight = 12, kLabelHeight = 25;
constexpr size_t kDetailChars = 259;
#define QV_BATTLE_FIELD "battle_field\\"

// Messages of the list window.
constexpr int kMsgTitle = 1539, kMsgListCaption = 2149, kMsgFirstCaption = 2139, kMsgVersus = 2150,
              kMsgAtMost = 2151, kMsgAtLeast = 2152, kMsgFromTo = 2153, kMsgNoLimit = 2154;
constexpr int kMsgAskAlone = 2146, kMsgAskParty = 2147, kMsgAskGuild = 2148;
constexpr int kMsgRefusedMap = 2155, kMsgReapplyWait = 2156, kMsgNoParty = 2157, kMsgNotLeader = 2158,
              kMsgPartyTooBig = 2159, kMsgNoGuild = 2160, kMsgNotMaster = 2161, kMsgGuildTooBig = 2162;
// Of the other windows.
constexpr int kMsgStandByTitle = 2135, kMsgStandByName = 2136, kMsgStandByNeed = 2137, kMsgStandByNumber = 2138;
constexpr int kMsgRequestTitle = 2133, kMsgCountdown = 2134, kMsgStarts = 2126, kMsgWaitOthers = 2132;
// The nine help lines are messages 2116 to 2124, directly below the title 2125, so the block
// cannot grow without new ids.
constexpr int kMsgHelpTitle = 2125, kMsgHelpFirst = 2116, kHelpLines = 9;

CEntryQueueMgr* Queue() { return CEntryQueueMgr::GetInstance(); }

// Packs the skin's chip with red in the low byte and full alpha on top: red 1, green 2, blue 3
// gives 0xFF030201.
uint32_t ChipColour() {
    uint8_t red = 0, green = 0, blue = 0;
    GetSkinMgr().GetColorChip(kChipColumn, kChipRow, red, green, blue);
    return 0xFF000000u | uint32_t(blue) << 16 | uint32_t(green) << 8 | red;
}

UITextViewer* AddViewer(UIWindow& parent, int x, int y, int cx, int cy) {
    auto* viewer = new UITextViewer;
    viewer->CreateAt(x, y, cx, cy, 0);
    viewer->m_bgColor = ChipColour();
    viewer->Invalidate();
    parent.AddChild(viewer);
    return viewer;
}

// The message carries a bare pointer to the text, and several callers pass a temporary string, so
// the pointer is good only until this call returns.
void AddViewerLine(UITextViewer& viewer, UIWindow* sender, const std::string& text) {
    viewer.SendMsg(sender, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(text.c_str()), kViewerWidthCode);
}

std::string Cut(const std::string& text, size_t limit = kDetailChars) { return text.substr(0, limit); }
std::string Cut(const char* text) { return std::string(text, strnlen(text, kDetailChars)); }

// A message filled with one or two numbers (the second kept unused by a
// message of one), cut at the detail length.
std::string WithNumbers(int msgId, int first, int second = 0) {
    return Cut(text::CheckedFormat(MsgStr(msgId), {first, second}));
}

// Treats the screen as holding a centred 640 x 480 area and puts the window at 185, 180 inside it.
// On 1024 x 768 that is 192 + 185 = 377 and 144 + 180 = 324.
void MoveToCallPlace(UIWindow& window) {
    IWindowServices* services = GetWindowServices();
    const int sw = services ? services->GetScreenWidth() : 640, sh = services ? services->GetScreenHeight() : 480;
    window.Move((sw - 640) / 2 + 185, (sh - 480) / 2 + 180);
}

} // namespace

// --- The list control ---

void UIEntryQueueListBox::AddEntry(const std::string& text, int32_t id) {
    // emplace fails for a text already known, and then no line is added either, so the map and the
    // visible lines keep the same texts.
    if (m_ids.emplace(text, id).second) AddItem(text.c_str());
}

// Goes from line to text to id, because the map is keyed by text and knows no line numbers. Lines
// outside 0 to count - 1 give -1 before m_items is touched.
int32_t UIEntryQueueListBox::GetEntryIdAt(int line) const {
    if (line < 0 || line >= GetItemCount()) return -1;
    const auto it = m_ids.find(m_items[size_t(line)]);
    return it == m_ids.end() ? -1 : it->second;
}

// The base class handles the release first, so that m_curSel holds this click's choice when it is
// reported in b. A release that leaves nothing selected sends no message.
void UIEntryQueueListBox::OnLBtnUp(int x, int y) {
    UIListBox::OnLBtnUp(x, y);
    if (m_curSel != -1 && m_parent) m_parent->SendMsg(this, kMsgLineChosen, m_id, m_curSel, 0, 0);
}

// --- The list window ---

void UIEntryQueueWnd::OnCreate(int cx, int cy) {
    Resize(350, 350);
    AddBaseButton();
    AddCloseButton("");
    m_list = new UIEntryQueueListBox;
    m_list->Create(130, 270);
    m_list->Move(10, 40);
    m_list->m_bgRed = m_list->m_bgGreen = m_list->m_bgBlue = 240;
    AddChild(m_list);
    CEntryQueueMgr* queue = Queue();
    if (queue) {
        for (const auto& [id, record] : queue->List().Records()) m_list->AddEntry(record->DisplayName(), id);
        // A record is current before any click, so the labels and the apply buttons have something
        // to work on. If there is none, ShowEntry below is not called and the value labels stay
        // empty.
        queue->SetCurrent(queue->List().First());
    }
    // The seven captions are messages 2139 to 2145, in rows 20 pixels apart from y 165 to 285.
    // Each is as wide as its text, because ShowEntry puts the value just after it.
    for (int i = 0; i < kLabels; ++i) {
        const char* caption = MsgStr(kMsgFirstCaption + i);
        m_captions[i] = new UIStaticText;
        m_captions[i]->Create(GetTextWidth(caption, int(std::strlen(caption)), 0, kFontHeight, false), kLabelHeight);
        m_captions[i]->Move(157, 165 + 20 * i);
        m_captions[i]->SetText(caption);
        AddChild(m_captions[i]);
    }
    for (int i = 0; i < kLabels; ++i) {
        if (!m_captions[i]) continue;
        m_values[i] = new UIStaticText;
        m_values[i]->Create(157, kLabelHeight);
        AddChild(m_values[i]);
    }
    if (queue && queue->Current()) ShowEntry(*queue->Current());
    static const char* const kApplyNames[3] = {"apply_individual", "apply_party", "apply_guild"};
    // k doubles as the button id and must match kApplyAlone, kApplyParty and kApplyGuild (0, 1,
    // 2).
    for (int k = 0; k < 3; ++k)
        m_apply[k] = AddPictureButton(*this, (std::string(QV_BATTLE_FIELD) + kApplyNames[k]).c_str(), k, 8 + 93 * k,
                                      cy - 24);
    m_helpButton = AddPictureButton(*this, QV_BATTLE_FIELD "btn_help", kHelp, cx - 62, cy - 24);
}

// The manager is given the record's address, so pass a record from its list, not a local copy.
// Value labels not yet created are skipped, so OnCreate makes them before calling this.
void UIEntryQueueWnd::ShowEntry(const ENTRY_QUEUE_INFO& record) {
    if (CEntryQueueMgr* queue = Queue()) queue->SetCurrent(&record);
    for (int i = 0; i < kLabels; ++i) {
        if (!m_values[i]) continue;
        std::string text;
        switch (i) {
        case 0: text = Cut(record.DisplayName()); break;
        case 1: text = Cut(record.Objective()); break;
        case 2: text = WithNumbers(kMsgVersus, record.TeamSize1(), record.TeamSize2()); break;
        case 3:
            // Rule 1 is an upper limit and 2 a lower one, both held in Level1; 3 is a range that
            // also uses Level2. Other values show as no limit.
            switch (record.LevelRule()) {
            case 1: text = WithNumbers(kMsgAtMost, record.Level1()); break;
            case 2: text = WithNumbers(kMsgAtLeast, record.Level1()); break;
            case 3: text = WithNumbers(kMsgFromTo, record.Level1(), record.Level2()); break;
            default: text = Cut(MsgStr(kMsgNoLimit)); break;
            }
            break;
        case 4: text = Cut(record.RewardWin()); break;
        case 5: text = Cut(record.RewardDraw()); break;
        default: text = Cut(record.RewardLoss()); break;
        }
        m_values[i]->Resize(GetTextWidth(text.c_str(), int(text.size()), 0, kFontHeight, false), kLabelHeight);
        m_values[i]->SetText(text.c_str());
        // Takes the window's own place off the caption's to get a place inside the window, then
        // goes past the caption's width plus 5. A caption at 157 that is 40 wide puts the value at
        // 202.
        m_values[i]->Move(m_captions[i]->m_x - m_x + m_captions[i]->m_w + 5, m_captions[i]->m_y - m_y);
        m_values[i]->Invalidate();
    }
    Invalidate();
}

void UIEntryQueueWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(kMsgTitle));
    DrawBodyBox(17);
    DrawButtonBar(2, 0, 1);
    CEntryQueueMgr* queue = Queue();
    if (queue && queue->Current() && queue->Current()->ImageName()[0]) {
        const std::string path = std::string(QV_UI_FOLDER QV_BATTLE_FIELD) + queue->Current()->ImageName();
        if (CBitmapRes* picture = UIPicture(path.c_str())) DrawBitmap(157, 25, picture, false);
    }
    const char* caption = MsgStr(kMsgListCaption);
    TextOutWithShadow(10, 23, caption, int(std::strlen(caption)), 0x000000, 0xC0C0C0, 0, kFontHeight);
}

void UIEntryQueueWnd::SaveLayout() {
    if (m_layout) m_layout->Set(m_x, m_y, m_w, m_h);
}

int UIEntryQueueWnd::GetSelectedLine() const { return m_list ? m_list->m_curSel : -1; }

// Shared first step of the three checks. The first obstacle shows its box and ends the check, so
// the player sees one refusal at a time. True also means the manager exists, which the party and
// guild checks rely on when they use Queue() without a test.
bool UIEntryQueueWnd::CheckCommon() {
    CEntryQueueMgr* queue = Queue();
    if (!queue) return false;
    IEntryQueueNeighbours& n = queue->Neighbours();
    if (n.MapRefusesApply()) {
        n.ErrorBox(MsgStr(kMsgRefusedMap));
        return false;
    }
    if (n.ReapplyWaitRunning()) {
        n.ErrorBox(MsgStr(kMsgReapplyWait));
        return false;
    }
    return true;
}

bool UIEntryQueueWnd::CheckIndividualApply() { return CheckCommon(); }

// Only online members count against the team size: with a size of 5, five online pass and six are
// refused, however many are offline. Without a current record the size test is skipped;
// ConfirmApply then refuses.
bool UIEntryQueueWnd::CheckPartyApply() {
    if (!CheckCommon()) return false;
    CEntryQueueMgr* queue = Queue();
    IEntryQueueNeighbours& n = queue->Neighbours();
    int refusal = 0;
    if (n.PartyMemberCount() == 0) refusal = kMsgNoParty;
    else if (!n.IsPartyLeader()) refusal = kMsgNotLeader;
    else if (queue->Current() &&
             uint32_t(queue->Current()->TeamSize1()) < uint32_t(n.OnlinePartyMemberCount()))
        refusal = kMsgPartyTooBig;
    if (refusal) n.ErrorBox(MsgStr(refusal));
    return refusal == 0;
}

bool UIEntryQueueWnd::CheckGuildApply() {
    if (!CheckCommon()) return false;
    CEntryQueueMgr* queue = Queue();
    IEntryQueueNeighbours& n = queue->Neighbours();
    int refusal = 0;
    // An id of 0 or below means no guild. Unlike the party check, the size test takes the guild's
    // member count, not only those online.
    if (n.GuildId() < 1) refusal = kMsgNoGuild;
    else if (!n.IsGuildMaster()) refusal = kMsgNotMaster;
    else if (queue->Current() && uint32_t(queue->Current()->TeamSize1()) < uint32_t(n.GuildMemberCount()))
        refusal = kMsgGuildTooBig;
    if (refusal) n.ErrorBox(MsgStr(refusal));
    return refusal == 0;
}

// Without a current record it answers no and shows nothing. The battleground's name comes first in
// the question, so the cut at 259 takes from the end of the message.
bool UIEntryQueueWnd::ConfirmApply(int questionMsg) {
    CEntryQueueMgr* queue = Queue();
    if (!queue || !queue->Current()) return false;
    const std::string question = std::string(queue->Current()->DisplayName()) + " " + MsgStr(questionMsg);
    return queue->Neighbours().AskYesNo(text::CutToWholeChars(question, 259));
}

// The check runs before the question, so a refused player is not asked to confirm.
void UIEntryQueueWnd::Apply(bool (UIEntryQueueWnd::*check)(), int questionMsg, uint16_t kind) {
    if (!(this->*check)() || !ConfirmApply(questionMsg)) return;
    // The question box ran frames: the manager and its current record are
    // asked for again.
    if (CEntryQueueMgr* queue = Queue(); queue && queue->Current()) queue->SendApply(kind, queue->Current()->Name());
}

intptr_t UIEntryQueueWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgCommand:
        switch (a) {
        case kApplyAlone: Apply(&UIEntryQueueWnd::CheckIndividualApply, kMsgAskAlone, entry_queue::kAlone); break;
        case kApplyParty: Apply(&UIEntryQueueWnd::CheckPartyApply, kMsgAskParty, entry_queue::kParty); break;
        case kApplyGuild: Apply(&UIEntryQueueWnd::CheckGuildApply, kMsgAskGuild, entry_queue::kGuild); break;
        case kHelp:
            // Works as a toggle: CloseWindow answers true when it closed an open help window, and
            // only otherwise is one opened.
            if (CEntryQueueMgr* queue = Queue(); queue && !queue->Neighbours().CloseWindow(window_ids::kEntryQueueHelpWnd))
                queue->Neighbours().OpenWindow(window_ids::kEntryQueueHelpWnd);
            break;
        case kClose:
        case kCloseButton:
            RecordReplayMsg(a, b, c, d);
            if (CEntryQueueMgr* queue = Queue()) queue->Neighbours().CloseWindow(kWindowId);
            break;
        default: break;
        }
        return 0;
    case kMsgLayout: {
        // The pointer is kept so that SaveLayout can write back through it; the record must
        // therefore outlive the window. A record that does not fit the screen is reset first. Only
        // x and y are applied here, not the size.
        m_layout = reinterpret_cast<BATTLEFIELDWNDINFO*>(a);
        if (!m_layout) return 0;
        IWindowServices* services = GetWindowServices();
        const int sw = services ? services->GetScreenWidth() : 640, sh = services ? services->GetScreenHeight() : 480;
        if (!m_layout->IsValid(sw, sh)) m_layout->Set(350, 150, 280, 360);
        SendMsg(this, kMsgLayoutApplied);
        Move(m_layout->x, m_layout->y);
        return 0;
    }
    case UIEntryQueueListBox::kMsgLineChosen: {
        CEntryQueueMgr* queue = Queue();
        // The line comes in b, from a click or from a loaded replay snapshot. A line without an
        // id, or an id the list does not find, leaves the shown entry as it was.
        const int32_t id = m_list ? m_list->GetEntryIdAt(int(b)) : -1;
        if (const ENTRY_QUEUE_INFO* record = queue && id != -1 ? queue->List().Find(id) : nullptr) ShowEntry(*record);
        return 0;
    }
    default: return 0;
    }
}

// --- The stand-by window ---

void UIEntryQueueStandByWnd::Init() {
    Resize(280, 120);
    AddBaseButton();
    Create(280, 120);
    OnSize(280, 120);
    MoveToCallPlace(*this);
    m_viewer = AddViewer(*this, 10, 22, 260, 65);
    m_cancelButton = AddPictureButton(*this, "cancel_waiting", kCancelWaiting, 159, 96);
    m_closeButton = AddPictureButton(*this, "btn_close", kCloseButton, 234, 96);
}

// The three values are stored before the viewer is looked at, because the replay snapshot reads
// them back through the getters. ResetContent makes a repeated call replace the lines instead of
// adding three more.
void UIEntryQueueStandByWnd::SetInfo(const std::string& name, int32_t requiredPlayers, int32_t queueNumber) {
    m_name = name;
    m_requiredPlayers = requiredPlayers;
    m_queueNumber = queueNumber;
    m_lines[0] = Cut(text::CheckedFormat(MsgStr(kMsgStandByName), {name}));
    m_lines[1] = WithNumbers(kMsgStandByNeed, requiredPlayers);
    m_lines[2] = WithNumbers(kMsgStandByNumber, queueNumber);
    if (!m_viewer) return;
    m_viewer->ResetContent();
    for (const std::string& text : m_lines) AddViewerLine(*m_viewer, this, text);
}

void UIEntryQueueStandByWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(kMsgStandByTitle));
    DrawBodyBox(17);
}

intptr_t UIEntryQueueStandByWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (message != kMsgCommand) return 0;
    RecordReplayMsg(a, b, c, d);
    CEntryQueueMgr* queue = Queue();
    if (!queue) return 0;
    // The two buttons differ: cancel goes through the manager, while close shuts this window and
    // sends no cancel.
    if (a == kCancelWaiting) queue->SendCancel();
    else if (a == kCloseButton) queue->Neighbours().CloseWindow(kWindowId);
    return 0;
}

// --- The entry request window ---

void UIEntryQueueRequestWnd::Init() {
    Resize(300, 250);
    AddBaseButton();
    AddCloseButton("");
    Create(300, 250);
    OnSize(300, 250);
    MoveToCallPlace(*this);
    m_viewer = AddViewer(*this, 10, 22, 280, 305);
    m_viewer->ResetContent();
    CEntryQueueMgr* queue = Queue();
    std::string first;
    if (queue && queue->Current()) first = Cut(text::CheckedFormat(MsgStr(kMsgStarts), {std::string(queue->Current()->DisplayName())}));
    AddViewerLine(*m_viewer, this, first);
    AddViewerLine(*m_viewer, this, MsgStr(2127));
    AddViewerLine(*m_viewer, this, "");
    for (int msg = 2128; msg <= 2131; ++msg) AddViewerLine(*m_viewer, this, MsgStr(msg));
    m_acceptButton = AddPictureButton(*this, "btn_ok", kAccept, 209, 226);
    m_declineButton = AddPictureButton(*this, "btn_cancel", kDecline, 254, 226);
    m_countdown = new UIStaticText;
    m_countdown->Create(150, 20);
    m_countdown->Move(10, m_h - 20);
    AddChild(m_countdown);
}

// Adds one tick when more than 1000 ms have passed since the last one, so exactly 1000 is not
// enough. A long pause counts as a single tick, and the unsigned difference stays right when the
// clock wraps.
void UIEntryQueueRequestWnd::OnProcess() {
    CEntryQueueMgr* queue = Queue();
    const uint32_t now = queue ? queue->Neighbours().NowMs() : 0;
    m_lastInterval = now - m_lastTick;
    if (m_lastInterval > m_tickInterval) {
        m_elapsed += kTickMs;
        m_lastTick = now;
        Invalidate();
    }
}

void UIEntryQueueRequestWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(kMsgRequestTitle));
    DrawBodyBox(17);
    // Ticks become seconds left: 5000 ms elapsed gives 20 - 5 = 15, and 20000 gives 0, which
    // triggers the decline.
    const int remaining = kWaitSeconds - int((m_elapsed / kTickMs) % 60);
    // The time-out declines once; the window goes with the answer.
    if (remaining <= 0 && !m_answered) SendMsg(this, kMsgCommand, kDecline);
    if (m_countdown) {
        const std::string text = Cut(text::CheckedFormat(MsgStr(kMsgCountdown), {remaining}), 99);
        m_countdown->SetText(text.c_str());
    }
}

intptr_t UIEntryQueueRequestWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (message != kMsgCommand) return 0;
    RecordReplayMsg(a, b, c, d);
    CEntryQueueMgr* queue = Queue();
    // Only the first accept or decline passes. m_answered is set before the answer goes out, so
    // the time-out in OnDraw and a late click cannot send a second one.
    if (!queue || (a != kAccept && a != kDecline) || m_answered) return 0;
    m_answered = true;
    queue->SendAnswer(a == kAccept ? entry_queue::kAccept : entry_queue::kDecline);
    IEntryQueueNeighbours& n = queue->Neighbours();
    n.CloseWindow(window_ids::kEntryQueueStandByWnd);
    n.CloseWindow(kWindowId);
    if (a == kAccept) n.ChatLine(MsgStr(kMsgWaitOthers), entry_queue::kWaitOthersColour);
    return 0;
}

// --- The help window ---

void UIEntryQueueHelpWnd::OnCreate(int, int) {
    Resize(280, 280);
    m_viewer = AddViewer(*this, 10, 22, 270, 225);
    for (int i = 0; i < kHelpLines; ++i) {
        char line[260];
        std::snprintf(line, sizeof line, "%s", MsgStr(kMsgHelpFirst + i));
        AddViewerLine(*m_viewer, this, line);
    }
    m_closeButton = AddPictureButton(*this, "btn_close", kCloseButton, 234, 256);
}

void UIEntryQueueHelpWnd::OnDraw() {
    DrawTitleBar(true, MsgStr(kMsgHelpTitle));
    DrawBodyBox(17);
}

// Unlike the stand-by and request windows, this one records nothing for the replay.
intptr_t UIEntryQueueHelpWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) {
    if (message == kMsgCommand && a == kCloseButton)
        if (CEntryQueueMgr* queue = Queue()) queue->Neighbours().CloseWindow(kWindowId);
    return 0;
}

// The stand-by and request windows build their children in Init, so it must be called before the
// window is handed out; without it SetInfo would find no viewer. The other two do that work in
// OnCreate.
void RegisterEntryQueueWindows() {
    RegisterWindowConstructor(UIEntryQueueWnd::kWindowId, [](int) -> UIWindow* { return new UIEntryQueueWnd; });
    RegisterWindowConstructor(UIEntryQueueStandByWnd::kWindowId, [](int) -> UIWindow* {
        auto* window = new UIEntryQueueStandByWnd;
        window->Init();
        return window;
    });
    RegisterWindowConstructor(UIEntryQueueRequestWnd::kWindowId, [](int) -> UIWindow* {
        auto* window = new UIEntryQueueRequestWnd;
        window->Init();
        return window;
    });
    RegisterWindowConstructor(UIEntryQueueHelpWnd::kWindowId, [](int) -> UIWindow* { return new UIEntryQueueHelpWnd; });
}

void UnregisterEntryQueueWindows() {
    for (int id : {UIEntryQueueWnd::kWindowId, UIEntryQueueStandByWnd::kWindowId, UIEntryQueueRequestWnd::kWindowId,
                   UIEntryQueueHelpWnd::kWindowId})
        UnregisterWindowConstructor(id);
}
