#pragma once
// Recording neighbours for game objects: a clock that moves when told, a
// camera angle, resources by name, the effect option, played sounds and a
// world object list that owns what is added to it.
#include <algorithm>
#include <array>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/actor_neighbours.h"
#include "actors/game_object.h"
#include "effects/actor_effects.h"
#include "../effects/quiet_effect_game.h"
#include "files/formats/act_res.h"
#include "sprites/act_writer.h"
#include "../effects/no_str_clips.h"

class NoSpriteImages final : public IActSpriteImages {
public:
    bool FindImage(const std::string&, int32_t, int32_t, ActImageSize*) override { return false; }
};

class FakeActorNeighbours final : public IActorNeighbours {
public:
    struct PlayedWave {
        std::string name;
        float x, y, z, maxDistance, minDistance, volume;
    };

    FakeActorNeighbours()
    {
        shell::Install<IActorNeighbours>(this);
        shell::Install<IActorEffects>(&effects);
        shell::Install<IStrClipScreen>(&clips);
    }
    ~FakeActorNeighbours() override
    {
        ClearWorld();
        shell::Install<IActorNeighbours>(nullptr);
        shell::Install<IActorEffects>(nullptr);
        shell::Install<IStrClipScreen>(nullptr);
    }
    // The effect framework the client installs with them, and what the
    // classic effects it makes need of the game.
    EffectMgrActorEffects effects;
    QuietEffectGame classicEffects;
    NoStrClips clips;  // effects launched here play no clip

    uint32_t NowMs() override { return now; }
    bool GetCameraLongitude(float& longitude) override
    {
        longitude = camera;
        return hasGameMode;
    }
    CRes* GetRes(const std::string& name) override
    {
        requested.push_back(name);
        auto found = resources.find(name);
        return found == resources.end() ? nullptr : found->second.get();
    }
    bool GetReplayDelayFactor(float& factor) override
    {
        factor = replayFactor;
        return replaying;
    }
    bool GetReplayTimeScale(float& scale) override
    {
        scale = replayTimeScale;
        return replaying;
    }
    uint32_t HitClockMs() override { return replaying ? recordTime : now; }
    bool IsEffectOptionOn() override { return effectOption; }
    std::string GetDefaultJobName() override { return "villager"; }
    void PlayWave(const std::string& name, float x, float y, float z, float maxDistance, float minDistance,
                  float volume) override
    {
        waves.push_back({name, x, y, z, maxDistance, minDistance, volume});
    }
    bool GetPlayerPosition(float position[3]) override
    {
        for (int i = 0; i < 3; ++i) position[i] = player[i];
        return true;
    }
    bool AddWorldObject(CGameObject* object) override
    {
        if (!hasWorld) {
            delete object;
            return false;
        }
        world.push_back(object);
        return true;
    }
    // --- Targets ---
    int32_t GetPlayerId() override { return playerId; }
    bool GetWorldActorPosition(int32_t id, float position[3]) override
    {
        auto found = actorPositions.find(id);
        if (found == actorPositions.end()) return false;
        std::copy(found->second.begin(), found->second.end(), position);
        return true;
    }
    // --- end of targets ---

    // Steps every world object once; those that end are deleted.
    void StepWorld()
    {
        for (auto it = world.begin(); it != world.end();) {
            if ((*it)->OnProcess()) {
                ++it;
            } else {
                CGameObject* object = *it;
                it = world.erase(it);
                delete object;
            }
        }
    }
    void ClearWorld()
    {
        std::list<CGameObject*> objects;
        objects.swap(world);
        for (CGameObject* object : objects) delete object;
    }

    // An action file under `name` built from the writer's data.
    CActRes* AddAct(const std::string& name, const sprites::ActData& data)
    {
        auto act = std::make_unique<CActRes>(images);
        const std::vector<uint8_t> bytes = sprites::WriteAct(data);
        if (!act->ReadFrom(bytes.data(), bytes.size(), name)) return nullptr;
        CActRes* raw = act.get();
        resources[name] = std::move(act);
        return raw;
    }

    uint32_t now = 1000;
    float camera = 0;
    bool hasGameMode = true;
    bool replaying = false;
    float replayFactor = 1.0f;
    float replayTimeScale = 1.0f;
    uint32_t recordTime = 0;  // the replay's time while replaying
    bool effectOption = true;
    bool hasWorld = true;
    float player[3] = {};
    NoSpriteImages images;
    std::map<std::string, std::unique_ptr<CRes>> resources;
    std::vector<std::string> requested;
    std::vector<PlayedWave> waves;
    std::list<CGameObject*> world;
    // --- Targets ---
    int32_t playerId = 2000001;
    std::map<int32_t, std::array<float, 3>> actorPositions;
    // --- end of targets ---
};

// An action file of `actions` actions of `motions` motions each, shown
// `interval` ticks per motion.
inline sprites::ActData MakeActData(int actions, int motions, float interval = 4.0f)
{
    sprites::ActData data;
    data.actions.assign(size_t(actions), std::vector<sprites::ActMotionData>(size_t(motions)));
    data.intervals.assign(size_t(actions), interval);
    return data;
}
