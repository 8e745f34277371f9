/*
 * Turns a text link's request into the route finder's own request type, field by field, and passes
 * searches straight on; the CNavi is held by reference and must outlive this object.
 */
#include "app/adapters/ui/client_link_navigation.h"

#include "navigation/navi_route.h"

void ClientLinkNavigation::NavigateTo(const LinkNaviRequest& request) {
    NAVI_REQUEST route;
    route.m_mapName = request.mapName;
    route.m_type = request.type;
    route.m_flags = request.flags;
    route.m_flagByte = request.flagByte;
    route.m_x = request.x;
    route.m_y = request.y;
    route.m_id = request.id;
    m_navi.NavigateTo(std::move(route));
}

void ClientLinkNavigation::StartSearch(const std::string& text, int kind, int flag) {
    m_navi.Search(text, kind, flag);
}
