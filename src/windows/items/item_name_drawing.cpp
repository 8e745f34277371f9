#include "windows/items/item_name_drawing.h"

#include <string>

#include "data/items/item_info.h"
#include "session/session.h"
#include "ui/window/ui_window.h"

namespace item_name {

namespace {

constexpr int kFontKind = 0, kFontHeight = 12;
constexpr uint32_t kWhite = 0xFFFFFF, kGivenShadow = 0x5050FA;
constexpr uint32_t kPaleGreen = 0xADFF2F, kShownGreen = 0x669900;

} // namespace

uint32_t ToGdiColour(uint32_t rgb) { return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16; }

uint32_t ShownNameColour(const ITEM_INFO& item) {
    uint32_t rgb = CSession::GetItemNameColor(item) & 0xFFFFFF;
    if (rgb == kPaleGreen) rgb = kShownGreen;
    return ToGdiColour(rgb);
}

int DrawItemName(UIWindow& window, int x, int y, const ITEM_INFO& item, uint32_t colour) {
    const std::string text = item.GetDisplayName();
    const bool own = item.m_hideFlag == 0;
    window.TextOutWithShadow(x, y, text.c_str(), 0, own ? ShownNameColour(item) : colour, own ? kWhite : kGivenShadow,
                             kFontKind, kFontHeight);
    return window.GetTextWidth(text.c_str(), 0, kFontKind, kFontHeight, false);
}

void DrawItemNameInBox(UIWindow& window, int x, int y, int boxWidth, const ITEM_INFO& item) {
    const std::string text = item.GetDisplayName();
    const char* shown = window.ShortenText(text.c_str(), boxWidth, kFontKind, kFontHeight, false);
    window.TextOutWithColor(x, y, shown, 0, kFontKind, kFontHeight, ShownNameColour(item), false);
}

} // namespace item_name
