// The shortcut bar's picture: one row of nine slots, a pale slate band the
// width of the bar.
#include "bitmaps/control_pictures.h"

namespace bitmaps {

void AddShortcutPictures(std::vector<ControlPicture>& out) {
    out.push_back({"basic_interface\\shortitem_bg.bmp", 280, 33, 0xB8C0CC});
}

} // namespace bitmaps
