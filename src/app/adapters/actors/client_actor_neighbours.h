#pragma once
// The game objects' neighbours in the client: the system clock, the
// resource manager, the session's effect option and job names, the sound
// manager, the replay state, and the running game mode's camera, world and
// player. Without a game mode objects see the camera at 0 and no player, and
// an object handed to the world is deleted at once.
#include "actors/actor_neighbours.h"

class ClientActorNeighbours final : public IActorNeighbours {
public:
    uint32_t NowMs() override;
    bool GetCameraLongitude(float& longitude) override;
    CRes* GetRes(const std::string& name) override;
    bool GetReplayDelayFactor(float& factor) override;
    bool GetReplayTimeScale(float& scale) override;
    uint32_t HitClockMs() override;
    bool IsEffectOptionOn() override;
    std::string GetDefaultJobName() override;
    void PlayWave(const std::string& name, float x, float y, float z, float maxDistance, float minDistance,
                  float volume) override;
    bool GetPlayerPosition(float position[3]) override;
    bool AddWorldObject(CGameObject* object) override;
    // --- Targets ---
    int32_t GetPlayerId() override;
    bool GetWorldActorPosition(int32_t id, float position[3]) override;
    // --- end of targets ---
};
