#pragma once
// PLACEHOLDER for the 3D world's weather manager: only the per-map weather
// list that start-up fills from "etcinfo.txt", and the scene light colours
// that each loaded world file sets. The weather effects and the light's
// changes over time come with the world itself.
#include <string>
#include <vector>

#include "world/world_light.h"

// One row of the per-map weather list: both texts lower-case as stored.
struct WEATHER_ENTRY {
    std::string mapName;
    std::string kind;
};

class CWeatherMgr : public IWorldLight {
public:
    // Starts with no weather list.
    CWeatherMgr();

    // Appends (map name, weather kind) to the weather list; duplicates stay.
    void AddMapWeather(const std::string& mapName, const std::string& kind);

    const std::vector<WEATHER_ENTRY>& GetWeatherList() const { return m_weatherList; }
    // Empties the list (a new start-up, or a test).
    void ClearWeatherList() { m_weatherList.clear(); }

    // The ambient colour becomes m_ambientColor, the diffuse colour both
    // m_lightColor and m_lightTarget.
    void SetWorldLight(const float ambient[3], const float diffuse[3]) override;

    // Red, green, blue. The current light colour starts at 1.0 each, the
    // colour it climbs back to and the ambient colour at 0.0.
    float m_lightColor[3] = {1.0f, 1.0f, 1.0f};
    float m_lightTarget[3] = {0.0f, 0.0f, 0.0f};
    float m_ambientColor[3] = {0.0f, 0.0f, 0.0f};

private:
    std::vector<WEATHER_ENTRY> m_weatherList;
};

// The one weather manager.
extern CWeatherMgr g_weatherMgr;
