// The client functions of a companion AI script. Numbers come in through
// luaL_checknumber (a missing or non-numeric argument raises in the
// script); ids and other integers are truncated toward zero and their low
// 32 bits used. Ids go out as signed 32-bit numbers, -1 meaning "none".
#include "actors/ai/companion_ai_functions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include <lua.hpp>

#include "actors/actor_game_mode.h"
#include "actors/actor_neighbours.h"
#include "actors/ai/companion_ai_neighbours.h"
#include "actors/game_actor.h"
#include "data/lua/skill_info.h"
#include "game/mode_messages.h"
#include "platform/core/log.h"
#include "platform/core/safe_write.h"
#include "session/effect_state_bits.h"
#include "session/session.h"
#include "ui/manager/ui_window_mgr.h"
#include "shell/ui_messages.h"

namespace {

constexpr int kHomunculus = 0;
constexpr uint16_t kMoveCompanion = 0x0232, kCompanionAttack = 0x0233, kCompanionToOwner = 0x0234;
// Counted as the sum of the x and y distances, not along a diagonal: 12 by 12 cells is just
// allowed, 13 by 12 is not.
constexpr int64_t kMaxMoveCells = 24;
enum ActorState { kDead = 3 };
constexpr int kPetClass = 100;
constexpr int kFirstMonsterJob = 1001, kLastMonsterJob = 3998;
constexpr int kItemKind = 9, kSkillUnitKind = 10;
enum MapKindFlag { kMapModeA = 0, kMapModeB = 1, kMapModeD = 3 };
constexpr uint32_t kTraceValueColour = 0x00FFFF;
constexpr int kTraceValueChannel = 4;
constexpr const char* kTraceFile = "TraceAI.txt";
// The date of a trace line in the file's code page (CP949):
// "%d년 %d월 %d일 %d시 %d분 %d초 ".
constexpr const char* kTraceDate =
    "%d\xB3\xE2 %d\xBF\xF9 %d\xC0\xCF %d\xBD\xC3 %d\xBA\xD0 %d\xC3\xCA ";

// --- numbers ---

// Truncated toward zero into 64 bits (held to that range, NaN as 0), then
// the low 32 bits: any number a script passes gives a defined integer.
int32_t ToInt32(lua_Number value)
{
    if (std::isnan(value)) return 0;
    // The limit has to be a value a double holds exactly. The largest int64_t would round up to
    // 2^63 as a double, and converting that back is undefined.
    constexpr double kLimit = 9223372036854774784.0;  // the largest double below 2^63
    const double held = std::clamp(double(value), -kLimit, kLimit);
    // Going through unsigned types keeps the low 32 bits, so signed and unsigned forms of an id
    // meet: 4294967295 and -1 both give -1, and -1.5 gives -1 as well.
    return int32_t(uint32_t(uint64_t(int64_t(held))));
}

int32_t CheckInt(lua_State* L, int arg) { return ToInt32(luaL_checknumber(L, arg)); }

void PushId(lua_State* L, int32_t id) { lua_pushnumber(L, lua_Number(id)); }

// The kind is the closure's first upvalue, put there by RegisterCompanionFunctions. A function
// pushed without that upvalue would read 0 here and pass for a homunculus.
int KindOf(lua_State* L) { return int(lua_tointeger(L, lua_upvalueindex(1))); }

// --- the world ---

int32_t CompanionIdOf(int kind) { return kind == kHomunculus ? g_session.m_homunId : g_session.m_merId; }

bool IsCompanion(int32_t id) { return g_session.IsMyHomunId(id) || g_session.IsMyMerId(id); }

// Null covers three cases the callers need not tell apart: no game mode, no such object, and a
// world object that is not a CGameActor.
CGameActor* WorldActor(int32_t id)
{
    IActorGameMode* gameMode = ActorGameMode();
    return gameMode ? dynamic_cast<CGameActor*>(gameMode->GetWorldActor(id)) : nullptr;
}

// The user's own character is fetched through GetPlayerObject and other ids through the world, so
// functions that accept the user as a subject or target call this one instead of WorldActor.
CGameActor* PlayerOrWorldActor(int32_t id)
{
    if (id != g_session.m_aid) return WorldActor(id);
    IActorGameMode* gameMode = ActorGameMode();
    return gameMode ? dynamic_cast<CGameActor*>(gameMode->GetPlayerObject()) : nullptr;
}

bool IsHidden(const CGameActor& actor)
{
    const uint32_t word = actor.m_effectState;
    return IsEffectStateBit1(word) || IsEffectStateBit2(word) || IsEffectStateBit6(word);
}

void CellOf(const CGameActor& actor, int32_t& x, int32_t& y)
{
    // The cell is cleared first, so without a game mode the caller gets (0, 0) and not
    // uninitialised numbers.
    x = y = 0;
    if (IActorGameMode* gameMode = ActorGameMode())
        gameMode->WorldToCell(actor.m_position[0], actor.m_position[2], x, y);
}

// SkillObject and SkillGround send their skill message just in these three states of the
// companion.
bool IsInAttackFreeState(const CGameActor& actor)
{
    return actor.m_state == 0 || actor.m_state == 1 || actor.m_state == 4;
}

// Writes the lowest byte first whatever the machine's own order: 0x0232 in two bytes becomes 32 02
// in hexadecimal. The caller's buffer must have room for the given number of bytes.
void PutLe(uint8_t* at, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) at[i] = uint8_t(value >> (8 * i));
}

