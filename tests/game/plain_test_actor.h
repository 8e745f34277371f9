#pragma once
// A plain actor that only steps its states, for the game mode's tests of
// actors in general.
#include "actors/game_actor.h"

class NpcActorPlaceholder : public CGameActor {
public:
    bool OnProcess() override { return ProcessState(); }
};
