#pragma once
// The route finder's snapshot chunk: a route finder over three small maps
// joined by warps, with NPCs, a monster and a scroll, standing on the
// meadow of a world whose grids are written here. The seed writer guides it
// and writes its chunk; the fuzzer reads arbitrary chunks into it. No test
// framework: both are plain programs.
#include <cstdint>
#include <memory>
#include <vector>

#include "../../tests/navigation/fake_navi_neighbours.h"
#include "navigation/navi_route.h"

namespace fuzz_replay {

inline constexpr int kRouteChunk = 23;

class RouteChunkRig {
public:
    RouteChunkRig() {
        navi.m_maps.push_back(std::make_unique<CNavi_Map>(0, 5001, "meadow", "Meadow", 24, 24));
        navi.m_maps.push_back(std::make_unique<CNavi_Map>(1, 5001, "hollow", "Hollow", 16, 12));
        navi.m_maps.push_back(std::make_unique<CNavi_Map>(2, 0, "mill", "Mill", 20, 20));
        CNavi_Map* meadow = navi.m_maps[0].get();
        CNavi_Map* hollow = navi.m_maps[1].get();
        CNavi_Map* mill = navi.m_maps[2].get();
        CNavi_Link* east = AddLink(meadow, 23, 10, hollow, 2, 6);
        CNavi_Link* west = AddLink(hollow, 0, 6, meadow, 22, 10);
        CNavi_Link* north = AddLink(hollow, 8, 11, mill, 10, 1);
        east->AddExitPass({west, 2});
        east->AddExitPass({north, 6});
        west->AddExitPass({east, 1});
        meadow->AddNpc(std::make_unique<CNavi_Object>(101, 90, "Lantern Keeper", "keeper", 15, 8, meadow));
        mill->AddNpc(std::make_unique<CNavi_Object>(101, 93, "Hadra Quell", "miller", 10, 6, mill));
        mill->FindNpc(0, false)->AddPass({north, 9});
        hollow->AddMob(std::make_unique<CNavi_Object>(300, 2 * 65536 + 1102, "Reed Beetle", "REED_BEETLE", 9,
                                                      0x020102, hollow));
        auto scroll = std::make_unique<CNavi_Link>(400, 601, "Mill Leaf", "", 0, 0, nullptr, mill, 12, 12);
        scroll->m_player = &navi;
        navi.m_scrolls.push_back(std::move(scroll));
        navi.SetCurrentMapNameSource([this] { return env.worldMap; });
        env.grids["meadow"] = navitest::MakeGrid(24, 24, {{20, 20}});
        env.grids["hollow"] = navitest::MakeGrid(16, 12);
        env.grids["mill"] = navitest::MakeGrid(20, 20);
        env.worldMap = "meadow";
        env.playerX = 5;
        env.playerY = 10;
    }
    // Every route link a restore kept is one of the tables' own.
    bool RouteInTables() const {
        for (const CNavi_Link* link : navi.m_route) {
            bool found = false;
            for (const auto& map : navi.m_maps)
                for (const auto& own : map->m_links) found = found || own.get() == link;
            if (!found) return false;
        }
        return true;
    }

    navitest::FakeNaviNeighbours env;
    CNavi navi;

private:
    CNavi_Link* AddLink(CNavi_Map* from, int x, int y, CNavi_Map* to, int dx, int dy) {
        auto link = std::make_unique<CNavi_Link>(200, 45, "Warp", "", x, y, from, to, dx, dy);
        CNavi_Link* raw = link.get();
        from->AddLink(std::move(link));
        return raw;
    }
};

}  // namespace fuzz_replay
