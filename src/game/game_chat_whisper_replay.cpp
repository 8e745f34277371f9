// The whisper the user sends, kept in a replay as client event 906, so that
// playback knows the last whisper partner and text: u16 0x08AE, u16 906,
// u16 254, the partner's name in 25 bytes (24 and a zero) at offset 6 and
// the text, zero-terminated, from offset 31 to the end of the record.
#include <algorithm>
#include <array>

#include "game/game_mode.h"
#include "replay/replay_recorder.h"

namespace {

constexpr int kRecording = 2;
constexpr uint16_t kClientEvent = 0x08AE, kWhisperEvent = 906;
constexpr size_t kRecordBytes = 254, kNameAt = 6, kNameBytes = 24, kTextAt = 31;

void Put16(uint8_t* at, uint16_t value) {
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

// The text's bytes up to `room - 1`, the rest of the room left zero.
void PutText(uint8_t* at, size_t room, const std::string& text) {
    std::copy_n(text.begin(), std::min(text.size(), room - 1), at);
}

} // namespace

// Only while the recorder records and keeps chat (the recording's
// "Chatting" option, which the recorder holds as its chat-window flag).
void CGameMode::RecordWhisperForReplay() {
    IReplayRecorder& replay = shell::Need<IReplayRecorder>();
    if (replay.GetState() != kRecording || !replay.IsChatWindowShown()) return;
    std::array<uint8_t, kRecordBytes> record{};
    Put16(&record[0], kClientEvent);
    Put16(&record[2], kWhisperEvent);
    Put16(&record[4], uint16_t(kRecordBytes));
    PutText(&record[kNameAt], kNameBytes + 1, m_whisperTarget);
    PutText(&record[kTextAt], kRecordBytes - kTextAt, m_lastWhisperText);
    replay.WritePacket(int(record.size()), record.data(), IReplayRecorder::kPacketRecord, 0);
}
