#pragma once
// The basic information window (window 0): the always-present status panel
// of the game screen. It shows the character's name, job, base and job
// level, experience, HP and SP, money and weight, in a compact form (66
// pixels: name in the title bar, one level line, one HP/SP line) or a full
// one (144 pixels: gauges, levels, money and weight). It places the main
// menu bar (window 182) directly below itself and turns the hot-key
// commands into the opening and closing of the character windows. It keeps
// no copy of the character's numbers: it reads the session when it draws.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/manager/window_id.h"
#include "ui/manager/window_mgr_neighbours.h"
#include "ui/window/ui_frame_wnd.h"

class UIStaticText;
class UIBarGraphPlayerHp;
class UIBarGraphPlayerSp;
class UIBarGraph4;
class UIBitmapButton;
class UIWindowMgr;
struct BASICINFOWNDINFO;

namespace basic_info {

constexpr int kWidth = 220, kMiniHeight = 66, kFullHeight = 144;

// The base level at which the base experience is full: 175, 160 or 99 by
// the displayed job.
int BaseLevelCap(int job);
// The job level at which the job experience is full, by the displayed job.
int JobLevelCap(int job);

// The experience percentage of the level line, truncated to tenths: a
// negative experience counts as 0, a need below 1 as experience + 1, and a
// level at the cap is 100.0.
double ExpPercent(int32_t exp, int32_t need, bool atCap);

// True when value x 100 / maximum is below a quarter (never for a maximum
// of 0); worked out in 64 bits.
bool IsLow(int32_t value, int32_t maximum);
// value x 100 / maximum, a whole number worked out in 64 bits; 0 for a
// maximum of 0.
int64_t WholePercent(int32_t value, int32_t maximum);

// What the compact form's level line is made of.
struct LevelFacts {
    int serviceType = 0;
    int job = 0;  // the displayed job
    std::string jobName;
    int32_t level = 0, jobLevel = 0;
    int32_t exp = 0, expNeeded = 0;
};

struct LevelLine {
    std::string text;
    int x = 9;
    int fontKind = 1, fontHeight = 14;
};

// The level line of a window `width` wide; `textWidth` measures a text in a
// font kind and height.
using TextWidth = std::function<int(const std::string& text, int fontKind, int fontHeight)>;
LevelLine ComposeLevelLine(const LevelFacts& facts, int width, const TextWidth& textWidth);

} // namespace basic_info

class UIBasicInfoWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kBasicInfoWnd;
    static constexpr int kMenuBarId = window_ids::kMenuBarWnd;
    // Commands of message 6 the window answers itself.
    static constexpr int kCmdSwitchForm = 165, kCmdChatRoom = 177, kCmdHideInterface = 185, kCmdCart = 210,
                         kCmdMenuBar = 377;
    static constexpr int kMsgLayout = 34, kMsgRefreshMenuBar = 60;

    // The window opens, closes and finds the windows its commands reach
    // through `manager`.
    explicit UIBasicInfoWnd(UIWindowMgr& manager);

    bool WantsInfoRedraw() override { return true; }
    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    // The menu bar hangs under the window wherever it goes.
    void Move(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // Switches to the compact (66) or full (144) form and places the
    // children; another height only places the menu-bar button again.
    void ApplyLayout(int height);
    // The level line of the compact form, as it is drawn now.
    basic_info::LevelLine CurrentLevelLine();
    bool IsCompact() const { return m_h == m_miniHeight; }

    int m_miniHeight = basic_info::kMiniHeight;
    int m_fullHeight = basic_info::kFullHeight;
    bool m_showMenuBar = false;
    UIStaticText* m_nameText = nullptr;
    BASICINFOWNDINFO* m_layoutInfo = nullptr;
    UIBarGraphPlayerHp* m_hpBar = nullptr;
    UIBarGraphPlayerSp* m_spBar = nullptr;
    UIBarGraph4* m_baseExpBar = nullptr;
    UIBarGraph4* m_jobExpBar = nullptr;
    int m_infoOffsetY = 13;
    UIBitmapButton* m_menuBarButton = nullptr;

private:
    void OnCommand(int id);
    void Toggle(int windowId);
    void SwitchForm();
    void HideInterface();
    void OpenChatRoomMaker();
    void OpenCart();
    void TakeLayout(BASICINFOWNDINFO* record);
    void RefreshMenuBar();
    void SetMenuBarPictures(bool hide);
    // Window 182, when it exists, directly below this window.
    void PlaceMenuBar();
    void SetName(int width, int x, int y);
    void PlaceExpBars();
    void DrawCompact();
    void DrawFull();
    basic_info::LevelFacts Facts() const;

    UIWindowMgr& m_mgr;
};

// The window manager's hooks of the basic information window: hot key 132
// flips its menu-bar flag, and the menu bar below it is drawn.
class BasicInfoWindowHooks : public IWindowMgrWindowHooks {
public:
    void DrawBasicButtons(UIWindow* window) override;
    void ToggleBasicInfoDisplay(UIWindow* basicInfo) override;
};

// Registers window 0's class with the window manager's registry.
void RegisterBasicInfoWnd();
void UnregisterBasicInfoWnd();
