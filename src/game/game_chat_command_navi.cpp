// "/navi map x/y" and "/navi2 map x/y a/b/c": the route finder guides the
// user toward a cell of a map, with the zelk and plane options or the three
// typed ones. A cell or options it cannot read tell the user the goal is
// unclear and ask nothing.
#include "game/game_mode.h"
#include "game/route_finder.h"
#include "text/checked_format.h"

namespace {

constexpr int kNaviWithOptions = 209;
constexpr int32_t kMapGoal = 0, kZelkAndPlane = 5, kQuiet = 1, kTypedGoalId = 1002;
// The route finder's line: "Navigation >: %s" with the text of its result;
// -100 is the unclear goal.
constexpr int kRouteLineText = 2315, kUnclearGoalText = 2294;
constexpr uint32_t kRouteColour = 0x62B0FF;

} // namespace

void CGameMode::RunNaviCommand(int id, const std::string (&args)[3]) {
    NAVI_REQUEST request;
    request.m_mapName = args[0];
    request.m_type = kMapGoal;
    request.m_flags = kZelkAndPlane;
    request.m_flagByte = kQuiet;
    request.m_id = kTypedGoalId;
    const bool cellRead = game::ParseNaviCell(args[1], request.m_x, request.m_y);
    if (!cellRead || (id == kNaviWithOptions && !game::ParseNaviOptions(args[2], request.m_flags))) {
        const std::string unclear = m_client.MsgStr(kUnclearGoalText);
        ShowChatLine(text::CheckedFormat(m_client.MsgStr(kRouteLineText), {unclear}), kRouteColour, false);
        return;
    }
    shell::Need<game::IRouteFinder>().NavigateTo(std::move(request));
}
