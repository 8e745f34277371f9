// The player trade window's pictures: its title bar and body, and the
// disabled OK and Exchange buttons left in view under the buttons' places,
// each one colour of its own.
#include "bitmaps/control_pictures.h"

namespace bitmaps {

void AddTradeWindowPictures(std::vector<ControlPicture>& out) {
    out.push_back({"basic_interface\\titlebar_fix2.bmp", 560, 17, 0x7F95B8});
    out.push_back({"basic_interface\\exchange_bg2.bmp", 560, 360, 0xE4DCCB});
    out.push_back({"btn_ok_dis.bmp", 42, 20, 0x8C9A90});
    out.push_back({"btn_exchange_dis.bmp", 42, 20, 0x9A948A});
}

} // namespace bitmaps
