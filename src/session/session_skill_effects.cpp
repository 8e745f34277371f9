// Which effects, sounds and motions a used or cast skill shows: the
// skill-effect script answers first; where it has nothing for a skill, the
// client's built-in rows (skill_effect_rows.cpp, skill_launch_rows.cpp) do.
#include <algorithm>
#include <string>

#include "data/lua/lua_bridge.h"
#include "session/pending_skill_launches.h"
#include "session/session.h"
#include "session/session_cp949_texts.h"
#include "session/session_skill_effects.h"
#include "session/skill_effect_rows.h"

namespace {

using namespace skill_effect_rows;

// Highest skill id with a slot in the follow-up and hit tables. Skill ids index them directly, so
// each table holds 5301 entries, 0 to 5300.
constexpr int kLastSkillId = 5300;
// Serves both as the filler of table slots without a row and as the mark of a script that names no
// effect.
constexpr int kNoEffect = -1;
constexpr int kGenericCastEffect = 12;
// More effects than a skill shows on one side; a script answering more is
// cut here.
constexpr int kMaxScriptEffects = 64;
constexpr float kArrowSpeed = 18.0f;
constexpr int kGroundLifeExtra = 10;

// Looked up afresh on each call and null when no such service is registered, so callers have to
// test the result before using it.
ISessionSkillEffects* Effects()
{
    return shell::Has<ISessionSkillEffects>() ? &shell::Need<ISessionSkillEffects>() : nullptr;
}

// Takes the name as it stands, which is how script answers are passed; an empty name plays
// nothing. The overload below puts "effect\" in front for the built-in file names.
void PlayEffectWave(const std::string& name)
{
    if (!name.empty())
        if (ISessionSkillEffects* fx = Effects()) fx->PlayWave(name);
}

void PlayEffectWave(const char* fileName) { PlayEffectWave(std::string("effect\\") + fileName); }

// Both ends of a row's range count as inside. The first matching row wins, so where ranges overlap
// the narrower row has to stand earlier in the array.
template <class Row>
const Row* FindRow(const Row* rows, size_t count, int skill)
{
    const Row* end = rows + count;
    const Row* row = std::find_if(rows, end, [skill](const Row& r) { return skill >= r.first && skill <= r.last; });
    return row == end ? nullptr : row;
}

// A field equal to kKept leaves the caller's value alone, and a null row leaves both, so callers
// must set their defaults before calling this.
void ApplyLook(const SkillLookRow* row, int& effect, int& motion)
{
    if (!row) return;
    if (row->effect != kKept) effect = row->effect;
    if (row->motion != kKept) motion = row->motion;
}

// Here a later row overwrites an earlier one where ranges overlap, the reverse of FindRow. Ids
// above kLastSkillId are dropped, and a row's first id must not be negative because it is used as
// an index.
void FillTable(std::vector<int32_t>& table, const SkillValueRow* rows, size_t count)
{
    table.assign(kLastSkillId + 1, kNoEffect);
    for (size_t i = 0; i < count; ++i)
        for (int id = rows[i].first; id <= rows[i].last && id <= kLastSkillId; ++id) table[size_t(id)] = rows[i].value;
}

// The casting circle of an element; 12 for none.
int ElementCastEffect(int element)
{
    // Slot 0 only keeps the element number usable as the index, since the check below starts at 1.
    // Element 3 gives 55; elements 0 and 7 both give 12.
    static constexpr int kByElement[] = {kGenericCastEffect, 54, 56, 55, 57, 59, 58};
    return element >= 1 && element <= 6 ? kByElement[element] : kGenericCastEffect;
}

// A null actor gives the origin, so the output is always filled.
void PositionOf(const ISkillEffectActor* actor, float out[3])
{
    out[0] = out[1] = out[2] = 0.0f;
    if (actor) actor->EffectPosition(out);
}

int IdOf(const ISkillEffectActor* actor) { return actor ? actor->EffectOwnerId() : 0; }

bool InLauncherList(int skill)
{
    const SkillIdRange* end = kLauncherSkills + kLauncherSkillCount;
    return std::any_of(kLauncherSkills, end, [skill](const SkillIdRange& r) { return skill >= r.first && skill <= r.last; });
}

// Built on the first call and then shared by every session in the process.
PendingRoutes& PendingLaunches()
{
    static PendingRoutes pending = MakePendingSkillLaunches();
    return pending;
}

}  // namespace

