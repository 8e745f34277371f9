/*
 * Runs the world map window apart from its painting: it creates the controls, follows the mouse,
 * answers messages and fills the marks that the two drawing passes show. Mouse moves record what
 * lies under the pointer, and the drawing code reads that at the next paint. A click opens a floor
 * list over a dungeon or else searches for the hovered map; the list's choice returns through
 * SendMsg and is resolved with the names and area index stored at the click. World data and route
 * finder are shared globals, so the Sync methods must run again when the finder's state changes.
 * Creation prepares the world data before building marks, as party marks copy map rectangles.
 */
#include "navigation/world_map_wnd.h"

#include <algorithm>

#include "navigation/memorial_dun_wnd.h"
#include "render/tex_mgr.h"
#include "render/texture.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_combo_box_ctrls.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace {

constexpr int kDropDownWnd = window_ids::kComboBoxWnd;
constexpr int kNavigationWnd = window_ids::kNavigationWnd;
constexpr int kComboWidth = 110, kComboDropHeight = 67;
constexpr int kFloorFontHeight = 14;

WORLDVIEW_WORLD* CurrentWorld() { return g_worldViewData.GetCurrentWorld(); }

// The world data get their pictures through this function and so need no knowledge of the texture
// manager. Without a manager or texture the returned picture has no texture and keeps its default
// size.
WorldPictureLoader TextureLoader() {
    return [](const std::string& path) {
        WORLDVIEW_PICTURE picture;
        if (!g_texMgr) return picture;
        // The world view names the picture under the interface folder already.
        picture.texture = g_texMgr->GetTexture(path.c_str(), false);
        if (picture.texture) {
            picture.width = picture.texture->m_imageWidth;
            picture.height = picture.texture->m_imageHeight;
        }
        return picture;
    };
}

// Creates a button, gives it to the parent as a child and returns the pointer so that the caller
// can place it.
UIBitmapButton* AddButton(UIWindow& parent, const char* normal, const char* hover, const char* pressed, int id,
                          const char* tooltip) {
    auto* button = new UIBitmapButton;
    button->SetBitmapName(normal, UIBitmapButton::kNormal);
    button->SetBitmapName(hover, UIBitmapButton::kHover);
    button->SetBitmapName(pressed, UIBitmapButton::kPressed);
    // The size is read from the button's bitmap fields, so the bitmaps have to be named first.
    button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
    button->m_id = id;
    button->SetToolTip(tooltip);
    parent.AddChild(button);
    return button;
}

} // namespace

// Announces itself to the route finder through g_navi.m_worldMap. worldName may be an empty
// function; the places that call it test it first and use an empty map name instead.
UIQoMapWnd::UIQoMapWnd(std::function<std::string()> worldName)
    : m_moveMapService(std::make_unique<CMoveMapServiceArrows>()), m_worldName(std::move(worldName)) {
    m_id = kWindowId;
    g_navi.m_worldMap = this;
}

UIQoMapWnd::~UIQoMapWnd() {
    // Withdraws the pointer just when it is still this window's, so that a newer map window that
    // has registered itself stays known to the route finder.
    if (g_navi.m_worldMap == this) g_navi.m_worldMap = nullptr;
    // An open floor list would report its choice to a window that is gone.
    if (IWindowServices* services = GetWindowServices())
        if (auto* dropDown = dynamic_cast<IDropDownOwnerSlot*>(services->FindWindowById(kDropDownWnd)))
            dropDown->ForgetOwner(this);
}

// Cuts the last four characters, so abc.rsw becomes abc. The extension is not examined, and a name
// of four characters or fewer is returned whole.
std::string UIQoMapWnd::MapStem(const std::string& mapName) {
    return mapName.size() > 4 ? mapName.substr(0, mapName.size() - 4) : mapName;
}

// Grows by one line height per floor up to kMostFloorLines; longer lists get one fixed height.
int UIQoMapWnd::FloorListHeight(int count) {
    return count > kMostFloorLines ? kTallFloorList : kFloorLineHeight * count;
}

// --- Creation ---

