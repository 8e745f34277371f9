// Marks: the pointer mark in the world (mode messages 4 and 5) and the
// triangles of the minimap.
#include <cmath>

#include "actors/game_object.h"
#include "game/game_mode.h"
#include "game/game_name_services.h"

namespace {
constexpr int kPointerPlace = 1, kPointerHide = 2;
constexpr float kMarkDepth = 0.0999f;
} // namespace

// A non-zero `data` shows the mark red.
void CGameMode::PlacePointerMark(float x, float z, intptr_t data) {
    const float xz[2] = {x, z};
    if (m_mousePointer) m_mousePointer->SendMsg(nullptr, kPointerPlace, reinterpret_cast<intptr_t>(xz), data);
}

// The mark hides after `steps` fixed steps, at once for 0.
void CGameMode::HidePointerMark(intptr_t steps) {
    if (m_mousePointer) m_mousePointer->SendMsg(nullptr, kPointerHide, steps);
}

// Apex up at (x, y - 2r), the base corners at (x -+ sqrt(3) r, y + r); the
// fourth corner repeats the left one.
void CGameMode::DrawTriangleMark(float x, float y, float r, uint32_t argb) {
    const float half = std::sqrt(3.0f) * r;
    const float corners[4][2] = {{x, y - 2 * r}, {x - half, y + r}, {x + half, y + r}, {x - half, y + r}};
    m_names.AddScreenPrim(corners, argb, kMarkDepth);
}
