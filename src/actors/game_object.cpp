/*
 * Supplies the base object's do-nothing defaults and turns a facing angle into one of eight
 * directions seen from the camera, with GetDirection using the uncentred sectors.
 */
#include "actors/game_object.h"

#include <cmath>

#include "actors/actor_neighbours.h"

int CGameObject::SendMsg(CGameObject*, int, intptr_t, intptr_t, intptr_t, intptr_t) { return 0; }

void CGameObject::Render(const C3dMatrix&) {}

float CameraRelativeAngle(float angle)
{
    float camera = 0;
    shell::Need<IActorNeighbours>().GetCameraLongitude(camera);
    float a = -camera - angle;
    while (a < 0) a += 360.0f;
    while (a >= 360.0f) a -= 360.0f;
    return a;
}

int GetDirectionCentred(float angle, bool centred)
{
    float camera = 0;
    if (!shell::Need<IActorNeighbours>().GetCameraLongitude(camera)) return 0;
    const float a = CameraRelativeAngle(angle);
    // A relative angle of 30 gives floor(0.67) = 0 here, while the centred form below gives
    // floor(52.5 / 45) = 1.
    if (!centred) return int(std::floor(a / 45.0f)) & 7;
    if (a < 22.5f || a >= 337.5f) return 0;
    return int(std::floor((a + 22.5f) / 45.0f)) & 7;
}

int CGameObject::GetDirection(float angle) { return GetDirectionCentred(angle, false); }
