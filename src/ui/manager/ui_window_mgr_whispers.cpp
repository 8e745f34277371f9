// Whisper windows: one per partner, found by name, cascaded from the
// layout's place; a whisper opens one when the whisper options allow, and
// whispered lines go to the partner's open window. The chat window's
// whisper-name box and the inventory fan-out.
#include "ui/manager/ui_window_mgr.h"

#include "text/msg_str.h"
#include "shell/ui_messages.h"
#include "ui/manager/window_id.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kMsgLayout = 34, kMsgChatLine = 37, kMsgWhisperName = 39, kMsgWhisperNotice = 48;
constexpr int kWhisperWidth = 280, kWhisperHeight = 120, kCascadeStep = 17;
constexpr int kWhisperChannel = 2;
// Message-table texts: the friend mark, and the warnings about a sender
// whose name looks like a friend's or a guild member's.
constexpr int kFriendMarkMsg = 102, kFriendLookAlikeMsg = 917, kGuildLookAlikeMsg = 919;
constexpr int kWarningColour = 0xFFFF;  // yellow
constexpr char kGuildMemberMark[] = "GuildMember";
constexpr char kNewWhisperSound[] = "..\\..\\BGM\\Msg_NewMsg.wav";
constexpr char kButtonSound[] = "\xB9\xF6\xC6\xB0\xBC\xD2\xB8\xAE.wav";  // "button sound" in the Korean tables
constexpr int kSoundMaxDistance = 250, kSoundMinDistance = 40;

} // namespace

// Returns 1 just when a new window was made. A null name, a partner who already has a window, a
// missing chat neighbour or a failed construction gives 0 and leaves the window map alone.
int UIWindowMgr::OpenWhisperWindow(const char* name, const char* info, const char* code) {
    if (!name || m_whisperWindows.count(name) || !Owners().chat) return 0;
    UIWindow* window = Owners().chat->NewWhisperWindow();
    if (!window) return 0;
    window->Create(kWhisperWidth, kWhisperHeight);
    AddWindow(window);
    const LayoutRect& entry = m_layout.whisper;
    window->SendMsg(nullptr, kMsgLayout, reinterpret_cast<intptr_t>(&entry));
    window->SetShow(true);
    std::string shown = name;
    // The friend or guild mark goes into the shown title alone; the plain name stays the key of
    // m_whisperWindows.
    if (info) shown += std::string("  (") + info + ")  *^_^*";
    Owners().chat->SetWhisperNames(window, name, shown, code);

    // Counted before this window is registered, so the first one gets 0 and is not moved. The
    // third gets 34: with the layout place at (100, 100) it goes to (134, 134).
    const int n = kCascadeStep * static_cast<int>(m_whisperWindows.size());
    if (n > 0) {
        const int x = entry.x + n, y = entry.y + n;
        const int limitX = m_screenWidth - kCascadeStep, limitY = m_screenHeight - kCascadeStep;
        // The shifted window must end at least a cascade step short of the right and bottom edges.
        // On a 640 wide screen the limit is 623: x = 384 with a width of 280 reaches 664, so the
        // cascade restarts from the corner at (n, n), and if that does not fit either the window
        // is left where it is.
        if (x > 0 && x + entry.w < limitX && y > 0 && y + entry.h < limitY)
            window->Move(x, y);
        else if (n + entry.w < limitX && n + entry.h < limitY)
            window->Move(n, n);
    }
    RegisterWhisperWindow(name, window);
    AddWhisperName(name);
    return 1;
}

bool UIWindowMgr::ReceiveWhisper(const char* name, const char* line, int colour, uint32_t number) {
    if (!name || !line) return false;
    // The answer is ignored on purpose of the lookup below: a partner whose window is already open
    // still gets the line when nothing new was opened.
    OpenWhisperWindowFor(name, number);
    // A whisper under the player's own name adds no line and answers false, though the attempt to
    // open a window has been made by then.
    if (Owners().session && Owners().session->PlayerName() == name) return false;
    auto it = m_whisperWindows.find(name);
    if (it == m_whisperWindows.end()) return false;
    it->second->SendMsg(nullptr, kMsgChatLine, reinterpret_cast<intptr_t>(line), colour, kWhisperChannel, 0);
    BringToTop(it->second);
    return true;
}

