// A skill of one object hit another with a 32-bit damage (0x01DE): the
// record goes to the source as for the 16-bit hits (skill_notice_packets.cpp),
// and a handful of skills play their own hit effects and sounds.
#include <algorithm>
#include <vector>

#include "actors/actor_skill_records.h"
#include "actors/game_actor.h"
#include "actors/launched_effect.h"
#include "game/packets/skill_hit_packets.h"
#include "game/packets/skill_hits.h"
#include "game/game_neighbours.h"
#include "game/game_move_services.h"
#include "game/packet_reader.h"
#include "session/session.h"
#include "world/world.h"

namespace {

constexpr int kIgnoredOnUserSkill = 2242;
constexpr const char* kFireDragonWave = "effect\\폭염룡.wav";

// One step of a skill's hit: an effect on the source or the target, a state
// of the source, or a sound at the listener.
struct HitStep {
    enum Op { OnSource, OnTarget, SourceState, Wave } op;
    int n = 0;
    const char* wave = nullptr;
};
HitStep S(int effect) { return {HitStep::OnSource, effect}; }
HitStep T(int effect) { return {HitStep::OnTarget, effect}; }
HitStep State(int state) { return {HitStep::SourceState, state}; }
HitStep Wave(const char* name) { return {HitStep::Wave, 0, name}; }

struct HitRow {
    std::vector<int> skills;
    std::vector<HitStep> steps;
};

// Played when both the source and the target are there.
const std::vector<HitRow>& BothRows() {
    static const std::vector<HitRow> rows = {
        {{2003}, {State(2), T(183)}},
        {{2259}, {T(583), T(49), Wave(kFireDragonWave)}},
        {{2261}, {T(585), Wave(kFireDragonWave)}},
        {{2304}, {T(183)}},
        {{2454}, {S(886), T(886), T(894), T(930)}},
        {{2481}, {Wave(kFireDragonWave), T(901)}},
    };
    return rows;
}

// Played when the source is there; the target's effects need the target.
const std::vector<HitRow>& SourceRows() {
    static const std::vector<HitRow> rows = {
        {{708, 2213}, {T(92), State(7)}},
        {{731, 2008}, {T(587), Wave(kFireDragonWave)}},
        {{2239}, {T(585), Wave("effect\\hunter_landmine.wav")}},
        {{2253}, {T(583), Wave(kFireDragonWave)}},
        {{2254}, {T(135), Wave("effect\\ef_rimelancer.wav")}},
        {{5004}, {T(1041), Wave(kFireDragonWave)}},
    };
    return rows;
}

void PlayWave(const char* name) { shell::Need<game::IGameMoveServices>().PlayWave(name, 0, 0, 0, 250, 40, 1.0f); }

void PlaySteps(const std::vector<HitRow>& rows, int skillId, CGameActor& source, CAbleToMakeEffect* target) {
    const auto row = std::find_if(rows.begin(), rows.end(), [skillId](const HitRow& r) {
        return std::find(r.skills.begin(), r.skills.end(), skillId) != r.skills.end();
    });
    if (row == rows.end()) return;
    for (const HitStep& step : row->steps) {
        switch (step.op) {
        case HitStep::OnSource: source.LaunchEffect(step.n, 0, 0, 0, 0); break;
        case HitStep::OnTarget:
            if (target) target->LaunchEffect(step.n, 0, 0, 0, 0);
            break;
        case HitStep::SourceState: source.SetState(step.n, 1); break;
        case HitStep::Wave: PlayWave(step.wave); break;
        }
    }
}

} // namespace

namespace game {

void SkillHitPackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<SkillHitPackets> kRoutes[] = {
        {0x01DE, &SkillHitPackets::OnSkillDamage2},    // 0x01DE
    };
    RegisterRoutes(pump, m_context, kRoutes);
}


void SkillHitPackets::OnSkillDamage2(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    const int32_t skillId = r.U16(2);
    const uint32_t sourceId = r.U32(4), targetId = r.U32(8);
    const bool onUser = int32_t(targetId) == g_session.m_aid;
    if (skillId == kIgnoredOnUserSkill && onUser) return;
    const SKILL_ACTION_INFO info{skillId,  r.I32(24), r.U8(32), int32_t(targetId), r.I32(12), r.I16(28),
                                 r.I16(30), -1,       -1,       r.I32(16),         r.I32(20)};
    CAbleToMakeEffect* target = m_context.mode.FindPacketActor(targetId, false);
    CGameActor* source = HandSkillHit(m_context, info, sourceId);
    if (source) {
        if (target) {
            if (skillId == 141 && info.level == -1) target->LaunchEffect(129, 0, 0, 0, 0);
            if (skillId == 662 && source != target) target->LaunchEffect(372, 0, 0, 0, 0);
            PlaySteps(BothRows(), skillId, *source, target);
        }
        if (skillId == 2203) {
            if (!source->HasEffect(726)) {
                source->LaunchEffect(726, 0, 0, 0, 0);
                source->SetState(7, 1);
            }
        } else {
            PlaySteps(SourceRows(), skillId, *source, target);
        }
    }
    if (skillId == 2238) {
        PlayWave("effect\\hunter_shockwavetrap.wav");
        if (target) target->LaunchEffect(146, 0, 0, 0, 0);
    }
    ActOutSkillHit(m_context, skillId, info.level, source, source && int32_t(sourceId) != g_session.m_aid);
}

} // namespace game
