#pragma once
// The root of every object that lives in the world's object list. The
// world steps each object once per fixed step and deletes it when its step
// returns false; everything else reaches an object through numbered
// messages. Message parameters are pointer-sized: a record's address fits.
#include <cstdint>

struct C3dMatrix;

class CGameObject {
public:
    virtual ~CGameObject() = default;
    virtual bool OnProcess() { return true; }
    virtual int SendMsg(CGameObject* sender, int message, intptr_t par1 = 0, intptr_t par2 = 0,
                        intptr_t par3 = 0, intptr_t par4 = 0);
    virtual void Render(const C3dMatrix& view);
    // The direction index 0..7 of a facing seen from the camera.
    virtual int GetDirection(float angle);
};

// The facing relative to the camera, brought into [0, 360); 0 without a
// game mode (the camera angle then counts as 0).
float CameraRelativeAngle(float angle);
// With `centred` the eight sectors are centred on the directions: below
// 22.5 or from 337.5 on is 0.
int GetDirectionCentred(float angle, bool centred);
