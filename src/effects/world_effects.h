#pragma once
// The world's map effects through the effect manager, when there is one.
#include "world/world_neighbours.h"

class EffectMgrWorldEffects final : public IWorldEffects {
public:
    bool SpawnMapEffect(int effectId, const C3dVector& position) override;
    void LoadEffectTool(const char* worldFileName) override;
    void ClearEffects() override;
};
