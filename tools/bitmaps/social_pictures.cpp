// The party, booking and messenger windows' pictures: the messenger's ten
// buttons and its button strip, the leader's mark, the booking list's
// placeholder row, whisper and help buttons, each one colour of its own.
#include "bitmaps/control_pictures.h"

namespace bitmaps {

void AddSocialWindowPictures(std::vector<ControlPicture>& out) {
    for (int i = 1; i <= 10; ++i) {
        const std::string base = "basic_interface\\mesbtn_0" + std::to_string(i);
        const uint32_t colour = 0x3A5A7A + uint32_t(i) * 0x060402;
        out.push_back({base + ".bmp", 24, 20, colour});
        out.push_back({base + "_a.bmp", 24, 20, colour + 0x202020});
        out.push_back({base + "_b.bmp", 24, 20, colour - 0x101010});
    }
    out.push_back({"basic_interface\\mesbtn_left.bmp", 7, 22, 0xB8C4D0});
    out.push_back({"basic_interface\\mesbtn_mid.bmp", 7, 22, 0xC4CED8});
    out.push_back({"basic_interface\\mesbtn_right.bmp", 7, 22, 0xB0BCC8});
    out.push_back({"basic_interface\\grp_leader.bmp", 11, 11, 0xE8B020});
    out.push_back({"basic_interface\\more_info.bmp", 120, 36, 0x8FB4D9});
    out.push_back({"basic_interface\\direct_chat.bmp", 42, 20, 0x5C8F4E});
    out.push_back({"battle_field\\btn_help.bmp", 42, 20, 0x7A6A3C});
    out.push_back({"battle_field\\btn_help_a.bmp", 42, 20, 0x968656});
    out.push_back({"battle_field\\btn_help_b.bmp", 42, 20, 0x6A5A2C});
}

} // namespace bitmaps
