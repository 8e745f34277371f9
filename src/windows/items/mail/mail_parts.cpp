#include "windows/items/mail/mail_parts.h"

#include "data/items/item_info.h"
#include "shell/mode.h"
#include "shell/mode_mgr.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/window/ui_folder.h"
#include "ui/window/ui_window.h"
#include "ui/window/window_services.h"
#include "windows/items/item_name_drawing.h"
#include "windows/items/shops/shop_wnd_parts.h"

namespace mail {

UIBitmapButton* AddMailButton(UIWindow& parent, const char* name, int id, int x, int y) {
    auto* button = new UIBitmapButton;
    const std::string base = std::string(QV_BASIC_INTERFACE) + name;
    button->SetBitmapName((base + ".bmp").c_str(), UIBitmapButton::kNormal);
    button->SetBitmapName((base + "_a.bmp").c_str(), UIBitmapButton::kHover);
    button->SetBitmapName((base + "_a.bmp").c_str(), UIBitmapButton::kPressed);
    button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
    button->Move(x, y);
    button->m_id = id;
    parent.AddChild(button);
    return button;
}

void Post(int message, intptr_t a, intptr_t b, intptr_t c) {
    if (CMode* mode = g_modeMgr.m_curMode) mode->SendMsg(message, a, b, c);
}

void RedLine(const std::string& text) { shop_parts::Neighbours().ChatLine(text, kRed); }

void ShowItemBalloon(UIWindow& window, const ITEM_INFO& item) {
    constexpr int kCountedName = 183, kBoxX = 249, kBoxY = 333;
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    const std::string text = text::CheckedFormat(MsgStr(kCountedName), {item.GetDisplayName(), item.m_num});
    int x = kBoxX, y = kBoxY;
    window.ClientToScreen(&x, &y);
    services->ShowHelpBalloon(text.c_str(), x, y, item_name::ShownNameColour(item));
}

void DrawTitle(UIWindow& window, int textId) {
    const char* title = MsgStr(textId);
    window.TextOutWithColor(26, 4, title, 0, 0, kFont, kWhite, false);
    window.TextOutWithColor(25, 3, title, 0, 0, kFont, kBlack, false);
}

} // namespace mail