void UIQoMapWnd::OnCreate(int cx, int cy) {
    (void)cy;
    m_worldCombo = new UIComboBoxDefWnd;
    m_worldCombo->m_dropHeight = kComboDropHeight;
    m_worldCombo->Create(kComboWidth, m_comboHeight);
    m_worldCombo->Move(17, 0);
    m_worldCombo->m_borderRed = m_worldCombo->m_borderGreen = m_worldCombo->m_borderBlue = 100;
    m_worldCombo->m_fillRed = m_worldCombo->m_fillGreen = m_worldCombo->m_fillBlue = 232;
    AddChild(m_worldCombo);
    // Items are added in the order of m_worlds, so an item's position is also the world's index.
    // SetCurSel below and the choice handled in SendMsg depend on that.
    for (const auto& world : g_worldViewData.m_worlds) m_worldCombo->AddItem(world->m_name.c_str(), 0);
    // Sets m_currentWorld, which the next line reads, so the two must stay in this order.
    g_worldViewData.SelectWorldOfCurrentMap(m_worldName ? m_worldName() : std::string());
    m_worldCombo->SetCurSel(g_worldViewData.m_currentWorld);
    IWindowServices* services = GetWindowServices();
    // Takes the screen's size when window services exist and otherwise falls back to the size
    // given to the window.
    const int screenW = services ? services->GetScreenWidth() : cx;
    const int screenH = services ? services->GetScreenHeight() : cy;
    g_worldViewData.PrepareForScreen(screenW, screenH, TextureLoader());

    SyncTargetMap();
    SyncSearchMarks();
    SyncRouteMarks();

    UIBitmapButton* close = AddButton(*this, QV_BASIC_INTERFACE "world_close_off.bmp",
                                      QV_BASIC_INTERFACE "world_close_on.bmp", QV_BASIC_INTERFACE "world_close_on.bmp",
                                      kCloseId, "ctrl+`");
    close->Move(m_w - 18, 0);

    m_monsterCheck = new UICheckBox;
    m_monsterCheck->SetBitmapsAndLabel(QV_UI_FOLDER "checkbox_1.bmp", QV_UI_FOLDER "checkbox_0.bmp",
                                       MsgStr(kMonsterLabelMsg));
    m_monsterCheck->Create(80, 12);
    m_monsterCheck->m_id = kMonsterCheckId;
    m_monsterCheck->Move(m_w - 100, 3);
    // The box starts from the window's own flag; OnCommand keeps the two in step afterwards.
    m_monsterCheck->m_state = m_showMonsters ? 1 : 0;
    m_monsterCheck->SetToolTip("Tab");
    AddChild(m_monsterCheck);

    m_searchButton = AddButton(*this, QV_UI_FOLDER "navigation_interface\\NaviSearch_A.bmp",
                               QV_UI_FOLDER "navigation_interface\\NaviSearch_B.bmp",
                               QV_UI_FOLDER "navigation_interface\\NaviSearch_C.bmp", kSearchId, "Search");
    m_undockButton = AddButton(*this, QV_UI_FOLDER "scroll0down.bmp", QV_UI_FOLDER "scroll0down.bmp",
                               QV_UI_FOLDER "scroll0down.bmp", kUndockId, "Undock the navigation");

    m_searchEdit = new UIEditCtrl;
    m_searchEdit->Create(200, 18);
    // Starts outside the window. UpdateSearchControls below decides whether the search controls
    // come into view.
    m_searchEdit->Move(-100, -100);
    m_searchEdit->SetMaxLength(60);
    m_searchEdit->SetBackColor(232, 232, 232);
    m_searchEdit->SetFrameColor(200, 100, 100);
    m_searchEdit->m_plainBox = 0;
    m_searchEdit->m_tooltip = MsgStr(kSearchHintMsg);
    // While a replay plays, the field can be seen but not typed in.
    if (services && services->IsReplayPlaying()) m_searchEdit->m_readOnly = true;
    AddChild(m_searchEdit);

    // Has to follow the creation of both buttons and the edit field, since it skips controls that
    // are still null and they would not be placed.
    UpdateSearchControls();
    RebuildPartyMarks();
}

// Shows either this window's own search controls or the separate navigation window. The controls
// appear when that window is closed or the navigation is docked; otherwise they are moved out of
// sight. Callers set g_navi.m_docked beforehand, because it decides the outcome.
void UIQoMapWnd::UpdateSearchControls() {
    IWindowServices* services = GetWindowServices();
    const bool navigationOpen = services && services->FindWindowById(kNavigationWnd);
    if (!navigationOpen || g_navi.m_docked) {
        if (m_searchButton) m_searchButton->Move(335, 0);
        if (m_undockButton) m_undockButton->Move(375, 3);
        if (m_searchEdit) m_searchEdit->Move(131, 0);
        g_navi.m_quiet = 1;
        // Docked while its window is still open: the window is closed, as the controls here take
        // over. navigationOpen being true also guarantees that services is not null.
        if (navigationOpen) services->CloseWindowById(kNavigationWnd);
    } else {
        for (UIWindow* control : {static_cast<UIWindow*>(m_searchButton), static_cast<UIWindow*>(m_undockButton),
                                  static_cast<UIWindow*>(m_searchEdit)})
            if (control) control->Move(-100, -100);
    }
    Invalidate();
}

