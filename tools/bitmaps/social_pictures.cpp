// The party, booking and messenger windows' pictures: the messenger's ten
// buttons and its button strip, the leader's mark, the booking list's
// placeholder row, whisper and help buttons, the booking status window's
// button and waiting pictures, each one colour of its own.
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
    // The booking status window's job list button and its waiting pictures:
    // five kinds, each a run of frames that shade from one colour on.
    out.push_back({"btn_rewrite.bmp", 42, 20, 0x4E7A9C});
    out.push_back({"btn_rewrite_a.bmp", 42, 20, 0x6A96B8});
    out.push_back({"btn_rewrite_b.bmp", 42, 20, 0x325E80});
    const struct {
        const char* name;
        int lastFrame;
        uint32_t colour;
    } kinds[] = {{"bibibic", 5, 0x5A8F3C}, {"bibibic", 5, 0x3C8F7A}, {"\xb4\xde\xb1\xe2\xb8\xb0", 17, 0x8F6A3C},
                 {"\xb4\xde\xb1\xe2\xb8\xb0", 11, 0x8F3C5A}, {"boya", 11, 0x5A3C8F}};
    for (int type = 0; type < 5; ++type)
        for (int frame = 0; frame <= kinds[type].lastFrame; ++frame) {
            const std::string folder = "basic_interface\\seekparty\\type_0" + std::to_string(type) + "\\";
            const std::string name = "seekparty_" + std::string(kinds[type].name) + "_0" + std::to_string(type) + "_" +
                                     std::to_string(frame) + ".bmp";
            out.push_back({folder + name, 60, 60, kinds[type].colour + uint32_t(frame) * 0x060606});
        }
}

} // namespace bitmaps
