/*
 * Runs the client's side of the battleground queue: it builds the request packets and turns the
 * server's replies into windows, sounds, chat lines and a waiting flag. m_current points into the
 * CEntryQueueList and supplies the name for cancel, status and answer packets as well as the chat
 * prefix, so those packets are not sent while it is null. It is set through SetCurrent or found by
 * name in OnWaitStatus. Windows, sounds and sending go through Neighbours(), either the object
 * given at construction or the installed one.
 */
#include "windows/quest/entry_queue_mgr.h"

#include <cstring>
#include <memory>
#include <vector>

#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "text/msg_str.h"
#include "ui/manager/window_id.h"
#include "windows/quest/entry_queue_list.h"
#include "windows/quest/entry_queue_neighbours.h"
#include "windows/quest/entry_queue_wnds.h"

namespace {

std::unique_ptr<CEntryQueueMgr> g_entryQueueMgr;

constexpr uint16_t kApplyId = 0x08D7, kCancelId = 0x08DA, kAnswerId = 0x08E0, kStatusQueryId = 0x090A;
// The lengths follow the layouts: 2 id + 2 kind + 24 name = 28, 2 id + 24 name = 26, and 2 id + 1
// answer + two names of 24 = 51.
constexpr int kApplyLength = 28, kNamedLength = 26, kAnswerLength = 51;

constexpr uint8_t kApplyAccepted = 1;
constexpr uint8_t kCancelDone = 1, kCancelBadName = 3, kCancelNotQueued = 11, kCancelUnavailable = 14;
constexpr uint8_t kProgressForward = 1;

constexpr int kMsgApplied = 2099, kMsgBadName = 2111, kMsgNotQueued = 2112, kMsgCancelled = 2110,
              kMsgUnavailable = 2113, kMsgCancelLine = 2114, kMsgEnterAsk = 2115;

// The error box of each refused application.
int ApplyRefusalMsg(uint8_t result) {
    // Results 9 and 10 map to 2108 and 2107, against the run of the others, so an added offset
    // cannot replace the table. 0 means no box is shown.
    switch (result) {
    case 2: return 2100;
    case 3: return 2101;
    case 4: return 2102;
    case 5: return 2103;
    case 6: return 2104;
    case 7: return 2105;
    case 8: return 2106;
    case 9: return 2108;
    case 10: return 2107;
    case 15: return 2109;
    default: return 0;
    }
}

// A name into its 24-byte field: at most `limit` bytes, the rest zeros.
void PutName(uint8_t* field, const char* name, size_t limit = entry_queue::kNameBytes - 1) {
    // The default limit of 23 leaves a closing zero in the field, while SendAnswer passes 24 to
    // return a name that fills it. A null name gives a field of zeros.
    const size_t length = name ? strnlen(name, limit) : 0;
    std::memset(field, 0, entry_queue::kNameBytes);
    if (length) std::memcpy(field, name, length);
}

void CopyName(char (&field)[entry_queue::kNameBytes + 1], const std::string& name) {
    std::memset(field, 0, sizeof field);
    std::memcpy(field, name.data(), name.size() < sizeof field - 1 ? name.size() : sizeof field - 1);
}

void PutId(uint8_t* packet, uint16_t id) {
    // The id goes low byte first: 0x08D7 is written as D7 08.
    packet[0] = uint8_t(id);
    packet[1] = uint8_t(id >> 8);
}

} // namespace

CEntryQueueMgr::CEntryQueueMgr(CEntryQueueList& list, IEntryQueueNeighbours* neighbours)
    : m_list(list), m_neighbours(neighbours) {
    // A Lua error is the bridge's to report; the list keeps what was added.
    g_session.m_luaBridge.CallByName("ReadEntryQueueList", "");
}

CEntryQueueMgr::~CEntryQueueMgr() = default;

IEntryQueueNeighbours& CEntryQueueMgr::Neighbours() {
    return m_neighbours ? *m_neighbours : shell::Need<IEntryQueueNeighbours>();
}

bool CEntryQueueMgr::CreateInstance() {
    if (g_entryQueueMgr) return false;
    g_entryQueueMgr = std::make_unique<CEntryQueueMgr>(EntryQueueList());
    shell::Install<game::IEntryQueueHandler>(g_entryQueueMgr.get());
    return true;
}

void CEntryQueueMgr::DestroyInstance() {
    // The handler slot is emptied before the manager is destroyed, so it does not keep a pointer
    // to a dead object.
    if (shell::Has<game::IEntryQueueHandler>() && g_entryQueueMgr) shell::Install<game::IEntryQueueHandler>(nullptr);
    g_entryQueueMgr.reset();
}

CEntryQueueMgr* CEntryQueueMgr::GetInstance() { return g_entryQueueMgr.get(); }

std::string CEntryQueueMgr::ChatText(int msgId) const {
    // With no current battleground the line starts with empty brackets.
    return std::string("[") + (m_current ? m_current->DisplayName() : "") + "]" + MsgStr(msgId);
}

void CEntryQueueMgr::Toggle(int windowId) {
    // A window is opened only when CloseWindow returns false, so calling this for an open one
    // shuts it.
    if (!Neighbours().CloseWindow(windowId)) Neighbours().OpenWindow(windowId);
}

void CEntryQueueMgr::ErrorBox(int msgId) { Neighbours().ErrorBox(MsgStr(msgId)); }

