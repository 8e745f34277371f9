// Timed requests of the game mode: the server tick and character names,
// and the guild emblem files a replay restores.
#include <string>

#include "files/emblem_file.h"
#include "game/game_mode.h"
#include "game/money_clamp.h"
#include "net/net_alerts.h"
#include "platform/core/clock.h"
#include "platform/core/fs.h"

namespace {
constexpr uint16_t kTickRequest = 0x0867, kCharNameRequest = 0x094F;
constexpr uint32_t kTickRequestPeriodMs = 12000, kNameRequestPeriodMs = 2500;

// Stores the low byte first, whatever the machine's own byte order: 0x0867 goes out as 67 08.
void PutU16(uint8_t* at, uint16_t value) {
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}
void PutU32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = uint8_t(value >> (8 * i));
}
} // namespace

void CGameMode::SendTickRequest(bool force) {
    const uint32_t now = m_clock.NowMs();
    // The unsigned difference stays right when the millisecond counter wraps past zero. Exactly
    // 12000 ms after the last request is still too early; force skips the test but restarts the
    // period too.
    if (!force && now - m_tickRequestTime <= kTickRequestPeriodMs) return;
    // Cleared only when a request really goes out, so a call refused above leaves the earlier
    // value in place.
    m_serverTickReceived = 0;
    m_tickRequestTime = now;
    uint8_t packet[6];
    PutU16(packet, kTickRequest);
    PutU32(packet + 2, now);
    SendPacket(packet, sizeof packet);
}

void CGameMode::RequestCharName(int32_t id) {
    if (id == 0) return;
    const uint32_t now = m_clock.NowMs();
    const auto last = m_charNameReqTime.find(id);
    // Each id has its own period, and an id with no entry is asked for at once. Here exactly 2500
    // ms is enough.
    if (last != m_charNameReqTime.end() && now - last->second < kNameRequestPeriodMs) return;
    m_charNameReqTime[id] = now;
    uint8_t packet[6];
    PutU16(packet, kCharNameRequest);
    PutU32(packet + 2, uint32_t(id));
    SendPacket(packet, sizeof packet);
}

void CGameMode::ClearActorInfoReqTime(int32_t id) { m_actorInfoReqTime.erase(id); }
// With its entry gone, the id's next RequestCharName sends without waiting.
void CGameMode::ClearCharNameReqTime(int32_t id) { m_charNameReqTime.erase(id); }

bool CGameMode::WriteEmblemFile(const std::vector<uint8_t>& record) {
    return game::WriteEmblemFile(record, platform::CurrentDirectory());
}

int64_t CGameMode::ClampMoney(int64_t value, const char* what, bool wide) {
    return game::ClampMoney(*this, value, what, wide);
}