void Send(uint8_t* packet, int length)
{
    if (IActorGameMode* gameMode = ActorGameMode()) gameMode->SendPacket(packet, length);
}

intptr_t SendGameModeMsg(int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0)
{
    IActorGameMode* gameMode = ActorGameMode();
    return gameMode ? gameMode->SendMsg(message, a, b, c) : 0;
}

// --- ranges and cells ---

// A range widened to the location radius of the actor the companion's
// command names (its fifth parameter), when that radius is larger.
int32_t AdjustRange(int32_t range, int32_t companionId)
{
    const CGameActor* companion = WorldActor(companionId);
    if (!companion) return range;
    // The command's type in slot 0 is not looked at, so the fifth parameter counts whichever
    // command is stored.
    CGameActor* named = WorldActor(companion->m_homunMsg[5]);
    if (!named) return range;
    const double radius = named->GetNpcLocationRadius();
    // The radius is capped before the conversion because a double beyond the int range has no
    // defined int. The fraction is dropped: range 2 with radius 3.7 becomes 3.
    return radius > double(range) ? int32_t(std::min(radius, double(INT32_MAX))) : range;
}

int SkillAttackRange(int skillId, int level)
{
    return shell::Need<ICompanionAINeighbours>().GetSkillAttackRange(skillId, level);
}

// The actor's cell, or the cell `range` cells from it on the line toward
// the companion (the place to stand to reach it), or a reachable one near
// that, or the companion's own cell.
int PushCell(lua_State* L, const CGameActor* actor, int32_t id, int32_t companionId, int32_t range)
{
    // A missing or hidden actor answers (-1, -1). The user's own character is exempt from the
    // hidden test, so a companion can still find its owner.
    if (!actor || (id != g_session.m_aid && IsHidden(*actor))) {
        lua_pushnumber(L, -1);
        lua_pushnumber(L, -1);
        return 2;
    }
    int32_t cx = 0, cy = 0;
    CellOf(*actor, cx, cy);
    const CGameActor* companion = WorldActor(companionId);
    // The user and the user's companions report their real cell; the range matters just for other
    // actors, and needs a companion in the world to measure from.
    if (id != g_session.m_aid && !g_session.IsMyCompanionId(id) && companion) {
        int32_t px = 0, py = 0;
        CellOf(*companion, px, py);
        const int32_t r = AdjustRange(range, companionId);
        // Equal cells must be kept out: the length below would be 0 and the division would have no
        // usable result.
        if (r > 0 && (px != cx || py != cy)) {
            const float dx = float(px) - float(cx), dy = float(cy) - float(py);
            const float length = std::sqrt(dx * dx + dy * dy);
            const float ux = dx / length, uy = dy / length;
            // dy is reversed above and subtracted here, so both axes run toward the companion. An
            // actor at (10, 10), a companion at (10, 20) and range 3 give (10, 13). The distance
            // is no limit: with the companion at (10, 12) the answer is still (10, 13), past it.
            int32_t x = ToInt32(std::trunc(float(cx) + ux * float(r)));
            int32_t y = ToInt32(std::trunc(float(cy) - uy * float(r)));
            ICompanionAINeighbours& rules = shell::Need<ICompanionAINeighbours>();
            // The search for a nearby cell runs just when the computed one is invalid; if it fails
            // too, the companion's own cell is used, so it is told to stay where it is.
            if (!rules.IsMoveCellValid(x, y) && !rules.FindReachableCellNear(x, y)) x = px, y = py;
            cx = x, cy = y;
        }
    }
    lua_pushnumber(L, cx);
    lua_pushnumber(L, cy);
    return 2;
}

