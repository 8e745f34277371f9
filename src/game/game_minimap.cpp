// The minimap overlay: the map's overview picture in a 128 x 128 square at
// the top right of the screen, around the player as far as the minimap
// window's zoom shows, with the player's arrow and the marks of the dots,
// the boss, the town facilities, party members, others, quest givers, the
// searched store and the compass.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "actors/player.h"
#include "files/formats/gat_res.h"
#include "game/game_mode.h"
#include "game/minimap_canvas.h"
#include "game/minimap_dots.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "ui/manager/window_id.h"
#include "world/world.h"

// Filled by MarkMinimapDot and drawn, counted down and emptied by DrawMinimap. It is global, so it
// does not belong to one CGameMode object.
std::map<int32_t, MINIMAP_DOT> g_minimapDots;

namespace {
// Counted in drawings of the minimap, not in time: about two seconds at 60 frames a second. While
// the minimap is not drawn the count stands still.
constexpr int32_t kDotFrames = 120;
} // namespace

// Marking an id again moves its dot and restarts the full count.
void game::MarkMinimapDot(int32_t id, int32_t x, int32_t y) { g_minimapDots[id] = {x, y, kDotFrames}; }

namespace {

// 144 is the square's 128 plus the margin of 16, which leaves the same gap on the right as at the
// top; change the three together.
constexpr float kSquare = 128.0f, kMargin = 16.0f, kLeftFromRight = 144.0f;
constexpr float kPictureDepth = 0.0998f, kMarkDepth = 0.0999f;
constexpr uint32_t kCompassLifeMs = 15000, kBlinkMs = 1000, kBlinkOnMs = 500;
// The minimap window places a facility's button over its drawn icon, and
// hides the button of a facility drawn without one.
constexpr int kPlaceFacility = 416, kHideFacility = 418;
// "유저인터페이스\" in the data's code page.
#define UI_FOLDER "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\"
constexpr char kArrowIcon[] = UI_FOLDER "map\\map_arrow.bmp";
constexpr char kBossIcon[] = UI_FOLDER "map\\bossmonster.bmp";
constexpr char kQuestIconFormat[] = UI_FOLDER "basic_interface\\quest_%d.bmp";
constexpr char kEdgeArrowFormat[] = UI_FOLDER "basic_interface\\quest_arrow%d.bmp";
constexpr char kStoreIcon[] = UI_FOLDER "basic_interface\\search_store.bmp";
#undef UI_FOLDER

// The format must take exactly one int. A result longer than 127 characters is cut.
std::string Numbered(const char* format, int n) {
    char name[128] = {};
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// The window's low edge of one axis: centred on `centre`, moved inside 0..1.
float WindowStart(float centre, float half) {
    // With a half width of 0.25, a centre of 0.1 gives -0.15 and is moved to 0; a centre of 0.9
    // gives 0.65, whose far edge 1.15 is past 1, so it becomes 0.5.
    float low = centre - half;
    if (low < 0) low = 0;
    if (low + 2 * half > 1) low = std::max(0.0f, 1 - 2 * half);
    return low;
}

} // namespace

// The part of the picture to show, as fractions of it. Zoom, width and height must not be zero;
// DrawMinimap sees to that. At zoom 2 on a 200 x 200 map, cell (100, 50) has its centre at (0.5,
// 0.75) and gives 0.25 to 0.75 across and 0.5 to 1 down.
MinimapSpan MinimapWindowSpan(float zoom, int32_t px, int32_t py, int32_t width, int32_t height) {
    const float half = 1.0f / (2.0f * zoom);
    const float u0 = WindowStart(float(px) / float(width), half);
    // Cells count upward from the map's bottom, while the picture counts downward from its top,
    // hence the flip.
    const float v0 = WindowStart(float(height - py) / float(height), half);
    return {u0, v0, std::min(u0 + 2 * half, 1.0f), std::min(v0 + 2 * half, 1.0f)};
}

void CGameMode::DrawMinimap() {
    if (!m_windows.HasWindow(window_ids::kMinimapWnd) || !m_world || !m_world->m_attr) return;
    game::IMinimapCanvas& canvas = shell::Need<game::IMinimapCanvas>();
    const std::optional<game::MinimapSettings> settings = canvas.Settings();
    const int32_t w = m_world->m_attr->m_width, h = m_world->m_attr->m_height;
    if (!settings || w <= 0 || h <= 0) return;
    int32_t px = 0, py = 0;
    GetPlayerCell(px, py);
    // A zoom of at least 1 keeps the span within the whole picture; at 4 a quarter of each side
    // shows.
    const float zoom = std::clamp(settings->zoom, 1.0f, 4.0f);
    const MinimapSpan span = MinimapWindowSpan(zoom, px, py, w, h);
    const float left = float(canvas.ScreenWidth()) - kLeftFromRight;
    const float corners[4][2] = {{left, kMargin}, {left + kSquare, kMargin}, {left, kMargin + kSquare},
                                 {left + kSquare, kMargin + kSquare}};
    canvas.DrawPicture(m_minimapName, corners, {span.u0, span.v0, span.u1, span.v1}, settings->colour,
                       kPictureDepth, true);

    DrawMinimapMark(span, px, py, 5, kArrowIcon, 4, 0xFFFFFFFF, false);
    for (auto dot = g_minimapDots.begin(); dot != g_minimapDots.end();) {
        DrawMinimapMark(span, dot->second.x, dot->second.y, 2, "", 2, 0xFFFF0000, false);
        // The count drops after drawing, so a new dot is drawn 120 times. erase returns the next
        // entry, which is why only the other branch steps on.
        if (--dot->second.frames <= 0) dot = g_minimapDots.erase(dot);
        else ++dot;
    }
    if (m_minimapMarkX >= 0 && m_minimapMarkY >= 0)
        DrawMinimapMark(span, m_minimapMarkX, m_minimapMarkY, 6, kBossIcon, 5, 0, true);
    if (settings->showFacilities)
        for (int i = 0;; ++i) {
            // The first facility without a name ends the list. Its index travels in the colour
            // argument, which shape 6 passes on to the minimap window.
            const game::MinimapFacility facility = canvas.TownFacility(m_worldName, i);
            if (facility.name.empty()) break;
            DrawMinimapMark(span, facility.x, facility.y, 6, facility.icon, 6, uint32_t(i), true);
        }
    for (const auto& [id, mark] : m_partyMarks) DrawMinimapMark(span, mark.x, mark.y, 2, "", 2, mark.colour, false);
    // An id that also has a party mark is skipped, so nobody is drawn twice.
    for (const auto& [id, mark] : m_otherMarks)
        if (!m_partyMarks.count(id)) DrawMinimapMark(span, mark.x, mark.y, 2, "", 1, mark.colour, false);
    // A quest mark: x, y, the icon over its character, the map's bitmap number.
    for (const auto& [id, mark] : m_questMarks)
        if (mark[3] != 0) DrawMinimapMark(span, mark[0], mark[1], 4, Numbered(kQuestIconFormat, mark[3]), 0, 0, true);
    // A negative coordinate or the cell (0, 0) means that no store is marked; a cell such as (0,
    // 5) still counts.
    if (g_session.m_storeSearchPos[0] >= 0 && g_session.m_storeSearchPos[1] >= 0 &&
        (g_session.m_storeSearchPos[0] || g_session.m_storeSearchPos[1]))
        DrawMinimapMark(span, g_session.m_storeSearchPos[0], g_session.m_storeSearchPos[1], 4, kStoreIcon, 0, 0,
                        true);
    DrawCompassMarks(span);
}

// Marks without the keep flag go after 15 s; each blinks once a second.
void CGameMode::DrawCompassMarks(const MinimapSpan& span) {
    if (m_compassMarks.empty()) return;
    const uint32_t now = m_clock.NowMs();
    // Old marks are removed before the drawing loop, so an expired one does not blink a last time.
    std::erase_if(m_compassMarks, [now](const auto& entry) {
        return !entry.second.keep && now - entry.second.setTime > kCompassLifeMs;
    });
    // The blink is timed from each mark's own start, so a new mark shows at once for half a
    // second, and marks set at different moments blink out of step.
    for (const auto& [id, mark] : m_compassMarks)
        if ((now - mark.setTime) % kBlinkMs < kBlinkOnMs)
            DrawMinimapMark(span, mark.x, mark.y, 1, "", 3, mark.colour, false);
}

// Turns a map cell into a screen position and draws one mark there. s is half the mark's size.
// With clamp, a mark outside the square is moved to its edge; without it, such a mark is dropped.
// The icon is taken by value because an edge arrow may replace it. Shapes 0 and 5 ignore the
// colour, and shape 6 reads it as the facility's index.
void CGameMode::DrawMinimapMark(const MinimapSpan& span, int32_t x, int32_t y, float s, std::string icon, int shape,
                                uint32_t colour, bool clamp) {
    if (x < 0 || y < 0 || !m_world || !m_world->m_attr) return;
    game::IMinimapCanvas& canvas = shell::Need<game::IMinimapCanvas>();
    const float w = float(m_world->m_attr->m_width), h = float(m_world->m_attr->m_height);
    const float left = float(canvas.ScreenWidth()) - kLeftFromRight;
    const float larger = std::max(w, h);
    // The longer side of the map fills the square and the shorter one is centred: a 200 x 100 map
    // takes 128 x 64, with 32 pixels free above and below.
    const float ow = kSquare * w / larger, oh = kSquare * h / larger;
    const float du = span.u1 - span.u0, dv = span.v1 - span.v0;
    // On a 200 x 200 map, x = 50 lies 32 pixels from the left when the whole map shows. With a
    // span of 0.25 to 0.75 it becomes 32 / 0.5 - 128 * 0.25 / 0.5 = 0, exactly on the left edge.
    float cx = ((kSquare - ow) / 2 + ow * float(x) / w) / du + left - kSquare * span.u0 / du;
    float cy = ((kSquare - oh) / 2 + oh - oh * float(y) / h) / dv + kMargin - kSquare * span.v0 / dv;
    if (clamp) {
        // 1 is left, 2 right, 3 top and 4 bottom. In a corner both coordinates are moved, but the
        // arrow shows the left or right side.
        int side = 0;
        if (cx - s < left) cx = left + s, side = 1;
        else if (cx + s > left + kSquare) cx = left + kSquare - s, side = 2;
        if (cy - s < kMargin) cy = kMargin + s, side = side ? side : 3;
        else if (cy + s > kMargin + kSquare) cy = kMargin + kSquare - s, side = side ? side : 4;
        // The boss, shape 5, keeps its own icon at the edge; other clamped marks turn into the
        // arrow for that side.
        if (side && shape != 5) icon = Numbered(kEdgeArrowFormat, side);
    } else if (cx - s < left || cx + s > left + kSquare || cy - s < kMargin || cy + s > kMargin + kSquare) {
        // An unclamped mark has to fit entirely: one that crosses the edge is left out, not cut.
        return;
    }
    const float l = float(int(cx - s)), t = float(int(cy - s)), r = float(int(cx + s)), b = float(int(cy + s));
    const float whole[4] = {0, 0, 1, 1};
    const auto box = [&](float bl, float bt, float br, float bb, const std::string& name, uint32_t argb) {
        const float corners[4][2] = {{bl, bt}, {br, bt}, {bl, bb}, {br, bb}};
        canvas.DrawPicture(name, corners, whole, argb, kMarkDepth, false);
    };
    switch (shape) {
    case 6:
        // The window is told at every drawing, so its button follows the icon as the view moves. A
        // facility without an icon is reported as hidden and draws nothing.
        canvas.TellFacility(icon.empty() ? kHideFacility : kPlaceFacility, int(colour), int(l), int(t));
        if (icon.empty()) break;
        [[fallthrough]];
    case 0:
    case 5: box(l, t, r, b, icon, 0xFFFFFFFF); break;
    case 1:
        // The pale triangle is one unit larger and comes first, which leaves it as a rim around
        // the coloured one.
        DrawTriangleMark(cx, cy, s + 1, 0xAAFFFFFF);
        DrawTriangleMark(cx, cy, s, colour);
        break;
    case 2:
        box(l - 1, t - 1, r + 1, b + 1, "", 0x99FFFFFF);
        box(l, t, r, b, "", colour);
        break;
    case 3:
        // Two crossing bars: with s = 1 the first is 8 wide and about 2 high, the second the
        // reverse.
        box(cx - 4 * s, t, cx + 4 * s, b, "", colour);
        box(l, cy - 4 * s, r, cy + 4 * s, "", colour);
        break;
    case 4: {
        const float turn = m_world->m_player ? m_world->m_player->m_rotation : 0.0f;
        // The angle is cut to whole degrees before it becomes radians. A rotation of 0, also used
        // when there is no player, turns the arrow by 180 degrees.
        const float angle = float(int(180.0f - turn)) * 3.14159265f / 180.0f;
        const auto rotated = [&](float bl, float bt, float br, float bb, uint32_t argb) {
            // Each box turns about its own centre, so the arrow spins in place instead of circling
            // the square's corner.
            const float mx = (bl + br) / 2, my = (bt + bb) / 2, c = std::cos(angle), sn = std::sin(angle);
            const float from[4][2] = {{bl, bt}, {br, bt}, {bl, bb}, {br, bb}};
            float corners[4][2];
            for (int i = 0; i < 4; ++i) {
                const float dx = from[i][0] - mx, dy = from[i][1] - my;
                corners[i][0] = mx + dx * c - dy * sn;
                corners[i][1] = my + dx * sn + dy * c;
            }
            canvas.DrawPicture(icon, corners, whole, argb, kMarkDepth, false);
        };
        // The dark copy goes first, beneath the arrow. Its box reaches 2 pixels further up and 4
        // further down, so its centre sits one pixel lower whichever way the arrow points.
        rotated(l - 2, t - 2, r + 2, b + 4, 0x77333333);
        rotated(l, t, r, b, colour);
        break;
    }
    default: break;
    }
}
