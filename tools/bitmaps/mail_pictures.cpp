// The mail windows' pictures: the three backgrounds (list, form, letter),
// the unread envelope and the form's and letter's buttons, each one colour
// of its own.
#include "bitmaps/control_pictures.h"

namespace bitmaps {

void AddMailWindowPictures(std::vector<ControlPicture>& out) {
    out.push_back({"basic_interface\\maillist1_bg.bmp", 300, 400, 0xF3E9D8});
    out.push_back({"basic_interface\\maillist2_bg.bmp", 300, 400, 0xEFE3CF});
    out.push_back({"basic_interface\\maillist3_bg.bmp", 300, 400, 0xF6EEDF});
    out.push_back({"basic_interface\\envelop.bmp", 26, 18, 0xC9A25B});
    struct Button {
        const char* name;
        int width;
        uint32_t normal, active;
    };
    static constexpr Button kButtons[] = {
        {"inputzelk", 50, 0x8B7A4E, 0xA8966A}, {"setzelk", 42, 0x6E8B4E, 0x8AA86A},
        {"send", 42, 0x4E6E8B, 0x6A8AA8},      {"cancel2", 42, 0x8B4E5A, 0xA86A76},
        {"return", 42, 0x7A4E8B, 0x966AA8},    {"remail", 42, 0x4E8B7F, 0x6AA89B},
        {"del", 42, 0x8B634E, 0xA87F6A},
    };
    for (const Button& b : kButtons) {
        out.push_back({std::string("basic_interface\\") + b.name + ".bmp", b.width, 20, b.normal});
        out.push_back({std::string("basic_interface\\") + b.name + "_a.bmp", b.width, 20, b.active});
    }
    out.push_back({"basic_interface\\close2.bmp", 11, 11, 0x6B5A4A});
    out.push_back({"basic_interface\\close2_a.bmp", 11, 11, 0x8B7A6A});
}

} // namespace bitmaps
