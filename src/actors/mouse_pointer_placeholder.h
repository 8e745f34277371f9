#pragma once
// Placeholder for the 3D mouse-pointer object until the world input is built:
// it lives in the world's object list and keeps what messages 1 (a world
// position and a value) and 2 (an object's id) last told it; it draws
// nothing.
#include "actors/game_object.h"
#include "shell/stand_in_kind.h"

class CMousePointer final : public CGameObject {
public:
    static constexpr int kMsgPlace = 1, kMsgAttach = 2;

    CMousePointer() {
        static const StandInKind kind("the 3D mouse pointer (nothing is drawn)");
        kind.Reach();
    }

    int SendMsg(CGameObject*, int message, intptr_t par1 = 0, intptr_t par2 = 0, intptr_t par3 = 0,
                intptr_t = 0) override {
        if (message == kMsgPlace) m_place = {par1, par2, par3};
        if (message == kMsgAttach) m_attachedId = par1;
        return 0;
    }

    struct Place {
        intptr_t x = 0, y = 0, value = 0;  // x and y: the floats' bits
    } m_place;
    intptr_t m_attachedId = 0;
};
