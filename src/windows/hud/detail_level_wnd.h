#pragma once
// The detail-level window (window 57): sprite and texture detail on two
// bars, trilinear filtering, the interface skin, and five play options
// (snapping to monsters for attacks and for skills, snapping to items, the
// no-Ctrl option and the battle-field icon of the main menu bar). The play
// options and the skin take effect at once; the detail levels and the
// filtering only when the window is closed with its close or cancel button.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"
#include "ui/manager/window_layout.h"
#include "ui/window/ui_frame_wnd.h"

class UICheckBox;
class UINoneVisibleButton;
class UIScrollBar;
class UIWindowMgr;

// What the window changes beyond the session: the 3D device's filtering,
// the texture cache and the skins. The client installs one at start.
class IDetailLevelNeighbours {
public:
    virtual ~IDetailLevelNeighbours() = default;
    // Filters textures trilinearly from now on, where the device can.
    virtual void ApplyTrilinearFilter(bool on) = 0;
    // Rebuilds every cached texture at the current texture divisor.
    virtual void ReloadTextures() = 0;
    // The skins besides the basic one, and the selected one's index (-1:
    // the basic skin).
    virtual std::vector<std::string> SkinNames() = 0;
    virtual int CurrentSkin() = 0;
    virtual void SelectSkin(int index) = 0;
};

namespace detail_level {

constexpr int kMaxLevel = 2;
// A level moved by `change`, kept inside 0..2.
int MoveLevel(int level, int change);
// The drop-down's height for `skinCount` skins: a row of 16 each, the basic
// skin's included, at most five rows.
int SkinListHeight(int skinCount);
// Commits the detail levels and filtering chosen in the window: the sprite
// reduction flags, the texture divisor, the trilinear setting; reloads the
// textures when the divisor or the filtering changed.
void ApplyDetailSettings(int spriteMode, int textureMode, int trilinear, IDetailLevelNeighbours& neighbours);

} // namespace detail_level

class UIDetailLevelWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kDetailLevelWnd;
    static constexpr int kMsgLayout = 34, kMsgRefresh = window_msg::kRefresh, kMsgSkinChosen = 39;
    static constexpr int kCmdCancel = 148, kCmdSkin = 231;
    static constexpr int kComboBoxWnd = window_ids::kComboBoxWnd, kCommandListWnd = window_ids::kCommandListWnd, kMenuBarWnd = window_ids::kMenuBarWnd;
    static constexpr int kSkinButtonX = 58, kSkinButtonY = 97, kSkinButtonWidth = 181;

    explicit UIDetailLevelWnd(UIWindowMgr& manager);

    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    int m_textureMode = 2;
    int m_spriteMode = 2;
    int m_trilinear = 0;
    UIScrollBar* m_spriteModeBar = nullptr;
    UIScrollBar* m_textureModeBar = nullptr;
    DETAILLEVELWNDINFO* m_layoutInfo = nullptr;
    UICheckBox* m_trilinearCheck = nullptr;
    UICheckBox* m_snapAttackCheck = nullptr;
    UICheckBox* m_snapSkillCheck = nullptr;
    UICheckBox* m_snapItemCheck = nullptr;
    UICheckBox* m_noCtrlCheck = nullptr;
    UICheckBox* m_battleFieldCheck = nullptr;
    UINoneVisibleButton* m_skinButton = nullptr;

private:
    void OnCommand(UIWindow* sender, int id, int state);
    void OnCheck(UIWindow* sender, int state);
    // Moves the level of the bar that sent it; answers the change made.
    int MoveBar(UIWindow* sender, int change);
    void OpenSkinList();
    void ChooseSkin(int row);
    void TakeLayout(DETAILLEVELWNDINFO* record);
    void Refresh();
    void CloseAndApply();

    UIWindowMgr& m_mgr;
};

// Registers window 57's class with the window manager's registry.
void RegisterDetailLevelWnd();
void UnregisterDetailLevelWnd();
