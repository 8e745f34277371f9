/*
 * Small helpers the mail windows build on: buttons, mode messages and the red chat line are passed
 * straight on to shop_parts, while the item balloon and the title go through the window given.
 */
#include "windows/items/mail/mail_parts.h"

#include "data/items/item_info.h"
#include "text/checked_format.h"
#include "text/msg_str.h"
#include "ui/window/ui_folder.h"
#include "ui/window/ui_window.h"
#include "ui/window/window_services.h"
#include "windows/items/item_name_drawing.h"
#include "windows/items/shops/shop_wnd_parts.h"

namespace mail {

UIBitmapButton* AddMailButton(UIWindow& parent, const char* name, int id, int x, int y) {
    return shop_parts::AddBasicButton(parent, name, id, x, y);
}

void Post(int message, intptr_t a, intptr_t b, intptr_t c) { shop_parts::PostMode(message, a, b, c); }

void RedLine(const std::string& text) { shop_parts::RedLine(text); }

void ShowItemBalloon(UIWindow& window, const ITEM_INFO& item) {
    constexpr int kCountedName = 183, kBoxX = 249, kBoxY = 333;
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    const std::string text = text::CheckedFormat(MsgStr(kCountedName), {item.GetDisplayName(), item.m_num});
    int x = kBoxX, y = kBoxY;
    // The box corner is in window coordinates, but the balloon is placed on the screen, so it is
    // converted first.
    window.ClientToScreen(&x, &y);
    services->ShowHelpBalloon(text.c_str(), x, y, item_name::ShownNameColour(item));
}

void DrawTitle(UIWindow& window, int textId) {
    const char* title = MsgStr(textId);
    window.TextOutWithColor(26, 4, title, 0, 0, kFont, kWhite, false);
    // The black copy goes second, one pixel up and left, so it lies on top of the white one.
    window.TextOutWithColor(25, 3, title, 0, 0, kFont, kBlack, false);
}

} // namespace mail
