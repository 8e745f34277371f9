#pragma once
// What the overlays of a drawn game frame read of the client (the hourly
// game-grade notice, the battleground team scores and the screen
// distortion, render/overlays.h): its service type, the local time, the
// session's map flag, the texture and resource caches and its one random
// sequence.
#include "render/overlays.h"

class ClientOverlaySources final : public IOverlaySources {
public:
    int ServiceType() override;
    bool IsBattlegroundMap() override;
    void LocalMinuteSecond(int& minute, int& second) override;
    CTexture* GetTexture(const char* name) override;
    CActRes* GetAction(const char* name) override;
    CSprRes* GetSprite(const char* name) override;
    int Random() override;
};
