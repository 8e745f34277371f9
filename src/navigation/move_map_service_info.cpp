#include "navigation/move_map_service_info.h"

CDidezMoveMapServiceInfo& CDidezMoveMapServiceInfo::Instance()
{
    static CDidezMoveMapServiceInfo info;
    return info;
}

void CDidezMoveMapServiceInfo::AddServiceMap(const std::string& key, const std::string& mapName)
{
    m_serviceMapLists[key].push_back(mapName);
}

void CDidezMoveMapServiceInfo::SetExceptionMiniMapPos(const std::string& mapName, float x, float y)
{
    m_exceptionMiniMapPos[mapName] = {x, y};
}

void CDidezMoveMapServiceInfo::Clear()
{
    m_serviceMapLists.clear();
    m_exceptionMiniMapPos.clear();
}
