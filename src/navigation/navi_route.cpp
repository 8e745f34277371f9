/*
 * Takes a navigation request, finds the maps and links that lead to its goal, and reports the
 * outcome in chat or a box. NavigateTo checks the request and sets the target, then ComputeRoute
 * tries the player's own map before searching across maps. That search joins two lists, the links
 * the player can walk to and the links that lead to the goal, through the exit passes stored on
 * each link. The resulting m_route goes to StartGuidance, whose code comes back for
 * ShowRouteMessage. Negative codes mean failure.
 */
#include "navigation/navi_route.h"

#include <cstdlib>

#include "files/formats/gat_res.h"
#include "navigation/navi_neighbours.h"
#include "text/checked_format.h"

CNavi g_navi;

namespace {

constexpr int kRouteLineMsg = 2315;
constexpr int kNoInformationMsg = 2300;
constexpr int kUnsupportedAreaMsg = 2293;
constexpr int kBoxWidth = 280, kBoxHeight = 120;
// "메시지" in the data's code page.
constexpr const char* kMessageTitle = "\xB8\xDE\xBD\xC3\xC1\xF6";
// Step lines by the step link's type.
constexpr int kUseShownMsg = 2316, kGoToMapMsg = 2317, kChooseMapMsg = 2318, kAirshipMsg = 2319, kWarpMsg = 2320;
// Path searches of the goal and start passes: start time 1, the cell's
// centre, 10 ms a cell.
constexpr uint32_t kPassStartTime = 1;
constexpr int32_t kCentre = 8, kPassStepTime = 10;

struct CodeText {
    int code;
    int msg;
};
// The ids do not follow the codes in step, as 9 gives 2313 and 10 gives 2312, so they are looked
// up and not calculated.
constexpr CodeText kCodeTexts[] = {
    {0, 2303},     {1, 2304},     {2, 2305},     {3, 2306},     {4, 2307},     {5, 2308},     {6, 2309},
    {7, 2310},     {8, 2311},     {9, 2313},     {10, 2312},    {11, 2314},    {-100, 2294},  {-99, 2295},
    {-98, 2296},   {-97, 2297},   {-96, 2298},   {-95, 2299},   {-94, 2300},   {-93, 2301},   {-92, 2302},
};

INaviNeighbours& Env() { return shell::Need<INaviNeighbours>(); }

bool Within(int32_t a, int32_t b, int32_t cells) { return std::abs(int64_t(a) - b) <= cells; }

// Filters links by the request's options. Types 202 and 203 also depend on transportKind, so with
// 0 neither passes; types not listed here are open to everyone.
bool AllowedType(int type, bool zelk, bool plane, int transportKind) {
    switch (type) {
    case 204: return zelk;
    case 205: return plane;
    case 202: return zelk && transportKind == 2;
    case 203: return zelk && transportKind == 1;
    default: return true;
    }
}

} // namespace

CNavi::CNavi() {
    m_pathFinder.SetGridSized(true);
    for (size_t i = 0; i < m_gridTextures.size(); ++i)
        m_gridTextures[i] = kGridPrefix + std::to_string(i) + ".tga";
    ResetRoute(true);
}

CNavi::~CNavi() = default;

// Goes further than ResetRoute: it also drops the goal map and cell, the best cost and the pass
// lists that a search works with.
void CNavi::ClearSearchState() {
    ResetRoute(true);
    m_goalMap = nullptr;
    m_goalX = m_goalY = -1;
    m_bestCost = kNoCost;
    m_frontier.clear();
    m_startPasses.clear();
    m_goalPasses.clear();
    m_listPage = 0;
}

// The name as given wins; the alias table is asked only when the graph has no such map. Null when
// both fail.
CNavi_Map* CNavi::FindMapOrAlias(const std::string& name) {
    if (CNavi_Map* map = FindMap(name.c_str())) return map;
    return FindMap(Env().ResolveMapName(name).c_str());
}

CNavi_Map* CNavi::FindPlayerMap() {
    CNavi_Map* map = GetCurrentMap();
    if (map) return map;
    return FindMap(Env().ResolveMapName(CurrentMapName()).c_str());
}

void CNavi::ChatLine(const std::string& text) {
    Env().AddChatLine(text::CheckedFormat(Env().Msg(kRouteLineMsg), {text}), kChatColour);
}

