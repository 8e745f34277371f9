/*
 * Draws square clock-wipe timers as fans of up to eight triangles around a centre. Each full Draw
 * lays out 24 vertices and eight edges, then Update turns the clock into a sector, a vertex count
 * and the place of the one vertex under way. FanPrim copies just the vertices in use into the
 * renderer's frame memory, and the copy waits in the effect queue (growing) or the window queue
 * (shrinking) until a flush hands it over. Both kinds share the edge layout; mirrored sides and
 * two move tables make one fan fill and the other empty.
 */
#include "windows/quest/cooltimer.h"

#include <cmath>
#include <memory>

#include "render/renderer.h"
#include "render/tex_mgr.h"
#include "shell/neighbour_slot.h"

namespace {

std::unique_ptr<CCooltimerMgr> g_cooltimerMgr;

constexpr double kRadiansPerDegree = 0.017453293;
constexpr float kFanZ = 0.000001f, kFanRhw = 0.999999f;
// Blended, drawn over everything with the depth test off.
constexpr unsigned kFanRenderFlags = kRenderLate | kRenderBlended;
constexpr int kSectors = 8;
constexpr int kDefaultVisibleLimit = 6;
// A 24 x 24 slot icon's square starts 12 pixels left and above its centre.
constexpr int kSlotHalf = 12;

// The vertex that moves in each sector, and whether its x (else its y)
// moves: growing timers walk the square clockwise, shrinking ones
// counter-clockwise, so the same sector moves another vertex.
struct MovingVertex {
    int index;
    bool x;
};
// Entry s is the last vertex still drawn in sector s, 3s + 2 when growing and 23 - 3s when
// shrinking, so it must stay one below the count UpdateAngle sets: in sector 1, vertex 5 of 6 or
// vertex 20 of 21.
constexpr MovingVertex kGrowingMoves[kSectors] = {{2, true},  {5, false},  {8, false},  {11, true},
                                                  {14, true}, {17, false}, {20, false}, {23, true}};
constexpr MovingVertex kShrinkingMoves[kSectors] = {{23, true}, {20, false}, {17, false}, {14, true},
                                                    {11, true}, {8, false},  {5, false},  {2, true}};

void SetXY(D3DTLVERTEX& v, float x, float y) {
    v.x = x;
    v.y = y;
}

} // namespace

// Callers pass kind 0 or 1: the colour tests for non-zero but the movement tests for 1, so another
// value would mix the two styles.
CCooltimer::CCooltimer(int32_t id, int32_t slotX, int32_t slotY, uint32_t length, uint32_t start, int32_t offset,
                       int32_t kind)
    : m_length(length), m_start(start), m_offset(offset), m_kind(kind), m_slotX(slotX), m_slotY(slotY), m_id(id),
      m_colour(kind != 0 ? kGrowingColour : kShrinkingColour) {}

void CCooltimer::UpdateAngle(uint32_t elapsed) {
    if (m_length == 0) return;
    // A length of 60000 with 10000 elapsed sweeps 60 degrees: sector 1, 6 vertices growing or 21
    // shrinking, and an angle of 90 - 15 = 75.
    const float sweep = elapsed == 0 ? 0.0f : float(static_cast<long double>(elapsed) / m_length * 360);
    // Starting from the last sector keeps a sweep of 360 or more in sector 7, inside the move
    // tables.
    int sector = kSectors - 1;
    for (int s = 0; s < kSectors - 1; ++s)
        if (sweep >= 45.0f * s && sweep < 45.0f * (s + 1)) sector = s;
    m_sector = sector;
    m_vertexCount = m_kind == 1 ? 3 * sector + 3 : kMaxVertices - 3 * sector;
    m_angle = 90 - (sweep - 45.0f * sector);
}

float CCooltimer::EdgePosition(float base, int size, bool forward) const {
    // Within a sector the angle falls from 90 to 45, so dividing by its tangent moves the vertex
    // from about 0 to the full size; 75 degrees with size 16 gives about 4.3.
    const float travel = float(size / std::tan(m_angle * kRadiansPerDegree));
    return forward ? base + travel : base - travel;
}

void CCooltimer::SetEdge(int sector, float base, int size, bool forward) {
    // The first Draw fixes the bases, so a timer drawn later around another centre or with another
    // half size still moves along the old edges.
    m_edges.try_emplace(sector, Edge{base, base, size, forward});
}

