#pragma once
// The world map (window 140): the whole screen shows one world of the world
// view at a time, chosen in a combo box, with its areas and maps, the maps
// where the player and the party members stand, the route finder's search
// results, target and route, and the service arrows and airship routes of
// the map under the mouse. Hovering a map shows its preview picture; a click
// on a map asks the route finder to lead there, a click on a dungeon lists
// its floors to choose from. The search field sends its words to the route
// finder. The window draws twice a frame: its surface (texts and outline
// boxes on the colour key) and, just before that surface reaches the screen,
// an overlay of textured quads (world_map_draw.cpp).
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "navigation/move_map_routes.h"
#include "navigation/navi_route.h"
#include "navigation/world_view_data.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"
#include "windows/hud/basic_info_wnd.h"

class CTexture;
class UIBitmapButton;
class UICheckBox;
class UIComboBoxDefWnd;
class UIEditCtrl;

// A box the window drew last: {x, y, third, fourth, kind 1}; the tooltip
// keeps width and height, the preview right and bottom.
struct WorldMapBox {
    int32_t x = 0, y = 0, third = 0, fourth = 0, kind = 1;
};

class UIQoMapWnd final : public UIFrameWnd, public INaviWorldMap {
public:
    static constexpr int kWindowId = window_ids::kWorldMapWnd;
    static constexpr int kMonsterCheckId = 155, kUndockId = 163, kCloseId = 164, kSearchId = 284;
    static constexpr int kMsgChoice = 39, kMsgPartyChanged = 60;
    static constexpr int kMonsterLabelMsg = 2440, kSearchHintMsg = 2210;
    static constexpr int kPreviewSize = 130;
    static constexpr int kFloorLineHeight = 16, kMostFloorLines = 9, kTallFloorList = 160;

    // `worldName` answers the game mode's current world file name.
    explicit UIQoMapWnd(std::function<std::string()> worldName);
    ~UIQoMapWnd() override;

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    // A press does not drag the map.
    void OnLBtnDown(int, int) override {}
    void OnMouseMove(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // The overlay pass, just before the surface is drawn.
    void DrawOverlay(IWorldMapCanvas& canvas);

    // The marks follow the route finder.
    void SyncSearchMarks() override;
    void SyncTargetMap() override;
    void SyncRouteMarks() override;

    void UpdateSearchControls();
    void RebuildPartyMarks();
    void ClearPartyMarks();

    // The map name less its last four characters (".rsw"), when longer.
    static std::string MapStem(const std::string& mapName);
    // The floor list's height for a count of labels.
    static int FloorListHeight(int count);

    std::list<WORLDVIEW_MARK> m_partyMarks;
    const WORLDVIEW_MARK* m_hoverPartyMark = nullptr;
    std::unique_ptr<WORLDVIEW_MARK> m_hoverMap;
    std::unique_ptr<WorldMapBox> m_partyTipRect;
    std::unique_ptr<WorldMapBox> m_previewRect;
    std::string m_previewTexture;  // empty when none
    bool m_showMonsters = false;
    uint32_t m_lastDrawTime = 0;
    bool m_firstDraw = true;
    std::unique_ptr<CMoveMapServiceArrows> m_moveMapService;
    CFlyingShipRouteInfo m_shipRoute1{1};
    CFlyingShipRouteInfo m_shipRoute0{0};
    int32_t m_lastMouseX = 0, m_lastMouseY = 0;
    int32_t m_comboHeight = 18;
    UIComboBoxDefWnd* m_worldCombo = nullptr;
    UICheckBox* m_monsterCheck = nullptr;
    std::vector<std::string> m_floorNames;
    int32_t m_clickedArea = 0;
    UIBitmapButton* m_searchButton = nullptr;
    UIBitmapButton* m_undockButton = nullptr;
    UIEditCtrl* m_searchEdit = nullptr;
    int32_t m_spriteRect[4] = {};

private:
    bool LocateMark(WORLDVIEW_MARK& mark) const;
    bool AddPartyName(const std::string& map, const std::string& name);
    void UpdateHoverPartyMark(int x, int y);
    void UpdateHoverMap(int x, int y);
    void CollectDungeonFloors(int x, int y);
    void OpenFloorList(int x, int y);
    void SearchMap(const std::string& mapName);
    void OnCommand(int id);
    // Surface pass pieces (world_map_draw.cpp).
    void DrawDungeonNames(const WORLDVIEW_WORLD& world);
    void DrawLabels(const WORLDVIEW_WORLD& world);
    void DrawPartyTip();
    void DrawHoverMap();

    std::function<std::string()> m_worldName;
};

// The window manager's hooks with the world map's layer: the overlay of
// window 140, drawn through the renderer; and the memorial dungeon's reset.
class WorldMapWindowHooks : public BasicInfoWindowHooks {
public:
    void DrawWorldMapLayer(UIWindow* worldMap) override;
    // Window 137 closing forgets the memorial dungeon (memorial_dun_wnd.h).
    void ResetMemorialDungeon() override;
};

// The canvas of the running client: quads to the renderer, textures from the
// texture cache, the surface of the world map.
std::unique_ptr<IWorldMapCanvas> MakeRendererCanvas(UIQoMapWnd& window);

// Registers window 140's class with the window manager's registry.
void RegisterWorldMapWnd(std::function<std::string()> worldName);
void UnregisterWorldMapWnd();
