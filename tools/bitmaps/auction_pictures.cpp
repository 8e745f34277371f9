// The auction house's, the bank's and the bargain-sale tool's pictures: the
// backgrounds, the tabs and buttons (normal and active faces), the row
// menu with its two highlights, and the rows' placeholder apple.
#include "bitmaps/control_pictures.h"

namespace bitmaps {

void AddAuctionPictures(std::vector<ControlPicture>& out) {
    const std::string basic = "basic_interface\\";
    out.push_back({basic + "auction_bg_0.bmp", 550, 300, 0xE9E4F6});
    out.push_back({basic + "auction_bg_1.bmp", 550, 300, 0xE4EEF6});
    out.push_back({basic + "auction_bg_2.bmp", 550, 300, 0xF0E9E0});
    out.push_back({basic + "auction_msg.bmp", 236, 161, 0xEEE8F8});
    out.push_back({basic + "auction_menu.bmp", 55, 40, 0xD8D0F0});
    out.push_back({basic + "auction_menu_0.bmp", 55, 20, 0x9A9AFF});
    out.push_back({basic + "auction_menu_1.bmp", 55, 20, 0x7A7AE0});
    out.push_back({basic + "win_bank.bmp", 280, 153, 0xF2EBD9});
    out.push_back({"item\\\xBB\xE7\xB0\xFA.bmp", 24, 24, 0xC83C3C});  // the apple
    struct Button {
        const char* name;
        int width, height;
        uint32_t normal, active;
    };
    // Two faces: name.bmp and name_a.bmp.
    static constexpr Button kTwoFaces[] = {
        {"auction_view", 70, 24, 0x6A5ACD, 0x8A7AED}, {"auction_add", 70, 24, 0x5A8ACD, 0x7AAAED},
        {"auction_sell", 70, 24, 0x5ACD8A, 0x7AEDAA}, {"auction_buy", 70, 24, 0xCD8A5A, 0xEDAA7A},
        {"close", 11, 11, 0x8B4040, 0xAB6060},        {"ok", 42, 20, 0x2E8B58, 0x3CB372},
        {"cancel", 42, 20, 0xB22223, 0xDC4C4D},       {"add", 42, 20, 0x3060C0, 0x5080E0},
        {"finish", 42, 20, 0x8B6B2E, 0xAB8B4E},       {"buy", 42, 20, 0x2E6B8B, 0x4E8BAB},
        {"search", 30, 20, 0x6B2E8B, 0x8B4EAB},
    };
    for (const Button& b : kTwoFaces) {
        out.push_back({basic + b.name + ".bmp", b.width, b.height, b.normal});
        out.push_back({basic + b.name + "_a.bmp", b.width, b.height, b.active});
    }
    // The bank's buttons: normal, active and pressed.
    static constexpr Button kBank[] = {
        {"btn_deposit", 50, 20, 0x4E7A8B, 0x6A96A8}, {"btn_withdraw", 50, 20, 0x8B7A4E, 0xA8966A},
        {"btn_ok", 42, 20, 0x2E8B59, 0x3CB373},
    };
    for (const Button& b : kBank) {
        out.push_back({basic + b.name + ".bmp", b.width, b.height, b.normal});
        out.push_back({basic + b.name + "_a.bmp", b.width, b.height, b.active});
        out.push_back({basic + b.name + "_b.bmp", b.width, b.height, b.normal ^ 0x202020});
    }
    // The bargain-sale tool's buttons, in the interface folder itself, with a
    // disabled face.
    static constexpr Button kBargain[] = {
        {"btn_search", 42, 20, 0x5C4F7A, 0x796B9A}, {"btn_AddItem", 60, 20, 0x4F7A5C, 0x6B9A79},
        {"btn_deleteItem", 60, 20, 0x7A4F5C, 0x9A6B79},
    };
    for (const Button& b : kBargain) {
        out.push_back({std::string(b.name) + ".bmp", b.width, b.height, b.normal});
        out.push_back({std::string(b.name) + "_a.bmp", b.width, b.height, b.active});
        out.push_back({std::string(b.name) + "_b.bmp", b.width, b.height, b.normal ^ 0x202020});
        out.push_back({std::string(b.name) + "_c.bmp", b.width, b.height, 0x909090});
    }
}

} // namespace bitmaps
