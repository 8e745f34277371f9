// Casts and ground skills seen in sight.
// 0x013E and 0x07FB: an object starts casting a skill on an actor or a cell:
// the chat notice of the user's own and the party's casts, the caster's
// casting motion, effect and gauge, its shout, its aim at the target (which
// shows a marker for the cast time) or a scope over the target cell, and a
// few skills' extras.
// 0x0117: an object used a skill on a cell: the user acts it out, and the
// few ground skills whose look the client builds in play their sounds and
// effects there.
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "game/packets/skill_cast_packets.h"

#include "actors/actor_skill_records.h"
#include "actors/game_actor.h"
#include "actors/launched_effect.h"
#include "actors/projectiles.h"
#include "data/lua/skill_info.h"
#include "files/formats/gat_res.h"
#include "game/game_launch_effect.h"
#include "game/game_neighbours.h"
#include "game/mode_messages.h"
#include "game/game_move_services.h"
#include "game/packet_reader.h"
#include "platform/core/clock.h"
#include "session/session.h"
#include "shell/math/math3d.h"
#include "text/checked_format.h"
#include "world/world.h"

namespace {

enum ActorMessage {
    kGroundSkill = 38, kAim = 81, kGauge = 82, kCastEffect = 85, kMarkEffect = 86, kForward = 143,
};
enum EffectMessage { kEffectAim = 14 };
constexpr int kStrangerText = 1604, kPartyCasterText = 1612, kCastTargetText = 1624, kCastSkillText = 1625;
constexpr uint32_t kNoticeColour = 0xFFFF;  // yellow
constexpr int kOwnChannel = 15, kPartyChannel = 16;
constexpr int kTargetMarkEffect = 60;
constexpr int kMercenaryKind = 9;
constexpr int kMotionAction = 96;
constexpr uint32_t kMotion268ExtraMs = 1000;
constexpr float kWaveFar = 250, kWaveNear = 40, kWaveVolume = 1.0f;
constexpr float kArrowValue = 18.0f;

bool IsMonsterJob(int job) { return job >= 1001 && job <= 3999; }

bool OneOf(int id, std::initializer_list<int> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

intptr_t P(const void* pointer) { return reinterpret_cast<intptr_t>(pointer); }

void PlayWave(const char* name) {
    shell::Need<game::IGameMoveServices>().PlayWave(name, 0, 0, 0, kWaveFar, kWaveNear, kWaveVolume);
}

// A classic effect on an actor that takes a position through effect
// message 14; false when none was made.
bool LaunchAimed(CAbleToMakeEffect& actor, int effectId, const float at[3]) {
    CLaunchedEffect* effect = actor.LaunchEffect(effectId, 0, 0, 0, 0);
    if (!effect) return false;
    // The effect copies the values while it takes the message.
    const C3dVector position{at[0], at[1], at[2]};
    effect->SendEffectMsg(&actor, kEffectAim, P(&position));
    return true;
}

// The ground skills whose look is built in: a sound, an effect on the
// source, effects left on the cell for a number of frames; the sound comes
// first unless `waveLast`.
struct GroundRow {
    std::initializer_list<int> skills;
    const char* wave;
    int sourceEffect;  // 0: none
    std::initializer_list<std::pair<int, int>> ground;  // effect id, frames
    bool waveLast;
};

constexpr const char* kPsychicWave = "effect\\S\xbb\xe7\xc0\xcc\xc5\xb1\xbf\xfe\xc0\xcc\xba\xea.wav";
constexpr const char* kThornTrap = "effect\\G\xb0\xa1\xbd\xc3\xb3\xaa\xb9\xab\xb5\xa3.wav";
constexpr int kPsychicSkill = 736;

const GroundRow kGroundRows[] = {
    {{362}, "effect\\\xb9\xd9\xbd\xc7\xb8\xae\xc4\xab.wav", 0, {}, false},
    {{369}, "effect\\\xb0\xa1\xbd\xba\xc6\xe7.wav", 0, {}, false},
    {{541}, nullptr, 0, {{622, 200}}, false},
    {{kPsychicSkill, 2449}, kPsychicWave, 886, {{922, 150}}, false},
    {{2301}, "effect\\chaospanic.wav", 0, {}, false},
    {{2302}, "effect\\maelstrom.wav", 0, {}, false},
    {{2303}, "effect\\bloodylust.wav", 0, {}, false},
    {{2317}, "effect\\XV_RUFOVAROF.wav", 886, {{366, 210}, {366, 210}, {366, 210}}, true},
    {{2446}, kThornTrap, 886, {{927, 150}}, false},
    {{2450}, "effect\\S\xc5\xac\xb6\xf3\xbf\xec\xb5\xe5\xc5\xb3.wav", 886, {}, true},
    {{2483}, kThornTrap, 0, {{915, 150}}, false},
    {{2518}, "effect\\ZT_GUSMULULZOLFEZO.wav", 886, {{886, 300}, {885, 200}, {899, 999}}, true},
};

const GroundRow* FindGroundRow(int skillId) {
    for (const GroundRow& row : kGroundRows)
        if (OneOf(skillId, row.skills)) return &row;
    return nullptr;
}

// Ground skills of their own steps.
constexpr int kArrowShowerSkill = 47, kShakeSkill = 2417, kLullabySkill = 2422, kMonsterGlowSkill = 712;
constexpr int kShakeEffect = 863, kLullabyEffect = 858, kMonsterGlowEffect = 409;
constexpr const char* kShakeWave = "effect\\invisibility.wav";
constexpr const char* kLullabyWave = "effect\\\xbe\xc8\xbd\xc4\xc0\xc7\xc0\xda\xc0\xe5\xb0\xa1.wav";
// The cells around the target that the arrow shower covers, in order.
constexpr int kArrowCells[8][2] = {{1, 0}, {1, 1}, {1, -1}, {-1, 0}, {-1, 1}, {-1, -1}, {0, 1}, {0, -1}};

// Cast skills of their own steps.
constexpr int kFreezingSkills[] = {62, 57};
constexpr int kTargetIdShoutSkills[] = {334, 335};
constexpr int kSpeedSkill = 193, kForwardSkill = 2217;
constexpr int kForwardEffects[] = {735, 737, 736, 738};
constexpr int kHealSkill = 2464, kHealEffect = 216;
constexpr const char* kHealWave = "_heal_effect.wav";
constexpr int kBeamSkill = 490, kBeamEffect = 539, kThrowSkill = 2259, kThrowEffect = 787;
constexpr int kMotionSkill = 401, kMotionEffect = 402, kTimedMotionSkill = 268;
constexpr int kPlainMotionSkills[] = {kMotionSkill, 261, 1015};

template <size_t N> bool Lists(const int (&ids)[N], int id) { return std::find(std::begin(ids), std::end(ids), id) != std::end(ids); }

} // namespace

namespace game {

void SkillCastPackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<SkillCastPackets> kRoutes[] = {
        {0x013E, &SkillCastPackets::OnCastStart},       // 0x013E
        {0x07FB, &SkillCastPackets::OnCastStartQuiet},  // 0x07FB
        {0x0117, &SkillCastPackets::OnGroundSkill},     // 0x0117
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

void SkillCastPackets::OnCastStart(const uint8_t* packet, int length) { OnSkillCast(packet, length, 0); }
void SkillCastPackets::OnCastStartQuiet(const uint8_t* packet, int length) { OnSkillCast(packet, length, 1); }

void SkillCastPackets::ShowCastNotice(uint32_t casterId, uint32_t targetId, bool targetPresent, int skillId) {
    const bool own = int32_t(casterId) == g_session.m_aid;
    const bool party = !own && g_session.IsPartyMember(int32_t(casterId), true);
    if (!own && !party) return;
    auto nameOf = [this](uint32_t id) {
        std::string name = m_context.mode.GetActorNameById(int32_t(id));
        return name.empty() ? m_context.client.MsgStr(kStrangerText) : name;
    };
    const std::string casterName = nameOf(casterId), targetName = targetPresent ? nameOf(targetId) : "";
    const std::string skillName = GetSkillName(skillId);
    std::string text;
    if (party) text += text::CheckedFormat(m_context.client.MsgStr(kPartyCasterText), {casterName});
    if (targetPresent) text += text::CheckedFormat(m_context.client.MsgStr(kCastTargetText), {targetName});
    text += text::CheckedFormat(m_context.client.MsgStr(kCastSkillText), {skillName});
    if (!text.empty()) m_context.mode.ShowChatLine(text, kNoticeColour, false, party ? kPartyChannel : kOwnChannel);
}

// The casting effect, the gauge, the extras of a few skills, and the shout
// or a monster's scripted action.
void SkillCastPackets::StartCastLook(CGameActor& caster, uint32_t targetId, int skillId, int effectId, uint32_t castMs) {
    const float* at = caster.m_position;
    IActorEffects& effects = shell::Need<IActorEffects>();
    if (effects.HasEffectType(effectId))
        effects.SpawnEffect(int(caster.m_id), effectId, at[0], at[1], at[2], 0, -1);
    else
        caster.SendMsg(nullptr, kCastEffect, effectId, intptr_t(castMs >> 4));
    caster.SendMsg(nullptr, kGauge, intptr_t(castMs));
    if (skillId == 2032) caster.LaunchEffect(768, 0, 0, 0, 0);
    if (skillId == 2206) caster.LaunchEffect(803, 0, 0, 0, 0);
    if (skillId == kHealSkill) {
        PlayWave(kHealWave);
        LaunchAimed(caster, kHealEffect, at);
    }
    if (!IsMonsterJob(caster.GetJob())) {
        const intptr_t third = Lists(kTargetIdShoutSkills, skillId) ? intptr_t(int32_t(targetId)) : 0;
        m_context.mode.SendMsg(mode_msg::kCastShout, skillId, P(static_cast<CGameObject*>(&caster)), third, 0);
        return;
    }
    int action = -1, loopType = 0;
    g_session.GetMonsterSkillInfo(g_session.GetJobName(caster.GetJob()), skillId, action, loopType);
    if (action == -1) return;
    caster.SetAction(8 * (action - 1), 1, loopType == 0 ? 1 : 0);
    if (skillId == kSpeedSkill) caster.SetMotionDelay(float(castMs / 300));
}

// The aim at the target and its marker; a mercenary picked by a skill that
// inverts Shift is not aimed at where no fight is allowed.
void SkillCastPackets::AimCastAt(CGameActor& caster, CGameActor& target, uint32_t targetId, int skillId, uint32_t castMs) {
    const bool mercenary = CSession::IsMerJob(target.GetJob()) || target.m_actorKind == kMercenaryKind;
    const CWorld* world = m_context.mode.World();
    const bool fightsAllowed = world && (world->m_mapModeA != 0 || g_session.IsPvpMap());
    if (!(mercenary && IsShiftInvertedTargetSkill(skillId) && !fightsAllowed))
        caster.SendMsg(nullptr, kAim, intptr_t(int32_t(targetId)));
    caster.FaceToward(target.m_position[0], target.m_position[2]);
    target.SendMsg(nullptr, kMarkEffect, kTargetMarkEffect, intptr_t(castMs >> 4));
    if (skillId == kBeamSkill) LaunchEffectToTarget(kBeamEffect, &caster, &target, -1);
    if (skillId == kThrowSkill) LaunchAimed(caster, kThrowEffect, target.m_position);
}

// A cast on a cell: the caster turns to it and a scope marks the skill's
// area there for the cast time.
void SkillCastPackets::PlaceCastScope(CGameActor& caster, uint32_t casterId, int16_t cellX, int16_t cellY, int skillId,
                               uint32_t castMs) {
    float x = 0, z = 0;
    m_context.mode.CellToWorld(cellX, cellY, x, z);
    caster.FaceToward(x, z);
    if (!m_context.mode.World()) return;
    auto* scope = new CGroundScope;
    scope->SendMsg(nullptr, CGroundScope::kMsgOwner, intptr_t(int32_t(casterId)));
    scope->SendMsg(nullptr, CGroundScope::kMsgCell, cellX, cellY);
    scope->SendMsg(nullptr, CGroundScope::kMsgEndTime, intptr_t(m_context.clock.NowMs() + castMs));
    scope->SendMsg(nullptr, CGroundScope::kMsgSkill, skillId);
    m_context.mode.AddWorldObject(scope);
}

void SkillCastPackets::OnSkillCast(const uint8_t* packet, int length, int variant) {
    const game::PacketReader r(packet, length);
    const uint32_t casterId = r.U32(2), targetId = r.U32(6), element = r.U32(16), castMs = r.U32(20);
    const int16_t cellX = r.I16(10), cellY = r.I16(12);
    const int skillId = r.U16(14);
    const bool quiet = variant == 1 && r.U8(24) != 0;
    auto* caster = dynamic_cast<CGameActor*>(m_context.mode.FindPacketActor(casterId, false));
    if (!caster) return;
    auto* target = dynamic_cast<CGameActor*>(m_context.mode.FindPacketActor(targetId, false));
    if (!quiet) ShowCastNotice(casterId, targetId, target != nullptr, skillId);
    if (castMs == 0) return;

    int effectId = 0, motion = 0;
    g_session.GetSkillCastEffect(skillId, effectId, motion, int(element), caster->GetJob());
    caster->SetState(motion, 1);
    if (Lists(kFreezingSkills, skillId)) {
        caster->m_freezeMotion = 1;
        caster->m_freezeEndTime = m_context.clock.NowMs() + castMs;
    } else {
        StartCastLook(*caster, targetId, skillId, effectId, castMs);
        if (skillId == kForwardSkill)
            for (int effect : kForwardEffects) caster->SendMsg(nullptr, kForward, effect, 1);
    }

    if (targetId != 0) {
        if (target && target != caster) AimCastAt(*caster, *target, targetId, skillId, castMs);
    } else {
        PlaceCastScope(*caster, casterId, cellX, cellY, skillId, castMs);
    }

    if (Lists(kPlainMotionSkills, skillId)) caster->SetMotionSequence(kMotionAction, 0, 0, kMotionAction, 0, 0, 0, 0);
    if (skillId == kMotionSkill) caster->LaunchEffect(kMotionEffect, 0, 0, 0, 0);
    if (skillId == kTimedMotionSkill)
        caster->SetMotionSequence(kMotionAction, 0, 0, kMotionAction, 0, 1, castMs + kMotion268ExtraMs, 0);
}

// --- Ground skills ---

void SkillCastPackets::GroundPoint(int32_t cellX, int32_t cellY, float point[3]) {
    m_context.mode.CellToWorld(cellX, cellY, point[0], point[2]);
    const CWorld* world = m_context.mode.World();
    point[1] = world && world->m_attr ? world->m_attr->GetHeight(point[0], point[2]) : 0.0f;
}

void SkillCastPackets::OnGroundSkill(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    const int skillId = r.U16(2);
    const int16_t level = r.I16(8), cellX = r.I16(10), cellY = r.I16(12);
    const CELL_SKILL_INFO record{skillId, r.I32(14), cellX, cellY, level};
    auto* source = dynamic_cast<CGameActor*>(m_context.mode.FindPacketActor(r.U32(4), false));
    if (source) source->SendMsg(nullptr, kGroundSkill, P(&record));

    float ground[3] = {};
    GroundPoint(cellX, cellY, ground);
    auto playRow = [&](const GroundRow& row) {
        if (row.wave && !row.waveLast) PlayWave(row.wave);
        if (row.sourceEffect && source) source->LaunchEffect(row.sourceEffect, 0, 0, 0, 0);
        for (const auto& [effect, frames] : row.ground) m_context.mode.LaunchEffectAtPos(ground, effect, frames, 0);
        if (row.wave && row.waveLast) PlayWave(row.wave);
    };

    if (source && IsMonsterJob(source->GetJob())) {
        if (skillId == kMonsterGlowSkill) source->LaunchEffect(kMonsterGlowEffect, 0, 0, 0, 0);
        if (skillId == kPsychicSkill) playRow(*FindGroundRow(kPsychicSkill));
        return;
    }
    m_context.mode.SendMsg(mode_msg::kCastShout, skillId, P(static_cast<CGameObject*>(source)), level, 0);

    switch (skillId) {
    case kArrowShowerSkill:
        if (!source) return;
        m_context.mode.LaunchArrowToPos(source->m_position, ground, kArrowValue);
        for (const auto& [dx, dy] : kArrowCells) {
            float point[3] = {};
            GroundPoint(cellX + dx, cellY + dy, point);
            m_context.mode.LaunchArrowToPos(source->m_position, point, kArrowValue);
        }
        return;
    case kShakeSkill:
        if (source && LaunchAimed(*source, kShakeEffect, ground)) {
            m_context.mode.SendMsg(mode_msg::kShake);
            PlayWave(kShakeWave);
        }
        return;
    case kLullabySkill:
        PlayWave(kLullabyWave);
        if (source) LaunchAimed(*source, kLullabyEffect, ground);
        return;
    default:
        if (const GroundRow* row = FindGroundRow(skillId)) playRow(*row);
        return;
    }
}

} // namespace game