// --- Party marks ---

bool UIQoMapWnd::LocateMark(WORLDVIEW_MARK& mark) const {
    // The first world that contains the map wins. World index and rectangle are written on
    // success; on failure the mark is unchanged.
    for (size_t i = 0; i < g_worldViewData.m_worlds.size(); ++i)
        if (const WORLDVIEW_MAPRECT* map = g_worldViewData.m_worlds[i]->FindMapRect(mark.m_mapName)) {
            mark.m_world = int32_t(i);
            mark.mapRect = map->rect;
            return true;
        }
    return false;
}

// Joins members on the same map into one mark, so their names appear together in the tooltip.
// Returns false when that map has no mark yet, and the caller then creates one.
bool UIQoMapWnd::AddPartyName(const std::string& map, const std::string& name) {
    for (WORLDVIEW_MARK& mark : m_partyMarks)
        if (mark.m_mapName == map) {
            mark.m_texts.push_back(name);
            return true;
        }
    return false;
}

// Appends to m_partyMarks without emptying it, so an existing window must call ClearPartyMarks
// first or names would appear twice.
void UIQoMapWnd::RebuildPartyMarks() {
    auto add = [this](const std::string& map, const std::string& name) {
        WORLDVIEW_MARK mark;
        mark.m_mapName = map;
        mark.m_texts = {name};
        // A map that no world contains gets no mark, so its members do not appear.
        if (LocateMark(mark)) m_partyMarks.push_back(std::move(mark));
    };
    // Without a party the player alone is marked, on the current map.
    if (g_session.m_partyList.empty()) {
        add(m_worldName ? m_worldName() : std::string(), g_session.GetPlayerName());
        return;
    }
    for (const MEMBER_INFO& member : g_session.m_partyList) {
        if (!member.m_isFound || member.m_state != 0) continue;
        // Tries to join first. Three members, two of them on the same map, produce two marks, one
        // of which holds two names.
        if (!AddPartyName(member.m_mapName, member.m_name)) add(member.m_mapName, member.m_name);
    }
}

void UIQoMapWnd::ClearPartyMarks() {
    m_partyMarks.clear();
    m_previewTexture.clear();
    // This points into m_partyMarks, so it must not survive the clearing of that vector. The hover
    // and preview data go as well and are built anew by later mouse moves and paints.
    m_hoverPartyMark = nullptr;
    m_hoverMap.reset();
    m_partyTipRect.reset();
    m_previewRect.reset();
}

// --- Mouse ---

void UIQoMapWnd::OnMouseMove(int x, int y) {
    IWindowServices* services = GetWindowServices();
    // While this window holds the mouse capture, the hover stays as it was.
    if (services && services->GetCaptureWindow() == this) return;
    // A repeated report of the same position would cause a needless search and repaint.
    if (x == m_lastMouseX && y == m_lastMouseY) return;
    m_lastMouseX = x;
    m_lastMouseY = y;
    UpdateHoverPartyMark(x, y);
    UpdateHoverMap(x, y);
}

// Keeps a pointer to the first mark of the shown world under the pointer. It stays valid as long
// as m_partyMarks is not changed.
void UIQoMapWnd::UpdateHoverPartyMark(int x, int y) {
    m_hoverPartyMark = nullptr;
    for (const WORLDVIEW_MARK& mark : m_partyMarks)
        if (mark.m_world == g_worldViewData.m_currentWorld && mark.mapRect.Contains(x, y)) {
            m_hoverPartyMark = &mark;
            break;
        }
    Invalidate();
}

// Finds the area first and then the map inside it. The early returns leave no hover and request no
// repaint themselves; OnMouseMove has already done so through UpdateHoverPartyMark.
void UIQoMapWnd::UpdateHoverMap(int x, int y) {
    m_hoverMap.reset();
    const WORLDVIEW_WORLD* world = CurrentWorld();
    if (!world) return;
    const int areaIndex = world->FindAreaAt(x, y);
    if (areaIndex < 0 || size_t(areaIndex) >= world->m_areas.size()) return;
    const WORLDVIEW_AREA& area = *world->m_areas[size_t(areaIndex)];
    const WORLDVIEW_MAPRECT* map = area.FindMapRectAt(x, y);
    if (!map) return;
    // Copies the area's number and both rectangles, so drawing needs no second search in the world
    // data.
    auto mark = std::make_unique<WORLDVIEW_MARK>();
    mark->m_world = g_worldViewData.m_currentWorld;
    mark->m_area = area.m_number;
    mark->areaRect = area.rect;
    mark->m_mapName = map->m_mapName;
    mark->mapRect = map->rect;
    m_hoverMap = std::move(mark);
    Invalidate();
}

