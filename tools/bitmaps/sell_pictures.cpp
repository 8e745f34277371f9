// The item exchange window's Exchange button in its three states (normal,
// under the mouse "_a", pressed "_b"), each one colour of its own.
#include "bitmaps/control_pictures.h"

namespace bitmaps {

void AddSellWindowPictures(std::vector<ControlPicture>& out) {
    out.push_back({"btn_exchange.bmp", 42, 20, 0x8A6D1F});
    out.push_back({"btn_exchange_a.bmp", 42, 20, 0xB08E34});
    out.push_back({"btn_exchange_b.bmp", 42, 20, 0x5A4510});
}

} // namespace bitmaps