void CNavi::RefreshOrOpenWindow() {
    INaviNeighbours& env = Env();
    if (env.NaviWindowExists()) env.RefreshNaviWindow();
    else env.OpenNaviWindow();
}

// The checks up to the reset leave a running route untouched, so a request refused there changes
// no guidance. A failure in ComputeRoute comes later, when the old route is already gone.
bool CNavi::NavigateTo(NAVI_REQUEST request) {
    if (request.m_type > 4 || request.m_type < 0 || request.m_mapName.empty()) return false;
    CNavi_Map* map = FindMapOrAlias(request.m_mapName);
    if (!map) return false;
    NAVI_SEARCH_RESULT goal = NAVI_SEARCH_RESULT::Make(request.m_type, map);
    std::string text = map->m_name;
    if (request.m_type == 2 || request.m_type == 3) {
        // An NPC is looked up by its cell, a monster by its job id.
        CNavi_Object* object =
            request.m_type == 2 ? map->FindNpcAt(request.m_x, request.m_y) : map->FindMobByJob(request.m_id);
        if (!object) {
            ChatLine(Env().Msg(kNoInformationMsg));
            return false;
        }
        goal.object = object;
        text += " " + object->m_name;
    } else if (request.m_type == 4) {
        return false;
    }
    // Must come before the assignments below, since it clears the target, its text and the
    // options.
    ResetRoute(true);
    m_target = goal;
    m_shown = goal;
    m_targetText = text;
    // Set before ComputeRoute, because guidance can finish inside it and FinishGuidance reads the
    // quiet byte.
    m_quiet = request.m_flagByte;
    // Flags of 5, for example, turn on m_useZelk and m_usePlane and leave m_useScroll off.
    m_useZelk = (request.m_flags & 1) != 0;
    m_useScroll = (request.m_flags & 2) != 0;
    m_usePlane = (request.m_flags & 4) != 0;

    const int code = ComputeRoute(request.m_x, request.m_y);
    ShowRouteMessage(code, 1);
    if (code < 0) return false;
    if (m_worldMap) {
        m_worldMap->SyncTargetMap();
        m_worldMap->SyncSearchMarks();
        m_worldMap->SyncRouteMarks();
    }
    m_listPage = 1;
    INaviNeighbours& env = Env();
    // A window that is already open overrides a quiet request, so it gets refreshed.
    if (env.NaviWindowExists()) m_quiet = 0;
    if (!m_quiet) RefreshOrOpenWindow();
    RecordRequest(request);
    return true;
}

// Works from cheapest to dearest: already at the goal, goal on this map, then the search over
// links. Goal passes are built first and also set m_goalMap, which SearchRoute compares
// destinations with.
int CNavi::ComputeRoute(int32_t x, int32_t y) {
    if (IsAtGoal(x, y)) return kGoalHere;
    const int same = CheckSameMap(x, y);
    // A map or monster goal on the player's own map is reached: guidance
    // finishes at once rather than reading an earlier request's goal map.
    if (same == kMapHere || same == kMonsterMapHere) {
        // m_target.object is untyped and the kind decides the cast: a map for 0 and 1, an object
        // for 2 and 3. A kind set without its matching object would make these casts wrong.
        CNavi_Map* goalMap = m_target.kind == 3 ? static_cast<const CNavi_Object*>(m_target.object)->m_map
                                                : static_cast<CNavi_Map*>(const_cast<void*>(m_target.object));
        m_goalMap = goalMap;
        m_goalX = -1;
        m_goalY = -1;
        return StartGuidance();
    }
    if (same != kMapsDiffer) return StartGuidance();
    if (!BuildGoalPasses(x, y)) return kNoGoal;
    if (!BuildStartPasses()) return kNoStart;
    // Kinds 1 and 3 have no goal cell, so the search is told to add no walking distance at the
    // end.
    m_routeCost = SearchRoute(m_route, m_target.kind != 0 && m_target.kind != 2, m_useZelk, m_useScroll,
                              m_usePlane, m_transportKind);
    if (m_routeCost == 0) return kNoRoute;
    return StartGuidance();
}

