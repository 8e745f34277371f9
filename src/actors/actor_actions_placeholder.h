#pragma once
// STAND-IN for the actor messages whose handling comes with the actions and
// floating numbers (11 action, 37 and 38 skill use, 88 floating number):
// they stand in a pending list, each id is logged once as not built yet,
// and the latest calls are kept (a bounded tail) for what senders pass;
// nothing else happens.
#include <cstdint>
#include <vector>

#include "shell/pending_routes.h"

class CGameActor;
class CGameObject;

struct LaterActorMsg {
    const CGameActor* actor;
    int message;
    intptr_t par1, par2, par3, par4;
};

// The actor messages not built yet.
PendingRoutes& PendingActorMsgs();
// True for the message ids handled by the stand-in.
bool IsLaterActorMsg(int message);
// Logs the id once and keeps the call; answers 0.
int HandleLaterActorMsg(CGameActor& actor, CGameObject* sender, int message, intptr_t par1, intptr_t par2,
                        intptr_t par3, intptr_t par4);
// The latest calls (at most 1024) since the last clear.
std::vector<LaterActorMsg>& LaterActorMsgs();
