#pragma once
// The user's homunculus and mercenary as the input pass commands them: the
// pending command the session keeps for each, whether it answers commands,
// its skills, and the AI messages handed to its script.
#include <cstdint>

class CGameActor;
class CWorld;

namespace game {

enum class Companion { Homunculus = 0, Mercenary = 1 };

// A pending command: a target or a cell, and three flags.
struct CompanionCommand {
    int32_t& target;
    int32_t& x;
    int32_t& y;
    int32_t& groundMove;
    int32_t& clickConsumed;
    int32_t& targetSelected;
};

// AI message kinds (9: the companion's hot key was pressed).
enum AiKind { kAiMove = 1, kAiAttack = 3, kAiSkillOnTarget = 7, kAiSkillOnCell = 8, kAiHotKey = 9 };

CompanionCommand PendingCommand(Companion companion);
void ClearPendingCommand(Companion companion);
// While the companion is in sight it answers commands.
bool AnswersCommands(Companion companion);
bool IsCompanionSkill(Companion companion, int32_t skillId);
int32_t CompanionId(Companion companion);
// The companion's actor when its AI host runs a script; null otherwise.
CGameActor* ScriptedCompanion(const CWorld* world, Companion companion);
// Hands the companion's script an AI message (kind, x, y, level, skill,
// target), into the reserve slot when asked; nothing without a script.
void GiveAiMessage(const CWorld* world, Companion companion, bool reserve, int32_t kind, int32_t x, int32_t y,
                   int32_t level = 0, int32_t skillId = 0, int32_t target = 0);

} // namespace game
