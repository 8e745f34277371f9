#pragma once
// The newer effects' view of the game: the game mode's world, camera and
// session, asked for each time (they go with the map they were made for).
#include "effects/effect_scene.h"

class CGameActor;
class CGameMode;
class CWorld;

class GameEffectScene final : public IEffectScene {
public:
    // A game mode the mode manager does not run (a test's); null: the
    // mode manager's.
    void SetGameMode(CGameMode* mode) { m_mode = mode; }

    bool FindObject(int id, C3dVector& position) override;
    C3dVector ViewCenter() override;
    bool IsEffectDisplayOn() override;
    bool GetCamera(EffectCamera& out) override;
    CRes* GetRes(const std::string& name) override;
    bool GetOwnerLook(int id, EffectOwnerLook& out) override;
    int AreaRange(int id) override;
    float GroundHeight(float x, float z) override;
    float* OwnerRotation(int id) override;
    bool GetEnergyOrbs(int id, int& kind, int& count) override;
    void PlayWave(const std::string& name, float x, float y, float z) override;

private:
    CGameMode* Mode() const;
    CWorld* World() const;
    CGameActor* Actor(int id) const;

    CGameMode* m_mode = nullptr;
};