// Code 6 and 14: the range of a companion skill the session knows, 1 for
// one it does not.
int32_t SkillRange(int kind, int32_t skillId, int32_t level, bool byLevel, int32_t companionId)
{
    const SKILL_INFO skill =
        kind == kHomunculus ? g_session.GetHomunSkillInfo(skillId) : g_session.GetMerSkillInfo(skillId);
    // A skill id of 0 in the returned record marks an unknown skill. This return also skips
    // AdjustRange, so the 1 is not widened by a target's radius.
    if (skill.m_skillId == 0) return 1;
    const int32_t range = byLevel ? SkillAttackRange(skillId, level) : skill.m_attackRange;
    return AdjustRange(range, companionId);
}

// Codes 8..11: the user's or the companion's HP, SP and their maximums.
int32_t BarValue(int kind, int code, int32_t id)
{
    // The three arrays share the order HP, SP, maximum HP, maximum SP, so code 10 reads index 2.
    // Codes outside 8 to 11 would index past them; GetV passes just those four.
    const int index = code - 8;
    const int32_t player[4] = {g_session.m_hp, g_session.m_sp, g_session.m_maxHp, g_session.m_maxSp};
    const int32_t homun[4] = {g_session.m_homunHp, g_session.m_homunSp, g_session.m_homunMaxHp,
                              g_session.m_homunMaxSp};
    const int32_t mer[4] = {g_session.m_merHp, g_session.m_merSp, g_session.m_merMaxHp, g_session.m_merMaxSp};
    if (id == g_session.m_aid) return player[index];
    if (kind == kHomunculus && g_session.IsMyHomunId(id)) return homun[index];
    if (kind != kHomunculus && g_session.IsMyMerId(id)) return mer[index];
    return -1;
}

// --- the functions ---

int GetV(lua_State* L)
{
    // Each return is the number of results left for Lua, so 0 gives the script no value. Code and
    // id are checked before the switch, so even code 0, which ignores the id, raises without one.
    const int kind = KindOf(L);
    const int code = CheckInt(L, 1);
    const int32_t id = CheckInt(L, 2);
    const int32_t companionId = CompanionIdOf(kind);
    CGameActor* actor = PlayerOrWorldActor(id);
    auto push = [L](int32_t value) {
        lua_pushnumber(L, value);
        return 1;
    };
    switch (code) {
    // This id goes out unsigned, unlike the signed ids of GetActors. Both forms come back through
    // CheckInt as the same 32 bits.
    case 0: lua_pushnumber(L, lua_Number(uint32_t(g_session.m_aid))); return 1;
    case 1: return PushCell(L, actor, id, companionId, 0);
    case 2: return 1;  // the last argument comes back
    case 3: return push(actor ? actor->m_state : -1);
    case 4: {
        const int32_t range = kind == kHomunculus ? g_session.m_homunAttackRange : g_session.m_merAttackRange;
        // A range of 0 is answered as -1, the same as a missing actor.
        return push(actor && range != 0 ? range : -1);
    }
    case 5:
        if (kind == kHomunculus) return push(actor ? actor->m_targetId : -1);
        // Here a dead actor reports no target, while the homunculus case above still returns the
        // stored one.
        return push(actor && actor->m_state != kDead ? actor->m_targetId : -1);
    case 6: return push(SkillRange(kind, CheckInt(L, 3), 0, false, companionId));
    case 7:
        if (kind != kHomunculus) return 0;
        return push(actor ? actor->GetJob() % 6000 : -1);
    case 8:
    case 9:
    case 10:
    case 11: return push(BarValue(kind, code, id));
    case 12:
        if (kind == kHomunculus) return 0;
        if (!actor) return push(-1);
        // Turns the job into a number from 1: 6017 gives 1 and 6026 gives 10. An actor whose job
        // fails IsMerJob also answers 1.
        return push(CSession::IsMerJob(actor->GetJob()) ? actor->GetJob() % 6017 + 1 : 1);
    case 13: {
        const int32_t skillId = CheckInt(L, 3), level = CheckInt(L, 4);
        // Skill 0 asks for range 0, the actor's own cell, though PushCell may still widen it by
        // the named actor's radius.
        return PushCell(L, actor, id, companionId, skillId == 0 ? 0 : SkillAttackRange(skillId, level));
    }
    case 14: return push(SkillRange(kind, CheckInt(L, 3), CheckInt(L, 4), true, companionId));
    default: return 0;
    }
}