// An empty m_floorNames afterwards tells OnLBtnUp that no dungeon was hit. m_clickedArea changes
// just on a hit and is needed later to resolve the choice.
void UIQoMapWnd::CollectDungeonFloors(int x, int y) {
    m_floorNames.clear();
    const WORLDVIEW_WORLD* world = CurrentWorld();
    if (!world) return;
    const int index = world->FindDungeonAreaAt(x, y);
    if (index < 0 || size_t(index) >= world->m_areas.size()) return;
    m_clickedArea = index;
    // Unlabelled floors are kept too, because a line's position in the list must equal the map's
    // index in m_maps.
    for (const auto& map : world->m_areas[size_t(index)]->m_maps) m_floorNames.push_back(map->m_label1);
}

void UIQoMapWnd::OpenFloorList(int x, int y) {
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    // A list that is still open belongs to an earlier click and would keep its lines, so it is
    // closed and a new one filled.
    if (services->FindWindowById(kDropDownWnd)) services->CloseWindowById(kDropDownWnd);
    UIWindow* list = services->OpenWindowById(kDropDownWnd);
    if (!list) return;
    int widest = 0;
    for (const std::string& label : m_floorNames) {
        widest = std::max(widest, GetTextWidth(label.c_str(), 0, 0, kFloorFontHeight, false));
        list->SendMsg(this, UIComboBoxDefWnd::kMsgAddLine, reinterpret_cast<intptr_t>(label.c_str()));
    }
    const int height = FloorListHeight(int(m_floorNames.size()));
    list->SendMsg(this, UIComboBoxDefWnd::kMsgSelect, 0);
    list->Resize(widest, height);
    // Lets the window's destructor find the list and detach itself from it.
    if (auto* owner = dynamic_cast<IDropDownOwnerSlot*>(list)) owner->SetOwner(this);
    int px = x + 2, py = y + 1;
    // Keeps the list inside the window. A click at x 780 with a width of 60 and a window 800 wide
    // gives 782, which would end at 842, so px becomes 740.
    if (px + widest > m_w) px = m_w - widest;
    if (py + height >= m_h) py = m_h - height;
    list->Move(px, py);
}

void UIQoMapWnd::SearchMap(const std::string& mapName) {
    // Undocked before UpdateSearchControls runs, which would otherwise close an open navigation
    // window.
    g_navi.m_docked = 0;
    g_navi.Search(MapStem(mapName), 0, 0);
    UpdateSearchControls();
}

void UIQoMapWnd::OnLBtnUp(int x, int y) {
    // Dungeons take precedence: when floors are found, the click opens their list and does not
    // search for the hovered map.
    CollectDungeonFloors(x, y);
    if (!m_floorNames.empty()) {
        OpenFloorList(x, y);
        return;
    }
    if (m_hoverMap) {
        // Copied so that the name stays valid even if the hover is reset while the search runs.
        const std::string name = m_hoverMap->m_mapName;
        SearchMap(name);
    }
}

void UIQoMapWnd::OnRBtnUp(int, int) {
    IWindowServices* services = GetWindowServices();
    if (services && services->FindWindowById(kDropDownWnd)) services->CloseWindowById(kDropDownWnd);
    m_clickedArea = 0;
}

// --- Messages ---

void UIQoMapWnd::OnCommand(int id) {
    IWindowServices* services = GetWindowServices();
    switch (id) {
    case kMonsterCheckId:
        m_showMonsters = !m_showMonsters;
        if (m_monsterCheck) {
            m_monsterCheck->m_state = m_showMonsters ? 1 : 0;
            m_monsterCheck->Invalidate();
        }
        Invalidate();
        break;
    case kUndockId:
        // The flag has to be cleared before the update below. With it still set,
        // UpdateSearchControls would close the window that has just been opened.
        g_navi.m_docked = 0;
        if (services) services->OpenWindowById(kNavigationWnd);
        UpdateSearchControls();
        break;
    case kCloseId:
        // After this call the code touches no member of the window, a rule to keep, since closing
        // may destroy it.
        if (services) services->CloseWindowById(kWindowId);
        break;
    case kSearchId:
        if (m_searchEdit && m_searchEdit->GetText()[0] != '\0') g_navi.Search(m_searchEdit->GetText(), 0, 1);
        break;
    default: break;
    }
}

