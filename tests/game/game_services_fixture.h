#pragma once
// A game mode on an entered map whose attribute grid the test sizes; the
// actors' neighbours are installed so that actors may be made and launch
// effects.
#include "../actors/fake_actor_neighbours.h"
#include "../actors/fake_game_actor_neighbours.h"
#include "../actors/fake_npc_neighbours.h"  // non-player actors
#include "../actors/world_player_fakes.h"  // the user's character
#include "files/formats/gat_res.h"
#include "game_fakes.h"
#include "world/world.h"

namespace gametest {

class GameServicesTest : public GameModeTest {
protected:
    GameServicesTest() {
        Enter();
        SetGrid(400, 400);
    }
    ~GameServicesTest() override { Leave(); }
    // The map is left while the actors' neighbours still stand: the world
    // deletes its actors.
    void Leave() {
        if (!mode || !mode->World()) return;
        mode->World()->m_attr = nullptr;
        mode->OnExit();
    }
    void SetGrid(int32_t width, int32_t height, int32_t size = 5) {
        grid.m_width = width;
        grid.m_height = height;
        grid.m_zoom = size;
        mode->World()->m_attr = &grid;
    }

    FakeActorNeighbours actorNeighbours;
    FakeGameActorNeighbours gameActorNeighbours;
    FakeNpcNeighbours npcNeighbours;  // non-player actors
    PlayerFakes playerFakes;  // the user's character
    C3dAttr grid;
};

} // namespace gametest
