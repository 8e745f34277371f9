/*
 * Computes and draws what the world map shows for a hovered map: growing arrows to its service
 * destinations, or an airship flying a closed route. The geometry functions in move_map turn two
 * points and a progress into quads and keep no state. The two classes hold the state: their update
 * methods follow the hover and the time, and their const Draw methods pass the quads to the
 * canvas. Rectangles come from the first world of the world view data, and names missing there are
 * skipped. Destination boxes are drawn last, so they cover the line ends.
 */
#include "navigation/move_map_routes.h"

#include <algorithm>
#include <cmath>

#include "files/formats/act_res.h"
#include "navigation/move_map_service_info.h"
#include "session/session.h"
#include "ui/window/ui_folder.h"

namespace {

constexpr const char* kArrowBody = "mapArrow_body.bmp";
constexpr const char* kArrowHeadTexture = "mapArrow_head.bmp";
constexpr const char* kServiceSprite = "npc\\4_f_didez6.spr";
constexpr const char* kServiceAction = "npc\\4_f_didez6.act";
constexpr const char* kPathTexture = QV_UI_FOLDER "worldview_interface\\wv_Airf3.bmp";
constexpr const char* kDotTexture = QV_UI_FOLDER "worldview_interface\\wv_Airf.bmp";
constexpr const char* kShipTexture = QV_UI_FOLDER "worldview_interface\\wv_airplen32.bmp";
constexpr uint32_t kBoxOutline = 0xFFFFFF, kBoxFill = 0x66000000, kNameColour = 0x00D2FF;
constexpr float kDotLength = 16, kDotWidth = 16, kShipSize = 20, kSideOffset = 6, kDotReach = 100;
constexpr uint32_t kShipColour = 0xFFFFFFFF;
// A point leaves a rectangle within its size; the loops stop long before.
constexpr int kMostClipSteps = 100000;

MapPoint Add(MapPoint a, MapPoint b) { return {a.x + b.x, a.y + b.y}; }
MapPoint Sub(MapPoint a, MapPoint b) { return {a.x - b.x, a.y - b.y}; }
MapPoint Mul(MapPoint a, float k) { return {a.x * k, a.y * k}; }
float Length(MapPoint a) { return std::sqrt(a.x * a.x + a.y * a.y); }

// Points on an edge count as outside, so StepOut stops as soon as it reaches the border.
bool StrictlyInside(MapPoint p, const MOVEMAP_MARK& r) {
    return float(r.m_left) < p.x && p.x < float(r.m_right) && float(r.m_top) < p.y && p.y < float(r.m_bottom);
}

// Callers pass a unit direction, so the point moves one map unit at a time: x 5 in a rectangle
// from 0 to 10 stops at 10. The step limit ends the loop if the step never leads out.
void StepOut(MapPoint& p, MapPoint step, const MOVEMAP_MARK& r) {
    for (int i = 0; i < kMostClipSteps && StrictlyInside(p, r); ++i) p = Add(p, step);
}

// The direction and its normal of a leg; false for a leg of no length.
bool Frame(MapPoint p0, MapPoint p1, MapPoint& dir, MapPoint& normal) {
    const MapPoint d = Sub(p1, p0);
    const float length = Length(d);
    // Written as a negation so that a NaN length is refused as well.
    if (!(length > 0)) return false;
    dir = Mul(d, 1.0f / length);
    // acos covers only the half turn from 0 to pi, so directions with negative y are mirrored into
    // the other half. The clamp matters because rounding can push dir.x slightly past 1, where
    // acos gives NaN. The normal is the direction turned by a quarter: (1, 0) gives (0, 1) and (0,
    // -1) gives about (1, 0).
    float angle = std::acos(std::clamp(dir.x, -1.0f, 1.0f));
    if (dir.y < 0) angle = 6.283184f - angle;
    normal = {std::cos(angle + 1.570796f), std::sin(angle + 1.570796f)};
    const float n = Length(normal);
    if (n > 0) normal = Mul(normal, 1.0f / n);
    return true;
}

MapPoint Centre(const MOVEMAP_MARK& m) { return {m.m_centerX, m.m_centerY}; }

const WORLDVIEW_WORLD* FirstWorld(const CWorldViewData& worlds) {
    return worlds.m_worlds.empty() ? nullptr : worlds.m_worlds.front().get();
}

// The marks of the names found in the first world, in order.
std::vector<MOVEMAP_MARK> MarksOf(const std::vector<std::string>& names, const CWorldViewData& worlds) {
    std::vector<MOVEMAP_MARK> marks;
    const WORLDVIEW_WORLD* world = FirstWorld(worlds);
    if (!world) return marks;
    for (const std::string& name : names)
        if (const WORLDVIEW_MAPRECT* map = world->FindMapRect(name)) marks.push_back(MakeMark(name, map->rect));
    return marks;
}

// Compares rectangles rather than names; the hovered map gets no destination box.
bool SameAsHover(const MOVEMAP_MARK& mark, const WORLDVIEW_MARK* hover) {
    return hover && mark.SameRect(hover->mapRect);
}

void DrawQuads(IWorldMapCanvas& canvas, const move_map::ArrowQuads& arrow, uint32_t argb) {
    canvas.Quad(arrow.body, kArrowBody, true, argb);
    if (arrow.hasHead) canvas.Quad(arrow.head, kArrowHeadTexture, false, argb);
}

} // namespace

