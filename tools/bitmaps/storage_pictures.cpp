// The storage window's pictures: the sort and back buttons, the
// category strip in its seven states and the seven category boxes, each
// one colour of its own; and the player shop set-up's confirm box.
#include "bitmaps/control_pictures.h"

namespace bitmaps {

void AddStoragePictures(std::vector<ControlPicture>& out) {
    out.push_back({"btn_sort.bmp", 42, 20, 0x4A7A9C});
    out.push_back({"btn_sort_a.bmp", 42, 20, 0x5E8EB0});
    out.push_back({"btn_sort_b.bmp", 42, 20, 0x365E7A});
    // The find button is the cash shop's own (cash_pictures.cpp).
    out.push_back({"btn_back.bmp", 42, 20, 0x8A6C9C});
    out.push_back({"btn_back_a.bmp", 42, 20, 0x9E80B0});
    out.push_back({"btn_back_b.bmp", 42, 20, 0x6A4E7A});
    for (int k = 1; k <= 7; ++k) {
        const std::string name = "basic_interface\\tab_itm_ex_0" + std::to_string(k) + ".bmp";
        out.push_back({name, 20, 209, 0xB8A888u + uint32_t(k)});
    }
    // The category boxes, named as the client names them (checked "-1",
    // unchecked "-2").
    static const char* const kBoxes[] = {
        "\xbc\xd2\xba\xf1", "\xc4\xb3\xbd\xc3", "\xb9\xe6\xbe\xee\xb1\xb8", "\xb9\xab\xb1\xe2",
        "\xc5\xf5\xbb\xe7\xc3\xbc", "\xc4\xab\xb5\xe5", "\xb1\xe2\xc5\xb8",
    };
    uint32_t colour = 0x7A9A6A;
    for (const char* box : kBoxes) {
        out.push_back({std::string("basic_interface\\") + box + "-1.bmp", 23, 23, colour++});
        out.push_back({std::string("basic_interface\\") + box + "-2.bmp", 23, 23, colour++});
    }
    // The icons of the items kept in the storage and the cart.
    out.push_back({"item\\iron_ring.bmp", 24, 24, 0x8C8C96});
    out.push_back({"item\\reed_basket.bmp", 24, 24, 0xC8A050});
}

} // namespace bitmaps
