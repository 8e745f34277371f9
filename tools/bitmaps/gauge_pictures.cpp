// The bar graphs' pictures: the two backgrounds and the left, middle and
// right pieces of the red and blue bars, each one colour of its own.
#include "bitmaps/control_pictures.h"

namespace bitmaps {

void AddGaugePictures(std::vector<ControlPicture>& out) {
    constexpr int kHeight = 9;
    out.push_back({"basic_interface\\gze_bg.bmp", 120, kHeight, 0x383838});
    out.push_back({"basic_interface\\gze_bg1.bmp", 135, kHeight, 0x383839});
    out.push_back({"basic_interface\\gzered_left.bmp", 4, kHeight, 0xC82828});
    out.push_back({"basic_interface\\gzered_mid.bmp", 1, kHeight, 0xC82829});
    out.push_back({"basic_interface\\gzered_right.bmp", 4, kHeight, 0xC8282A});
    out.push_back({"basic_interface\\gzeblue_left.bmp", 4, kHeight, 0x2848C8});
    out.push_back({"basic_interface\\gzeblue_mid.bmp", 1, kHeight, 0x2848C9});
    out.push_back({"basic_interface\\gzeblue_right.bmp", 4, kHeight, 0x2848CA});
    // The basic information window's full-form background, under its gauges.
    out.push_back({"basic_interface\\basewin_bg2.bmp", 220, 144, 0xE0DCD0});
}

} // namespace bitmaps
