/*
 * Turns a computed route into what the player sees: it picks the link to head for, searches a
 * walking path to it on the current map, and derives the ground arrows and picture points from
 * that path. StartGuidance is the entry and falls back on LocateOnRoute when the goal itself
 * cannot be walked to. The chosen step stays in m_step and the path in m_path, which
 * DrawGroundPath reads on later calls. OnPlayerMoved ends the guidance near the goal. The path
 * finder must point at the current world's grid before a walk is searched.
 */
#include "navigation/navi_guidance.h"

#include <algorithm>
#include <cstdlib>

#include "navigation/navi_neighbours.h"
#include "navigation/navi_route.h"

namespace {

// Walking paths of the guidance: start time 0, the cell's centre, 1 ms a
// cell (only the cells and directions are used).
constexpr int32_t kCentre = 8, kStepTime = 1;

INaviNeighbours& Env() { return shell::Need<INaviNeighbours>(); }

// The difference is taken in 64 bits, so cells far apart cannot overflow it.
bool Within(int32_t a, int32_t b, int32_t cells) { return std::abs(int64_t(a) - b) <= cells; }

} // namespace

void CNavi::PointAtWorld() { m_pathFinder.SetAttr(Env().WorldAttr()); }

bool CNavi::BindWorld() {
    INaviNeighbours& env = Env();
    const C3dAttr* attr = env.WorldAttr();
    m_pathFinder.SetAttr(attr);
    m_ground = attr && env.HasWorldGround();
    return m_ground;
}

CNavi_Link* CNavi::GetRouteLink(int i) const {
    return i >= 0 && size_t(i) < m_route.size() ? m_route[size_t(i)] : nullptr;
}

// Answers a code for ShowRouteMessage. On the goal map a walkable goal becomes the final leg, with
// m_step at -1 because no link is left to take; if no walk is found, the route's links are tried
// instead.
int CNavi::StartGuidance() {
    CNavi_Map* playerMap = FindPlayerMap();
    if (!playerMap) return kUnsupportedMap;
    int result = kNoRoute;
    m_showPath = 0;
    m_finalLeg = 0;
    int32_t px = 0, py = 0;
    if (!Env().GetPlayerCell(px, py)) px = py = 0;
    bool walking = false;
    if (playerMap == m_goalMap) {
        const int kind = m_target.kind;
        if (kind == 0 || kind == 2) {
            BindWorld();
            if (FindWalkPath(px, py, m_goalX, m_goalY, true)) {
                m_step = -1;
                m_shown = m_target;
                PrepareTargetView();
                m_showPath = 1;
                m_finalLeg = 1;
                result = kind == 2 ? kOnNpcMap : kFollowArrows;
                walking = true;
            }
        } else if (kind == 1 || kind == 3) {
            result = kind == 1 ? kOnGoalMap : kOnMonsterMap;
            // For kinds 1 and 3 being on the map is the whole goal, so guidance ends here and
            // m_target is cleared.
            FinishGuidance();
            return result;
        }
    }
    if (!walking) {
        if (!LocateOnRoute(playerMap, px, py)) return result;
        const CNavi_Link* first = GetRouteLink(0);
        result = m_step == 0 && first && first->m_type == navi::kScroll ? kUseItem : kGoToStep;
    }
    SetGuideState(2);
    return result;
}

