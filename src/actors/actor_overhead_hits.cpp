// Hits queued for later: each due record is delivered to the actor as its
// message, after a combat line in the chat window when the user or an
// online party member deals or takes it.
#include <algorithm>
#include <cstdint>
#include <string>

#include "actors/actor_game_mode.h"
#include "actors/actor_neighbours.h"
#include "text/checked_format.h"
#include "actors/game_actor.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "ui/manager/ui_window_mgr.h"
#include "shell/ui_messages.h"

namespace {

constexpr int kMsgNoName = 1604;
constexpr int kMsgUserHit = 1605, kMsgPartyMemberHit = 1606;
constexpr int kMsgUserHits = 1607, kMsgPartyMemberHits = 1608;
constexpr int kOwnLineColour = 0xFFFF, kOwnLineChannel = 15;
constexpr int kPartyLineColour = 0xC8C8FF, kPartyLineChannel = 16;

// The game mode's name of the actor up to its first "#", or the text of
// "no name".
std::string ActorName(int32_t id)
{
    IActorGameMode* gameMode = ActorGameMode();
    std::string name = gameMode ? gameMode->GetActorNameById(id) : std::string();
    name = name.substr(0, name.find('#'));
    return name.empty() ? MsgStr(kMsgNoName) : name;
}

struct CombatLines {
    std::string own;    // the user deals or takes the hit
    std::string party;  // an online party member does
};

CombatLines MakeCombatLines(const DELAYED_ACTOR_MSG& hit, bool hitActorIsPlayerJob)
{
    CombatLines lines;
    const std::string target = ActorName(hit.m_targetId);
    const std::string attacker = ActorName(hit.m_attackerId);
    const int32_t user = shell::Need<IActorNeighbours>().GetPlayerId();
    if (hitActorIsPlayerJob) {
        if (hit.m_targetId == user)
            lines.own = text::CheckedFormat(MsgStr(kMsgUserHit), {attacker, hit.m_damage});
        else if (g_session.IsPartyMember(hit.m_targetId, true))
            lines.party = text::CheckedFormat(MsgStr(kMsgPartyMemberHit), {target, attacker, hit.m_damage});
    } else {
        if (hit.m_attackerId == user)
            lines.own = text::CheckedFormat(MsgStr(kMsgUserHits), {target, hit.m_damage});
        else if (g_session.IsPartyMember(hit.m_attackerId, true))
            lines.party = text::CheckedFormat(MsgStr(kMsgPartyMemberHits), {attacker, target, hit.m_damage});
    }
    return lines;
}

void ShowCombatLine(const std::string& line, int colour, int channel)
{
    if (line.empty()) return;
    g_windowMgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(line.c_str()), colour,
                                  channel);
}

} // namespace

void CGameActor::ProcessDelayedMsgs() { ProcessDelayedMsgsDueBy(UINT32_MAX); }

void CGameActor::ProcessDelayedMsgsDueBy(uint32_t dueBy)
{
    const uint32_t now = std::min(shell::Need<IActorNeighbours>().HitClockMs(), dueBy);
    for (auto it = m_delayedMsgs.begin(); it != m_delayedMsgs.end();) {
        if (now < it->m_dueTime) {
            ++it;
            continue;
        }
        if (it->m_damage > 0) {
            const CombatLines lines = MakeCombatLines(*it, CSession::IsPcJob(GetJob()));
            ShowCombatLine(lines.own, kOwnLineColour, kOwnLineChannel);
            ShowCombatLine(lines.party, kPartyLineColour, kPartyLineChannel);
        }
        // The record stays listed while the actor handles it: the handler
        // counts it among the hits still to show.
        SendMsg(nullptr, it->m_messageId, reinterpret_cast<intptr_t>(&*it));
        it = m_delayedMsgs.erase(it);
    }
}
