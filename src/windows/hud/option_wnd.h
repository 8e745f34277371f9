#pragma once
// The sound option window (window 13): the music and effect-sound volumes on
// two bars and a switch for each. Every change is heard at once; the values
// live in the sound manager, which the options save at exit.
#include <cstdint>

#include "game/mode_messages.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"
#include "ui/window/ui_frame_wnd.h"

class UICheckBox;
class UIScrollBar;
class UIWindowMgr;
struct OPTIONWNDINFO;

// What the window changes of the sound manager. The client installs one at
// start; without a sound manager the volumes read 0 and changes go nowhere.
class ISoundOptionNeighbours {
public:
    virtual ~ISoundOptionNeighbours() = default;
    // 0..127 each.
    virtual int MusicVolume() = 0;
    virtual int EffectVolume() = 0;
    virtual bool MusicOn() = 0;
    virtual bool EffectsOn() = 0;
    // The music's loudness now and the one the options keep.
    virtual void SetMusicVolume(int volume) = 0;
    // Plain and placed sound effects alike.
    virtual void SetEffectVolume(int volume) = 0;
    virtual void SetMusicOn(bool on) = 0;
    virtual void SetEffectsOn(bool on) = 0;
};

namespace option_wnd {

constexpr int kMaxVolume = 127, kTrackStep = 10;
// A volume moved by `change`, kept inside 0..127.
int MoveVolume(int volume, int change);

} // namespace option_wnd

class UIOptionWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kOptionWnd;
    static constexpr int kMsgLayout = 34, kMsgRefresh = window_msg::kRefresh;
    // The game mode starts or stops the map's music by the music switch.
    static constexpr int kModeMusicSwitched = mode_msg::kMusic;
    static constexpr int kCommandListWnd = window_ids::kCommandListWnd;

    explicit UIOptionWnd(UIWindowMgr& manager);

    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    // Only the title bar drags the window.
    void OnLBtnDown(int x, int y) override;
    // The window has no minimised form: a double click does nothing.
    void OnLBtnDblClk(int, int) override {}
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    int m_orgHeight = 0;
    OPTIONWNDINFO* m_layoutInfo = nullptr;
    UIScrollBar* m_bgmVolumeBar = nullptr;
    UIScrollBar* m_effectVolumeBar = nullptr;
    int m_effectVolume = 0;
    int m_bgmVolume = 0;
    UICheckBox* m_effectOnCheck = nullptr;
    UICheckBox* m_bgmOnCheck = nullptr;

private:
    void OnCommand(UIWindow* sender, int id, int state);
    // Moves the volume of the bar that sent it; answers the change made.
    int MoveBar(UIWindow* sender, int change);
    void TakeLayout(OPTIONWNDINFO* record);
    void Refresh();

    UIWindowMgr& m_mgr;
};

// Registers window 13's class with the window manager's registry.
void RegisterOptionWnd();
void UnregisterOptionWnd();
