/*
 * Builds the control and facility buttons as child windows and answers their commands, together
 * with the messages that place or hide a facility button. A facility is known by its town table
 * index throughout: the index gives the command id, the key in m_facilityButtons and the record
 * read again on a click. The zoom and the facility switch are written straight to the window
 * manager, so they outlast this window.
 */
#include "windows/hud/minimap_zoom_wnd.h"

#include <algorithm>

#include "data/tables/town_info_mgr.h"
#include "game/route_finder.h"
#include "ui/controls/ui_button.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/window/ui_folder.h"

namespace minimap_zoom {

// The added part, a quarter of 4/3 of the zoom, is a third of it: 1.0 becomes about 1.33, while
// 3.5 would become 4.67 and is held at 4.
float ZoomIn(float zoom) { return std::min(zoom + (zoom + zoom / 3) * 0.25f, kMostZoom); }

// Taking off a quarter undoes one step in, since 4/3 x 3/4 is 1, unless that step was cut at the
// limit: 3.5 goes in to 4 and back out to 3.
float ZoomOut(float zoom) { return std::max(zoom - zoom * 0.25f, kLeastZoom); }

} // namespace minimap_zoom

namespace {

constexpr uint32_t kTransparent = 0xFFFF00FF;
constexpr char kButtonFolder[] = QV_UI_FOLDER "map\\map_";

struct ControlRow {
    const char* name;
    int id, y;
};
constexpr ControlRow kControls[] = {
    {"plus", UIMinimapZoomWnd::kCmdZoomIn, 0},
    {"minus", UIMinimapZoomWnd::kCmdZoomOut, 12},
    {"info", UIMinimapZoomWnd::kCmdFacilities, 24},
    {"viewon", UIMinimapZoomWnd::kCmdWorldMap, 40},
};

UIBitmapButton* MakeButton(const std::string& normal, const std::string& active, int id) {
    auto* button = new UIBitmapButton;
    button->SetBitmapName(normal.c_str(), UIBitmapButton::kNormal);
    button->SetBitmapName(active.c_str(), UIBitmapButton::kHover);
    button->SetBitmapName(active.c_str(), UIBitmapButton::kPressed);
    // The pictures are named first because the size passed here is read from the button's own
    // bitmap measurements.
    button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
    button->m_id = id;
    return button;
}

} // namespace

UIMinimapZoomWnd::UIMinimapZoomWnd(UIWindowMgr& manager, std::function<std::string()> worldName,
                                   INavigator& navigator)
    : m_mgr(manager), m_worldName(std::move(worldName)), m_navigator(navigator) {
    m_id = kWindowId;
}

void UIMinimapZoomWnd::OnCreate(int, int) {
    for (const ControlRow& row : kControls) {
        const std::string base = kButtonFolder + std::string(row.name);
        UIBitmapButton* button = MakeButton(base + "0.bmp", base + "1.bmp", row.id);
        // The controls form a column 12 pixels in from the right edge, so m_w must be set by now;
        // a window 140 wide puts them at x 128.
        button->Move(m_w - 12, row.y);
        AddChild(button);
    }
    AddFacilityButtons();
}

// One button per town facility of the current map, until the first record
// without an icon; each waits, hidden, for the game mode to place it.
void UIMinimapZoomWnd::AddFacilityButtons() {
    const CTownInfoMgr* towns = CTownInfoMgr::GetInstance();
    if (!towns) return;
    // The name is read once, so the buttons belong to the map that is current when the window is
    // created.
    const std::string world = m_worldName();
    for (int index = 0;; ++index) {
        const TOWN_INFO info = towns->GetTownInfo(world, index);
        if (info.m_iconName.empty()) break;
        UIBitmapButton* button = MakeButton(info.m_iconName, info.m_iconName, kFirstFacilityCommand + index);
        button->Move(0, 0);
        button->SetActive(false);
        button->SetToolTip(info.m_name.c_str());
        AddChild(button);
        m_facilityButtons[index] = button;
    }
}

void UIMinimapZoomWnd::OnDraw() { ClearDC(kTransparent); }

intptr_t UIMinimapZoomWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgCommand: OnCommand(int(a)); return 0;
    case kMsgPlaceFacility: PlaceFacility(int(a), int(b), int(c)); return 0;
    case kMsgHideFacility:
        if (auto found = m_facilityButtons.find(int(a)); found != m_facilityButtons.end()) {
            found->second->SetActive(false);
            Invalidate();
        }
        return 0;
    default: return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}

void UIMinimapZoomWnd::OnCommand(int id) {
    // A reference, so the zoom commands below change the manager's layout directly.
    float& zoom = m_mgr.m_layout.minimapZoom;
    switch (id) {
    case kCmdZoomIn: zoom = minimap_zoom::ZoomIn(zoom); return;
    case kCmdZoomOut: zoom = minimap_zoom::ZoomOut(zoom); return;
    case kCmdFacilities: ShowFacilities(!m_mgr.m_showMinimapFacilities); return;
    case kCmdWorldMap:
        // The button is a toggle: the world map is opened only when there was none to close.
        if (!m_mgr.CloseWindowById(kWorldMapWnd)) m_mgr.OpenWindowById(kWorldMapWnd);
        return;
    default:
        if (id >= kFirstFacilityCommand) GoToFacility(id - kFirstFacilityCommand);
        return;
    }
}

void UIMinimapZoomWnd::ShowFacilities(bool shown) {
    m_mgr.m_showMinimapFacilities = shown ? 1 : 0;
    // Buttons that are switched on appear at the last place they were given, which is (0, 0)
    // before the first place message.
    for (const auto& [index, button] : m_facilityButtons) button->SetActive(shown);
    Invalidate();
}

void UIMinimapZoomWnd::PlaceFacility(int index, int x, int y) {
    const auto found = m_facilityButtons.find(index);
    if (found == m_facilityButtons.end()) return;
    found->second->SetActive(true);
    // The point is in screen coordinates and a child's place is relative to its window: with the
    // window at (600, 20), the point (650, 70) becomes (50, 50).
    found->second->Move(x - m_x, y - m_y);
    Invalidate();
}

void UIMinimapZoomWnd::GoToFacility(int index) {
    const CTownInfoMgr* towns = CTownInfoMgr::GetInstance();
    if (!towns) return;
    const std::string world = m_worldName();
    const TOWN_INFO info = towns->GetTownInfo(world, index);
    // The record is looked up afresh under the present world name, so an index that no longer has
    // an icon there is dropped.
    if (info.m_iconName.empty()) return;
    NAVI_REQUEST request;
    request.m_mapName = world.substr(0, world.find('.'));
    request.m_type = 0;
    request.m_flags = 5;
    request.m_flagByte = 1;
    request.m_x = info.m_x;
    request.m_y = info.m_y;
    request.m_id = 1002;
    m_navigator.NavigateTo(std::move(request));
}

void RegisterMinimapZoomWnd(std::function<std::string()> worldName, INavigator& navigator) {
    // Each window gets its own copy of worldName, but the navigator is held by reference and must
    // outlive both the registration and the windows made from it.
    RegisterWindowConstructor(UIMinimapZoomWnd::kWindowId,
                              [worldName = std::move(worldName), &navigator](int) -> UIWindow* {
                                  return new UIMinimapZoomWnd(g_windowMgr, worldName, navigator);
                              });
}

void UnregisterMinimapZoomWnd() { UnregisterWindowConstructor(UIMinimapZoomWnd::kWindowId); }
