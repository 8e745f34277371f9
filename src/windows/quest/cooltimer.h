#pragma once
// The cool-down overlay: a clock-wipe timer drawn as a fan of eight
// triangles over a square icon. Kind 0 shrinks (a dark square unwinding
// clockwise over a skill or item that waits out its delay); kind 1 grows
// (a light square winding up over a status icon with a time limit, orange
// for its last minute). The manager builds the fans into two queues of
// render primitives: the window queue, which the window manager hands to
// the renderer after each window it draws, and the effect queue, which the
// status icons hand over after their own drawing.
#include <cstdint>
#include <map>
#include <vector>

#include "render/render_prim.h"

// The clock the timers run on: the system's milliseconds, or the replay
// player's play clock while a replay plays. The client installs it
// (src/app); tests install a fake.
class ICooltimerClock {
public:
    static constexpr const char* kRole = "clock of the cool-down timers";
    virtual ~ICooltimerClock() = default;
    virtual uint32_t NowMs() = 0;
};

class CCooltimer {
public:
    static constexpr int kMaxVertices = 24;
    static constexpr uint32_t kShrinkingColour = 0xAA000000;
    static constexpr uint32_t kGrowingColour = 0xAAFFFFFF;
    static constexpr uint32_t kLastMinuteColour = 0xAAFF6633;
    static constexpr uint32_t kLastMinute = 60000;

    // The side of the square along which the moving vertex travels in one
    // 45-degree sector: base + travel (forward) or base - travel.
    struct Edge {
        float base = 0;
        float current = 0;
        int size = 0;
        bool forward = true;
    };

    CCooltimer() : CCooltimer(0, 0, 0, 0, 0, 0, 0) {}
    CCooltimer(int32_t id, int32_t slotX, int32_t slotY, uint32_t length, uint32_t start, int32_t offset,
               int32_t kind);

    // Sector, vertex count and in-sector angle for `elapsed` milliseconds.
    void UpdateAngle(uint32_t elapsed);
    // The moving vertex's coordinate for the clock value `now`; runs the
    // last-minute switch of a growing timer first.
    float Update(uint32_t now);
    // base +/- size x tan of the angle swept within the sector.
    float EdgePosition(float base, int size, bool forward) const;
    // Keeps an entry already present for the sector.
    void SetEdge(int sector, float base, int size, bool forward);

    std::map<int, Edge> m_edges;
    int m_sector = 0;
    int m_vertexCount = kMaxVertices;
    float m_angle = 0;
    uint32_t m_length = 0;
    uint32_t m_start = 0;
    int32_t m_offset = 0;
    int32_t m_switched = 0;
    int32_t m_kind = 0;
    D3DTLVERTEX m_vertices[kMaxVertices] = {};
    int32_t m_slotX = 0, m_slotY = 0;
    int32_t m_id = 0;
    uint32_t m_colour = kShrinkingColour;
};

class CCooltimerMgr {
public:
    static bool CreateInstance();
    static void DestroyInstance();
    static CCooltimerMgr* GetInstance();

    // Replaces the growing timer of a status id.
    void SetTimer(int32_t id, uint32_t length, uint32_t start, int32_t offset);
    // Forgets the timer of a status id that ended or was replaced.
    void RemoveTimer(int32_t id) { m_timers.erase(id); }
    // The growing timer of the id; null when it has none.
    CCooltimer* FindTimer(int32_t id);
    // Where a status icon's timer is drawn: the icon's screen position.
    void SetTimerPos(CCooltimer& timer, int x, int y) const;
    // A status icon's 32 x 32 square centred on the timer's position.
    void DrawTimer(CCooltimer& timer) { Draw(0, 0, 16, 16, timer, 0, 0, 0); }

    // Builds the timer's fan and queues it: growing timers to the effect
    // queue, shrinking ones to the window queue at (origin + slot + 12),
    // unless the slot lies at or below the visible limit (0 stands for 6).
    // Returns 0, or the colour when the colour has no alpha.
    uint32_t Draw(int cx, int cy, int halfWidth, int halfHeight, CCooltimer& timer, int visibleLimit, int originX,
                  int originY);

    // Hand the queued fans to the renderer (blended, over everything) and
    // empty the queue; ClearEffectQueue empties it undrawn.
    void FlushWindowQueue();
    void FlushEffectQueue();
    void ClearEffectQueue() { m_effectQueue.clear(); }

    size_t WindowQueueSize() const { return m_windowQueue.size(); }
    size_t EffectQueueSize() const { return m_effectQueue.size(); }

private:
    void QueueGrowingFan(CCooltimer& timer);
    void QueueShrinkingFan(CCooltimer& timer, int visibleLimit, int originX, int originY);
    // A pooled primitive over a copy of the timer's fan moved by (dx, dy);
    // null when the renderer has none to give.
    CRenderPrim* FanPrim(const CCooltimer& timer, float dx, float dy) const;
    static void Flush(std::vector<CRenderPrim*>& queue);

    std::vector<CRenderPrim*> m_windowQueue;
    std::vector<CRenderPrim*> m_effectQueue;
    std::map<int32_t, CCooltimer> m_timers;
};
