// The chat room the user set up, kept in a replay as client event 904 so
// that playback knows its title and values: u16 0x08AE, u16 904, u16 the
// record's length, u32 the title's length, u32 the password's, the four
// values, then the title without terminator. A replay file is handed
// around, so the room's password is never written: its length is 0.
#include <vector>

#include "game/game_mode.h"
#include "replay/replay_recorder.h"

namespace {

constexpr int kRecording = 2;
constexpr uint16_t kClientEvent = 0x08AE, kChatRoomEvent = 904;
constexpr size_t kHead = 30, kMostRecord = 0xFFFF;

void Put(std::vector<uint8_t>& out, uint32_t value, int width) {
    for (int i = 0; i < width; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

} // namespace

// Only while the recorder records; a room whose title would not fit the
// record's 16-bit length is not kept.
void CGameMode::RecordChatRoomForReplay() {
    IReplayRecorder& replay = shell::Need<IReplayRecorder>();
    if (replay.GetState() != kRecording) return;
    const size_t total = kHead + m_chatRoomTitle.size();
    if (total > kMostRecord) return;
    std::vector<uint8_t> record;
    Put(record, kClientEvent, 2);
    Put(record, kChatRoomEvent, 2);
    Put(record, uint32_t(total), 2);
    Put(record, uint32_t(m_chatRoomTitle.size()), 4);
    Put(record, 0, 4);  // the password's length
    for (const int32_t value : m_chatRoomValues) Put(record, uint32_t(value), 4);
    record.insert(record.end(), m_chatRoomTitle.begin(), m_chatRoomTitle.end());
    replay.WritePacket(int(record.size()), record.data(), IReplayRecorder::kPacketRecord, 0);
}
