#pragma once
// Non-player actors under test: the actors' fake neighbours, a recording
// game mode over an open grid, the real window manager for the gauges and a
// job-name table of invented names.
#include <gtest/gtest.h>

#include "actors/actor_records.h"
#include "actors/npc.h"
#include "fake_npc_neighbours.h"
#include "game_actor_fixture.h"
#include "ui/manager/ui_window_mgr.h"

class NpcTest : public GameActorTest {
protected:
    NpcTest()
    {
        g_windowMgr.DestroyAllWindows();
        g_windowMgr.SetScreenSize(640, 480);
        m_npc.jobNames = {{100, "lamp_keeper"},   {565, "ghost_lantern"}, {1002, "moss_hopper"},
                          {6005, "burrow_pup"},   {6020, "shieldling"},   {6052, "ember_wisp"},
                          {45, "marker"},         {104, "mist_vent"},     {111, "click_area"}};
    }
    ~NpcTest() override
    {
        g_windowMgr.PurgeDeletedWindows();
        g_windowMgr.DestroyAllWindows();
    }

    // An actor of a job and object type standing at the centre of cell
    // (20, 20), as the appear message leaves it.
    CNpc& Make(int job, int objectType = 0, int32_t id = 5000)
    {
        auto actor = std::make_unique<CNpc>();
        actor->m_actorKind = uint8_t(objectType);
        ACTOR_APPEAR_INFO info{};
        info.id = id;
        info.job = job;
        info.cellX = info.cellY = 20;
        info.moveSpeed = 150;
        info.xSize = 6;
        info.ySize = 4;
        actor->SendMsg(nullptr, 4, reinterpret_cast<intptr_t>(&info));
        m_actors.push_back(std::move(actor));
        return *m_actors.back();
    }

    FakeNpcNeighbours m_npc;
    std::vector<std::unique_ptr<CNpc>> m_actors;
};