// Tries, from the last link down, those whose previous link ends on the player's exact cell, then
// link 0, then the other links on this map. Each search overwrites m_path, so a link is chosen
// right after the search that reached it.
bool CNavi::LocateOnRoute(CNavi_Map* map, int32_t px, int32_t py) {
    if (m_route.empty() || !map) return false;
    BindWorld();
    const auto choose = [&](int i) {
        m_step = i;
        ShowRouteStep(i);
        m_showPath = 1;
    };
    std::vector<int> candidates;
    for (int i = int(m_route.size()) - 1; i >= 1; --i) {
        CNavi_Link* link = m_route[size_t(i)];
        if (link->GetMap() != map) continue;
        const CNavi_Link* before = m_route[size_t(i - 1)];
        if (px == before->m_destX && py == before->m_destY) {
            if (FindWalkPath(px, py, link->m_x, link->m_y, true)) {
                choose(i);
                return true;
            }
            // Not kept as a candidate, since the same search from the same cell has just failed.
            continue;
        }
        candidates.push_back(i);
    }
    CNavi_Link* first = m_route[0];
    if (first->GetMap() == map && FindWalkPath(px, py, first->m_x, first->m_y, true)) {
        choose(0);
        return true;
    }
    for (int i : candidates) {
        const CNavi_Link* link = m_route[size_t(i)];
        if (FindWalkPath(px, py, link->m_x, link->m_y, true)) {
            choose(i);
            return true;
        }
    }
    m_showPath = 0;
    // A scroll as the first link can still be the step without any walk to it, so it is shown with
    // the path hidden.
    if (first->m_type == navi::kScroll) {
        m_step = 0;
        ShowRouteStep(0);
        return true;
    }
    return false;
}

// Replaces m_path even when the search fails, which leaves no old path behind. Without
// withMapPoints the picture points stay as they were.
bool CNavi::FindWalkPath(int32_t sx, int32_t sy, int32_t gx, int32_t gy, bool withMapPoints) {
    m_path.m_steps.clear();
    m_path.m_cursor = 0;
    const bool found = m_pathFinder.FindPath(0, sx, sy, kCentre, kCentre, gx, gy, kStepTime, m_path);
    m_pathFinder.Reset();
    if (!withMapPoints) return found;
    m_minimapPath.clear();
    if (!found) return false;
    const CNavi_Map* map = FindPlayerMap();
    if (!map) return true;
    for (const PATH_STEP& step : m_path.m_steps) {
        const auto pixel = CellToPicture(map, step.x, step.y, kPictureSize);
        const Point point{pixel[0], pixel[1]};
        // Neighbouring cells can share a pixel: with 256 cells across 128 pixels, cells 10 and 11
        // both land on 5. Only the first is kept.
        if (std::find(m_minimapPath.begin(), m_minimapPath.end(), point) == m_minimapPath.end())
            m_minimapPath.push_back(point);
    }
    INaviNeighbours& env = Env();
    if (env.NaviWindowExists()) env.InvalidateNaviWindow();
    return true;
}

// Scales the longer side to the full size and centres the shorter one. A map of 200 by 100 in a
// square of 100 gets scale 0.5 and offsetY 25.
CNavi::Fit CNavi::FitMapToSquare(int32_t w, int32_t h, int32_t size) {
    Fit fit;
    if (w <= 0 || h <= 0) return fit;
    if (h < w) {
        fit.scale = double(size) / w;
        fit.offsetY = int32_t((w - h) * 0.5 * fit.scale);
    } else if (w < h) {
        fit.scale = double(size) / h;
        fit.offsetX = int32_t((h - w) * 0.5 * fit.scale);
    } else {
        fit.scale = double(size) / w;
    }
    return fit;
}

std::array<int32_t, 2> CNavi::CellToPicture(const CNavi_Map* map, int32_t x, int32_t y, int32_t size) {
    if (!map) return {-1, -1};
    const Fit fit = FitMapToSquare(map->m_width, map->m_height, size);
    // Cell rows count upwards and picture rows downwards, so y is flipped: in that 200 by 100 map,
    // cell (0, 0) lands on (0, 75).
    return {int32_t(x * fit.scale + fit.offsetX), int32_t(size - (y * fit.scale + fit.offsetY))};
}

