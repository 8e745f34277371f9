#pragma once
// What the world map shows of the map under the mouse: the teleport-service
// arrows that grow from it to each destination map within one second (with
// the service NPC standing on it and a box over each destination), and the
// two airship routes, drawn as a line through their stops with an airship
// flying along it at 200 pixels a second. Both draw through the world map's
// canvas: textured quads of the overlay, and outline boxes and names on the
// window's own surface.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "navigation/world_view_data.h"

class CSprRes;
class CActRes;
class CTexture;

// A point of the overlay, in screen pixels.
struct MapPoint {
    float x = 0, y = 0;
};

// What the world map's drawing queues and paints. Colours are ARGB for the
// overlay and 0x00BBGGRR for the surface.
class IWorldMapCanvas {
public:
    virtual ~IWorldMapCanvas() = default;
    // The whole texture over four corners in strip order (texture corners
    // (0, 0), (1, 0), (0, 1), (1, 1)), depth 0.8, in one colour. `flag` is
    // the texture cache's flag the texture is fetched with.
    virtual void Quad(const MapPoint (&corners)[4], const std::string& texture, bool flag, uint32_t argb) = 0;
    // A rectangle of one colour, in front of the quads.
    virtual void FillRect(int x, int y, int w, int h, uint32_t argb) = 0;
    // A texture stretched over a rectangle (empty name: the blank texture).
    virtual void TexturedRect(int x, int y, int w, int h, uint32_t argb, const std::string& texture) = 0;
    // A world's picture stretched over a rectangle.
    virtual void WorldPicture(CTexture* texture, int x, int y, int w, int h) = 0;
    // The size of a texture's picture; false when it has none.
    virtual bool TextureSize(const std::string& texture, int& w, int& h) = 0;
    // The service sprite's first layer picture of a frame, scaled by `scale`,
    // its bottom middle at (x, bottom); answers the rectangle drawn (false
    // when nothing was).
    virtual bool SpriteFrame(CSprRes* sprite, CActRes* action, int frame, float scale, float x, float bottom,
                             int32_t (&rect)[4]) = 0;
    // The service sprite and its actions; null when missing.
    virtual CSprRes* Sprite(const std::string& name) = 0;
    virtual CActRes* Action(const std::string& name) = 0;
    // --- The window's surface ---
    virtual void SurfaceBox(int x, int y, int w, int h, uint32_t colour) = 0;
    virtual void SurfaceText(int x, int y, const std::string& text, uint32_t colour, uint32_t outline, int height,
                             bool bold) = 0;
    // The display name of a map file.
    virtual std::string MapDisplayName(const std::string& mapFile) = 0;
    virtual uint32_t NowMs() = 0;
};

// A map of the world picture: its rectangle in window pixels, centre and size.
struct MOVEMAP_MARK {
    std::string m_name;
    int32_t m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    int32_t m_extra = 0;
    float m_centerX = 0, m_centerY = 0;
    float m_width = 0, m_height = 0;

    bool SameRect(const WORLDVIEW_RECT& r) const {
        return m_left == r.left && m_top == r.top && m_right == r.right && m_bottom == r.bottom;
    }
};

MOVEMAP_MARK MakeMark(const std::string& name, const WORLDVIEW_RECT& rect);

namespace move_map {

constexpr uint32_t kArrowColour = 0xAAFFFFFF;
constexpr uint32_t kPathColour = 0xAAFFFFFF;
constexpr int kArrowWidth = 10, kArrowHead = 20;
constexpr float kShipSpeed = 200.0f;  // pixels a second
// The destination that takes its arrow at 80 % of its top edge.
constexpr const char* kTopEdgeDestination = "ostiva.rsw";

// The four corners (A, A', B, B') of an arrow's body and, while it grows,
// its head (C, C - H/2 n, C + H/2 n, C + H dir).
struct ArrowQuads {
    MapPoint body[4];
    bool hasHead = false;
    MapPoint head[4];
};
// An arrow from p0 to p1 leaving the source rectangle and stopping at the
// destination's, `progress` (0..1) of its way grown.
ArrowQuads MakeArrow(MapPoint p0, MapPoint p1, const MOVEMAP_MARK& source, const MOVEMAP_MARK& dest, int width,
                     int head, float progress);
// A line from p0 to p1, `halfWidth` to each side.
void LineCorners(MapPoint p0, MapPoint p1, float halfWidth, MapPoint (&out)[4]);

// The dots trailing an airship (each with its colour) and the ship itself.
struct ShipQuads {
    struct Dot {
        MapPoint corners[4];
        uint32_t argb = 0;
    };
    std::vector<Dot> dots;
    bool hasShip = false;
    MapPoint ship[4];
};
ShipQuads MakeShip(MapPoint p0, MapPoint p1, float progress);

// The stops of a route kind for a hovered map, in flying order; empty when
// the map is none of the route's.
const std::vector<std::string>* RouteStops(int routeKind, const std::string& hoveredMap);

} // namespace move_map

// The teleport-service arrows of the hovered map. Its destinations come from
// the service lists the Lua data fill (move_map_service_info.h).
class CMoveMapServiceArrows {
public:
    // Runs the Lua data's service and mini-map functions again.
    CMoveMapServiceArrows();
    virtual ~CMoveMapServiceArrows() = default;

    // dt in seconds; `hover` the map under the mouse or null; destinations
    // are looked up in the first world of `worlds`.
    void Update(const WORLDVIEW_MARK* hover, float dt, const CWorldViewData& worlds);
    // Draws the arrows, the service NPC and the destination boxes; the
    // sprite's rectangle goes to `spriteRect` (zeroed first).
    void Draw(IWorldMapCanvas& canvas, const WORLDVIEW_MARK* hover, int sizeLevel, int32_t (&spriteRect)[4]) const;

    std::vector<MOVEMAP_MARK> m_destinations;
    MOVEMAP_MARK m_source;
    std::string m_sourceName;
    float m_progress = 0;
};

// One of the world map's two airship routes.
class CFlyingShipRouteInfo {
public:
    explicit CFlyingShipRouteInfo(int routeKind);
    virtual ~CFlyingShipRouteInfo() = default;

    // Whether the route is to be shown for the hovered map; builds its stops
    // from the first world of `worlds` when it is.
    bool UpdateRoute(const WORLDVIEW_MARK* hover, const CWorldViewData& worlds);
    // Advances the airship by dt seconds; true when it started the route
    // again (the window is then redrawn).
    bool Animate(float dt);
    void Draw(IWorldMapCanvas& canvas, const WORLDVIEW_MARK* hover) const;

    std::vector<MOVEMAP_MARK> m_stops;
    int32_t m_leg = 0;
    float m_legProgress = 0;
    float m_legLength = 0;
    float m_travelled = 0;
    int32_t m_routeKind = 0;
    uint32_t m_pathColour = move_map::kPathColour;
    bool m_active = false;
    bool m_built = false;
    std::string m_pathTexture;
};

// The destination box of a mark: outlined on the surface, filled on the
// overlay, with the map's display name.
void DrawDestinationBox(IWorldMapCanvas& canvas, const MOVEMAP_MARK& mark);
