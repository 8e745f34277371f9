// The inventory's new-item mark and the icons of the local world's items
// (the Apple Tart, the Iron Sword, the Ember Card and the Meadow Tonic, by
// their resource names in the client code page), each one colour of its own.
#include "bitmaps/control_pictures.h"

namespace bitmaps {

void AddItemWindowPictures(std::vector<ControlPicture>& out) {
    out.push_back({"basic_interface\\new_item.bmp", 12, 12, 0xF0C020});  // at a new item's cell corner
    out.push_back({"item\\\xBB\xE7\xB0\xFA\xC6\xC4\xC0\xCC.bmp", 24, 24, 0xC8643C});  // the tart
    out.push_back({"item\\\xC3\xB6\xB0\xCB.bmp", 24, 24, 0x7890A8});                  // the sword
    out.push_back({"item\\\xC4\xAB\xB5\xE5.bmp", 24, 24, 0xB03080});                  // the card
    out.push_back({"item\\\xB0\xAD\xC0\xE5\xC1\xA6.bmp", 24, 24, 0x50A050});          // the tonic
    // The Lantern Keeper's crafting materials and the torch they make.
    out.push_back({"item\\ember_flint.bmp", 24, 24, 0x8C2E1A});
    out.push_back({"item\\dry_reed.bmp", 24, 24, 0xD8CC8C});
    out.push_back({"item\\reed_torch.bmp", 24, 24, 0xFF6A30});
    out.push_back({"item\\tarnwick_almanac.bmp", 24, 24, 0x8C5A2C});                   // the almanac
    // The item description's pictures: the sword, the card and the almanac,
    // the card row's cells and the card's illustration.
    out.push_back({"collection\\\xC3\xB6\xB0\xCB.bmp", 75, 100, 0x6080A0});
    out.push_back({"collection\\\xC4\xAB\xB5\xE5.bmp", 75, 100, 0xA03070});
    out.push_back({"collection\\tarnwick_almanac.bmp", 75, 100, 0x8C5A2C});
    out.push_back({"empty_card_slot.bmp", 24, 24, 0xD8D0C0});
    out.push_back({"disable_card_slot.bmp", 24, 24, 0x707070});
    out.push_back({"cardBmp\\ember.bmp", 300, 400, 0xD04020});
}

} // namespace bitmaps
