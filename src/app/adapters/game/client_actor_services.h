#pragma once
// What the game mode's actor services take from the client: the path
// finder of the static objects, the frame's pick tree and the Shift key of
// the last key event.
#include "game/game_actor_services.h"
#include "world/path/path_finder.h"

class CActorPickNode;

class ClientActorServices final : public game::IActorServiceNeighbours {
public:
    explicit ClientActorServices(CActorPickNode& pickTree) : m_pickTree(pickTree) {}
    CPathFinder& PathFinder() override;
    void InsertPickRecord(std::unique_ptr<PICK_RECORD> record) override;

private:
    CActorPickNode& m_pickTree;
    CPathFinder m_noMap;  // while the static objects are not made
};
