// The log-in, list and PIN windows' pictures: one colour each, the three
// states of a button in shades of one hue.
#include <string>

#include "bitmaps/control_pictures.h"

namespace bitmaps {

namespace {

// Normal, hover and pressed pictures of a button ("name", "name_a", "name_b").
void AddButton(std::vector<ControlPicture>& out, const std::string& name, int w, int h, uint32_t colour) {
    out.push_back({name + ".bmp", w, h, colour});
    out.push_back({name + "_a.bmp", w, h, colour + 0x202020});
    out.push_back({name + "_b.bmp", w, h, colour - 0x202020});
}

} // namespace

void AddLoginWindowPictures(std::vector<ControlPicture>& out) {
    // The log-in window and its buttons.
    out.push_back({"login_interface\\win_login.bmp", 280, 120, 0x28466E});
    AddButton(out, "login_interface\\btn_connect", 42, 20, 0x3C8C5A);
    AddButton(out, "login_interface\\btn_exit", 42, 20, 0x8C3C3C);
    AddButton(out, "login_interface\\btn_request", 42, 20, 0x5A5A8C);
    AddButton(out, "login_interface\\btn_intro", 42, 20, 0x8C7A3C);
    out.push_back({"login_interface\\chk_saveon.bmp", 12, 12, 0x32C850});
    out.push_back({"login_interface\\chk_saveoff.bmp", 12, 12, 0x646464});
    // The list window's replay button (placed outside the window).
    AddButton(out, "replay_interface\\btn_replay", 42, 20, 0x6E3C8C);
    // The PIN windows: body, big buttons, keypad.
    out.push_back({"basic_interface\\2ndpassword_bg.bmp", 540, 348, 0x3A4A5A});
    AddButton(out, "btn_big_ok", 100, 24, 0x409040);
    AddButton(out, "btn_big_next", 100, 24, 0x404090);
    AddButton(out, "btn_big_cancel", 100, 24, 0x904040);
    AddButton(out, "btn_big_change", 100, 24, 0x907040);
    out.push_back({"btn_big_change_c.bmp", 100, 24, 0x808080});
    for (int digit = 0; digit <= 10; ++digit) {
        const std::string name = "basic_interface\\" + (digit == 10 ? std::string("reset") : std::to_string(digit));
        const uint32_t colour = 0x504030 + uint32_t(digit) * 0x000A08;
        out.push_back({name + "-a.bmp", 50, 50, colour});
        out.push_back({name + "-b.bmp", 50, 50, colour + 0x202020});
        out.push_back({name + "-c.bmp", 50, 50, colour + 0x404040});
    }
}

} // namespace bitmaps