float CCooltimer::Update(uint32_t now) {
    // Unsigned subtraction keeps the elapsed time right when the millisecond clock wraps between
    // m_start and now.
    uint32_t elapsed = now - m_start + uint32_t(m_offset);
    // When a timer has just run out, the difference wraps to a huge value and the switch is not
    // taken.
    if (m_length - elapsed <= kLastMinute && m_switched == 0 && m_kind == 1) {
        // The last minute winds up once more, in orange.
        m_switched = 1;
        // The new offset is the part of the last minute already gone: 250000 elapsed of 300000
        // gives 10000, so the orange sweep starts at 60 degrees. A timer only 30000 long starts
        // halfway round.
        m_offset = int32_t(elapsed - m_length + kLastMinute);
        m_length = kLastMinute;
        m_start = now;
        elapsed = uint32_t(m_offset);
        m_angle = 0;
        // Draw has already coloured this frame's vertices, so the orange shows from the next Draw.
        m_colour = kLastMinuteColour;
    }
    UpdateAngle(elapsed);
    const auto edge = m_edges.find(m_sector);
    if (edge == m_edges.end()) return 0;
    // Once the time is up the vertex rests at the sector's base: the angle
    // then may have reached a tangent of 0.
    if (m_length <= elapsed) return edge->second.base;
    edge->second.current = EdgePosition(edge->second.base, edge->second.size, edge->second.forward);
    return edge->second.current;
}

bool CCooltimerMgr::CreateInstance() {
    if (g_cooltimerMgr) return false;
    g_cooltimerMgr = std::make_unique<CCooltimerMgr>();
    return true;
}

void CCooltimerMgr::DestroyInstance() { g_cooltimerMgr.reset(); }

CCooltimerMgr* CCooltimerMgr::GetInstance() { return g_cooltimerMgr.get(); }

void CCooltimerMgr::SetTimer(int32_t id, uint32_t length, uint32_t start, int32_t offset) {
    // Erasing first gives the new timer fresh edges and an unused last-minute switch; pointers
    // FindTimer gave for this id become invalid.
    m_timers.erase(id);
    m_timers.emplace(id, CCooltimer(0, 0, 0, length, start, offset, 1));
}

CCooltimer* CCooltimerMgr::FindTimer(int32_t id) {
    const auto it = m_timers.find(id);
    return it == m_timers.end() ? nullptr : &it->second;
}

void CCooltimerMgr::SetTimerPos(CCooltimer& timer, int x, int y) const {
    timer.m_slotX = x;
    timer.m_slotY = y;
}

uint32_t CCooltimerMgr::Draw(int cx, int cy, int halfWidth, int halfHeight, CCooltimer& timer, int visibleLimit,
                             int originX, int originY) {
    // A timer from SetTimer starts at 0, 0 and stays undrawn until SetTimerPos gives it positive
    // coordinates.
    if (timer.m_slotX <= 0 || timer.m_slotY <= 0) return 0;
    if ((timer.m_colour >> 24) == 0) return timer.m_colour;

    const float x = float(cx), y = float(cy);
    const float left = x - halfWidth, right = x + halfWidth, top = y - halfHeight, bottom = y + halfHeight;
    // The whole square is laid out again each time because the previous frame moved one of its
    // vertices.
    for (int i = 0; i < CCooltimer::kMaxVertices; ++i) {
        D3DTLVERTEX& v = timer.m_vertices[i];
        v = D3DTLVERTEX{};
        v.z = kFanZ;
        v.rhw = kFanRhw;
        v.diffuse = timer.m_colour;
        if (i % 3 == 0) SetXY(v, x, y);
    }
    D3DTLVERTEX* v = timer.m_vertices;
    SetXY(v[1], x, top);
    SetXY(v[23], x, top);
    SetXY(v[11], x, bottom);
    SetXY(v[13], x, bottom);
    // Growing fans go round clockwise from twelve o'clock, shrinking ones
    // the other way: the sides swap.
    const float east = timer.m_kind == 1 ? right : left;
    const float west = timer.m_kind == 1 ? left : right;
    for (int i : {2, 4}) SetXY(v[i], east, top);
    for (int i : {5, 7}) SetXY(v[i], east, y);
    for (int i : {8, 10}) SetXY(v[i], east, bottom);
    for (int i : {14, 16}) SetXY(v[i], west, bottom);
    for (int i : {17, 19}) SetXY(v[i], west, y);
    for (int i : {20, 22}) SetXY(v[i], west, top);

    // The edges must be set before the fan is queued, since Update returns 0 for a sector without
    // one. They run clockwise from twelve o'clock for both kinds.
    timer.SetEdge(0, x, halfWidth, true);
    timer.SetEdge(1, top, halfHeight, true);
    timer.SetEdge(2, y, halfHeight, true);
    timer.SetEdge(3, right, halfWidth, false);
    timer.SetEdge(4, x, halfWidth, false);
    timer.SetEdge(5, bottom, halfHeight, false);
    timer.SetEdge(6, y, halfHeight, false);
    timer.SetEdge(7, left, halfWidth, true);

    if (timer.m_kind == 1)
        QueueGrowingFan(timer);
    else
        QueueShrinkingFan(timer, visibleLimit, originX, originY);
    return 0;
}

