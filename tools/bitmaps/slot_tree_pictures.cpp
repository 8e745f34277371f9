#include "bitmaps/control_pictures.h"

// The item and skill slots' empty pictures and the tree view's icons.
namespace bitmaps {

void AddSlotAndTreePictures(std::vector<ControlPicture>& out) {
    out.push_back({"ExMacro\\no_item.bmp", 36, 32, 0x6E5A5A});  // a slot whose item is gone
    out.push_back({"basic_interface\\no_skill.bmp", 24, 24, 0x5A6478});
    out.push_back({"basic_interface\\battle_option_b.bmp", 9, 9, 0x4C7AB0});  // a collapsed row
    out.push_back({"basic_interface\\wnd_mini_b.bmp", 9, 9, 0x4CB07A});       // an expanded row
}

} // namespace bitmaps
