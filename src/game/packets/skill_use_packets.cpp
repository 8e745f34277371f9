// A skill used by anyone in sight (0x011A, 0x09CB): the user takes the
// skill's motion (a monster its scripted action) and shouts its name, turns
// toward the target, and a successful use shows the effects and sounds of
// its row of the skill-use table (skill_use_table.cpp), or, for a skill
// without a row, those the skill-effect scripts give.
#include <algorithm>
#include <limits>

#include "game/packets/skill_use_packets.h"

#include "actors/game_actor.h"
#include "actors/skills/skill.h"
#include "actors/launched_effect.h"
#include "actors/player.h"
#include "game/game_launch_effect.h"
#include "game/game_neighbours.h"
#include "game/mode_messages.h"
#include "game/game_move_services.h"
#include "game/game_session_world.h"
#include "game/packet_reader.h"
#include "game/packets/skill_use_play.h"
#include "session/session.h"
#include "world/world.h"
#include "ui/manager/window_id.h"

namespace game::skill_use {
namespace {

enum ActorMessage {
    kEmotion = 21, kMark = 63, kRemoveEffect = 109, kRisingNumber = 88,
};
enum EffectMessage { kAimMsg = 14, kLevelMsg = 44 };
constexpr int kRisingNumberKind = 114;
constexpr int kStateRun = 1, kStateStand = 7;
// For these skills the target id is not an actor but a packed cell, which OnSkillUse takes apart.
constexpr int kCellTargetSkills[] = {12, 18, 21, 70, 79, 83, 85, 89, 110, 478, 723, 733, 5006};
constexpr int kStatelessSkills[] = {263, 272, 273, 371, 2327, 2328, 2329};
constexpr int kStateFirstSkills[] = {249, 8220};
constexpr int kObjectTargetSkills[] = {124, 131};
constexpr int kTargetIdShoutSkills[] = {334, 335};
// Skill 9 is special twice: its level is not cut at ten, and it takes the scripted-action path
// whatever the user's job.
constexpr int kUncappedSkill = 9, kHomunRestSkill = 244;
constexpr int32_t kMaxLevel = 10;
constexpr int kSkill211Text = 1617;

template <size_t N> bool Lists(const int (&ids)[N], int id) { return std::find(std::begin(ids), std::end(ids), id) != std::end(ids); }

intptr_t P(const void* pointer) { return reinterpret_cast<intptr_t>(pointer); }

bool NeedHolds(const SkillUse& use, Need need) {
    switch (need) {
    case Need::None: return true;
    case Need::Source: return use.source;
    case Need::Target: return use.target;
    case Need::Both: return use.source && use.target;
    }
    // Reached only by a value outside the enum; such a row is not played.
    return false;
}

// A missing actor fails both IfHas and IfLacks, so the one is not simply the opposite of the
// other. IfPlayer and IfServiceType look at the use as a whole and ignore the step's actor.
bool ConditionHolds(const SkillUse& use, const Step& step) {
    CAbleToMakeEffect* actor = use.Actor(step.who);
    switch (step.op) {
    case Op::IfPresent: return use.Object(step.who);
    case Op::IfHas: return actor && actor->HasEffect(step.n);
    case Op::IfLacks: return actor && !actor->HasEffect(step.n);
    case Op::IfPlayer: return use.SourceIsPlayer();
    case Op::IfPcJob: {
        const auto* gameActor = dynamic_cast<const CGameActor*>(actor);
        return gameActor && CSession::IsPcJob(gameActor->GetJob());
    }
    case Op::IfServiceType: return use.serviceType == step.n;
    default: return true;
    }
}

// This rests on the order of the enum: every condition must stand at or after IfPresent. An action
// placed there would count as a condition that holds, and would never be played.
bool IsCondition(Op op) { return op >= Op::IfPresent; }

// Launch leaves its effect in use.inHand, and the aim and level steps after it work on that
// effect, so they must follow their Launch in the row. Steps whose actor or object is missing
// mostly do nothing, and the row goes on.
void PlayStep(SkillUse& use, const Step& step) {
    CAbleToMakeEffect* actor = use.Actor(step.who);
    CRenderObject* object = use.Object(step.who);
    auto* source = dynamic_cast<CGameActor*>(use.source);
    switch (step.op) {
    case Op::Launch: use.Launch(step.who, step.n); break;
    case Op::AimAt:
        if (object) use.Aim(object->m_position[0], object->m_position[1], object->m_position[2]);
        break;
    case Op::AimAtId:
        if (object) use.Aim(0, float(object->m_id), 0);
        break;
    case Op::AimValue: use.Aim(float(step.n), 0, 0); break;
    case Op::LevelAt:
        if (use.inHand && object) use.inHand->SendEffectMsg(use.source, kLevelMsg, step.n, step.n2, P(object->m_position));
        break;
    case Op::Remove:
        if (actor) actor->SendMsg(nullptr, kRemoveEffect, step.n);
        break;
    case Op::RemoveAll: use.RemoveAll(step.who, step.n); break;
    case Op::Wave: use.Wave(step.wave); break;
    case Op::WaveAbove: use.Wave(step.wave, 0, float(step.n), 0); break;
    case Op::WaveAt:
        if (object) {
            // The sound's place is given relative to the player: an object at x 130 with the
            // player at x 100 gives 30. The height is always 0, and without a player the object's
            // own coordinates are used.
            const float* p = use.player ? use.player->m_position : nullptr;
            use.Wave(step.wave, object->m_position[0] - (p ? p[0] : 0), 0, object->m_position[2] - (p ? p[2] : 0));
        }
        break;
    case Op::Shake: use.mode.SendMsg(mode_msg::kShake); break;
    case Op::Motion:
        if (use.source) {
            const auto& m = step.motion;
            use.source->SetMotionSequence(m[0], m[1], m[2], m[3], m[4], m[5], uint32_t(m[6]), m[7]);
        }
        break;
    case Op::MotionDelay:
        if (use.source) use.source->SetMotionDelay(float(step.n));
        break;
    case Op::State:
        if (source) source->SetState(step.n, 1);
        break;
    // NumberLevel shows the level after the cut, NumberRaw the level as the packet gave it. The
    // colour passes through uint32_t first, so that one with its top bit set is not sign-extended
    // when intptr_t has 64 bits.
    case Op::NumberLevel:
    case Op::NumberRaw:
        if (actor)
            actor->SendMsg(nullptr, kRisingNumber, step.op == Op::NumberLevel ? use.level : use.rawLevel,
                           intptr_t(uint32_t(step.n2)), kRisingNumberKind, 0);
        break;
    case Op::Mark:
        if (actor) actor->SendMsg(nullptr, kMark);
        break;
    case Op::Emotion:
        if (actor) actor->SendMsg(nullptr, kEmotion, step.n);
        break;
    case Op::ActorMsg:
        if (actor) actor->SendMsg(nullptr, step.n);
        break;
    case Op::Spawn:
        if (object) {
            const float* at = object->m_position;
            // The effect is spawned at the object's position rather than launched on an actor, so
            // an object that cannot carry effects will do.
            shell::Need<IActorEffects>().SpawnEffect(0, step.n, at[0], at[1], at[2], 0, -1);
        }
        break;
    // An n2 equal to kLevelValue is a marker for the cut level of this use; any other n2 is passed
    // on as it stands.
    case Op::ToTarget: LaunchEffectToTarget(step.n, use.source, use.target, step.n2 == kLevelValue ? use.level : step.n2); break;
    case Op::Unpair:
        // The source drops the orb paired with the effect and forgets its
        // orb slots.
        if (source) source->ClearOrbSlots(step.n);
        break;
    case Op::TintRed:
        if (use.source) use.source->SetColor(-1, 255, 0, 0);
        break;
    default: break;
    }
}

} // namespace

CAbleToMakeEffect* SkillUse::Actor(Who who) const {
    switch (who) {
    case Who::Source: return source;
    case Who::Target: return target;
    case Who::Player: return player;
    // Gives null for an object that cannot carry effects. Object() returns it without the cast, so
    // steps that need just a position still work.
    case Who::Object: return dynamic_cast<CAbleToMakeEffect*>(object);
    }
    return nullptr;
}

CRenderObject* SkillUse::Object(Who who) const { return who == Who::Object ? object : Actor(who); }

// Compares ids and not pointers, so the answer holds even when the source actor was not found.
bool SkillUse::SourceIsPlayer() const { return int32_t(sourceId) == g_session.m_aid; }

CLaunchedEffect* SkillUse::Launch(Who who, int effectId) {
    // A ground skill unit the target id names carries the effect as an
    // actor does.
    CAbleToMakeEffect* actor = Actor(who);
    // inHand is overwritten even when nothing could be launched. The null makes the aim steps that
    // follow do nothing, where otherwise they would act on the effect of an earlier step.
    inHand = actor ? actor->LaunchEffect(effectId, 0, 0, 0, 0) : nullptr;
    return inHand;
}

void SkillUse::Aim(float a, float b, float c) {
    if (!inHand) return;
    // The effect copies the values while it takes the message.
    const C3dVector values{a, b, c};
    inHand->SendEffectMsg(source, kAimMsg, P(&values));
}

void SkillUse::RemoveAll(Who who, int effectId) {
    CAbleToMakeEffect* actor = Actor(who);
    if (!actor) return;
    // The number held at the start bounds the loop. HasEffect may stay true after a removal
    // message, and without the bound the loop might then never end; with three held, at most three
    // messages go out.
    const auto held = std::count_if(actor->m_effects.begin(), actor->m_effects.end(),
                                    [effectId](const CLaunchedEffect* e) { return e && e->GetType() == effectId; });
    for (long tries = held; tries > 0 && actor->HasEffect(effectId); --tries)
        actor->SendMsg(nullptr, kRemoveEffect, effectId);
}

void SkillUse::Wave(const char* name, float x, float y, float z) {
    shell::Need<IGameMoveServices>().PlayWave(name, x, y, z, 250, 40, 1.0f);
}

void PlaySteps(SkillUse& use, const Row& row) {
    for (size_t i = 0; i < row.steps.size(); ++i) {
        const Step& step = row.steps[i];
        if (!IsCondition(step.op)) PlayStep(use, step);
        else if (!ConditionHolds(use, step)) i += size_t(step.n2);
    }
}

} // namespace game::skill_use