intptr_t UIQoMapWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgEnter:
        // Enter in the search field is turned into the search button's command, so both take the
        // same path. With an empty field the message goes on to the base class.
        if (sender && sender == m_searchEdit && m_searchEdit->GetText()[0] != '\0') {
            SendMsg(this, kMsgCommand, kSearchId);
            return 0;
        }
        break;
    case kMsgCommand:
        OnCommand(int(a));
        return 0;
    case kMsgChoice:
        // Two lists report choices with the same message. The world box is recognised by its
        // sender; other choices are treated as a line of the floor list.
        if (sender && sender == m_worldCombo) {
            // Only a world the data hold is shown.
            if (a >= 0 && size_t(a) < g_worldViewData.m_worlds.size()) g_worldViewData.m_currentWorld = int32_t(a);
            Invalidate();
            return 0;
        }
        if (a >= 0 && size_t(a) < m_floorNames.size()) {
            const WORLDVIEW_WORLD* world = CurrentWorld();
            if (world && m_clickedArea >= 0 && size_t(m_clickedArea) < world->m_areas.size()) {
                const WORLDVIEW_AREA& area = *world->m_areas[size_t(m_clickedArea)];
                if (size_t(a) < area.m_maps.size()) SearchMap(area.m_maps[size_t(a)]->m_mapName);
            }
        }
        Invalidate();
        return 0;
    case kMsgPartyChanged:
        // Clearing comes first, as RebuildPartyMarks just appends and the hover pointer refers to
        // the old marks.
        ClearPartyMarks();
        RebuildPartyMarks();
        Invalidate();
        return 0;
    default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// --- The route finder's marks ---

void UIQoMapWnd::SyncTargetMap() {
    Invalidate();
    // The route finder's names have no extension while the world data's names do, so .rsw is added
    // before the lookup. An empty name removes the previous target.
    const std::string name = g_navi.GetShownMapName();
    if (!name.empty()) g_worldViewData.FindMap((name + ".rsw").c_str());
    else g_worldViewData.ClearFound();
}

void UIQoMapWnd::SyncSearchMarks() {
    // The marks are replaced as a whole, so results of an earlier search do not linger. Results
    // without a map name are left out.
    g_worldViewData.ClearMonsterMarks();
    const int count = g_navi.ResultCount();
    for (int i = 0; i < count; ++i) {
        int weight = 0;
        const std::string name = g_navi.GetResultMapName(i, weight);
        if (!name.empty()) g_worldViewData.AddMonsterMark((name + ".rsw").c_str(), weight);
    }
    if (count > 0) Invalidate();
}

void UIQoMapWnd::SyncRouteMarks() {
    g_worldViewData.ClearMapMarks();
    // Outside guide state 2 the marks stay empty and no route is shown.
    if (g_navi.GetGuideState() == 2) {
        for (int i = 0; i < g_navi.RouteLength(); ++i)
            if (CNavi_Link* link = g_navi.GetRouteLink(i))
                if (CNavi_Map* map = link->GetMap()) g_worldViewData.AddMapMark((map->m_name + ".rsw").c_str());
        // The goal is added after the route's links, because DrawOverlay joins marks in list order
        // and puts the flag on the last one.
        const std::string goal = g_navi.GetGoalMapName();
        if (!goal.empty()) g_worldViewData.AddMapMark((goal + ".rsw").c_str());
    }
    Invalidate();
}

// --- The window manager's side ---

void WorldMapWindowHooks::DrawWorldMapLayer(UIWindow* worldMap) {
    // Another kind of window, or null, fails the cast and nothing is drawn.
    auto* window = dynamic_cast<UIQoMapWnd*>(worldMap);
    if (!window) return;
    // Made for this one pass and released at its end, so its reference to the window cannot
    // outlast the call.
    const std::unique_ptr<IWorldMapCanvas> canvas = MakeRendererCanvas(*window);
    window->DrawOverlay(*canvas);
}

void WorldMapWindowHooks::ResetMemorialDungeon() { ResetMemorialDunInfo(); }

// The registered function holds its own copy of worldName, so windows can be created long after
// the caller's object is gone. The new window is returned as a raw pointer, and its receiver
// becomes responsible for it.
void RegisterWorldMapWnd(std::function<std::string()> worldName) {
    RegisterWindowConstructor(UIQoMapWnd::kWindowId,
                              [worldName](int) -> UIWindow* { return new UIQoMapWnd(worldName); });
}

void UnregisterWorldMapWnd() { UnregisterWindowConstructor(UIQoMapWnd::kWindowId); }
