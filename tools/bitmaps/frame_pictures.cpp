// The framed windows' title and button bars, their system buttons and the
// main menu bar's pictures, each of one colour of its own.
#include "bitmaps/control_pictures.h"

namespace bitmaps {

const std::vector<ControlPicture>& FrameBarPictures() {
    // 12 pixels a piece; the title bar 17 high, the button bar 24 (a row of
    // 20-pixel buttons sits 24 above a window's bottom edge).
    static const std::vector<ControlPicture> pictures = {
        {"basic_interface\\titlebar_left.bmp", 12, 17, 0x7C93B8},
        {"basic_interface\\titlebar_mid.bmp", 12, 17, 0x9DB4D4},
        {"basic_interface\\titlebar_right.bmp", 12, 17, 0x7C93B8},
        {"basic_interface\\btnbar_left.bmp", 12, 24, 0xB4BAC4},
        {"basic_interface\\btnbar_mid.bmp", 12, 24, 0xC8CCD4},
        {"basic_interface\\btnbar_right.bmp", 12, 24, 0xB4BAC4},
    };
    return pictures;
}

const std::vector<std::string>& MenuIconNames() {
    static const std::vector<std::string> names = {"equip", "skill",   "item", "map",    "party",      "guild", "quest",
                                                   "option", "booking", "rec",  "battle", "navigation", "bank",  "status"};
    return names;
}

void AddFramePictures(std::vector<ControlPicture>& out) {
    // The system buttons of a title bar: 11 x 11, 3 pixels in from its edges.
    out.push_back({"basic_interface\\sys_base_off.bmp", 11, 11, 0x4060A0});
    out.push_back({"basic_interface\\sys_base_on.bmp", 11, 11, 0x6080C0});
    out.push_back({"basic_interface\\sys_close_off.bmp", 11, 11, 0xA04040});
    out.push_back({"basic_interface\\sys_close_on.bmp", 11, 11, 0xC06060});
    out.push_back({"basic_interface\\sys_mini_off.bmp", 11, 11, 0x40A040});
    out.push_back({"basic_interface\\sys_mini_on.bmp", 11, 11, 0x60C060});
    // The menu bar's hide and show buttons (normal, hover, pressed).
    for (int state = 1; state <= 3; ++state) {
        const uint32_t shade = static_cast<uint32_t>(state) * 0x10;
        out.push_back({"QO_menu_icon\\btn_hide" + std::to_string(state) + ".bmp", 16, 12, 0x803000 + shade});
        out.push_back({"QO_menu_icon\\btn_show" + std::to_string(state) + ".bmp", 16, 12, 0x308000 + shade});
    }
    // The fourteen menu icons, 24 x 24: normal "_1", hover "_2", pressed "_3".
    const std::vector<std::string>& names = MenuIconNames();
    for (size_t i = 0; i < names.size(); ++i)
        for (int state = 1; state <= 3; ++state) {
            const uint32_t colour = 0x1040A0 + static_cast<uint32_t>(i) * 0x0A0000 + static_cast<uint32_t>(state) * 0x0C;
            out.push_back({"QO_menu_icon\\" + names[i] + "_" + std::to_string(state) + ".bmp", 24, 24, colour});
        }
}

} // namespace bitmaps
