// The entry queue's replay snapshot: the current battleground, whether the
// player waits, the names the server's last calls gave, and what the list
// window and the stand-by window showed.
#include <string>
#include <vector>

#include "replay/tagged_fields.h"
#include "ui/manager/window_id.h"
#include "windows/quest/entry_queue_list.h"
#include "windows/quest/entry_queue_mgr.h"
#include "windows/quest/entry_queue_neighbours.h"
#include "windows/quest/entry_queue_wnds.h"

namespace {

// Tag 6500 opens the chunk and 6501 (kOpenTag + 1) closes it; the values between are found by
// these numbers, so a changed number no longer matches snapshots already saved.
constexpr uint16_t kOpenTag = 6500, kCurrentId = 6511, kWaiting = 6512, kBattleName = 6513, kRequestName = 6514,
                   kListLine = 6515, kStandByName = 6516, kStandByNeed = 6517, kStandByNumber = 6518;
// The stand-by window's name is read back up to this many bytes.
constexpr size_t kStandByNameLimit = 99;

// Writes exactly the four bytes of the value; the reader binds the same tags to int32_t variables,
// so both widths must change together.
void AppendWord(std::vector<uint8_t>& list, uint16_t tag, int32_t value) {
    AppendTaggedRecord(list, tag, &value, sizeof value);
}

} // namespace

// Records only for what exists, the stand-by window's two numbers before its
// name (the reader passes all three when it meets the name).
std::vector<uint8_t> CEntryQueueMgr::MakeReplaySnapshot() {
    std::vector<uint8_t> list;
    AppendTaggedRecord(list, kOpenTag, nullptr, 0);
    if (m_current) AppendWord(list, kCurrentId, m_current->m_id);
    const uint8_t waiting = m_isWaiting ? 1 : 0;
    AppendTaggedRecord(list, kWaiting, &waiting, 1);
    ChunkFields names;
    if (m_battleName[0]) names.BufferText(kBattleName, m_battleName);
    if (m_requestName[0]) names.BufferText(kRequestName, m_requestName);
    names.Write(list);
    // A closed window gives null, the cast keeps it null, and no line record is written; on
    // loading, the list window is then not opened.
    if (auto* window = dynamic_cast<UIEntryQueueWnd*>(Neighbours().FindWindow(window_ids::kEntryQueueWnd)))
        AppendWord(list, kListLine, window->GetSelectedLine());
    if (auto* standBy =
            dynamic_cast<UIEntryQueueStandByWnd*>(Neighbours().FindWindow(window_ids::kEntryQueueStandByWnd))) {
        AppendWord(list, kStandByNeed, standBy->RequiredPlayers());
        AppendWord(list, kStandByNumber, standBy->QueueNumber());
        std::string name = standBy->Name();
        ChunkFields text;
        text.Text(kStandByName, name, kStandByNameLimit).Write(list);
    }
    AppendTaggedRecord(list, uint16_t(kOpenTag + 1), nullptr, 0);
    return list;
}

// The fields object ties each tag to its variable; for a record that Read accepts, the switch acts
// on the value just stored. The two battle names need no case, being read straight into the
// members.
int CEntryQueueMgr::LoadReplaySnapshot(const std::vector<uint8_t>& chunk) {
    int32_t currentId = 0, line = 0, need = 0, number = 0;
    uint8_t waiting = 0;
    std::string standByName;
    ChunkFields fields;
    fields.Raw(kCurrentId, currentId).Raw(kWaiting, waiting).Raw(kListLine, line);
    fields.Raw(kStandByNeed, need).Raw(kStandByNumber, number);
    fields.BufferText(kBattleName, m_battleName).BufferText(kRequestName, m_requestName);
    fields.Text(kStandByName, standByName, kStandByNameLimit);
    return ReadTaggedChunk(chunk, kOpenTag, [&](const TaggedRecord& r) {
        if (!fields.Read(r)) return;
        switch (r.header.tag) {
        case kCurrentId: m_current = m_list.Find(currentId); break;
        case kWaiting: m_isWaiting = waiting != 0; break;
        // Creating the list window makes the first battleground current, so the saved line is sent
        // after it, in b as a click does, and ShowEntry then makes that line's entry current. A
        // line of -1 finds no entry and changes nothing.
        case kListLine:
            if (UIWindow* window = Neighbours().OpenWindow(window_ids::kEntryQueueWnd))
                window->SendMsg(nullptr, UIEntryQueueListBox::kMsgLineChosen, 0, line);
            break;
        // need and number are already filled here because their records come earlier in the chunk.
        // A stand-by window already open is filled again rather than opened anew.
        case kStandByName: {
            UIWindow* window = Neighbours().FindWindow(window_ids::kEntryQueueStandByWnd);
            if (!window) window = Neighbours().OpenWindow(window_ids::kEntryQueueStandByWnd);
            if (auto* standBy = dynamic_cast<UIEntryQueueStandByWnd*>(window))
                standBy->SetInfo(standByName, need, number);
            break;
        }
        default: break;
        }
    });
}
