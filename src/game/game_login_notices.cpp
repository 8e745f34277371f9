// Requests that wait: a friend's log-in notice until the friend's name is
// known, the wanted guild emblems one every 5 seconds, and the windows'
// pending redraws once a second.
#include "game/game_mode.h"
#include "game/game_name_services.h"
#include "platform/core/clock.h"

namespace {
constexpr uint32_t kEmblemRequestPeriodMs = 5000, kRedrawPeriodMs = 1000;
} // namespace

void CGameMode::CompleteLoginNotice(int32_t id, const std::string& name) {
    const auto pending = m_pendingLoginNotices.find(id);
    if (pending == m_pendingLoginNotices.end()) return;
    const int32_t value = pending->second;
    m_pendingLoginNotices.erase(pending);
    SendMsg(kMsgLoginNotice, reinterpret_cast<intptr_t>(name.c_str()), value);
}

void CGameMode::ProcessPeriodicRequests() {
    const uint32_t now = m_clock.NowMs();
    if (!m_emblemRequests.empty() && now - m_lastEmblemRequestTime > kEmblemRequestPeriodMs) {
        SendMsg(kMsgEmblemRequest, m_emblemRequests.front());
        m_lastEmblemRequestTime = now;
    }
    if (now - m_lastRedrawTime > kRedrawPeriodMs) {
        m_names.RedrawPendingWindows();
        m_lastRedrawTime = now;
    }
}