MOVEMAP_MARK MakeMark(const std::string& name, const WORLDVIEW_RECT& rect) {
    MOVEMAP_MARK mark;
    mark.m_name = name;
    mark.m_left = rect.left;
    mark.m_top = rect.top;
    mark.m_right = rect.right;
    mark.m_bottom = rect.bottom;
    mark.m_extra = rect.extra;
    mark.m_width = float(rect.right - rect.left);
    mark.m_height = float(rect.bottom - rect.top);
    mark.m_centerX = float(rect.left) + mark.m_width / 2;
    mark.m_centerY = float(rect.top) + mark.m_height / 2;
    return mark;
}

namespace move_map {

// The line from p0 to p1 is one long edge of the body, and the other lies width away along the
// normal. Progress 0 to 1 says how much of the clipped length is drawn. If both points coincide
// there is no direction, and the quads are returned as constructed.
ArrowQuads MakeArrow(MapPoint p0, MapPoint p1, const MOVEMAP_MARK& source, const MOVEMAP_MARK& dest, int width,
                     int head, float progress) {
    ArrowQuads quads;
    MapPoint dir, n;
    if (!Frame(p0, p1, dir, n)) return quads;
    const float w = float(width), h = float(head);
    MapPoint a = p0, a2 = Add(p0, Mul(n, w)), b = p1, b2 = Add(p1, Mul(n, w));
    const MapPoint back = Mul(dir, -1.0f);
    // Each of the four corners is clipped on its own, so the ends of a slanted body follow the
    // rectangles' borders instead of overlapping them.
    StepOut(a, dir, source);
    StepOut(b, back, dest);
    StepOut(a2, dir, source);
    StepOut(b2, back, dest);
    b = Add(a, Mul(Sub(b, a), progress));
    // While the arrow grows, its end is cut square to the direction. At full length b2 keeps its
    // own clipped corner, so the end fits the destination's border.
    if (progress != 1.0f) b2 = Add(b, Mul(n, w));
    quads.body[0] = a;
    quads.body[1] = a2;
    quads.body[2] = b;
    quads.body[3] = b2;
    if (progress < 1.0f) {
        // The head starts in the middle of the body's end, drawn back by one body width so that
        // the two overlap. With b at (50, 0), direction (1, 0), width 4 and head 10, c is (46, 2),
        // the sides are (46, -3) and (46, 7) and the tip is (56, 2). A finished arrow has no head.
        const MapPoint c = Sub(Add(b, Mul(n, w / 2)), Mul(dir, w));
        quads.hasHead = true;
        quads.head[0] = c;
        quads.head[1] = Sub(c, Mul(n, h / 2));
        quads.head[2] = Add(c, Mul(n, h / 2));
        quads.head[3] = Add(c, Mul(dir, h));
    }
    return quads;
}

void LineCorners(MapPoint p0, MapPoint p1, float halfWidth, MapPoint (&out)[4]) {
    MapPoint dir, n;
    // Without a direction the normal is zero, so the four corners fall together in pairs and the
    // quad has no area.
    if (!Frame(p0, p1, dir, n)) n = {0, 0};
    out[0] = Sub(p0, Mul(n, halfWidth));
    out[1] = Add(p0, Mul(n, halfWidth));
    out[2] = Sub(p1, Mul(n, halfWidth));
    out[3] = Add(p1, Mul(n, halfWidth));
}

// Lays dots behind the ship along the leg and puts the ship at the end of the trail. Dots are 16
// long with gaps of 8, so one starts every 24 units; across the leg they reach from -6 to +10.
ShipQuads MakeShip(MapPoint p0, MapPoint p1, float progress) {
    ShipQuads quads;
    MapPoint dir, n;
    if (!Frame(p0, p1, dir, n)) return quads;
    const float flown = Length(Sub(p1, p0)) * progress;
    const MapPoint ship = Add(p0, Mul(dir, flown));
    MapPoint q = Sub(p0, Mul(n, kSideOffset));
    MapPoint r = Add(q, Mul(dir, kDotLength));
    uint32_t alpha = 0x33;
    // The test uses the dot's far end, so a dot appears only once the ship has passed it. On a
    // leg's first 17 units or so there is none.
    while (Length(Sub(r, p0)) < flown) {
        // Only dots within 100 units of the ship are kept, so the trail moves along with it. The
        // opacity grows with kept dots only, 0x33, 0x66, 0x99 and so on up to 0xFF, which makes
        // the trail fade towards its tail.
        if (Length(Sub(q, ship)) < kDotReach) {
            ShipQuads::Dot dot;
            dot.corners[0] = q;
            dot.corners[1] = Add(q, Mul(n, kDotWidth));
            dot.corners[2] = r;
            dot.corners[3] = Add(r, Mul(n, kDotWidth));
            dot.argb = (std::min<uint32_t>(alpha, 0xFF) << 24) | 0xFFFFFF;
            quads.dots.push_back(dot);
            alpha += 0x33;
        }
        q = Add(r, Mul(dir, kDotLength / 2));
        r = Add(q, Mul(dir, kDotLength));
    }
    if (progress < 1.0f) {
        // When the loop ends, q and r mark the next dot, not drawn yet. Base is the middle of that
        // dot's near edge, so the ship advances in steps of 24 units, not smoothly. It is 40 long
        // and 40 wide.
        const MapPoint base = Sub(Add(r, Mul(n, kDotWidth / 2)), Mul(dir, kDotWidth));
        const MapPoint front = Mul(dir, 2 * kShipSize), side = Mul(n, kShipSize);
        quads.hasShip = true;
        quads.ship[0] = Add(Add(base, side), front);
        quads.ship[1] = Add(Sub(base, side), front);
        quads.ship[2] = Add(base, side);
        quads.ship[3] = Sub(base, side);
    }
    return quads;
}

// The result points into a static table, so it stays valid and must not be freed; null means that
// no route of this kind starts at the map. The kind is part of the match because pelk lies on
// routes of both kinds. Names are compared whole, including ".rsw".
const std::vector<std::string>* RouteStops(int routeKind, const std::string& hoveredMap) {
    struct Row {
        int kind;
        std::string hovered;
        std::vector<std::string> stops;
    };
    static const std::vector<Row> kRows = [] {
        auto w = [](const char* name) { return std::string(name) + ".rsw"; };
        const std::string hadrimos = w("hadrimos"), pastrimelle = w("pastrimelle"), pelk = w("pelk"),
                          dorva = w("dorva"), ostiva = w("ostiva"), field = w("ke_fild12");
        // Every row begins and ends with its hovered map. Animate can therefore start again at the
        // first leg without a visible jump, and Draw may leave the last stop out of its boxes.
        return std::vector<Row>{
            {1, hadrimos, {hadrimos, pastrimelle, hadrimos, pelk, dorva, pelk, hadrimos}},
            {1, pastrimelle, {pastrimelle, hadrimos, pelk, dorva, pelk, hadrimos, pastrimelle}},
            {1, dorva, {dorva, pelk, hadrimos, pastrimelle, hadrimos, pelk, dorva}},
            {1, pelk, {pelk, hadrimos, pastrimelle, hadrimos, pelk, dorva, pelk}},
            {0, ostiva, {ostiva, pelk, field, ostiva}},
            {0, field, {field, ostiva, pelk, field}},
            {0, pelk, {pelk, field, ostiva, pelk}},
        };
    }();
    for (const Row& row : kRows)
        if (row.kind == routeKind && row.hovered == hoveredMap) return &row.stops;
    return nullptr;
}

} // namespace move_map

