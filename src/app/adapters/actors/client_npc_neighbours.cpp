/*
 * Tells non-player actors what the session and the running game mode know about them: names,
 * companion values, commands, quest marks and status icons. Companion values are handed out as
 * pointers into the global session, so a caller reads current numbers without asking again, while
 * quest marks are copied out.
 */
#include "app/adapters/actors/client_npc_neighbours.h"
#include "game/running_game_mode.h"

#include "game/game_mode.h"
#include "ui/manager/ui_window_mgr.h"
#include "session/session.h"
#include "shell/mode_mgr.h"

namespace {

// These values select the case in GetCompanionBars; another type gets the bars as they are
// default-constructed.
enum ObjectType { kPetType = 7, kHomunType = 8, kMerType = 9, kFourthType = 10 };
// The companion command words: the target, then (homunculus) the target
// selected flag last; the mercenary's fifth word is its custom-AI switch,
// so its flags sit one word further.
constexpr int kCommandTarget = 0, kHomunTargetSelected = 5, kMerTargetSelected = 6;
// The two indices belong to different arrays: the homunculus switch is read from m_homunAiState,
// the mercenary's from m_merCommand.
constexpr int kHomunCustomAI = 2, kMerCustomAI = 4;
constexpr int32_t kPetFullnessMax = 100;

} // namespace

std::string ClientNpcNeighbours::GetJobName(int job)
{
    const auto& table = g_session.m_jobNameTable;
    // The negative test must come before the cast, which would turn -1 into a huge index. A job
    // outside the table gives an empty name.
    return job >= 0 && size_t(job) < table.size() ? table[size_t(job)] : std::string();
}

bool ClientNpcNeighbours::IsMyCompanionId(int32_t id) { return g_session.IsMyCompanionId(id); }

CompanionBars ClientNpcNeighbours::GetCompanionBars(int objectType)
{
    // Static because the bars keep its address after this method returns; a plain local would
    // leave them with a dangling pointer.
    static const int32_t petFullnessMax = kPetFullnessMax;
    CSession& s = g_session;
    CompanionBars bars;
    switch (objectType) {
    case kHomunType:
        bars = {&s.m_homunHp, &s.m_homunMaxHp, &s.m_homunSp, &s.m_homunMaxSp, &s.m_homunValues[2],
                &s.m_homunValues[3]};
        break;
    // A pet fills just the third pair, its fullness against 100.
    case kPetType: bars.third = &s.m_petFullness, bars.thirdMax = &petFullnessMax; break;
    case kMerType: bars = {&s.m_merHp, &s.m_merMaxHp, &s.m_merSp, &s.m_merMaxSp, nullptr, nullptr}; break;
    case kFourthType:
        bars = {&s.m_companion4Hp[0], &s.m_companion4Hp[1], &s.m_companion4Sp[0], &s.m_companion4Sp[1], nullptr,
                nullptr};
        break;
    default: break;
    }
    return bars;
}

bool ClientNpcNeighbours::IsCommandedTarget(int32_t id)
{
    const CSession& s = g_session;
    // The stored target counts only while its selected flag is set, so an id left over in the
    // target word does not match by itself.
    return (s.m_homunCommand[kHomunTargetSelected] && s.m_homunCommand[kCommandTarget] == id) ||
           (s.m_merCommand[kMerTargetSelected] && s.m_merCommand[kCommandTarget] == id);
}

bool ClientNpcNeighbours::FindQuestMark(int32_t id, NpcQuestMark& mark)
{
    auto* gameMode = RunningGameMode();
    if (!gameMode) return false;
    // Uses find because indexing the map would insert an empty mark for an unknown id.
    auto found = gameMode->m_questMarks.find(id);
    if (found == gameMode->m_questMarks.end()) return false;
    const auto& [x, y, kind, colour] = found->second;
    mark = {x, y, kind, colour};
    return true;
}

bool ClientNpcNeighbours::UserHasStatus(int statusId) { return g_session.HasStatus(statusId); }

bool ClientNpcNeighbours::IsCustomAIOn(int kind)
{
    // Kind 0 means the homunculus; any other value reads the mercenary's switch.
    return kind == 0 ? g_session.m_homunAiState[kHomunCustomAI] != 0 : g_session.m_merCommand[kMerCustomAI] != 0;
}

void ClientNpcNeighbours::ReportAIError(const std::string& text)
{
    // A box that does not wait: the game goes on with the companion idle.
    g_windowMgr.OpenMessageBox(text.c_str(), 0, 0, 0, "AI.lua error", 280, 120);
}

// --- actors appearing: shadow sizes ---
float ClientNpcNeighbours::GetLocationRadius(int job) { return g_session.GetNpcLocationRadius(job); }
// --- end of actors appearing: shadow sizes ---
