// The emotion hot keys and the manager's records in a replay snapshot.
#include "ui/manager/ui_window_mgr.h"

#include "game/mode_messages.h"
#include "ui/manager/window_mgr_neighbours.h"

#include <cstring>
#include <functional>

namespace {

// Looks up the emotion a hot key stands for and sends it to the current mode, and writes and reads
// the blocks of a replay snapshot. A block is a run of tagged records between a start and an end
// record that carry no payload. AppendRecord builds that framing for the Snapshot methods, and
// WalkBlock takes it apart for the methods that restore or skip a block. These return the offset
// just past the block, so a caller can go on to the next one, or -1 when the data starts with
// another block.
constexpr int kNone = -1;

struct EmotionRow {
    int behaviour;
    int base, korean14;  // service type 0, service type 14
    struct {
        int serviceType, emotion;
    } others[3];  // the other service types that know the key
};

// Behaviour 210, for example, gives 13 for service type 0, 66 for type 14 and 51 for type 12,
// while type 7 is in none of its columns and gives kNone. Slots that are not needed are filled
// with kNone.
constexpr EmotionRow kEmotionRows[] = {
    {210, 13, 66, {{6, 13}, {12, 51}, {11, 64}}},
    {211, 35, 67, {{6, 35}, {kNone, 0}, {kNone, 0}}},
    {212, 48, 13, {{7, 48}, {kNone, 0}, {kNone, 0}}},
    {213, 49, 35, {{8, 49}, {kNone, 0}, {kNone, 0}}},
    {214, 50, 48, {{8, 50}, {kNone, 0}, {kNone, 0}}},
    {215, 51, 49, {{kNone, 0}, {kNone, 0}, {kNone, 0}}},
    {216, 64, 50, {{4, 64}, {kNone, 0}, {kNone, 0}}},
    {217, 66, 51, {{kNone, 0}, {kNone, 0}, {kNone, 0}}},
    {218, 67, 64, {{kNone, 0}, {kNone, 0}, {kNone, 0}}},
};

constexpr uint16_t kManagerBlock = 25000, kManagerEnd = 25001, kDragAllRecord = 25010;
constexpr uint16_t kSkippedBlock = 26000, kSkippedEnd = 26001;
constexpr int kHeaderSize = 6;  // u16 tag, u32 length

// Starts at the highest byte and shifts down to the lowest, so the bytes 20 4E (hex) give 0x4E20,
// which is 20000. The result holds four bytes at most.
uint32_t ReadLe(const uint8_t* p, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

// Walks the records of a block that starts with `first` and ends with
// `end`, handing every other whole record to `visit`. A record whose header
// or payload runs past the data ends the walk as if the data ended there.
int WalkBlock(const uint8_t* data, int size, uint16_t first, uint16_t end,
              const std::function<void(uint16_t, const uint8_t*, uint32_t)>& visit) {
    if (!data || size < kHeaderSize || ReadLe(data, 2) != first) return -1;
    // The offset is 64 bits wide because a record may claim a length of up to 4294967295, which
    // would overflow an int before the bounds check could refuse it.
    int64_t offset = kHeaderSize;
    while (offset + kHeaderSize <= size) {
        const uint16_t tag = static_cast<uint16_t>(ReadLe(data + offset, 2));
        const uint32_t length = ReadLe(data + offset + 2, 4);
        // The end tag is tested before the length, so whatever length the end record claims has no
        // effect.
        if (tag == end) return static_cast<int>(offset + kHeaderSize);
        if (offset + kHeaderSize + int64_t{length} > size) break;
        visit(tag, data + offset + kHeaderSize, length);
        offset += kHeaderSize + int64_t{length};
    }
    // Reached without an end record. With 20 bytes, a start record and one record of 4 payload
    // bytes lead to offset 16; no further header fits, and the result is 20.
    return size;
}

} // namespace

int UIWindowMgr::EmotionOfHotKey(int behaviour, int serviceType) {
    for (const EmotionRow& row : kEmotionRows) {
        if (row.behaviour != behaviour) continue;
        if (serviceType == 0) return row.base;
        if (serviceType == 14) return row.korean14;
        for (const auto& other : row.others)
            if (other.serviceType == serviceType) return other.emotion;
        // The key is known but not for this service type; SendEmotionHotKey then sends nothing.
        return kNone;
    }
    return kNone;
}

void UIWindowMgr::SendEmotionHotKey(int behaviour) {
    if (!Neighbours() || !Input() || !Input()->HasCurrentMode()) return;
    const int emotion = EmotionOfHotKey(behaviour, Neighbours()->ServiceType());
    if (emotion != kNone) Neighbours()->SendModeMsg(mode_msg::kEmotion, emotion);
}

int UIWindowMgr::RestoreManagerSnapshot(const uint8_t* data, int size) {
    return WalkBlock(data, size, kManagerBlock, kManagerEnd, [this](uint16_t tag, const uint8_t* payload, uint32_t length) {
        // A record of another length is ignored and the current setting stays. The payload may lie
        // at an odd address, hence memcpy instead of a cast.
        if (tag == kDragAllRecord && length == 4) std::memcpy(&m_isDragAll, payload, 4);
    });
}

int UIWindowMgr::SkipSnapshotBlock(const uint8_t* data, int size) {
    // The records are visited for nothing; only the returned offset counts.
    return WalkBlock(data, size, kSkippedBlock, kSkippedEnd, [](uint16_t, const uint8_t*, uint32_t) {});
}

namespace {

// A window's tag is 20100 plus its id, so id 8 is stored as 20108, and the last tag leaves room
// for ids 0 to 349.
constexpr uint16_t kWindowBlock = 20000, kWindowEnd = 20001, kWindowRecord = 20100, kLastWindowRecord = 20449;
constexpr int kInSnapshot = 7;
constexpr int kMsgRestoreState = 123;

void AppendRecord(std::vector<uint8_t>& block, uint16_t tag, const std::vector<uint8_t>& data) {
    const uint32_t length = static_cast<uint32_t>(data.size());
    // Low byte first, in the order ReadLe expects.
    const uint8_t head[kHeaderSize] = {uint8_t(tag), uint8_t(tag >> 8), uint8_t(length), uint8_t(length >> 8),
                                       uint8_t(length >> 16), uint8_t(length >> 24)};
    block.insert(block.end(), head, head + kHeaderSize);
    block.insert(block.end(), data.begin(), data.end());
}

} // namespace

std::vector<uint8_t> UIWindowMgr::SnapshotWindows() {
    std::vector<uint8_t> block;
    AppendRecord(block, kWindowBlock, {});
    // Records follow the drawing order, so RestoreWindows opens the windows in that order too.
    for (UIWindow* window : m_drawList) {
        const int id = window->m_id;
        // The id has to be in range before it may index the flag table.
        if (id < 0 || id >= kReplayFlagIds || !m_replayWindowFlags[id][kInSnapshot]) continue;
        AppendRecord(block, static_cast<uint16_t>(kWindowRecord + id), window->GetSnapshotData());
    }
    AppendRecord(block, kWindowEnd, {});
    return block;
}

std::vector<uint8_t> UIWindowMgr::SnapshotManagerState() const {
    std::vector<uint8_t> block;
    AppendRecord(block, kManagerBlock, {});
    const uint32_t dragAll = static_cast<uint32_t>(m_isDragAll);
    AppendRecord(block, kDragAllRecord, {uint8_t(dragAll), uint8_t(dragAll >> 8), uint8_t(dragAll >> 16),
                                         uint8_t(dragAll >> 24)});
    AppendRecord(block, kManagerEnd, {});
    return block;
}

std::vector<uint8_t> UIWindowMgr::SnapshotReserved() {
    std::vector<uint8_t> block;
    // The block is just its two headers, 12 bytes, which SkipSnapshotBlock steps over.
    AppendRecord(block, kSkippedBlock, {});
    AppendRecord(block, kSkippedEnd, {});
    return block;
}

// The state bytes are copied before the window reads them, so that a
// window that opens others cannot pull the block from under them.
int UIWindowMgr::RestoreWindows(const uint8_t* data, int size) {
    return WalkBlock(data, size, kWindowBlock, kWindowEnd, [this](uint16_t tag, const uint8_t* payload, uint32_t length) {
        if (tag < kWindowRecord || tag > kLastWindowRecord) return;
        const int id = tag - kWindowRecord;
        if (!window_ids::Find(id)) return;
        UIWindow* window = OpenWindowById(id);
        // A record without payload still opens its window; there is just no state to hand over.
        if (!window || length == 0) return;
        const std::vector<uint8_t> state(payload, payload + length);
        // The copied bytes live only until this visit returns, so the window must take what it
        // needs during the call.
        window->SendMsg(nullptr, kMsgRestoreState, reinterpret_cast<intptr_t>(state.data()), intptr_t(length));
    });
}
