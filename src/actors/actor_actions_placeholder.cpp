#include "actors/actor_actions_placeholder.h"

#include <cstddef>

PendingRoutes& PendingActorMsgs()
{
    // Each one built leaves this list (and tests/actors/pending-actor-messages.txt).
    static PendingRoutes routes("actor message", PendingRoutes::Format::Decimal, {11, 37, 38, 88});
    return routes;
}

bool IsLaterActorMsg(int message) { return PendingActorMsgs().Contains(message); }

int HandleLaterActorMsg(CGameActor& actor, CGameObject*, int message, intptr_t par1, intptr_t par2, intptr_t par3,
                        intptr_t par4)
{
    PendingActorMsgs().Reach(message);
    // Only the latest are kept: a long session sends many.
    constexpr size_t kKept = 1024;
    std::vector<LaterActorMsg>& kept = LaterActorMsgs();
    if (kept.size() >= kKept) kept.erase(kept.begin());
    kept.push_back({&actor, message, par1, par2, par3, par4});
    return 0;
}

std::vector<LaterActorMsg>& LaterActorMsgs()
{
    static std::vector<LaterActorMsg> messages;
    return messages;
}
