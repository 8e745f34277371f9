#include "world/weather_mgr.h"

CWeatherMgr g_weatherMgr;

CWeatherMgr::CWeatherMgr() = default;

void CWeatherMgr::AddMapWeather(const std::string& mapName, const std::string& kind)
{
    m_weatherList.push_back(WEATHER_ENTRY{mapName, kind});
}
