#pragma once
// The client's side of the actors' game mode under test.
#include <memory>
#include <vector>

#include "game/game_actor_services.h"
#include "world/path/path_finder.h"
#include "world/pick/pick_record.h"

// The client's side of the actors' game mode: a path finder of its own,
// pick records kept.
class FakeActorServiceNeighbours final : public game::IActorServiceNeighbours {
public:
    CPathFinder& PathFinder() override { return pathFinder; }
    void InsertPickRecord(std::unique_ptr<PICK_RECORD> record) override { pickRecords.push_back(std::move(record)); }

    CPathFinder pathFinder;
    std::vector<std::unique_ptr<PICK_RECORD>> pickRecords;
};
