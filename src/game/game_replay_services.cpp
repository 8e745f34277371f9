// Two replay services: a new playback speed reaches the actors' motions at
// once, and a recorded shop-title event restores the last shop title.
#include <algorithm>
#include <cstring>

#include "actors/able_to_make_effect.h"
#include "actors/player.h"
#include "game/game_mode.h"
#include "replay/replay_recorder.h"
#include "session/session.h"
#include "world/world.h"

namespace {

constexpr uint32_t kShopTitleWindows[] = {41, 174};
constexpr size_t kWindowIdAt = 6, kTitleAt = 14;

uint32_t U32At(const std::vector<uint8_t>& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value |= uint32_t(bytes[at + i]) << (8 * i);
    return value;
}

} // namespace

// Motions already running take the new factor in place of the one they
// were started with; later motions read it themselves.
void CGameMode::ApplyReplaySpeedToActors(float previousFactor) {
    if (!m_world || previousFactor <= 0) return;
    const float ratio = shell::Need<IReplayRecorder>().GetDelayFactor() / previousFactor;
    const auto rescale = [ratio](CRenderObject* actor) {
        if (actor) actor->m_motionDelay *= ratio;
    };
    rescale(m_world->m_player);
    for (CAbleToMakeEffect* actor : m_world->m_actors) rescale(actor);
}

// The title ends at its zero byte or at the record's end.
void CGameMode::RestoreShopTitleFromReplay(const std::vector<uint8_t>& record) {
    if (record.size() < kWindowIdAt + 4) return;
    const uint32_t window = U32At(record, kWindowIdAt);
    if (std::find(std::begin(kShopTitleWindows), std::end(kShopTitleWindows), window) ==
        std::end(kShopTitleWindows))
        return;
    if (record.size() < kTitleAt) return;
    const auto text = record.begin() + long(kTitleAt);
    g_session.m_lastShopTitle.assign(text, std::find(text, record.end(), uint8_t(0)));
}