namespace game {

void SkillUsePackets::Register(CPacketPump& pump) {
    // Both packets end in OnSkillUse and differ only in their layout.
    static constexpr PacketRoute<SkillUsePackets> kRoutes[] = {
        {0x011A, &SkillUsePackets::OnSkillUsed},      // 0x011A
        {0x09CB, &SkillUsePackets::OnSkillUsedWide},  // 0x09CB
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

void SkillUsePackets::OnSkillUsed(const uint8_t* p, int n) {
    const game::PacketReader r(p, n);
    // The packet has the target at 6 before the source at 10, while OnSkillUse takes the source
    // first.
    OnSkillUse(r.U16(2), r.I16(4), r.U32(10), r.U32(6), r.U8(14));
}

void SkillUsePackets::OnSkillUsedWide(const uint8_t* p, int n) {
    const game::PacketReader r(p, n);
    // The level takes four bytes here instead of two, which moves the target, the source and the
    // result on by two.
    OnSkillUse(r.U16(2), r.I32(4), r.U32(12), r.U32(8), r.U8(16));
}

// The motion, the shout and the state of the skill's user.
void SkillUsePackets::ActOutSkillUse(uint16_t skillId, int32_t level, uint32_t targetId, CGameActor& source) {
    using namespace game::skill_use;
    // Set ahead of everything else, as the usual state at the end may still replace it.
    if (Lists(kStateFirstSkills, skillId)) source.SetState(2, 1);
    bool scripted = false;
    if ((source.GetJob() >= 1001 && source.GetJob() <= 3999) || skillId == kUncappedSkill) {
        int action = -1, loopType = 0;
        g_session.GetMonsterSkillInfo(g_session.GetJobName(source.GetJob()), skillId, action, loopType);
        // The action stays -1 when the session knows none for this job and skill, and the normal
        // state below is then used. Actions count from 1 in steps of eight: action 3 becomes 8 * 2
        // = 16.
        if (action != -1) {
            source.SetAction(8 * (action - 1), 1, loopType == 0 ? 1 : 0);
            scripted = true;
        }
    } else {
        const intptr_t third = Lists(kTargetIdShoutSkills, skillId) ? intptr_t(int32_t(targetId)) : intptr_t(level);
        // The receiver gets the address as an integer, so the cast to CGameObject must come first:
        // the base part of an actor need not start at the actor's own address.
        m_context.mode.SendMsg(mode_msg::kCastShout, skillId, reinterpret_cast<intptr_t>(static_cast<CGameObject*>(&source)), third, 0);
    }
    if (scripted || Lists(kStatelessSkills, skillId)) return;
    int effect = 0, state = kStateStand;
    g_session.GetSkillBeginEffect(skillId, effect, state);
    // The run state is kept only for a user who is already running; anyone else stands, state 7.
    if (state == kStateRun && source.m_state != kStateRun) state = kStateStand;
    source.SetState(state, 1);
}

void SkillUsePackets::OnSkillUse(uint16_t skillId, int32_t level, uint32_t sourceId, uint32_t targetId, uint8_t result) {
    using namespace game::skill_use;
    CAbleToMakeEffect* source = m_context.mode.FindPacketActor(sourceId, false);
    // Motion, shout and turning come before the result is looked at, so a failed use shows them
    // too. Only the effects further down need a nonzero result.
    if (auto* actor = dynamic_cast<CGameActor*>(source)) ActOutSkillUse(skillId, level, targetId, *actor);

    // Facing: a cell, a skill object or the target actor.
    CAbleToMakeEffect* target = nullptr;
    CRenderObject* object = nullptr;
    CWorld* world = m_context.mode.World();
    if (Lists(kCellTargetSkills, skillId)) {
        if (source) {
            float x = 0, z = 0;
            // The high 16 bits are the cell's x and the low 16 its y: 0x006400C8 is cell 100, 200.
            m_context.mode.CellToWorld(int32_t(targetId >> 16), int32_t(targetId & 0xFFFF), x, z);
            source->FaceToward(x, z);
        }
    } else if (Lists(kObjectTargetSkills, skillId)) {
        object = world ? world->GetSkillById(int32_t(targetId)) : nullptr;
        if (object && source) source->FaceToward(object->m_position[0], object->m_position[2]);
    } else {
        if (skillId == kHomunRestSkill && int32_t(sourceId) == g_session.m_aid) {
            for (int wnd : {window_ids::kHomunInfoWnd, window_ids::kHomunSkillWnd})
                if (m_context.windows.HasWindow(wnd)) m_context.windows.CloseWindow(wnd);
            g_session.ClearHomunCommand();
        }
        target = m_context.mode.FindPacketActor(targetId, false);
        // A user who targets himself is not turned, since his own position gives no direction.
        if (source && target && source != target) source->FaceToward(target->m_position[0], target->m_position[2]);
    }
    if (result == 0) return;

    // Levels below 1 become 1 and levels above 10 become 10, so 0 plays as 1 and 15 as 10, while
    // skill 9 keeps its 15. The uncut level goes on separately as rawLevel.
    int32_t cut = std::max(level, int32_t(1));
    if (skillId != kUncappedSkill) cut = std::min(cut, kMaxLevel);
    const Row* row = FindRow(skillId);
    if (!row) {
        bool played = false;
        // The script answers whether it has effects for the skill. A failed call and a false
        // answer both end here, and played starts as false so that it is never read unset.
        if (!g_session.m_luaBridge.CallByName("LaunchZC_USE_SKILL", "d>b", int(skillId), &played) || !played) return;
        // The target is looked up anew because it is still null for skills aimed at a cell or an
        // object.
        shell::Need<game::IGameMoveServices>().LaunchSkillUseEffects(skillId, level, source, m_context.mode.FindPacketActor(targetId, false));
        return;
    }
    SkillUse use(m_context.mode);
    use.skillId = skillId;
    use.level = cut;
    use.rawLevel = level;
    use.sourceId = sourceId;
    use.targetId = targetId;
    use.source = source;
    use.target = target;
    use.player = world ? world->m_player : nullptr;
    // Rows that name a skill object find it by the target id.
    use.object = object ? object : world ? world->GetSkillById(int32_t(targetId)) : nullptr;
    use.serviceType = m_context.client.ServiceType();
    if (row->special == Special::Skill211 && use.SourceIsPlayer() && target)
        use.chatText = m_context.client.MsgStr(kSkill211Text);
    // Checked once the use is filled in, and before the special cases as well, so these can count
    // on the actors their row asks for.
    if (!NeedHolds(use, row->need)) return;
    // A special replaces the row's steps; they are not played in addition.
    if (row->special != Special::None) PlaySpecial(use, row->special);
    else PlaySteps(use, *row);
}

} // namespace game