void CNavi::DrawGroundPath(const C3dMatrix& view) {
    const size_t count = m_path.m_steps.size();
    if (!m_showPath || count < 3) return;
    INaviNeighbours& env = Env();
    int32_t px = 0, py = 0;
    env.GetPlayerCell(px, py);
    const uint32_t now = env.NowMs();
    bool near = false;
    // The path's first and last cells get no arrow, hence the minimum of three steps.
    for (size_t i = 1; i + 1 < count; ++i) {
        const PATH_STEP& cell = m_path.m_steps[i];
        if (!Within(cell.x, px, navi::kArrowReach) || !Within(cell.y, py, navi::kArrowReach)) continue;
        near = true;
        if (m_ground)
            env.DrawCellOverlay(view, cell.x, cell.y, navi::ArrowColour(int(i), now),
                                m_gridTextures[size_t(cell.dir & 7)]);
    }
    if (!near) {
        // Copied, because FindWalkPath clears m_steps. With no arrow cell in reach the player has
        // left the path, so it is searched again from where they stand to the same end.
        const PATH_STEP last = m_path.m_steps.back();
        FindWalkPath(px, py, last.x, last.y, true);
    }
}

void CNavi::OnPlayerMoved(int32_t x, int32_t y) {
    if (m_guideState != 2) return;
    INaviNeighbours& env = Env();
    if (env.NaviWindowExists()) env.InvalidateNaviWindow();
    // With a goal at (100, 100), cell (107, 93) counts as arrived and (108, 100) does not.
    if (m_finalLeg && Within(x, m_goalX, navi::kArrivalReach) && Within(y, m_goalY, navi::kArrivalReach)) {
        env.Log("navigation: arrived near the goal (" + std::to_string(m_goalX) + ", " + std::to_string(m_goalY) +
                ")");
        FinishGuidance();
    }
}

// The reset leaves the state at 0; unless the request was quiet it then goes to 1, with the search
// results kept.
void CNavi::FinishGuidance() {
    ResetRoute(false);
    m_listPage = 0;
    if (!m_quiet) {
        m_guideState = 1;
        INaviNeighbours& env = Env();
        if (env.NaviWindowExists()) env.RefreshNaviWindow();
    }
}

// State 2 locates the player on the kept route afresh, as they may have moved since; state 0 does
// nothing.
void CNavi::ResumeGuidance() {
    switch (m_guideState) {
    case 1:
        PrepareTargetView();
        Env().OpenNaviWindow();
        return;
    case 2:
        ShowRouteMessage(StartGuidance(), 1);
        if (!m_quiet) Env().OpenNaviWindow();
        return;
    default: return;
    }
}

void CNavi::ClearPicture() {
    m_pictureMode = 0;
    m_picture = nullptr;
    m_markerX = m_markerY = -1;
    m_actorSpr = nullptr;
    m_actorAct = nullptr;
    m_labels.clear();
}

// Leaves m_quiet, m_listPage and the goal map and cell alone; FinishGuidance still needs m_quiet
// afterwards.
void CNavi::ResetRoute(bool clearResults) {
    if (clearResults) m_results.clear();
    m_target = NAVI_SEARCH_RESULT::Make(0, nullptr);
    m_shown = NAVI_SEARCH_RESULT::Make(0, nullptr);
    m_routeCost = 0;
    m_route.clear();
    m_finalLeg = 0;
    m_step = -1;
    m_path.m_steps.clear();
    m_path.m_cursor = 0;
    m_showPath = 0;
    m_ground = false;
    m_guideState = 0;
    m_searchScope = 0;
    m_targetText.clear();
    m_useZelk = m_useScroll = m_usePlane = 0;
    m_transportKind = 0;
    ClearPicture();
    m_minimapPath.clear();
}

bool CNavi::SetGuideState(int state) {
    if (state < 0 || state > 2) return false;
    m_guideState = state;
    INaviNeighbours& env = Env();
    if (env.NaviWindowExists()) env.RefreshNaviWindow();
    return true;
}

// A link step is a copy of the target with kind 6 and the link as its object; an index outside the
// route gives the final target itself.
NAVI_SEARCH_RESULT CNavi::GetRouteStepTarget(int i) const {
    NAVI_SEARCH_RESULT step = m_target;
    if (const CNavi_Link* link = GetRouteLink(i)) {
        step.kind = 6;
        step.object = link;
    }
    return step;
}

void CNavi::ShowRouteStep(int i) {
    m_shown = GetRouteStepTarget(i);
    PrepareTargetView();
}