void CSession::InitSkillEffectTables()
{
    FillTable(m_skillFollowEffects, kFollowUp, kFollowUpCount);
    FillTable(m_skillHitEffects, kHit, kHitCount);
}

// The motion is written only when the script answers something other than -1. That can happen even
// when kNoEffect is returned, so a caller falling back to the built-in rows may already hold a
// scripted motion, which a row then keeps or replaces.
int CSession::GetLuaBeginEffect(int skillId, int& motion)
{
    bool described = false;
    if (!m_luaBridge.CallByName("HaveSkillEffectInfo", "d>b", skillId, &described) || !described) return kNoEffect;
    int32_t effect = kNoEffect, scriptMotion = -1;
    m_luaBridge.CallByName("GetBeginEffectID", "d>d", skillId, &effect);
    m_luaBridge.CallByName("GetBeginMotionType", "d>d", skillId, &scriptMotion);
    if (scriptMotion != -1) motion = scriptMotion;
    return effect;
}

// Starts from effect 16 and motion 7. A scripted effect ends the search, so the built-in row is
// consulted only when the script names none.
void CSession::GetSkillBeginEffect(int skillId, int& effect, int& motion)
{
    effect = 16;
    motion = 7;
    if (const int scripted = GetLuaBeginEffect(skillId, motion); scripted != kNoEffect) {
        effect = scripted;
        return;
    }
    ApplyLook(FindRow(kBegin, kBeginCount, skillId), effect, motion);
}

void CSession::GetSkillCastEffect(int skillId, int& effect, int& motion, int element, int job)
{
    // These sounds play before the script is asked, so they are heard whether the look comes from
    // the script or from the rows.
    switch (skillId) {
    case 2352: PlayEffectWave(kSkillWaveCast2352); break;
    case 2419: PlayEffectWave(kSkillWaveCast2419); break;
    case 2431: PlayEffectWave(kSkillWaveCast2431); break;
    default: break;
    }
    effect = 16;
    motion = 8;
    if (const int scripted = GetLuaBeginEffect(skillId, motion); scripted != kNoEffect) {
        effect = scripted;
        return;
    }
    // This skill chooses its effect by job and bypasses the cast rows, so its motion stays 8 or
    // whatever the script set. Job 4015 gives 328, job 4016 gives 510.
    if (skillId == 271)
        effect = job < 4016 ? 328 : 510;
    else
        ApplyLook(FindRow(kCast, kCastCount, skillId), effect, motion);
    // Only a built-in 12 is exchanged for the element's circle: with element 1 it becomes 54. A
    // scripted 12 has already returned above and stays as it is.
    if (effect == kGenericCastEffect) effect = ElementCastEffect(element);
}

bool CSession::LaunchLuaSkillEffects(int skillId, int level, ISkillEffectActor* user, ISkillEffectActor* target)
{
    bool described = false;
    if (!m_luaBridge.CallByName("HaveSkillEffectInfo", "d>b", skillId, &described) || !described) return false;
    return LaunchScriptedSkillSides(skillId, level, user, target, false);
}

// True tells LaunchSkillUseEffect that the script handled the skill. A failed first call, or an
// answer of true to it, returns false and lets the built-in rows run.
bool CSession::LaunchLuaUseSkillEffects(int skillId, int level, ISkillEffectActor* user, ISkillEffectActor* target)
{
    if (!user || !target) return false;
    bool playedByPacket = false;
    if (!m_luaBridge.CallByName("LaunchZC_USE_SKILL", "d>b", skillId, &playedByPacket) || playedByPacket)
        return false;
    bool described = false;
    if (!m_luaBridge.CallByName("HaveSkillEffectInfo", "d>b", skillId, &described) || !described) return false;
    return LaunchScriptedSkillSides(skillId, level, user, target, true);
}