namespace {

// The vertex of the sector reached this frame takes the new position: the
// triangles before it are whole, the last one ends at it.
void MoveVertex(CCooltimer& timer, const MovingVertex (&moves)[kSectors], uint32_t now) {
    const float position = timer.Update(now);
    // Update has to run first: it sets the m_sector that picks the entry here and the
    // m_vertexCount that FanPrim copies.
    const MovingVertex move = moves[timer.m_sector];
    (move.x ? timer.m_vertices[move.index].x : timer.m_vertices[move.index].y) = position;
}

} // namespace

void CCooltimerMgr::QueueGrowingFan(CCooltimer& timer) {
    if (timer.m_length == 0) return;
    MoveVertex(timer, kGrowingMoves, shell::Need<ICooltimerClock>().NowMs());
    if (CRenderPrim* prim = FanPrim(timer, float(timer.m_slotX), float(timer.m_slotY))) m_effectQueue.push_back(prim);
}

void CCooltimerMgr::QueueShrinkingFan(CCooltimer& timer, int visibleLimit, int originX, int originY) {
    if (timer.m_length == 0) return;
    MoveVertex(timer, kShrinkingMoves, shell::Need<ICooltimerClock>().NowMs());
    // The limit is compared with the slot's own y, before the origin is added.
    if (timer.m_slotY >= (visibleLimit == 0 ? kDefaultVisibleLimit : visibleLimit)) return;
    // Slot x 10 in a window at 100 gives 122, the middle of an icon that starts at 110.
    const float dx = float(timer.m_slotX + originX + kSlotHalf), dy = float(timer.m_slotY + originY + kSlotHalf);
    if (CRenderPrim* prim = FanPrim(timer, dx, dy)) m_windowQueue.push_back(prim);
}

CRenderPrim* CCooltimerMgr::FanPrim(const CCooltimer& timer, float dx, float dy) const {
    if (!g_renderer) return nullptr;
    // The renderer's frame arena holds the moved copy until the frame is
    // drawn, so a timer may be dropped or copied meanwhile.
    D3DTLVERTEX* vertices = g_renderer->AllocVertices(timer.m_vertexCount);
    if (!vertices) return nullptr;
    for (int i = 0; i < timer.m_vertexCount; ++i) {
        vertices[i] = timer.m_vertices[i];
        vertices[i].x += dx;
        vertices[i].y += dy;
    }
    CRenderPrim* prim = g_renderer->AllocRenderPrim();
    prim->m_vertices = vertices;
    prim->m_vertexCount = timer.m_vertexCount;
    prim->m_texture = &g_defaultTexture;
    prim->m_indices = nullptr;
    prim->m_indexCount = 0;
    prim->m_presetKind = 0;
    prim->m_srcBlend = RenderBlend::SrcAlpha;
    prim->m_destBlend = RenderBlend::InvSrcAlpha;
    prim->m_primType = RenderPrimitiveType::TriangleList;
    return prim;
}

void CCooltimerMgr::Flush(std::vector<CRenderPrim*>& queue) {
    if (g_renderer)
        for (CRenderPrim* prim : queue) g_renderer->AddRenderPrim(prim, kFanRenderFlags);
    // The queue is emptied even without a renderer, because its primitives point at vertices that
    // last only for the frame.
    queue.clear();
}

void CCooltimerMgr::FlushWindowQueue() { Flush(m_windowQueue); }

void CCooltimerMgr::FlushEffectQueue() { Flush(m_effectQueue); }
