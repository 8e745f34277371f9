#pragma once
// The loading window (id 7): the progress bar of a map load. Opening it
// puts the next loading picture on the screen as the window manager's
// wallpaper: the client information's pictures one after another, then the
// default picture once, then the list again (or one at random when the
// session asks for random loading screens).
#include <cstdint>
#include <string>
#include <vector>

#include "ui/manager/window_id.h"
#include "ui/window/ui_folder.h"
#include "ui/window/ui_frame_wnd.h"

class UIBarGraph2;

class ILoadingPictures {
public:
    virtual ~ILoadingPictures() = default;
    // The loading pictures named by the client information, in order.
    virtual const std::vector<std::string>& LoadingPictures() = 0;
    // The session's random-loading-screen switch.
    virtual bool IsRandomLoadingScreen() = 0;
    // The interface picture becomes the wallpaper (none when unreadable).
    virtual void ShowWallpaper(const std::string& picture) = 0;
};

// The index of the next picture of the list, kept from one loading window
// to the next.
extern int g_loadingPictureIndex;

// The picture the next loading window shows (and the index moved on).
std::string NextLoadingPicture(const std::vector<std::string>& pictures, bool random);

class UILoadingWnd : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kLoadingWnd;
    static constexpr int kMsgPercent = 17;
    static constexpr const char* kDefaultPicture = QV_UI_FOLDER "loading00.jpg";

    explicit UILoadingWnd(ILoadingPictures& pictures) : m_pictures(pictures) {}
    void OnCreate(int cx, int cy) override;
    void OnDraw() override {}
    // 17 (percent): the bar shows it; nothing else is taken.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    UIBarGraph2* m_progress = nullptr;

private:
    ILoadingPictures& m_pictures;
};