// Plays the user's side first, then the target's. False comes back only when the user-side count
// cannot be read, by which time the user-side wave may have played; a missing target-side count
// still returns true.
bool CSession::LaunchScriptedSkillSides(int skillId, int /*level*/, ISkillEffectActor* user,
                                        ISkillEffectActor* target, bool alwaysAimAtTarget)
{
    ISessionSkillEffects* fx = Effects();
    std::string wave;
    if (m_luaBridge.CallByName("GetEffectWaveFileName", "d>s", skillId, &wave)) PlayEffectWave(wave);
    int32_t count = 0;
    if (!m_luaBridge.CallByName("GetEffectNum", "d>d", skillId, &count)) return false;
    const int userId = IdOf(user), targetId = IdOf(target);
    float at[3];
    // The script numbers its effects from 1. A zero or negative count runs no pass, and one above
    // 64 stops at 64.
    for (int i = 1; i <= std::min(int(count), kMaxScriptEffects); ++i) {
        int32_t id = kNoEffect;
        if (!m_luaBridge.CallByName("GetEffectID", "dd>d", skillId, i, &id) || id == kNoEffect) continue;
        if (fx && fx->HasEffectType(id)) {
            PositionOf(user, at);
            // On a self-cast the target id is passed only if the caller insists. With user and
            // target both 7, extra is 0 from LaunchLuaSkillEffects and 7 from
            // LaunchLuaUseSkillEffects.
            const int extra = alwaysAimAtTarget || userId != targetId ? targetId : 0;
            fx->SpawnEffect(userId, id, at[0], at[1], at[2], extra);
        } else if (user && user->LaunchEffect(id)) {
            bool onTarget = false;
            if (target && m_luaBridge.CallByName("IsOnTarget", "d>b", skillId, &onTarget) && onTarget) {
                PositionOf(target, at);
                user->AimLaunchedEffectAt(at);
            }
        }
    }
    wave.clear();
    if (m_luaBridge.CallByName("GetTargetEffectWaveFileName", "d>s", skillId, &wave)) PlayEffectWave(wave);
    count = 0;
    if (!m_luaBridge.CallByName("GetTargetEffectNum", "d>d", skillId, &count)) return true;
    for (int i = 1; i <= std::min(int(count), kMaxScriptEffects); ++i) {
        int32_t id = kNoEffect;
        if (!m_luaBridge.CallByName("GetTargetEffectID", "dd>d", skillId, i, &id) || id == kNoEffect) continue;
        if (fx && fx->HasEffectType(id)) {
            PositionOf(target, at);
            fx->SpawnEffect(targetId, id, at[0], at[1], at[2], 0);
        } else if (target) {
            target->LaunchEffect(id);
        }
    }
    return true;
}

// False means the script does not describe the skill. Once it does, the result is true even if no
// effect count or effect service is available.
bool CSession::LaunchLuaGroundSkillEffects(int skillId, float x, float y, float z)
{
    bool described = false;
    if (!m_luaBridge.CallByName("HaveSkillEffectInfo", "d>b", skillId, &described) || !described) return false;
    std::string wave;
    if (m_luaBridge.CallByName("GetEffectWaveFileName", "d>s", skillId, &wave)) PlayEffectWave(wave);
    int32_t count = 0;
    if (!m_luaBridge.CallByName("GetGroundEffectNum", "d>d", skillId, &count)) return true;
    ISessionSkillEffects* fx = Effects();
    if (!fx) return true;
    const float at[3] = {x, y, z};
    for (int i = 1; i <= std::min(int(count), kMaxScriptEffects); ++i) {
        int32_t id = kNoEffect;
        if (!m_luaBridge.CallByName("GetGroundEffectID", "dd>d", skillId, i, &id) || id == kNoEffect) continue;
        // Effects with a type are spawned under owner id 0, as no actor carries them. The others
        // need an explicit duration: a lifetime of 40 is launched with 50.
        if (fx->HasEffectType(id))
            fx->SpawnEffect(0, id, x, y, z, 0);
        else
            fx->LaunchEffectAtPos(id, at, fx->EffectLifetime(id) + kGroundLifeExtra);
    }
    return true;
}

