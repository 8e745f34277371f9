// The name caches of the game mode and the requests that fill them. A name
// or an actor's information is asked for at most once per id in 2500 ms;
// the answer handlers fill the caches.
#include "game/game_mode.h"
#include "game/game_name_services.h"
#include "platform/core/clock.h"
#include "session/session.h"

namespace {

constexpr uint32_t kRequestInterval = 2500;
constexpr uint16_t kActorInfoRequest = 0x0924;

constexpr uint32_t kYellow = 0x00FFFF;
constexpr uint32_t kNpcColour = 0xF7B895;
constexpr uint32_t kMonsterColour = 0xC3C3FF;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int32_t kFirstMonsterId = 1001, kLastMonsterId = 3999;

// Records the request time of an id unless one was made within the last
// 2500 ms; an id never asked for is as old as the interval.
bool TakeRequestTurn(std::map<int32_t, uint32_t>& times, int32_t id, uint32_t now) {
    if (id == 0) return false;
    const auto at = times.find(id);
    const uint32_t age = at == times.end() ? kRequestInterval : now - at->second;
    if (age < kRequestInterval) return false;
    times[id] = now;
    return true;
}

// A request of 6 bytes: the packet id and the 32-bit id asked about.
void SendIdRequest(CGameMode& mode, uint16_t packetId, int32_t id) {
    uint8_t packet[6] = {uint8_t(packetId), uint8_t(packetId >> 8)};
    for (int i = 0; i < 4; ++i) packet[2 + i] = uint8_t(uint32_t(id) >> (8 * i));
    mode.SendPacket(packet, sizeof packet);
}

} // namespace

std::string CGameMode::GetActorNameById(int32_t id) const {
    const auto at = m_actorNameCache.find(id);
    return at == m_actorNameCache.end() ? std::string() : at->second;
}

void CGameMode::ForgetActorNames() {
    m_actorNameCache.clear();
    m_charNameCache.clear();
}

std::string CGameMode::GetCharNameById(int32_t id) {
    const auto at = m_charNameCache.find(id);
    if (at != m_charNameCache.end()) return at->second;
    RequestCharName(id);
    return {};
}

std::array<std::string, 4> CGameMode::GetActorInfo(int32_t id) {
    const auto at = m_actorInfoCache.find(id);
    if (at != m_actorInfoCache.end()) return at->second;
    RequestActorInfo(id);
    return {};
}

// Until the answer arrives the id's record is four empty texts.
void CGameMode::RequestActorInfo(int32_t id) {
    if (!TakeRequestTurn(m_actorInfoReqTime, id, m_clock.NowMs())) return;
    SendIdRequest(*this, kActorInfoRequest, id);
    m_actorInfoCache[id] = {};
}

// Colours are 0x00BBGGRR.
uint32_t CGameMode::GetNameColour(int job, int32_t id) const {
    if (m_names.IsYellowAid(id)) return kYellow;
    uint32_t special = 0;
    if (m_names.GetSpecialAidColour(id, special)) return special;
    if (CSession::IsNpcJob(job)) return kNpcColour;
    if (id >= kFirstMonsterId && id <= kLastMonsterId) return kMonsterColour;
    return kWhite;
}
