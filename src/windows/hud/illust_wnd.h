#pragma once
// The illustration window (window 78): one picture that a non-player
// character's script puts on the screen, sized to the picture. Placed bare
// it lets clicks through to the world; framed it has a title bar and a
// close button and can be dragged. The picture is looked up in the
// illustration folder, then in the card picture folder.
#include <string>

#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

namespace illust {

// A picture name the window takes: one file-name component of letters,
// digits, '_', '.', ' ' and '-', ending in ".bmp" (any case), and no "..".
bool IsPictureName(const std::string& name);

} // namespace illust

class UIIllustWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kIllustWnd;
    static constexpr int kMsgMode = 34, kMsgPicture = 78;
    static constexpr int kModeReset = -1, kModeTitle = -2;
    static constexpr int kModeMsgIllustration = 100;

    UIIllustWnd();

    bool CanHitTest() override { return m_hasTitle || m_hasCloseButton; }
    void OnCreate(int, int) override {}
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    int m_hasTitle = 0;
    int m_hasCloseButton = 0;
    std::string m_picturePath;

private:
    void SetMode(int mode);
    void SetPicture(const char* name);
    bool Framed() const { return m_hasTitle || m_hasCloseButton; }

};

void RegisterIllustWnd();
void UnregisterIllustWnd();