void CSession::LaunchSkillUseEffect(int skillId, int level, ISkillEffectActor* user, ISkillEffectActor* target)
{
    if (!user || !target) return;
    if (LaunchLuaUseSkillEffects(skillId, level, user, target)) return;
    // The list is checked before the rows, so a row for a skill outside it has no effect.
    if (!InLauncherList(skillId)) return;
    const LaunchRow* end = kLaunchRows + kLaunchRowCount;
    const LaunchRow* row = std::find_if(kLaunchRows, end, [skillId](const LaunchRow& r) { return r.skill == skillId; });
    // A listed skill without a row is handed to the pending routes instead of being launched.
    if (row == end) {
        PendingLaunches().Reach(skillId);
        return;
    }
    ISessionSkillEffects* fx = Effects();
    // Level and aim steps act on this actor, so they must follow their launch step. A failed
    // launch resets it to null, which makes those steps do nothing instead of altering an earlier
    // effect.
    ISkillEffectActor* launchedOn = nullptr;  // the actor carrying the effect just launched
    bool skipNext = false;
    float at[3];
    for (size_t i = 0; i < row->count; ++i) {
        const LaunchStep& step = row->steps[i];
        // Passes over exactly one step and then clears itself. If step 2 finds its effect already
        // on the user, step 3 is skipped and step 4 runs, still seeing the launchedOn left from
        // before step 2.
        if (skipNext) {
            skipNext = false;
            continue;
        }
        const auto launchOn = [&](ISkillEffectActor* actor) {
            launchedOn = actor && actor->LaunchEffect(step.effect) ? actor : nullptr;
        };
        switch (step.kind) {
        case LaunchStepKind::OnTarget: launchOn(target); break;
        case LaunchStepKind::OnUser: launchOn(user); break;
        case LaunchStepKind::OnPlayer: launchOn(fx ? fx->Player() : nullptr); break;
        case LaunchStepKind::Level:
            if (launchedOn) launchedOn->SetLaunchedEffectLevel(level);
            break;
        case LaunchStepKind::AimAtTarget:
        case LaunchStepKind::AimAtUser:
            if (!launchedOn) break;
            PositionOf(step.kind == LaunchStepKind::AimAtTarget ? target : user, at);
            launchedOn->AimLaunchedEffectAt(at);
            break;
        case LaunchStepKind::ToTarget:
            // The step's wave sounds only if the launch succeeded. This kind and the two position
            // kinds leave launchedOn unchanged.
            if (fx && fx->LaunchEffectToTarget(step.effect, *user, *target) && step.wave) PlayEffectWave(step.wave);
            break;
        case LaunchStepKind::AtTarget:
        case LaunchStepKind::AtUser:
            PositionOf(step.kind == LaunchStepKind::AtTarget ? target : user, at);
            if (fx) fx->LaunchEffectAtPos(step.effect, at, step.frames);
            break;
        case LaunchStepKind::Wave: PlayEffectWave(step.wave); break;
        case LaunchStepKind::Shake:
            if (fx) fx->ShakeScreen();
            break;
        case LaunchStepKind::UnlessOnUser: skipNext = user->HasEffect(step.effect); break;
        case LaunchStepKind::ArrowRing: LaunchArrowRing(*user, *target); break;
        }
    }
}

// Sends one arrow to the target's position and one to each of the eight neighbouring cells, all
// from the user. A neighbour for which no centre is found is left out, so between one and nine
// arrows are launched.
void CSession::LaunchArrowRing(ISkillEffectActor& user, ISkillEffectActor& target)
{
    ISessionSkillEffects* fx = Effects();
    if (!fx) return;
    float from[3], to[3], cell[3];
    PositionOf(&user, from);
    PositionOf(&target, to);
    fx->LaunchArrowToPos(from, to, kArrowSpeed);
    static constexpr int kAround[8][2] = {{1, 0}, {1, 1}, {1, -1}, {-1, 0}, {-1, 1}, {-1, -1}, {0, 1}, {0, -1}};
    for (const auto& d : kAround)
        if (fx->CellCentreNear(to, d[0], d[1], cell)) fx->LaunchArrowToPos(from, cell, kArrowSpeed);
}
