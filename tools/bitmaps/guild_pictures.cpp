// The guild helper's three buttons, the member tab's position pick button
// in its hover and pressed states and the guild tabs' picture buttons, each
// one colour of its own.
#include "bitmaps/control_pictures.h"

namespace bitmaps {

void AddGuildPictures(std::vector<ControlPicture>& out) {
    out.push_back({"guild_helper\\btn_help.bmp", 56, 20, 0x4F7A5C});
    out.push_back({"guild_helper\\btn_help_a.bmp", 56, 20, 0x6B9A79});
    out.push_back({"guild_helper\\btn_help_b.bmp", 56, 20, 0x33513D});
    out.push_back({"guild_helper\\create_guild.bmp", 72, 20, 0x7A5C4F});
    out.push_back({"guild_helper\\create_guild_a.bmp", 72, 20, 0x9A796B});
    out.push_back({"guild_helper\\create_guild_b.bmp", 72, 20, 0x513D33});
    out.push_back({"guild_helper\\btn_ok.bmp", 42, 20, 0x5C4F7A});
    out.push_back({"guild_helper\\btn_ok_a.bmp", 42, 20, 0x796B9A});
    out.push_back({"guild_helper\\btn_ok_b.bmp", 42, 20, 0x3D3351});
    out.push_back({"basic_interface\\txtbox_btn_b.bmp", 18, 18, 0x7894C0});
    out.push_back({"basic_interface\\txtbox_btn_c.bmp", 18, 18, 0x3E5478});
    // The guild tabs' picture buttons: the emblem change, disband, notice
    // send and skill use buttons.
    out.push_back({"btn_edit.bmp", 42, 20, 0x4F6A7A});
    out.push_back({"btn_edit_a.bmp", 42, 20, 0x6B889A});
    out.push_back({"btn_edit_b.bmp", 42, 20, 0x334651});
    out.push_back({"btn_disBand.bmp", 56, 20, 0x7A4F5C});
    out.push_back({"btn_disBand_a.bmp", 56, 20, 0x9A6B79});
    out.push_back({"btn_disBand_b.bmp", 56, 20, 0x51333D});
    out.push_back({"btn_send.bmp", 42, 20, 0x5C7A4F});
    out.push_back({"btn_send_a.bmp", 42, 20, 0x799A6B});
    out.push_back({"btn_send_b.bmp", 42, 20, 0x3D5133});
    out.push_back({"btn_use.bmp", 42, 20, 0x6A7A4F});
    out.push_back({"btn_use_a.bmp", 42, 20, 0x889A6B});
    out.push_back({"btn_use_b.bmp", 42, 20, 0x465133});
}

} // namespace bitmaps
