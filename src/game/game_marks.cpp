// Marks: the pointer mark in the world (mode messages 4 and 5) and the
// triangles of the minimap.
#include <bit>
#include <cmath>

#include "actors/game_object.h"
#include "game/game_mode.h"
#include "game/game_name_services.h"

namespace {
constexpr int kPointerPlace = 1, kPointerAttach = 2;
constexpr float kMarkDepth = 0.0999f;

intptr_t FloatBits(float value) { return intptr_t(std::bit_cast<uint32_t>(value)); }
} // namespace

void CGameMode::PlacePointerMark(float x, float z, intptr_t data) {
    if (m_mousePointer) m_mousePointer->SendMsg(nullptr, kPointerPlace, FloatBits(x), FloatBits(z), data);
}

void CGameMode::AttachPointerMark(intptr_t object) {
    if (m_mousePointer) m_mousePointer->SendMsg(nullptr, kPointerAttach, object);
}

// Apex up at (x, y - 2r), the base corners at (x -+ sqrt(3) r, y + r); the
// fourth corner repeats the left one.
void CGameMode::DrawTriangleMark(float x, float y, float r, uint32_t argb) {
    const float half = std::sqrt(3.0f) * r;
    const float corners[4][2] = {{x, y - 2 * r}, {x - half, y + r}, {x + half, y + r}, {x - half, y + r}};
    m_names.AddScreenPrim(corners, argb, kMarkDepth);
}
