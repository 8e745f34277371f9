#pragma once
// The navigation window (window 203), the player's front end to the route
// finder: search words and scope, the result list, the transport options,
// guidance with its route list, and in the wide "screen" form a picture
// box with the shown goal's picture, marks, route dots, labels and sprite.
// It shrinks to a strip with the guidance status, reads files of places
// from the client's "Navigationdata" folder, and toggles its help window
// (window 229). Nearly all its state is the route finder's, so it survives
// closing and reopening; the window sends no packets.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/manager/window_id.h"
#include "ui/manager/window_layout.h"
#include "ui/window/ui_frame_wnd.h"
#include "navigation/world_map_wnd.h"

class UIBitmapButton;
class UICheckBox;
class UIComboBoxDefWnd;
class UIEditCtrl;
class UIListBoxNavi;
class UIResizer;
class UITextViewer;

// What the window asks of the client beyond the window services.
struct NavigationWndNeighbours {
    // The client folder (the working folder captured at start-up).
    std::function<std::string()> clientFolder;
    // A yes/no box; the answer (150 for yes).
    std::function<int(const std::string& text)> askYesNo;
};

class UINavigationWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kNavigationWnd;
    static constexpr int kHelpWindowId = window_ids::kNavigationHelpWnd;
    static constexpr int kStartId = 147, kRouteId = 152, kListId = 153, kFolderId = 154, kCloseId = 164,
                         kCompactId = 165, kCheckId = 176, kScreenId = 247, kSearchId = 284, kResultListId = 299,
                         kHelpId = 306, kPictureId = 392, kRouteListId = 404;
    static constexpr int kMsgResize = 14, kMsgAddLine = 31, kMsgLayout = 34, kMsgChoice = 39;
    static constexpr int kAnswerYes = 150;
    static constexpr int kWideWidth = 360, kNarrowWidth = 228, kLowest = 174, kTallest = 500;
    static constexpr int kCompactWidth = 180, kCompactHeight = 44;
    static constexpr int kDropDownWidth = 160, kDropDownLine = 16, kDropDownMost = 160;

    explicit UINavigationWnd(NavigationWndNeighbours neighbours);
    ~UINavigationWnd() override;

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnProcess() override { Tick(); }
    void OnLBtnUp(int x, int y) override;
    void SaveLayout() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // What the route finder and the manager call.
    void UpdateAll();
    void UpdateTitle(int state);
    void FillResultList();
    void FillRouteList();
    void Tick();
    void Relayout();
    void ShowListPage();
    void SetHeight(int h);
    void LoadDataFile(int index);
    // The picture and the sprite, drawn before the window's surface (whose
    // picture square is left clear for them).
    void DrawPictureLayer();

    // The drop-down's height for a count of files.
    static int DropDownHeight(int count);
    // The density word's message for a monster count (0 for none).
    static int DensityMsg(int count);
    // The picture's side and its placement in the box for the shown goal.
    struct PictureBox {
        int size = 128;
        int x = 7, y = 38;
        int spriteWidth = 128;
        int markerX = -1, markerY = -1;
    };
    PictureBox ComputePictureBox() const;
    bool IsScreen() const { return m_layout->isScreen != 0; }

    UIBitmapButton* m_closeBtn = nullptr;
    UIBitmapButton* m_miniBtn = nullptr;
    std::string m_title;
    std::string m_status;
    UIComboBoxDefWnd* m_scopeCombo = nullptr;
    UIEditCtrl* m_searchEdit = nullptr;
    UIListBoxNavi* m_resultList = nullptr;
    UIListBoxNavi* m_routeList = nullptr;
    UIBitmapButton* m_buttons[6] = {};
    UICheckBox* m_serviceCheck = nullptr;
    UICheckBox* m_scrollCheck = nullptr;
    UICheckBox* m_planeCheck = nullptr;
    UIBitmapButton* m_helpBtn = nullptr;
    NAVIGATIONWNDINFO* m_layout = nullptr;
    UIResizer* m_resizer = nullptr;
    std::vector<std::string> m_dataFiles;

private:
    void OnCommand(UIWindow* sender, int id, intptr_t b, intptr_t c, intptr_t d);
    void ChooseLine(UIListBoxNavi* list, intptr_t b, intptr_t c, intptr_t d);
    void StartGuidance();
    void Close();
    void ListDataFiles();
    void AddLine(UIListBoxNavi* list, const std::string& text);
    void Hide(UIWindow* control);
    int ScreenWidth() const;
    int ScreenHeight() const;
    bool ReplayPlaying() const;
    std::string MapAndShown(const CNavi_Map* map) const;

    NavigationWndNeighbours m_neighbours;
    NAVIGATIONWNDINFO m_ownLayout;  // until the manager hands its record
    uint32_t m_stamp = 0;
};

// The fixed help text about the navigation commands and controls (229).
class UINavigationHelpWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kNavigationHelpWnd;
    static constexpr int kFirstLine = 2241;

    UINavigationHelpWnd() { m_id = kWindowId; }
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    // Only its close button: Enter, Esc and the rest do nothing.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    UITextViewer* m_viewer = nullptr;
};

// The window manager's hooks with the world map's layer and the navigation
// window's picture layer.
class NavigationWindowHooks : public WorldMapWindowHooks {
public:
    void DrawNavigationPicture(UIWindow* navigation) override;
};

// Registers windows 203 and 229 with the window manager's registry.
void RegisterNavigationWnd(NavigationWndNeighbours neighbours);
void UnregisterNavigationWnd();
