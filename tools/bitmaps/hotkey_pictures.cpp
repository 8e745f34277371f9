// The quick slots' body: a slate plate the size of the window's default
// layout (77 x 34), the two slots drawn on it by the window.
#include "bitmaps/control_pictures.h"

namespace bitmaps {

void AddHotKeyPictures(std::vector<ControlPicture>& out) {
    out.push_back({"basic_interface\\quickslot.bmp", 77, 34, 0x5C6E82});
}

} // namespace bitmaps
