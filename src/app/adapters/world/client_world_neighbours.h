#pragma once
// The world's neighbours in the client: the resource manager, the error box,
// the renderer's light, the loading screen, the sound switch, the session's
// account id and the ground's scene from the weather manager. The scene
// reads the models' blind mark, so ground and models follow one flag.
#include "actors/world_object_kinds.h"
#include "effects/world_effects.h"
#include "world/model/c3d_node.h"
#include "world/weather_ground_scene.h"
#include "world/weather_mgr.h"
#include "world/world_neighbours.h"

class ClientWorldNeighbours final : public IWorldNeighbours {
public:
    CRes* GetRes(const std::string& name) override;
    void PurgeUnused() override;
    void ErrorMsgBox(const std::string& text) override;
    // Step 4 of every load: the map's light goes to the renderer, and the
    // models take the display settings read at start-up.
    void SetDirectionalLight(const C3dVector& direction, const float diffuse[3], const float ambient[3]) override;
    void ShowLoadingProgress(int percent) override;
    bool IsSoundOn() override;
    int32_t GetAccountId() override;
    void ReleaseRes(const std::string& name) override;
    IGroundScene& GroundScene() override { return m_groundScene; }
    IWorldObjectKinds& ObjectKinds() override { return m_objectKinds; }
    IWorldEffects& Effects() override { return m_effects; }

private:
    CWeatherGroundScene m_groundScene{g_weatherMgr, g_modelBlindMark};
    ActorWorldObjectKinds m_objectKinds;
    EffectMgrWorldEffects m_effects;
};