void DrawDestinationBox(IWorldMapCanvas& canvas, const MOVEMAP_MARK& mark) {
    const int w = mark.m_right - mark.m_left, h = mark.m_bottom - mark.m_top;
    canvas.SurfaceBox(mark.m_left, mark.m_top, w, h, kBoxOutline);
    canvas.FillRect(mark.m_left, mark.m_top, w, h, kBoxFill);
    canvas.SurfaceText(mark.m_left + 2, mark.m_top + 5, canvas.MapDisplayName(mark.m_name), kNameColour, 0, 12, true);
}

// --- Service arrows ---

CMoveMapServiceArrows::CMoveMapServiceArrows() {
    CDidezMoveMapServiceInfo& lists = CDidezMoveMapServiceInfo::Instance();
    // Runs even if the Lua bridge is closed; the two read functions are then not called.
    lists.BeginRefill();
    CLuaBridge& lua = g_session.m_luaBridge;
    if (!lua.IsOpen()) return;
    lua.CallByName("ReadDidezMoveMapServiceInfo", "");
    lua.CallByName("ReadDidezMiniMapPosInfo", "");
}

// Call before Draw with the same hover. Leaving the service maps clears the source name, so
// returning to the same map counts as new and the arrows grow again from 0.
void CMoveMapServiceArrows::Update(const WORLDVIEW_MARK* hover, float dt, const CWorldViewData& worlds) {
    const auto& lists = CDidezMoveMapServiceInfo::Instance().m_serviceMapLists;
    const auto it = hover ? lists.find(hover->m_mapName) : lists.end();
    if (it == lists.end()) {
        m_sourceName.clear();
        m_destinations.clear();
        return;
    }
    if (hover->m_mapName != m_sourceName) {
        m_sourceName = hover->m_mapName;
        m_destinations = MarksOf(it->second, worlds);
        m_source = MakeMark(hover->m_mapName, hover->mapRect);
        m_progress = 0;
    }
    // The arrows are complete once the dt values since the hover began add up to 1, and they stay
    // so.
    m_progress = std::min(1.0f, m_progress + dt);
}

