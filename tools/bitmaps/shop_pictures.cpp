// The NPC shop's pictures: the choice box's Buy and Sell buttons (Cancel is
// the message boxes' own) and the icons of the pedlar's wares that no other
// window shows; the icons of players' shop titles.
#include "bitmaps/control_pictures.h"

namespace bitmaps {

void AddShopPictures(std::vector<ControlPicture>& out) {
    out.push_back({"btn_buy.bmp", 42, 20, 0x2F6FB5});
    out.push_back({"btn_buy_a.bmp", 42, 20, 0x4A8AD0});
    out.push_back({"btn_buy_b.bmp", 42, 20, 0x1B4A80});
    out.push_back({"btn_sell.bmp", 42, 20, 0xB5872F});
    out.push_back({"btn_sell_a.bmp", 42, 20, 0xD0A44A});
    out.push_back({"btn_sell_b.bmp", 42, 20, 0x805C1B});
    // Lantern Oil and the Traveller's Cloak.
    out.push_back({"item\\lantern_oil.bmp", 24, 24, 0xE0B83A});
    out.push_back({"item\\travel_cloak.bmp", 24, 24, 0x4E6B3A});
    // The icons of a player's shop title over its owner: selling, buying.
    out.push_back({"shop.bmp", 24, 24, 0x2F6FB5});
    out.push_back({"buyingshop.bmp", 24, 24, 0xB5872F});
}

} // namespace bitmaps