int GetActors(lua_State* L)
{
    const std::vector<int32_t> ids = shell::Need<ICompanionAINeighbours>().WorldActorIds();
    lua_createtable(L, int(std::min<size_t>(ids.size() + 1, INT32_MAX)), 0);
    int key = 1;
    for (int32_t id : ids) {
        PushId(L, id);
        lua_rawseti(L, -2, key++);
    }
    // The user's id closes the list: after three world ids it takes key 4, the extra place counted
    // in the table's size above.
    PushId(L, g_session.m_aid);
    lua_rawseti(L, -2, key);
    return 1;
}

int GetTick(lua_State* L)
{
    lua_pushnumber(L, lua_Number(shell::Need<IActorNeighbours>().NowMs()));
    return 1;
}

// The pending (or reserved) command of a companion as a table, once: the
// record keeps its parameters with its type back to 0.
int PushCommand(lua_State* L, bool reserved)
{
    const int32_t id = CheckInt(L, 1);
    // The kind comes from the id and not from the closure, so a script can read the commands of
    // either companion. An id that is neither gives no result.
    const int kind = g_session.IsMyHomunId(id) ? 0 : g_session.IsMyMerId(id) ? 1 : -1;
    CGameActor* actor = kind < 0 ? nullptr : WorldActor(id);
    const int32_t* held = actor ? (reserved ? actor->GetAIResMsg(kind) : actor->GetAIMsg(kind)) : nullptr;
    if (!held) return 0;
    // The six numbers are copied out because the record is written back below with a changed type,
    // while the script needs the type as it was.
    int32_t record[6];
    std::copy(held, held + 6, record);
    lua_newtable(L);
    auto put = [L](int key, int32_t value) {
        lua_pushnumber(L, value);
        lua_rawseti(L, -2, key);
    };
    put(1, record[0]);
    // Each type uses its own slots, packed for the script without gaps: type 3 with 77 in slot 5
    // gives the table {3, 77}. Types not listed hand over the type alone.
    switch (record[0]) {
    case 1:
    case 4:
    case 5: put(2, record[1]), put(3, record[2]); break;
    case 3: put(2, record[5]); break;
    case 7: put(2, record[3]), put(3, record[4]), put(4, record[5]); break;
    case 8: put(2, record[3]), put(3, record[4]), put(4, record[1]), put(5, record[2]); break;
    default: break;
    }
    record[0] = 0;
    if (reserved) actor->SetAIResMsg(record, kind);
    else actor->SetAIMsg(record, kind);
    return 1;
}

int GetMsg(lua_State* L) { return PushCommand(L, false); }
int GetResMsg(lua_State* L) { return PushCommand(L, true); }

bool MayAttack(CGameActor& actor)
{
    const int job = actor.GetJob();
    // A pet in the monster job range fails this test and goes on to the player job test instead of
    // being accepted as a monster.
    if (job >= kFirstMonsterJob && job <= kLastMonsterJob && actor.m_objectClass != kPetClass) {
        if (actor.m_actorKind == kItemKind || actor.m_actorKind == kSkillUnitKind) return false;
    } else if (!CSession::IsPlayerJob(job)) {
        return false;
    } else {
        IActorGameMode* gameMode = ActorGameMode();
        auto flag = [gameMode](int index) { return gameMode && gameMode->IsMapKindFlagSet(index); };
        // Flags 0 and 3 are tested before flag 1 and so win over it: there party members are
        // spared, and guild membership is not asked. With flag 1 alone the user's guild is spared,
        // and with none of the three no player may be attacked.
        if (flag(kMapModeA) || flag(kMapModeD)) {
            if (g_session.IsPartyMember(int32_t(actor.m_id), true)) return false;
        } else if (!flag(kMapModeB)) {
            return false;
        } else if (g_session.IsMyGuildId(actor.GetGuildId())) {
            return false;
        }
    }
    return !IsHidden(actor);
}

int IsMonster(lua_State* L)
{
    CGameActor* actor = WorldActor(CheckInt(L, 1));
    lua_pushnumber(L, actor && MayAttack(*actor) ? 1 : 0);
    return 1;
}

