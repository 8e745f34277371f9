/*
 * Holds two tables that scripts fill and a copy of each, so that a fill with BeginRefill called
 * before it replaces the previous fill's entries instead of adding to them.
 */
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
    // Without this the next BeginRefill would bring back the old copies.
    m_kept = false;
    m_keptServiceMapLists.clear();
    m_keptMiniMapPos.clear();
}

void CDidezMoveMapServiceInfo::BeginRefill()
{
    if (!m_kept) {
        m_keptServiceMapLists = m_serviceMapLists;
        m_keptMiniMapPos = m_exceptionMiniMapPos;
        m_kept = true;
        return;
    }
    m_serviceMapLists = m_keptServiceMapLists;
    m_exceptionMiniMapPos = m_keptMiniMapPos;
}
