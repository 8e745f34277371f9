#include "bitmaps/control_pictures.h"

// The navigation window's buttons: start, route list, result list, view
// change and files of places, each in its normal, hover and pressed faces,
// and the help button's two. The search button's faces are the world map's.
namespace bitmaps {

void AddNavigationWindowPictures(std::vector<ControlPicture>& out) {
    struct Button {
        const char* name;
        int width;
        uint32_t colour;
    };
    const Button buttons[] = {{"NaviStart", 58, 0x4A8A5A}, {"NaviRoute", 40, 0x4A6A9A}, {"NaviList", 40, 0x6A5A9A},
                              {"Navisyschange2", 40, 0x8A7A4A}, {"navifolder", 26, 0x9A6A3A}};
    const char* states[3] = {"_A", "_B", "_C"};
    for (const Button& b : buttons)
        for (int i = 0; i < 3; ++i)
            out.push_back({std::string("navigation_interface\\") + b.name + states[i] + ".bmp", b.width, 16,
                           b.colour + uint32_t(i) * 0x101010});
    out.push_back({"navigation_interface\\NaviHelp_off.bmp", 12, 12, 0x5A6A7A});
    out.push_back({"navigation_interface\\NaviHelp_on.bmp", 12, 12, 0x7A8A9A});
}

}  // namespace bitmaps