int Move(lua_State* L)
{
    const int32_t id = CheckInt(L, 1);
    int32_t x = CheckInt(L, 2), y = CheckInt(L, 3);
    const CGameActor* companion = IsCompanion(id) ? WorldActor(id) : nullptr;
    if (!companion) return 0;
    ICompanionAINeighbours& rules = shell::Need<ICompanionAINeighbours>();
    // An invalid cell with no reachable one near it ends the call without a packet. The distance
    // is checked after this, once the search is done.
    if (!rules.IsMoveCellValid(x, y) && !rules.FindReachableCellNear(x, y)) return 0;
    int32_t cx = 0, cy = 0;
    CellOf(*companion, cx, cy);
    // The subtraction is done in 64 bits because a script may pass any 32-bit coordinate, and the
    // difference could overflow an int32_t.
    if (std::llabs(int64_t(x) - cx) + std::llabs(int64_t(y) - cy) > kMaxMoveCells) return 0;
    uint8_t packet[9];
    PutLe(packet, kMoveCompanion, 2);
    PutLe(packet + 2, uint32_t(id), 4);
    // Ten bits of x and ten of y fill the three bytes, with the last four bits left 0. Cell (100,
    // 200) becomes 25, 12, 128.
    packet[6] = uint8_t(x >> 2);
    packet[7] = uint8_t(((x & 3) << 6) | ((y >> 4) & 0x3F));
    packet[8] = uint8_t((y & 0xF) << 4);
    Send(packet, int(sizeof packet));
    return 0;
}

int MoveToOwner(lua_State* L)
{
    const int32_t id = CheckInt(L, 1);
    if (!IsCompanion(id) || !WorldActor(id)) return 0;
    uint8_t packet[6];
    PutLe(packet, kCompanionToOwner, 2);
    PutLe(packet + 2, uint32_t(id), 4);
    Send(packet, int(sizeof packet));
    return 0;
}

int Attack(lua_State* L)
{
    const int kind = KindOf(L);
    const int32_t id = CheckInt(L, 1), targetId = CheckInt(L, 2);
    const bool mine = kind == kHomunculus ? g_session.IsMyHomunId(id) : g_session.IsMyMerId(id);
    const bool otherCompanion = kind == kHomunculus ? g_session.IsMyMerId(targetId) : g_session.IsMyHomunId(targetId);
    // The attacker must be the user's companion of this closure's kind, and the user's other
    // companion is refused as a target.
    if (!mine || otherCompanion || !WorldActor(id)) return 0;
    const CGameActor* target = WorldActor(targetId);
    if (!target || IsHidden(*target)) return 0;
    // A reference into the session, so the assignment after Send starts the delay for the next
    // call. Each kind has its own time.
    uint32_t& last = kind == kHomunculus ? g_session.m_homunAttackRequestTime : g_session.m_merAttackRequestTime;
    const int32_t delay = kind == kHomunculus ? g_session.m_homunAttackDelay : g_session.m_merAttackDelay;
    IActorNeighbours& clock = shell::Need<IActorNeighbours>();
    // A stored time of 0 means no request yet and passes at once. The delay must be exceeded: with
    // 500 ms and a request at 1000, a call at 1500 is dropped and one at 1501 goes out.
    if (last != 0 && clock.NowMs() - last <= uint32_t(std::max(delay, 0))) return 0;
    uint8_t packet[11];
    PutLe(packet, kCompanionAttack, 2);
    PutLe(packet + 2, uint32_t(id), 4);
    PutLe(packet + 6, uint32_t(targetId), 4);
    packet[10] = 0;
    Send(packet, int(sizeof packet));
    last = clock.NowMs();
    return 0;
}

bool IsCompanionSkill(int32_t skillId) { return CSession::IsHomunSkill(skillId) || CSession::IsMerSkill(skillId); }

int SkillObject(lua_State* L)
{
    const int32_t id = CheckInt(L, 1), level = CheckInt(L, 2), skillId = CheckInt(L, 3), targetId = CheckInt(L, 4);
    if (g_session.GetSkillInfo(skillId).m_skillId == 0 || !IsCompanion(id) || !IsCompanionSkill(skillId)) return 0;
    const CGameActor* target = PlayerOrWorldActor(targetId);
    if (target && targetId != g_session.m_aid && IsHidden(*target)) return 0;
    const CGameActor* companion = WorldActor(id);
    // With no target, no companion in the world or a companion in another state, the skill is
    // skipped, but the pointer message below is still sent and the return value does not show the
    // difference.
    if (target && companion && IsInAttackFreeState(*companion)) SendGameModeMsg(mode_msg::kSkillOnActor, skillId, targetId, level);
    SendGameModeMsg(mode_msg::kPointerLock);
    if (!IsShiftInvertedTargetSkill(skillId)) return 0;
    lua_pushnumber(L, 1);
    return 1;
}

