#pragma once
// PLACEHOLDER for the route finder and the world-map data: only what exists
// before the program starts, an empty route finder with the names of its
// grid pictures and empty world-view lists. Searching, routes and the world
// map tables come with the navigation windows.
#include <array>
#include <map>
#include <string>
#include <vector>

class CNavi {
public:
    // An empty graph, no target and no route; reads no file.
    CNavi();

    // The pictures of the eight path directions, in the data's code page.
    std::array<std::string, 8> m_gridTextures;
    // Map name to the names of the maps reachable from it.
    std::map<std::string, std::vector<std::string>> m_graph;
    std::string m_target;
    std::vector<std::string> m_route;
};

class CWorldViewData {
public:
    // Empty lists; reads no file (the world-view tables are loaded later).
    CWorldViewData() = default;

    std::vector<std::string> m_worlds;
    std::vector<std::string> m_mapMarks;
    std::vector<std::string> m_monsterMarks;
};

// The one route finder and the one world-view data object.
extern CNavi g_navi;
extern CWorldViewData g_worldViewData;
