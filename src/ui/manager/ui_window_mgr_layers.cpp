// The emotion hot keys and the manager's records in a replay snapshot.
#include "ui/manager/ui_window_mgr.h"

#include "game/mode_messages.h"
#include "ui/manager/window_mgr_neighbours.h"

#include <cstring>
#include <functional>

namespace {

constexpr int kNone = -1;

struct EmotionRow {
    int behaviour;
    int base, korean14;  // service type 0, service type 14
    struct {
        int serviceType, emotion;
    } others[3];  // the other service types that know the key
};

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
    int64_t offset = kHeaderSize;
    while (offset + kHeaderSize <= size) {
        const uint16_t tag = static_cast<uint16_t>(ReadLe(data + offset, 2));
        const uint32_t length = ReadLe(data + offset + 2, 4);
        if (tag == end) return static_cast<int>(offset + kHeaderSize);
        if (offset + kHeaderSize + int64_t{length} > size) break;
        visit(tag, data + offset + kHeaderSize, length);
        offset += kHeaderSize + int64_t{length};
    }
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
        if (tag == kDragAllRecord && length >= 4) std::memcpy(&m_isDragAll, payload, 4);
    });
}

int UIWindowMgr::SkipSnapshotBlock(const uint8_t* data, int size) {
    return WalkBlock(data, size, kSkippedBlock, kSkippedEnd, [](uint16_t, const uint8_t*, uint32_t) {});
}
