#pragma once
// What the two mail windows share: their picture buttons, the mode
// messages they post, the red chat line and the letter's picture and count.
#include <cstdint>
#include <string>

class UIBitmapButton;
struct ITEM_INFO;
class UIWindow;

namespace mail {

constexpr uint32_t kRed = 0x0000FF, kWhite = 0xFFFFFF, kBlack = 0x000000;
constexpr int kFont = 12;

// A button of "basic_interface" pictures: `name` + ".bmp" normal and
// `name` + "_a.bmp" hovered and pressed.
UIBitmapButton* AddMailButton(UIWindow& parent, const char* name, int id, int x, int y);
// A mode message to the current mode; nothing outside one.
void Post(int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0);
void RedLine(const std::string& text);
// The attached item's name and count in the help balloon over its box.
void ShowItemBalloon(UIWindow& window, const ITEM_INFO& item);
// The framed window's title in white, shadowed in black.
void DrawTitle(UIWindow& window, int textId);

} // namespace mail