// Decides whether a whisper may open a window, with one option for friends and another for
// everybody else. The name tests run in order and stop at the first match, so a real friend or
// guild member is never reported as a look-alike and at most one warning is shown.
int UIWindowMgr::OpenWhisperWindowFor(const char* name, uint32_t number) {
    IWindowMgrSessionNeighbours* session = Owners().session;
    if (!session) return 0;
    const IWindowMgrSessionNeighbours::WhisperOptions options = session->GetWhisperOptions();
    const bool isFriend = session->IsInFriendList(name);
    if (!(isFriend ? options.forFriends : options.forOthers)) return 0;
    const char* info = nullptr;
    if (isFriend) {
        info = MsgStr(kFriendMarkMsg);
    } else if (session->IsGuildMemberName(name)) {
        info = kGuildMemberMark;
    } else if (session->IsFriendLookAlike(name)) {
        DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(MsgStr(kFriendLookAlikeMsg)), kWarningColour);
    } else if (session->IsGuildMemberLookAlike(name)) {
        DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(MsgStr(kGuildLookAlikeMsg)), kWarningColour);
    }
    // Kept in a local because the message carries a bare pointer into it, which must stay valid
    // until the dispatch returns.
    const std::string code = session->GetIdCodeText(number);
    const int opened = DispatchUiMessage(ui_msg::kOpenWhisper, reinterpret_cast<intptr_t>(name),
                                         reinterpret_cast<intptr_t>(info),
                                         reinterpret_cast<intptr_t>(code.empty() ? nullptr : code.c_str()));
    // OpenWhisperWindow answers 1 for a new window only, and the sound waits for that same answer.
    if (opened == 1) PlayNewWhisperSound(options.buttonSound);
    return opened;
}

void UIWindowMgr::PlayNewWhisperSound(bool buttonSound) {
    IWindowMgrSounds* sounds = Owners().sounds;
    if (!sounds) return;
    // The new-message wave wins whenever the resource exists; the button sound needs the option,
    // and with neither nothing is played.
    const char* wave = sounds->HasResource(kNewWhisperSound) ? kNewWhisperSound : buttonSound ? kButtonSound : nullptr;
    if (wave) sounds->PlayWave(wave, 0, 0, 0, kSoundMaxDistance, kSoundMinDistance, 1.0f);
}

// emplace keeps the first window if the name is already there; OpenWhisperWindow turns such names
// away before it gets here.
void UIWindowMgr::RegisterWhisperWindow(const std::string& name, UIWindow* window) {
    m_whisperWindows.emplace(name, window);
}

// Forgets the entry without touching the window. It has to be gone once the window is, since
// incoming lines and notices are sent through the stored pointer, and a name still listed cannot
// be opened again.
void UIWindowMgr::RemoveWhisperWindow(const std::string& name) { m_whisperWindows.erase(name); }

void UIWindowMgr::NotifyWhisperWindow(const char* name) {
    if (!name) return;
    auto it = m_whisperWindows.find(name);
    if (it != m_whisperWindows.end()) it->second->SendMsg(nullptr, kMsgWhisperNotice);
}

// Sets the caller's chat pointer even when the answer is null, so the returned box is the thing to
// test.
WhisperNameBox* UIWindowMgr::ChatWhisperNames(UIWindow** chat) const {
    *chat = FindWindowById(window_ids::kChatWnd);
    return *chat && Owners().chat ? Owners().chat->WhisperNames(*chat) : nullptr;
}

// Returns the number of names afterwards. A name already listed is not added twice and leaves the
// number as it was; without a box or a name the answer is 0.
int UIWindowMgr::AddWhisperName(const char* name) {
    UIWindow* chat = nullptr;
    WhisperNameBox* box = ChatWhisperNames(&chat);
    if (!box || !name) return 0;
    if (std::find(box->names.begin(), box->names.end(), name) == box->names.end()) box->names.emplace_back(name);
    return static_cast<int>(box->names.size());
}

void UIWindowMgr::SetWhisperName(const char* name) {
    UIWindow* chat = nullptr;
    WhisperNameBox* box = ChatWhisperNames(&chat);
    if (!box || !name) return;
    auto it = std::find(box->names.begin(), box->names.end(), name);
    // Takes the iterator emplace returns, as the old one may no longer be valid. Selecting C in a
    // list of A and B appends it and gives index 2.
    if (it == box->names.end()) it = box->names.emplace(box->names.end(), name);
    box->selected = static_cast<int>(it - box->names.begin());
    chat->SendMsg(nullptr, kMsgWhisperName, reinterpret_cast<intptr_t>(box), box->selected);
}

// --- Inventory fan-out ---

void UIWindowMgr::RefreshItemWindows() {
    constexpr int kMsgInventoryChanged = 23;
    // Windows that are not open are skipped.
    for (int id : {8, 36, 159})  // item window, shortcut bar, quick slots
        if (UIWindow* window = FindWindowById(id)) window->SendMsg(nullptr, kMsgInventoryChanged);
}
