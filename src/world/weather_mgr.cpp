#include "world/weather_mgr.h"

CWeatherMgr g_weatherMgr;

CWeatherMgr::CWeatherMgr() = default;

void CWeatherMgr::AddMapWeather(const std::string& mapName, const std::string& kind)
{
    m_weatherList.push_back(WEATHER_ENTRY{mapName, kind});
}

void CWeatherMgr::SetWorldLight(const float ambient[3], const float diffuse[3])
{
    for (int i = 0; i < 3; ++i) {
        m_ambientColor[i] = ambient[i];
        m_lightColor[i] = diffuse[i];
        m_lightTarget[i] = diffuse[i];
    }
}