// Takes the shown entry as the new target. A route step (kind 6) is refused with its own code, as
// it is a link and not a goal.
int CNavi::ConfirmShownGoal() {
    if (m_shown.object && m_shown.kind >= 0 && m_shown.kind <= 3) {
        m_target = m_shown;
        return 0;
    }
    return m_shown.kind == 6 ? kChooseGoal : kNoGoal;
}

// Only goals with a cell can be reached this way. One cell off on both axes still counts: for a
// goal at (50, 50), a player at (51, 49) is there.
bool CNavi::IsAtGoal(int32_t x, int32_t y) {
    if (m_target.kind != 0 && m_target.kind != 2) return false;
    if (!m_target.object) return false;
    const CNavi_Map* map = nullptr;
    int32_t gx = x, gy = y;
    if (m_target.kind == 0) {
        map = static_cast<const CNavi_Map*>(m_target.object);
    } else {
        const auto* npc = static_cast<const CNavi_Object*>(m_target.object);
        map = npc->m_map;
        gx = npc->m_x;
        gy = npc->m_y;
    }
    if (!map) return false;
    const std::string current = CurrentMapName();
    // The graph may hold the map under its own name or its resolved one, so both are compared.
    if (map->m_name != current && map->m_name != Env().ResolveMapName(current)) return false;
    int32_t px = 0, py = 0;
    if (!Env().GetPlayerCell(px, py)) return false;
    return Within(px, gx, 1) && Within(py, gy, 1);
}

// Tells whether the goal can be settled on the player's own map. A goal cell on this map that
// cannot be walked to answers kMapsDiffer, so that a way round through other maps is searched.
int CNavi::CheckSameMap(int32_t x, int32_t y) {
    m_step = -1;
    CNavi_Map* playerMap = FindPlayerMap();
    if (!playerMap) return kUnsupportedMap;
    const CNavi_Map* goalMap = nullptr;
    int32_t gx = x, gy = y;
    switch (m_target.kind) {
    case 0:
        if (x < 0 || y < 0) return kNoGoal;
        goalMap = static_cast<const CNavi_Map*>(m_target.object);
        break;
    case 1: return m_target.object == playerMap ? kMapHere : kMapsDiffer;
    case 2: {
        const auto* npc = static_cast<const CNavi_Object*>(m_target.object);
        if (!npc) return kMapsDiffer;
        goalMap = npc->m_map;
        gx = npc->m_x;
        gy = npc->m_y;
        break;
    }
    case 3: {
        const auto* mob = static_cast<const CNavi_Object*>(m_target.object);
        return mob && mob->m_map == playerMap ? kMonsterMapHere : kMapsDiffer;
    }
    default: break;
    }
    if (goalMap != playerMap) return kMapsDiffer;
    int32_t px = 0, py = 0;
    if (!Env().GetPlayerCell(px, py)) return kNoPlayer;
    BindWorld();
    if (!FindWalkPath(px, py, gx, gy, false)) return kMapsDiffer;
    // StartGuidance compares the player's map with m_goalMap and walks to this cell, so both must
    // be set before it runs. It repeats the walk search, this time with picture points.
    m_goalMap = playerMap;
    m_goalX = gx;
    m_goalY = gy;
    m_showPath = 1;
    m_finalLeg = 1;
    SetGuideState(2);
    return kFollowArrows;
}

