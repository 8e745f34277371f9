#pragma once
// The newer effects' view of the game: the game mode's world, camera and
// session, asked for each time (they go with the map they were made for).
#include "effects/effect_scene.h"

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

private:
    CGameMode* Mode() const;
    CWorld* World() const;

    CGameMode* m_mode = nullptr;
};
