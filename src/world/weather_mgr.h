#pragma once
// The map's weather and scene light. Keeps the per-map weather list read at
// start-up, starts the weather effects a map's entries name (snow, blossoms,
// fireworks) and the sky effects the game mode asks for, on the player's
// actor so they follow the player; dims the light under two statuses, lets
// it climb back, and publishes the colour blended with the ambient light.
#include <cstdint>
#include <string>
#include <vector>

#include "files/formats/world_light.h"
#include "shell/neighbour_slot.h"

class CAbleToMakeEffect;
class CLaunchedEffect;

// One row of the per-map weather list: both texts lower-case as stored.
struct WEATHER_ENTRY {
    std::string mapName;
    std::string kind;
};

// What the weather needs of the game mode: the player's actor, on which
// the weather effects are launched (null without one).
class IWeatherNeighbours {
public:
    virtual ~IWeatherNeighbours() = default;
    virtual CAbleToMakeEffect* GetPlayerActor() = 0;
};

// What the weather needs of the effects it launches on an actor; the actors
// implement it and the client installs it at start.
class IWeatherEffects {
public:
    virtual ~IWeatherEffects() = default;
    // The effect option: weather starts only while it is on.
    virtual bool IsEffectOptionOn() = 0;
    // Launches effect `effectId` on the actor; null when it is not launched.
    virtual CLaunchedEffect* Launch(CAbleToMakeEffect& actor, int effectId) = 0;
    // Whether the actor still holds the effect; one it no longer holds may
    // already be deleted.
    virtual bool Holds(const CAbleToMakeEffect& actor, const CLaunchedEffect* effect) = 0;
    // The steps the effect has left before it ends by itself.
    virtual int StepsLeft(const CLaunchedEffect& effect) = 0;
    // Lets the effect end that many steps from now.
    virtual void EndIn(CLaunchedEffect& effect, int steps) = 0;
};

class CWeatherMgr : public IWorldLight {
public:
    static constexpr int kSnowEffect = 162;
    static constexpr int kSakuraEffect = 163;
    static constexpr int kFireworksStart = 301;
    static constexpr int kFireworks = 297;
    static constexpr int kFireworksCount = 160;
    // A running weather effect with more steps left than this is kept.
    static constexpr int kFadeFrames = 300;

    CWeatherMgr();

    // The game mode (IWeatherNeighbours) and the effects (IWeatherEffects)
    // come through their neighbour slots.

    // Appends (map name, weather kind) to the weather list; duplicates stay.
    void AddWeatherEntry(const std::string& mapName, const std::string& kind);
    const std::vector<WEATHER_ENTRY>& GetWeatherList() const { return m_weatherList; }
    // Empties the list (a new start-up, or a test).
    void ClearWeatherList() { m_weatherList.clear(); }

    // Starts the kinds the list gives for `mapName` (the world file name,
    // compared byte for byte) while the effect option is on.
    void OnMapEnter(const std::string& mapName);
    void StartSnow();
    void StartSakura();
    // Kinds 0..10 except 6 start their sky effect.
    void StartSky(uint8_t kind);
    void StartFireworks();
    // Lets the running weather effect end 300 steps from now.
    void StopSnow();
    void ForgetEffect() { m_weatherEffect = nullptr; }
    void SetDimmed() { m_dimmed = 1; }
    void ClearDimmed() { m_dimmed = 0; }
    // One update pass: the light's dimming or climb, the blended colour.
    void Update();
    void GetLightDir(float out[3]) const;

    // The ambient colour becomes m_ambientColor, the diffuse colour both
    // m_lightColor and m_lightTarget.
    void SetWorldLight(const float ambient[3], const float diffuse[3]) override;

    uint8_t m_dimmed = 0;
    uint8_t m_lightmapOff = 1;
    CAbleToMakeEffect* m_effectOwner = nullptr;
    // Red, green, blue.
    float m_lightColor[3] = {1.0f, 1.0f, 1.0f};
    float m_lightTarget[3] = {0.0f, 0.0f, 0.0f};
    float m_ambientColor[3] = {0.0f, 0.0f, 0.0f};
    float m_blendedColor[3] = {1.0f, 1.0f, 1.0f};
    CLaunchedEffect* m_weatherEffect = nullptr;

private:
    void StartByRule(int effectId);
    bool MayStart() const;
    CAbleToMakeEffect* PlayerActor();
    IWeatherEffects& Effects() const;

    std::vector<WEATHER_ENTRY> m_weatherList;
};

// The one weather manager.
extern CWeatherMgr g_weatherMgr;
