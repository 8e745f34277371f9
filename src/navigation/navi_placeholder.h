#pragma once
// The route finder: its graph half (the maps, objects, links and scrolls
// of the navigation tables, navi_tables.h) is built; its request half is a
// stand-in until route search is built: the requests it is given are kept,
// none is followed. It starts with an empty graph, no target, no route, and
// the names of its grid pictures.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/route_finder.h"
#include "navigation/navi_tables.h"
#include "shell/stand_in.h"

struct C3dMatrix;
class C3dAttr;
class C3dGround15;

class CNavi final : public CNaviTables, public game::IRouteFinder, public StandIn {
public:
    static constexpr size_t kKeptRequests = 64;
    // "유저인터페이스\navigation_interface\Navi_grid_" in the data's code page.
    static constexpr char kGridPrefix[] =
        "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\navigation_interface\\Navi_grid_";

    // An empty graph, no target and no route; reads no file.
    CNavi() : StandIn("navigation (no route is followed)") {
        for (size_t i = 0; i < m_gridTextures.size(); ++i)
            m_gridTextures[i] = kGridPrefix + std::to_string(i) + ".tga";
    }

    // Keeps the latest kKeptRequests requests: a long session may ask many.
    void NavigateTo(NAVI_REQUEST request) override {
        Reached();
        if (m_requests.size() >= kKeptRequests) m_requests.erase(m_requests.begin());
        m_requests.push_back(std::move(request));
    }
    // A search of the navigation data by name (a text link's): there is no
    // data to search yet; the latest searches are kept like the requests.
    void StartSearch(const std::string& text, int kind, int flag) {
        Reached();
        if (m_searches.size() >= kKeptRequests) m_searches.erase(m_searches.begin());
        m_searches.push_back({text, kind, flag});
    }
    // The map's attribute grid and ground, kept for the routes of the map
    // (none is searched yet).
    void SetMap(const C3dAttr* attr, const C3dGround15* ground) {
        m_attr = attr;
        m_ground = ground;
    }
    // The camera's frame: there is no route to mark; the calls are counted.
    void DrawRoute(const C3dMatrix&) override {
        Reached();
        ++m_routeDraws;
    }
    // Refreshes the navigation window (window 203): there is no route to
    // show yet; the calls are counted.
    void RefreshWindow() override {
        Reached();
        ++m_windowRefreshes;
    }

    std::vector<NAVI_REQUEST> m_requests;
    struct Search {
        std::string text;
        int kind = 0;
        int flag = 0;
    };
    std::vector<Search> m_searches;
    int m_routeDraws = 0;
    int m_windowRefreshes = 0;
    // The pictures of the eight path directions, "..._0.tga" to "..._7.tga".
    std::array<std::string, 8> m_gridTextures;
    std::string m_target;
    std::vector<std::string> m_route;
    const C3dAttr* m_attr = nullptr;
    const C3dGround15* m_ground = nullptr;
};

// The one route finder.
extern CNavi g_navi;