// Collects the links that end on the goal map, each with its walking distance to the goal cell. An
// NPC brings its own stored list; a map or monster goal has no cell, so its distances are 0.
bool CNavi::BuildGoalPasses(int32_t x, int32_t y) {
    m_goalPasses.clear();
    if (!m_target.object) return false;
    if (m_target.kind == 2) {
        const auto* npc = static_cast<const CNavi_Object*>(m_target.object);
        if (npc->m_passes.empty()) return false;
        m_goalMap = npc->m_map;
        m_goalX = npc->m_x;
        m_goalY = npc->m_y;
        m_goalPasses = npc->m_passes;
        return !m_goalPasses.empty();
    }
    if (m_target.kind != 0 && m_target.kind != 1 && m_target.kind != 3) return false;
    CNavi_Map* goalMap = m_target.kind == 3 ? static_cast<const CNavi_Object*>(m_target.object)->m_map
                                            : static_cast<CNavi_Map*>(const_cast<void*>(m_target.object));
    if (!goalMap) return false;
    m_goalMap = goalMap;
    if (m_target.kind == 0) {
        m_goalX = x;
        m_goalY = y;
        // The goal map's grid belongs to this search only.
        m_goalGrid = Env().LoadAttr(Env().ResolveMapName(goalMap->m_name) + ".gat");
        // The bounds are tested before IsPassable, so the grid is not asked about a cell outside
        // it.
        if (!m_goalGrid || x < 0 || y < 0 || x >= m_goalGrid->m_width || y >= m_goalGrid->m_height ||
            !m_goalGrid->IsPassable(x, y)) {
            m_goalGrid.reset();
            PointAtWorld();
            return false;
        }
        m_pathFinder.SetAttr(m_goalGrid.get());
    } else {
        m_goalX = -1;
        m_goalY = -1;
    }
    const auto consider = [&](CNavi_Link* link) {
        if (link->m_destMap != goalMap) return;
        if (m_target.kind != 0) {
            m_goalPasses.push_back({link, 0});
            return;
        }
        CPathInfo path;
        // The walk starts where the link sets the player down, and its length in steps is the
        // distance. Links with no way to the goal cell are left out.
        if (m_pathFinder.FindPath(kPassStartTime, link->m_destX, link->m_destY, kCentre, kCentre, x, y,
                                  kPassStepTime, path))
            m_goalPasses.push_back({link, int32_t(path.m_steps.size())});
        m_pathFinder.Reset();
    };
    for (const auto& map : m_maps)
        for (const auto& link : map->m_links) consider(link.get());
    for (const auto& scroll : m_scrolls) consider(scroll.get());
    if (m_goalGrid) {
        // The path finder goes back to the world's grid before the goal grid is freed, so it is
        // not left pointing at freed memory.
        PointAtWorld();
        m_goalGrid.reset();
    }
    return !m_goalPasses.empty();
}

// Lists the links of the player's map that can be walked to, with the length of each walk in
// steps. An empty list is a failure.
bool CNavi::BuildStartPasses() {
    CNavi_Map* map = FindPlayerMap();
    if (!map) {
        Env().ErrorBox(Env().Msg(kUnsupportedAreaMsg), kMessageTitle, kBoxWidth, kBoxHeight);
        return false;
    }
    int32_t px = 0, py = 0;
    if (map->m_links.empty() || !Env().GetPlayerCell(px, py)) return false;
    // The goal pass may have used another grid, while these walks are on the current map.
    PointAtWorld();
    m_startPasses.clear();
    for (const auto& link : map->m_links) {
        CPathInfo path;
        if (m_pathFinder.FindPath(kPassStartTime, px, py, kCentre, kCentre, link->m_x, link->m_y, kPassStepTime,
                                  path))
            m_startPasses.push_back({link.get(), int32_t(path.m_steps.size())});
        m_pathFinder.Reset();
    }
    return !m_startPasses.empty();
}

