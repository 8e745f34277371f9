#pragma once
// --- STAND-INS for the world's own objects until the actors are built ---
#include <cstdint>
#include <string>

#include "actors/able_to_make_effect.h"
#include "files/formats/rsw_res.h"

// The user's own character is the world's player.
#include "actors/player.h"

// An effect source of the world file: message 14 with the record's address
// keeps a copy of the record (the first set-up of any says once that they
// are not built). It stays in the world and shows nothing.
class CEffectMaker : public CGameObject {
public:
    bool OnProcess() override { return true; }
    int SendMsg(CGameObject* sender, int message, intptr_t par1 = 0, intptr_t par2 = 0, intptr_t par3 = 0,
                intptr_t par4 = 0) override;
    C3dWorldEffect m_record;
    bool m_isSetUp = false;
};

// A sound source of the world file, set up the same way; it plays nothing.
class CSoundMaker : public CGameObject {
public:
    bool OnProcess() override { return true; }
    int SendMsg(CGameObject* sender, int message, intptr_t par1 = 0, intptr_t par2 = 0, intptr_t par3 = 0,
                intptr_t par4 = 0) override;
    C3dWorldSound m_record;
    bool m_isSetUp = false;
};
