/*
 * Handles both companions through one set of functions, although the session keeps their state in
 * separate fields. PendingCommand returns references into the session, so writing to its result
 * changes the stored command. GiveAiMessage reaches an actor through ScriptedCompanion, which
 * looks it up by the session's id and rejects it unless its AI is active.
 */
#include "game/game_companion_commands.h"

#include "actors/game_actor.h"
#include "session/session.h"
#include "world/world.h"

namespace game {

namespace {

constexpr int32_t kFirstHomunSkill = 8000, kLastHomunSkill = 8044;
constexpr int32_t kMerSkillRanges[][2] = {{8200, 8241}, {8400, 8442}};

// The mercenary's command words around its AI switch (word 4).
enum MerWord { kMerTarget = 0, kMerX = 1, kMerY = 2, kMerGroundMove = 3, kMerClickConsumed = 5, kMerTargetSelected = 6 };

} // namespace

CompanionCommand PendingCommand(Companion companion) {
    if (companion == Companion::Homunculus) {
        int32_t* w = g_session.m_homunCommand;
        return {w[0], w[1], w[2], w[3], w[4], w[5]};
    }
    int32_t* w = g_session.m_merCommand;
    // Word 4 is skipped, so the last two flags sit one place later than the homunculus's:
    // clickConsumed is word 5 here and word 4 there.
    return {w[kMerTarget], w[kMerX], w[kMerY], w[kMerGroundMove], w[kMerClickConsumed], w[kMerTargetSelected]};
}

// The mercenary's AI switch is no part of its command and stays.
void ClearPendingCommand(Companion companion) {
    if (companion == Companion::Homunculus) {
        g_session.ClearHomunCommand();
        return;
    }
    CompanionCommand command = PendingCommand(companion);
    // The members are references, so these assignments clear the session's words although the
    // struct is a local.
    command.target = command.x = command.y = 0;
    command.groundMove = command.clickConsumed = command.targetSelected = 0;
}

bool AnswersCommands(Companion companion) {
    return companion == Companion::Homunculus ? g_session.m_myHomunInSight != 0
                                              : g_session.m_myMercenaryInSight != 0;
}

bool IsCompanionSkill(Companion companion, int32_t skillId) {
    if (companion == Companion::Homunculus) return skillId >= kFirstHomunSkill && skillId <= kLastHomunSkill;
    // Both ends of a range belong to it: 8241 and 8400 are mercenary skills, 8300 between the
    // ranges is not.
    for (const auto& range : kMerSkillRanges)
        if (skillId >= range[0] && skillId <= range[1]) return true;
    return false;
}

int32_t CompanionId(Companion companion) {
    return companion == Companion::Homunculus ? g_session.m_homunId : g_session.m_merId;
}

CGameActor* ScriptedCompanion(const CWorld* world, Companion companion) {
    if (!world) return nullptr;
    // The cast passes a null on and turns an actor of another class into null, so one test covers
    // both.
    auto* actor = dynamic_cast<CGameActor*>(world->GetGameActorById(CompanionId(companion)));
    if (!actor) return nullptr;
    const bool scripted = companion == Companion::Homunculus ? actor->IsHomunAIActive() : actor->IsMerAIActive();
    return scripted ? actor : nullptr;
}

void GiveAiMessage(const CWorld* world, Companion companion, bool reserve, int32_t kind, int32_t x, int32_t y,
                   int32_t level, int32_t skillId, int32_t target) {
    CGameActor* actor = ScriptedCompanion(world, companion);
    if (!actor) return;
    const int32_t record[6] = {kind, x, y, level, skillId, target};
    // The enum's values serve as the slot numbers, 0 for the homunculus and 1 for the mercenary.
    const int slot = int(companion);
    if (reserve) actor->SetAIResMsg(record, slot);
    else actor->SetAIMsg(record, slot);
}

} // namespace game
