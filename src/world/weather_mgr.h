#pragma once
// PLACEHOLDER for the 3D world's weather manager: only the per-map weather
// list that start-up fills from "etcinfo.txt". The weather effects, the scene
// light and everything else of the weather manager come with the world itself.
#include <string>
#include <vector>

// One row of the per-map weather list: both texts lower-case as stored.
struct WEATHER_ENTRY {
    std::string mapName;
    std::string kind;
};

class CWeatherMgr {
public:
    // Starts with no weather list.
    CWeatherMgr();

    // Appends (map name, weather kind) to the weather list; duplicates stay.
    void AddMapWeather(const std::string& mapName, const std::string& kind);

    const std::vector<WEATHER_ENTRY>& GetWeatherList() const { return m_weatherList; }
    // Empties the list (a new start-up, or a test).
    void ClearWeatherList() { m_weatherList.clear(); }

private:
    std::vector<WEATHER_ENTRY> m_weatherList;
};

// The one weather manager.
extern CWeatherMgr g_weatherMgr;
