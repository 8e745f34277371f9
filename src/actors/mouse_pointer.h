#pragma once
// The mark the game mode lays on the ground where the user clicked or over
// the actor the user attacks: the cursor sprite's animated action, white or
// red, hidden at once or after a number of steps. The world never removes
// it; the game mode keeps it for the map.
#include "actors/render_object.h"

class CMousePointer final : public CRenderObject {
public:
    // Message 1: par1 points at two floats (x, z), a non-zero par2 shows it
    // red. Message 2: hide after par1 steps, at once for 0.
    static constexpr int kMsgPlace = 1, kMsgHide = 2;
    static constexpr int kAction = 3;
    static constexpr uint32_t kWhite = 0xFFFFFFFFu, kRed = 0xFFFF0000u;

    CMousePointer();

    bool OnProcess() override;
    int SendMsg(CGameObject* sender, int message, intptr_t par1 = 0, intptr_t par2 = 0, intptr_t par3 = 0,
                intptr_t par4 = 0) override;

    int m_hideCountdown = 0;  // steps left before the mark hides; 0 none
};
