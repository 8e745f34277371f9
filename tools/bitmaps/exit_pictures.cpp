// The quit, restart, rebirth and escape windows' pictures: ten button bars
// in their three states (normal "a", under the mouse "b", pressed "c") and
// the rebirth box's taller message-box picture, each one colour of its own.
#include "bitmaps/control_pictures.h"

namespace bitmaps {

void AddExitWindowPictures(std::vector<ControlPicture>& out) {
    constexpr int kBarWidth = 222, kBarHeight = 20;
    const char states[] = {'a', 'b', 'c'};
    for (int n = 1; n <= 10; ++n) {
        const std::string base = std::string("esc_") + (n < 10 ? "0" : "") + std::to_string(n);
        for (int s = 0; s < 3; ++s) {
            // Each bar its own hue; the states lighter and darker.
            const uint32_t colour = 0x204060 + uint32_t(n) * 0x0C0A08 + uint32_t(s) * 0x181818;
            out.push_back({base + states[s] + ".bmp", kBarWidth, kBarHeight, colour});
        }
    }
    out.push_back({"win_msgbox1.bmp", 280, 143, 0xDCE0E8});
}

} // namespace bitmaps
