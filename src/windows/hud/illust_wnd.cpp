/*
 * Puts one named picture in a window that fits itself to it. Messages drive everything: mode
 * messages add the title and the close button or strip both, and the picture message checks the
 * name, finds the file and sizes the window. Only the path is kept, and OnDraw looks the picture
 * up again from it. The title mode should be sent before the picture, because SetPicture allows
 * for the title bar only when the flag is already set.
 */
#include "windows/hud/illust_wnd.h"

#include <cctype>

#include "files/formats/bitmap_res.h"
#include "platform/core/log.h"
#include "shell/log_once.h"
#include "ui/controls/ui_button.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/window/ui_folder.h"

namespace {

constexpr uint32_t kTransparent = 0xFFFF00FF;
constexpr char kIllustFolder[] = QV_UI_FOLDER "Illust\\";
constexpr char kCardFolder[] = QV_UI_FOLDER "cardbmp\\";
constexpr char kTitleBarPicture[] = QV_BASIC_INTERFACE "titlebar_left.bmp";

bool EndsWithBmp(const std::string& name) {
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    // The cast matters because tolower is undefined for negative char values, which bytes above
    // 127 can be.
    for (char& ch : tail) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return tail == ".bmp";
}

} // namespace

namespace illust {

bool IsPictureName(const std::string& name) {
    // A bare ".bmp" is refused, so the shortest name that passes has five characters, as in
    // "a.bmp".
    if (name.size() <= 4 || name.size() > 64 || !EndsWithBmp(name)) return false;
    // Single dots pass the character test below, so a pair needs its own refusal: "a..bmp" ends
    // here.
    if (name.find("..") != std::string::npos) return false;
    for (char ch : name) {
        const bool plain = std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '.' || ch == ' ' || ch == '-';
        if (!plain) return false;
    }
    return true;
}

} // namespace illust

UIIllustWnd::UIIllustWnd() { m_id = kWindowId; }

intptr_t UIIllustWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgMode: SetMode(int(a)); return 0;
    case kMsgPicture: SetPicture(reinterpret_cast<const char*>(a)); return 0;
    case kMsgCommand:
        // The close button is answered here in full, so the base class never sees that command;
        // other commands go on to it.
        if (a == UIButton::kCloseButtonId) {
            // The game mode closes the window on its next frame.
            if (IWindowServices* services = GetWindowServices())
                services->SendModeMsg(kModeMsgIllustration, reinterpret_cast<intptr_t>(""), -1);
            return 0;
        }
        break;
    default: break;
    }
    return Framed() ? UIFrameWnd::SendMsg(sender, message, a, b, c, d) : UIWindow::SendMsg(sender, message, a, b, c, d);
}

void UIIllustWnd::SetMode(int mode) {
    if (mode == kModeReset) {
        m_hasTitle = m_hasCloseButton = 0;
        while (!m_children.empty()) DeleteChild(m_children.front());
        return;
    }
    if (mode == kModeTitle) {
        m_hasTitle = 1;
        return;
    }
    // Any mode other than the two above lands here. The button is placed from the window's width
    // at this moment, 16 pixels in from the right edge.
    if (UIBitmapButton* close = AddCloseButton("")) close->Move(m_w - 16, 3);
    m_hasCloseButton = 1;
    Invalidate();
}

void UIIllustWnd::SetPicture(const char* name) {
    // A null name becomes an empty one, which IsPictureName refuses. The path is then cleared and
    // OnDraw paints no picture.
    const std::string picture = name ? name : "";
    if (!illust::IsPictureName(picture)) {
        static LogOnce said(1);
        if (said.First(0)) platform::LogLine("quorvane: an illustration whose name is not a plain picture name was refused");
        m_picturePath.clear();
        Invalidate();
        return;
    }
    m_picturePath = kIllustFolder + picture;
    CBitmapRes* bitmap = UIPicture(m_picturePath.c_str());
    // When the card folder has no such picture either, the path stays set and the window keeps its
    // size.
    if (!bitmap) {
        m_picturePath = kCardFolder + picture;
        bitmap = UIPicture(m_picturePath.c_str());
    }
    if (bitmap && bitmap->m_width > 0 && bitmap->m_height > 0) {
        // The title bar's height is added on top of the picture's: a 200 x 300 picture under a 17
        // pixel bar needs 200 x 317. OnDraw starts the picture below the bar to match.
        int height = bitmap->m_height;
        if (m_hasTitle)
            if (CBitmapRes* bar = UIPicture(kTitleBarPicture)) height += bar->m_height;
        if (bitmap->m_width != m_w || height != m_h) Resize(bitmap->m_width, height);
    }
    Invalidate();
}

void UIIllustWnd::OnDraw() {
    ClearDC(kTransparent);
    int y = 0;
    if (m_hasTitle) y = DrawTitleBar(false, "");
    if (m_picturePath.empty()) return;
    if (CBitmapRes* bitmap = UIPicture(m_picturePath.c_str())) DrawBitmap(0, y, bitmap, true);
}

// Without a frame the press, move and release handlers do nothing, so a bare picture cannot be
// dragged.
void UIIllustWnd::OnLBtnDown(int x, int y) {
    if (Framed()) UIFrameWnd::OnLBtnDown(x, y);
}

void UIIllustWnd::OnMouseMove(int x, int y) {
    if (Framed()) UIFrameWnd::OnMouseMove(x, y);
}

void UIIllustWnd::OnLBtnUp(int x, int y) {
    if (Framed()) UIFrameWnd::OnLBtnUp(x, y);
}

void RegisterIllustWnd() {
    RegisterWindowConstructor(UIIllustWnd::kWindowId, [](int) -> UIWindow* { return new UIIllustWnd; });
}

void UnregisterIllustWnd() { UnregisterWindowConstructor(UIIllustWnd::kWindowId); }