void CMoveMapServiceArrows::Draw(IWorldMapCanvas& canvas, const WORLDVIEW_MARK* hover, int sizeLevel,
                                 int32_t (&spriteRect)[4]) const {
    // Cleared before the early return, so the caller gets an empty rectangle whenever no sprite is
    // drawn.
    std::fill(std::begin(spriteRect), std::end(spriteRect), 0);
    if (m_destinations.empty()) return;
    std::map<std::string, MOVEMAP_MARK> boxes;
    for (const MOVEMAP_MARK& destination : m_destinations) {
        MOVEMAP_MARK s = m_source, d = destination;
        // Keyed by name, so a destination listed twice gets one box. The mark is stored before its
        // centre is shifted below.
        boxes.emplace(d.m_name, d);
        // This destination is reached from above: the arrow leaves at the source's right edge and
        // ends on the top edge, 80% across. With left 100 and width 50 that is x 140.
        if (d.m_name == move_map::kTopEdgeDestination) {
            s.m_centerX = float(s.m_right);
            d.m_centerX = float(d.m_left) + 0.8f * d.m_width;
            d.m_centerY = float(d.m_top);
        }
        const auto arrow = move_map::MakeArrow(Centre(s), Centre(d), s, d, move_map::kArrowWidth,
                                               move_map::kArrowHead, m_progress);
        DrawQuads(canvas, arrow, move_map::kArrowColour);
    }
    // The service NPC on the source's top right corner, one loop every 4 s.
    CSprRes* sprite = canvas.Sprite(kServiceSprite);
    CActRes* action = canvas.Action(kServiceAction);
    if (sprite && action) {
        // Size levels 0 to 3 give scales 0.5, 0.7, 0.9 and 1.1.
        const float scale = 0.2f * float(std::clamp(sizeLevel, 0, 3)) + 0.5f;
        const int frames = action->GetMotionCount(0);
        if (frames > 0) {
            const int period = std::max(1, 4000 / frames);
            // The division can leave a remainder, so the last frame is capped: with 3 frames the
            // period is 1333, and 3999 / 1333 would give frame 3. The lower limit of 1 on the
            // period avoids dividing by zero with over 4000 frames.
            const int frame = std::min<int>(frames - 1, int((canvas.NowMs() % 4000) / uint32_t(period)));
            canvas.SpriteFrame(sprite, action, frame, scale, float(m_source.m_right), float(m_source.m_top),
                               spriteRect);
        }
    }
    for (const auto& [name, mark] : boxes)
        if (!SameAsHover(mark, hover)) DrawDestinationBox(canvas, mark);
}