void CEntryQueueMgr::SendApply(uint16_t kind, const char* name) {
    const int length = Neighbours().PacketSize(kApplyId);
    // The size the neighbours report must equal the layout built here; otherwise nothing is sent.
    if (length != kApplyLength) return;
    uint8_t packet[kApplyLength] = {};
    PutId(packet, kApplyId);
    packet[2] = uint8_t(kind);
    packet[3] = uint8_t(kind >> 8);
    PutName(packet + 4, name);
    Neighbours().SendPacket(packet, length);
}

void CEntryQueueMgr::SendNamed(uint16_t packetId, int length) {
    // The length must not exceed kNamedLength, the size of the buffer that SendPacket is given.
    if (!m_current || Neighbours().PacketSize(packetId) != length) return;
    uint8_t packet[kNamedLength] = {};
    PutId(packet, packetId);
    PutName(packet + 2, m_current->Name());
    Neighbours().SendPacket(packet, length);
}

void CEntryQueueMgr::SendStatusQuery() { SendNamed(kStatusQueryId, kNamedLength); }
void CEntryQueueMgr::SendCancel() { SendNamed(kCancelId, kNamedLength); }

void CEntryQueueMgr::SendAnswer(uint8_t answer) {
    // Declining ends the wait even if the checks below stop the packet from being sent.
    if (answer == entry_queue::kDecline) m_isWaiting = false;
    if (!m_current || Neighbours().PacketSize(kAnswerId) != kAnswerLength) return;
    uint8_t packet[kAnswerLength] = {};
    PutId(packet, kAnswerId);
    packet[2] = answer;
    PutName(packet + 3, m_current->Name());
    PutName(packet + 27, m_requestName, entry_queue::kNameBytes);  // back as the server gave it
    Neighbours().SendPacket(packet, kAnswerLength);
}

void CEntryQueueMgr::OnApplyResult(uint8_t result, const std::string& battleName) {
    if (result == kApplyAccepted) {
        Toggle(window_ids::kEntryQueueStandByWnd);
        CopyName(m_battleName, battleName);
        Neighbours().PlayWave("se_btg_request.wav");
        Neighbours().ChatLine(ChatText(kMsgApplied), entry_queue::kNoticeColour);
        m_isWaiting = true;
        return;
    }
    if (const int msg = ApplyRefusalMsg(result)) ErrorBox(msg);
}

void CEntryQueueMgr::OnWaitStatus(const std::string& battleName, uint32_t queueNumber) {
    m_isWaiting = true;
    // The window is looked up first because Toggle would close one that is already open.
    UIWindow* window = Neighbours().FindWindow(window_ids::kEntryQueueStandByWnd);
    if (!window) {
        Toggle(window_ids::kEntryQueueStandByWnd);
        window = Neighbours().FindWindow(window_ids::kEntryQueueStandByWnd);
    }
    // A battleground that is already current is kept even if the server names another; otherwise
    // the first record with that name, in id order, is taken.
    if (!m_current) {
        for (const auto& [id, record] : m_list.Records()) {
            if (battleName == record->Name()) {
                m_current = record.get();
                break;
            }
        }
    }
    // The cast gives null for a missing window or one of another type, and the details are then
    // skipped. Two teams of 10 are passed on as 20 places.
    if (auto* standBy = dynamic_cast<UIEntryQueueStandByWnd*>(window); standBy && m_current)
        standBy->SetInfo(battleName, m_current->TeamSize1() + m_current->TeamSize2(), int32_t(queueNumber));
    Neighbours().CloseWindow(window_ids::kEntryQueueWnd);
}

void CEntryQueueMgr::OnCancelResult(uint8_t result) {
    switch (result) {
    case kCancelDone:
    case kCancelUnavailable:
        ErrorBox(result == kCancelDone ? kMsgCancelled : kMsgUnavailable);
        Neighbours().CloseWindow(window_ids::kEntryQueueStandByWnd);
        m_isWaiting = false;
        break;
    case kCancelBadName: ErrorBox(kMsgBadName); break;
    case kCancelNotQueued: ErrorBox(kMsgNotQueued); break;
    default: break;
    }
    // The chat line must come before m_current is cleared, since ChatText reads the display name
    // from it. The clearing happens for every result, while m_isWaiting drops only for the two
    // cases above that close the stand-by window.
    Neighbours().ChatLine(ChatText(kMsgCancelLine), entry_queue::kCancelColour);
    m_current = nullptr;
}

void CEntryQueueMgr::OnQueueError(uint8_t result) {
    // These codes are shared with the cancel results, but here the current battleground and the
    // waiting flag stay as they are.
    if (result == kCancelBadName) ErrorBox(kMsgBadName);
    else if (result == kCancelNotQueued) ErrorBox(kMsgNotQueued);
}

void CEntryQueueMgr::OnEntryRequest(const std::string& battleName, const std::string& requestName) {
    CopyName(m_battleName, battleName);
    CopyName(m_requestName, requestName);
    // A request that arrives while the window is open closes it and ends here, without sound or
    // chat line; the names above are already replaced.
    if (Neighbours().CloseWindow(window_ids::kEntryQueueRequestWnd)) return;
    Neighbours().OpenWindow(window_ids::kEntryQueueRequestWnd);
    Neighbours().PlayWave("se_btg_ready.wav");
    Neighbours().ChatLine(ChatText(kMsgEnterAsk), entry_queue::kNoticeColour);
}

void CEntryQueueMgr::OnEntryProgress(uint8_t value) {
    if (value == kProgressForward) Neighbours().PlayWave("se_btg_forward.wav");
}

// The battle and request names keep their last values; only the current record and the waiting
// flag are cleared.
void CEntryQueueMgr::OnReset() { ClearCurrentEntry(); }
