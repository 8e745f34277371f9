// The status window's and the minimap zoom window's pictures, the two town
// facility icons the sample world's town uses, the check boxes and the
// detail-level window's drop-down arrow, each one colour of its own.
#include "bitmaps/control_pictures.h"

namespace bitmaps {

void AddHudWindowPictures(std::vector<ControlPicture>& out) {
    out.push_back({"basic_interface\\titlebar_fix.bmp", 280, 17, 0x8AA2C6});
    out.push_back({"basic_interface\\statwin_bg.bmp", 280, 103, 0xE4E0D4});
    out.push_back({"basic_interface\\arw_right.bmp", 11, 11, 0xD06818});
    // The minimap buttons: normal ("0") and under the mouse ("1").
    const struct {
        const char* name;
        int height;
        uint32_t colour;
    } minimapButtons[] = {{"plus", 12, 0x1F7A3A}, {"minus", 12, 0x7A1F3A}, {"info", 16, 0x1F3A7A},
                          {"viewon", 34, 0x6A5A1F}};  // the world map's: tall enough for its word, stacked
    for (const auto& button : minimapButtons) {
        out.push_back({std::string("map\\map_") + button.name + "0.bmp", 12, button.height, button.colour});
        out.push_back({std::string("map\\map_") + button.name + "1.bmp", 12, button.height, button.colour + 0x202020});
    }
    // The store and inn facility icons, at the size the minimap draws them.
    out.push_back({"Information\\Store.bmp", 12, 12, 0x2AB5A0});
    out.push_back({"Information\\Inn.bmp", 12, 12, 0xB52A8C});
    // --- The command list: its two-tab strip, on/off marks and side edges ---
    out.push_back({"basic_interface\\tab_cmd_01.bmp", 20, 89, 0x3A6EB4});
    out.push_back({"basic_interface\\tab_cmd_02.bmp", 20, 89, 0xA56E3A});
    out.push_back({"basic_interface\\grp_online.bmp", 11, 11, 0x22B14C});
    out.push_back({"basic_interface\\grp_offline.bmp", 11, 11, 0x8C8C8C});
    out.push_back({"basic_interface\\itemwin_left.bmp", 18, 8, 0xD8D0C0});
    out.push_back({"basic_interface\\itemwin_right.bmp", 16, 8, 0xC0C8D8});
    // --- end of the command list ---
    // --- The item grid windows: an empty cell, and the second button bar style ---
    out.push_back({"basic_interface\\itemwin_mid.bmp", 32, 32, 0xCDC6B4});
    out.push_back({"basic_interface\\btnbar_left2.bmp", 12, 24, 0xA8B4A0});
    out.push_back({"basic_interface\\btnbar_mid2.bmp", 12, 24, 0xBCC8B4});
    out.push_back({"basic_interface\\btnbar_right2.bmp", 12, 24, 0xA8B4A0});
    // --- end of the item grid windows ---
    // The check boxes (not ticked, ticked) and the drop-down arrow beside
    // the detail-level window's skin name.
    out.push_back({"checkbox_0.bmp", 10, 10, 0xFFFFFF});
    out.push_back({"checkbox_1.bmp", 10, 10, 0x2E8B57});
    out.push_back({"basic_interface\\txtbox_btn_a.bmp", 18, 18, 0x5A78A8});
    // --- The corner buttons, the macro window's view button (colours apart
    // from the actors' the walks look for) ---
    out.push_back({"basic_interface\\lv_up_off.bmp", 43, 43, 0xFA7814});
    out.push_back({"basic_interface\\lv_up_on.bmp", 43, 43, 0xFF9A40});
    out.push_back({"basic_interface\\quest_off.bmp", 43, 43, 0x3090D0});
    out.push_back({"basic_interface\\quest_on.bmp", 43, 43, 0x50B0F0});
    out.push_back({"basic_interface\\NC_CashShop.bmp", 43, 43, 0x604020});
    out.push_back({"basic_interface\\nc_quest_On.bmp", 43, 43, 0x208080});
    // The macro window's View button is the quest list window's picture.
    // --- end of the corner buttons ---
    // The lantern keeper's illustration, shown while he talks.
    out.push_back({"Illust\\lantern_keeper.bmp", 120, 160, 0x5A96AA});
    // --- The companion windows: the homunculus's and mercenary's
    // background, their skill, feed and dismiss buttons, and the skill
    // list's title bar while the list has just changed ---
    out.push_back({"basic_interface\\homuninfo_bg.bmp", 280, 180, 0xE4DCC8});
    const struct {
        const char* name;
        uint32_t normal, hover, pressed;
    } buttons[] = {{"btn_skill", 0x4F7F5A, 0x6B9B76, 0x35604A},
                   {"btn_feed", 0x8A6E3C, 0xA68A58, 0x6A5220},
                   {"btn_fired", 0x7A3C3C, 0x965858, 0x5A2020}};
    for (const auto& b : buttons) {
        out.push_back({std::string(b.name) + ".bmp", 42, 20, b.normal});
        out.push_back({std::string(b.name) + "_a.bmp", 42, 20, b.hover});
        out.push_back({std::string(b.name) + "_b.bmp", 42, 20, b.pressed});
    }
    out.push_back({"basic_interface\\titlebar_left2.bmp", 12, 17, 0xB8937C});
    out.push_back({"basic_interface\\titlebar_mid2.bmp", 12, 17, 0xD4B49D});
    out.push_back({"basic_interface\\titlebar_right2.bmp", 12, 17, 0xB8937C});
    // --- end of the companion windows ---
    // The guild storage log's close button, its put-in and taken-out marks.
    out.push_back({"basic_interface\\btn_close.bmp", 42, 20, 0xB07828});
    out.push_back({"basic_interface\\btn_close_a.bmp", 42, 20, 0xC89440});
    out.push_back({"basic_interface\\btn_close_b.bmp", 42, 20, 0x684418});
    out.push_back({"basic_interface\\in.bmp", 10, 10, 0x3CB4DC});
    out.push_back({"basic_interface\\out.bmp", 10, 10, 0xDC8C3C});
    // The clan window's first emblem and the illustration it shows for a
    // clan without one of its own.
    out.push_back({"clan_system\\clan_emblem01.bmp", 24, 24, 0x7B4FA0});
    out.push_back({"illust\\\xc6\xea\x5f\xc6\xf7\xba\xce\xc1\xee.bmp", 96, 120, 0x9CB46E});
}

} // namespace bitmaps
