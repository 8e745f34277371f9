/*
 * Lists a world's town facilities as button descriptions and, when one is pressed, turns its
 * command id back into a table index and sends the navigator a request for that record's position.
 */
#include "windows/hud/minimap_zoom_placeholder.h"

#include "data/tables/town_info_mgr.h"
#include "game/route_finder.h"
#include "ui/manager/ui_window_registry.h"

void UIMinimapZoomWnd::OnCreate()
{
    m_buttons.clear();
    const CTownInfoMgr* towns = CTownInfoMgr::GetInstance();
    if (!towns)
        return;
    for (int index = 0;; ++index) {
        const TOWN_INFO info = towns->GetTownInfo(m_worldName, index);
        if (info.m_iconName.empty())
            break;
        m_buttons.push_back({kFirstFacilityCommand + index,
                             {info.m_iconName, info.m_iconName, info.m_iconName},
                             info.m_name});
    }
}

void UIMinimapZoomWnd::OnFacilityButton(int commandId)
{
    const CTownInfoMgr* towns = CTownInfoMgr::GetInstance();
    if (!towns)
        return;
    const TOWN_INFO info = towns->GetTownInfo(m_worldName, commandId - kFirstFacilityCommand);
    if (info.m_iconName.empty())
        return;
    NAVI_REQUEST request;
    // The request takes the map name without its extension: "town.rsw" gives "town". A name with
    // no dot is kept whole, because find then returns npos.
    request.m_mapName = m_worldName.substr(0, m_worldName.find('.'));
    request.m_type = 0;
    request.m_flags = 5;
    request.m_flagByte = 1;
    request.m_x = info.m_x;
    request.m_y = info.m_y;
    // Only the map name and the position differ between facilities; the type, flags and id are the
    // same for each request.
    request.m_id = 1002;
    m_navigator.NavigateTo(std::move(request));
}

void RegisterMinimapZoomWndStandIn()
{
    RegisterWindowConstructor(UIMinimapZoomWndStandIn::kWindowId,
                              [](int) -> UIWindow* { return new UIMinimapZoomWndStandIn; });
}