// --- Airship routes ---

CFlyingShipRouteInfo::CFlyingShipRouteInfo(int routeKind) : m_routeKind(routeKind), m_pathTexture(kPathTexture) {}

// Builds the stops once and keeps them until the hover leaves the route, which also rewinds the
// flight. A false result does not empty m_stops, so callers must go by the result to know that no
// route is shown.
bool CFlyingShipRouteInfo::UpdateRoute(const WORLDVIEW_MARK* hover, const CWorldViewData& worlds) {
    const std::vector<std::string>* stops = hover ? move_map::RouteStops(m_routeKind, hover->m_mapName) : nullptr;
    if (!stops) {
        if (m_active) {
            m_travelled = 0;
            m_leg = 0;
            m_active = false;
        }
        m_built = false;
        return false;
    }
    if (m_built) return true;
    m_stops = MarksOf(*stops, worlds);
    m_built = true;
    return true;
}

bool CFlyingShipRouteInfo::Animate(float dt) {
    const int n = int(m_stops.size());
    // Stops missing from the world are dropped, so fewer than two may remain, and then there is no
    // leg to fly.
    if (n < 2) return false;
    m_active = true;
    bool restarted = false;
    if (m_leg < 0 || m_leg > n - 2) m_leg = 0;  // stops rebuilt under a later leg
    if (m_travelled > m_legLength) {
        // n stops make n - 1 legs, so 7 stops have legs 0 to 5. After the last one the index goes
        // to -1 and the increment makes it 0; the caller learns of the new round through the
        // result.
        if (m_leg >= n - 2) {
            restarted = true;
            m_leg = -1;
        }
        m_leg += 1;
        m_travelled = 0;
    }
    const MapPoint from = Centre(m_stops[size_t(m_leg)]), to = Centre(m_stops[size_t(m_leg) + 1]);
    const float length = Length(Sub(to, from));
    // The length is taken at the start of a leg, before m_travelled grows, because the progress
    // below and the next call's end-of-leg test both use it.
    if (m_travelled == 0) m_legLength = length;
    m_travelled += dt * move_map::kShipSpeed;
    // A leg between stops of one centre is flown at once.
    m_legProgress = m_legLength > 0 ? m_travelled / m_legLength : 1.0f;
    return restarted;
}

void CFlyingShipRouteInfo::Draw(IWorldMapCanvas& canvas, const WORLDVIEW_MARK* hover) const {
    const int n = int(m_stops.size());
    if (m_pathTexture.empty() || n < 2) return;
    std::map<std::string, MOVEMAP_MARK> boxes;
    for (int i = 0; i + 1 < n; ++i) {
        boxes.emplace(m_stops[size_t(i)].m_name, m_stops[size_t(i)]);
        MapPoint corners[4];
        move_map::LineCorners(Centre(m_stops[size_t(i)]), Centre(m_stops[size_t(i) + 1]), 2, corners);
        canvas.Quad(corners, m_pathTexture, false, m_pathColour);
    }
    // Draw may run before Animate has corrected a leg index left from a longer route, so it checks
    // the range itself.
    const int leg = (m_leg >= 0 && m_leg <= n - 2) ? m_leg : 0;
    const auto ship = move_map::MakeShip(Centre(m_stops[size_t(leg)]), Centre(m_stops[size_t(leg) + 1]),
                                         m_legProgress);
    for (const auto& dot : ship.dots) canvas.Quad(dot.corners, kDotTexture, false, dot.argb);
    if (ship.hasShip) canvas.Quad(ship.ship, kShipTexture, false, kShipColour);
    for (const auto& [name, mark] : boxes)
        if (!SameAsHover(mark, hover)) DrawDestinationBox(canvas, mark);
}
