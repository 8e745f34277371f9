#include "actors/actor_actions_placeholder.h"

#include <cstddef>

bool IsLaterActorMsg(int message)
{
    return message == 11 || message == 37 || message == 38 || message == 88 || message == 110;
}

int HandleLaterActorMsg(CGameActor& actor, CGameObject*, int message, intptr_t par1, intptr_t par2, intptr_t par3,
                        intptr_t par4)
{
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