int SkillGround(lua_State* L)
{
    const int32_t id = CheckInt(L, 1), level = CheckInt(L, 2), skillId = CheckInt(L, 3);
    const int32_t x = CheckInt(L, 4), y = CheckInt(L, 5);
    if (!IsCompanion(id) || !IsCompanionSkill(skillId)) return 0;
    const CGameActor* companion = WorldActor(id);
    if (!companion) return 0;
    if (IsInAttackFreeState(*companion)) {
        // The record lives on this stack and travels as an address, so the game mode has to read
        // it before SendMsg returns.
        const int32_t record[4] = {skillId, x, y, level};
        SendGameModeMsg(mode_msg::kSkillOnCell, reinterpret_cast<intptr_t>(record));
    }
    SendGameModeMsg(mode_msg::kPointerLock);
    return 0;
}

// One dated line at the end of the trace file of the working folder,
// flushed at once; what was there stays as it was.
void AppendTraceLine(const std::string& text)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[64];
    // std::tm counts years from 1900 and months from 0, hence the two additions: 124 and 0 print
    // as 2024 and 1.
    std::snprintf(date, sizeof date, kTraceDate, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min, local.tm_sec);
    std::FILE* file = platform::OpenStreamForWriting(kTraceFile, platform::WriteMode::kAppend);
    if (!file) {
        platform::LogLine(std::string("companion AI: cannot write ") + kTraceFile + ", the trace line is lost");
        return;
    }
    const std::string line = date + text + "\r\n";
    std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
}

int TraceAI(lua_State* L)
{
    // The argument is checked before the trace switch, so a wrong type raises even with tracing
    // off. Taking the length keeps text after an embedded zero byte.
    size_t length = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    if (!g_session.m_isAiTrace) return 0;
    // One remembered text for the whole process: a step that traces the
    // same thing again writes nothing.
    static std::string previous;
    const std::string line(text, length);
    // Just a direct repeat is dropped; two texts that alternate are both written each time.
    if (line == previous) return 0;
    previous = line;
    AppendTraceLine(line);
    return 0;
}

int Trace(lua_State* L)
{
    luaL_checkstring(L, 1);
    return 0;
}

// The text as a chat line; the script gets its own argument back.
int TraceValue(lua_State* L)
{
    // The pointer belongs to the Lua string, which stays alive while the argument is on the stack,
    // so the chat window has to take the text during the call.
    const char* text = luaL_checkstring(L, 1);
    g_windowMgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(text), kTraceValueColour, kTraceValueChannel, 0);
    return 1;
}

} // namespace

void RegisterCompanionFunctions(lua_State* L, int kind)
{
    const struct {
        const char* name;
        lua_CFunction function;
    } functions[] = {{"GetActors", GetActors}, {"Trace", Trace},       {"GetTick", GetTick},
                     {"SkillGround", SkillGround}, {"IsMonster", IsMonster}, {"TraceAI", TraceAI},
                     {"MoveToOwner", MoveToOwner}, {"Move", Move},       {"GetMsg", GetMsg},
                     {"GetResMsg", GetResMsg}, {"SkillObject", SkillObject}, {"GetV", GetV},
                     {"Attack", Attack},       {"TraceValue", TraceValue}};
    const bool hasOwnVersions = kind == 0 || kind == 1;
    for (const auto& entry : functions) {
        // GetV and Attack choose between two sets of session values by kind, so for any kind but 0
        // and 1 they are left undefined in the script.
        if (!hasOwnVersions && (entry.function == GetV || entry.function == Attack)) continue;
        lua_pushinteger(L, kind);
        // The closure takes the pushed kind as its upvalue and lua_setfield pops the closure, so
        // the stack ends each round as it began. Registering again on the same state replaces the
        // globals of the same names.
        lua_pushcclosure(L, entry.function, 1);
        lua_setfield(L, LUA_GLOBALSINDEX, entry.name);
    }
}
