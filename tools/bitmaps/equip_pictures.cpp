// The equipment window's pictures, each one colour of its own, at the sizes
// the window places them (a 280-wide window, the slot grid 37 pixels down).
#include "bitmaps/control_pictures.h"

namespace bitmaps {

void AddEquipWindowPictures(std::vector<ControlPicture>& out) {
    out.push_back({"basic_interface\\equipwin_bg.bmp", 280, 130, 0xD8D4C8});   // another's equipment
    out.push_back({"basic_interface\\equipwin_bg2.bmp", 280, 130, 0xD8D4C9});  // the own equipment
    out.push_back({"basic_interface\\equipwin_special.bmp", 280, 133, 0xC8C0E0});  // the costume tab
    out.push_back({"basic_interface\\item_invert.bmp", 26, 26, 0x3050F0});     // a slot a drag would fill
    out.push_back({"basic_interface\\btn_off.bmp", 36, 18, 0xA05030});         // the release button
    out.push_back({"basic_interface\\btn_items_off.bmp", 28, 18, 0x30A050});   // the cart button
    out.push_back({"basic_interface\\btn_items_on.bmp", 28, 18, 0x40C060});
    // The icons of the staff and the cap the local world's user wears.
    out.push_back({"item\\oak_staff.bmp", 24, 24, 0x8A5A2B});
    out.push_back({"item\\leather_cap.bmp", 24, 24, 0x9C6B3F});
}

} // namespace bitmaps
