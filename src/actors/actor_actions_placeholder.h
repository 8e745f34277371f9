#pragma once
// STAND-IN for the actor messages whose handling comes with the actions,
// statuses and floating numbers (11 action, 37 and 38 skill use, 88 floating
// number, 110 status display): each call is recorded, nothing else happens.
#include <cstdint>
#include <vector>

class CGameActor;
class CGameObject;

struct LaterActorMsg {
    const CGameActor* actor;
    int message;
    intptr_t par1, par2, par3, par4;
};

// True for the message ids handled by the stand-in.
bool IsLaterActorMsg(int message);
// Records the message; answers 0.
int HandleLaterActorMsg(CGameActor& actor, CGameObject* sender, int message, intptr_t par1, intptr_t par2,
                        intptr_t par3, intptr_t par4);
// Every recorded message since the last clear.
std::vector<LaterActorMsg>& LaterActorMsgs();