// Searches level by level, where a level is the number of links taken, and stops after the first
// level that reaches the goal. Cost decides only within that level: a route of two links costing
// 300 beats one of three links costing 50. Returns the cost, or 0 with route left untouched when
// nothing is found.
int CNavi::SearchRoute(std::vector<CNavi_Link*>& route, bool noGoalDistance, bool zelk, bool scroll, bool plane,
                       int transportKind) {
    const auto allowed = [&](const CNavi_Object* object) {
        return object && AllowedType(object->m_type, zelk, plane, transportKind);
    };
    m_frontier.clear();
    if (scroll) {
        for (const auto& s : m_scrolls) {
            // Parent -1 marks the start of a route. A scroll needs no walk and costs a flat 1.
            m_frontier.push_back({-1, s.get(), 1});
            s->m_searchLevel = 1;
        }
    }
    for (const NAVI_PASS& pass : m_startPasses) {
        if (!allowed(pass.target)) continue;
        auto* link = static_cast<CNavi_Link*>(pass.target);
        m_frontier.push_back({-1, link, pass.distance});
        link->m_searchLevel = 1;
    }
    int level = 1;
    // Entries from begin to end form the current level; those appended behind them are the next.
    // The list is never shortened meanwhile, so parent indexes stay valid.
    size_t begin = 0, end = m_frontier.size();
    bool found = false;
    int best = -1;
    while (true) {
        for (size_t i = begin; i < end; ++i) {
            CNavi_Link* link = m_frontier[i].link;
            const int total = m_frontier[i].total;
            if (link->m_destMap == m_goalMap) {
                bool candidate = false;
                int cost = 0;
                if (noGoalDistance) {
                    candidate = true;
                    cost = total;
                } else {
                    // A link onto the goal map that has no goal pass cannot reach the goal cell,
                    // so it is expanded like the others.
                    for (const NAVI_PASS& pass : m_goalPasses)
                        if (pass.target == link) {
                            candidate = true;
                            cost = total + pass.distance;
                            break;
                        }
                }
                if (candidate) {
                    if (cost < m_bestCost) {
                        m_bestCost = cost;
                        best = int(i);
                    }
                    found = true;
                    continue;
                }
            }
            // Once the goal is reached on this level, deeper entries could not win, but the rest
            // of the level is still compared for cost.
            if (found) continue;
            // Appending may move the list: the entry's values are copied.
            const std::vector<NAVI_PASS> exits = link->m_exitPasses;
            for (const NAVI_PASS& pass : exits) {
                if (!allowed(pass.target)) continue;
                auto* next = static_cast<CNavi_Link*>(pass.target);
                // A link marked on this level or an earlier one is skipped, which prevents loops.
                // One marked for the next level may be queued again from another parent, so that
                // the cheaper way to it can win.
                if (next->m_searchLevel != 0 && level >= next->m_searchLevel) continue;
                next->m_searchLevel = level + 1;
                m_frontier.push_back({int32_t(i), next, total + pass.distance});
            }
        }
        // No new entries means that every reachable link has been tried.
        if (found || m_frontier.size() == end) break;
        ++level;
        if (level >= kMaxSearchLevel) break;
        begin = end;
        end = m_frontier.size();
    }
    int result = 0;
    if (found && best >= 0) {
        std::vector<CNavi_Link*> links;
        // Follows the parents back to -1, which gives the links last first. If entry 7 has parent
        // 3 and entry 3 has parent -1, the links come out as 7, 3 and are stored as 3, 7.
        for (int i = best; i >= 0; i = m_frontier[size_t(i)].parent) links.push_back(m_frontier[size_t(i)].link);
        route.assign(links.rbegin(), links.rend());
        result = m_bestCost;
    }
    // The best cost and the level marks outlive the call, the marks on the links themselves. Left
    // in place, they would make the next search skip links or reject its routes.
    m_bestCost = kNoCost;
    m_frontier.clear();
    for (const auto& map : m_maps)
        for (const auto& link : map->m_links) link->m_searchLevel = 0;
    for (const auto& s : m_scrolls) s->m_searchLevel = 0;
    return result;
}

// Mode 1 writes to chat, 2 opens a box and 0 does both. A code without an entry in the table shows
// the fallback text.
void CNavi::ShowRouteMessage(int code, int mode) {
    INaviNeighbours& env = Env();
    std::string text = "NoMsg.";
    for (const CodeText& entry : kCodeTexts)
        if (entry.code == code) text = env.Msg(entry.msg);
    if (mode == 0 || mode == 1) {
        ChatLine(text);
        const CNavi_Link* step = GetRouteLink(m_step);
        // Only a step to walk to gets these extra lines, and m_step must still be valid; at -1
        // GetRouteLink gives null and they are skipped.
        if (code == kGoToStep && step) {
            const int type = step->m_type;
            // These types name the step first and then the destination, so type 201 prints
            // messages 2316 and 2317, while a type outside the range prints only 2320.
            if (type >= 201 && type <= 205)
                env.AddChatLine(text::CheckedFormat(env.Msg(kUseShownMsg), {step->m_name.c_str()}), kChatColour);
            const std::string dest = step->GetDestMapName();
            std::string line;
            if (type == 201) line = text::CheckedFormat(env.Msg(kGoToMapMsg), {dest});
            else if (type >= 202 && type <= 204) line = text::CheckedFormat(env.Msg(kChooseMapMsg), {dest});
            else if (type == 205) line = env.Msg(kAirshipMsg);
            else line = env.Msg(kWarpMsg);
            env.AddChatLine(line, kChatColour);
        }
    }
    if (mode == 0 || mode == 2) env.ErrorBox(text, kMessageTitle, kBoxWidth, kBoxHeight);
}
