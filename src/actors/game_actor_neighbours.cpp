/*
 * Gives actors the installed game mode, or null without one.
 */
#include "actors/game_actor_neighbours.h"

#include "actors/actor_game_mode.h"

IActorGameMode* ActorGameMode()
{
    return shell::Has<IActorGameMode>() ? &shell::Need<IActorGameMode>() : nullptr;
}
