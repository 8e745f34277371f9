#include "bitmaps/control_pictures.h"

// The quest windows' pictures: the quest window's information backgrounds,
// its introduction page and shortcut, the sample episode's banner, the
// chapter rows' open and close marks and the display check boxes; the quest
// list window's tab strip and view button; the quest detail window's
// background, close and target buttons and the sample quest's picture;
// the cart choice's lower corners.
namespace bitmaps {

void AddQuestWindowPictures(std::vector<ControlPicture>& out) {
    out.push_back({"questitem\\questInfoBackGround_NO.bmp", 383, 370, 0xE4E8EE});
    out.push_back({"basic_interface\\questInfoBackGround.bmp", 383, 370, 0xF4F1E6});
    out.push_back({"questitem\\main_sample_title.bmp", 574, 367, 0x2E3A52});
    out.push_back({"questitem\\shortcut_1.bmp", 64, 24, 0xD0A040});
    out.push_back({"questitem\\ep_tarnwick.bmp", 180, 20, 0x7A9AC8});
    out.push_back({"basic_interface\\txtdown_btn_a.bmp", 9, 9, 0x5A7AB0});
    out.push_back({"basic_interface\\txtup_btn_a.bmp", 9, 9, 0x9AB0D0});
    out.push_back({"basic_interface\\grp_stun.bmp", 11, 11, 0x9A9A9A});
    for (int tab = 1; tab <= 3; ++tab)
        out.push_back({"basic_interface\\tab_que_0" + std::to_string(tab) + ".bmp", 20, 94, 0xB8C4D8 - uint32_t(tab) * 0x080808});
    out.push_back({"btn_view.bmp", 42, 20, 0x4C8AC0});
    out.push_back({"btn_view_a.bmp", 42, 20, 0x64A2D8});
    out.push_back({"btn_view_b.bmp", 42, 20, 0x346EA0});
    out.push_back({"basic_interface\\quest_window.bmp", 350, 375, 0xEEE6D2});
    out.push_back({"item\\quest_frog.bmp", 80, 80, 0x5A8A3A});  // the sample quest's picture
    out.push_back({"basic_interface\\que_close_off.bmp", 11, 11, 0x8C6A4A});
    out.push_back({"basic_interface\\que_close_on.bmp", 11, 11, 0xB08A64});
    out.push_back({"basic_interface\\que_btn_a.bmp", 16, 16, 0x6A8AB4});
    out.push_back({"basic_interface\\que_btn_b.bmp", 16, 16, 0x86A6CE});
    out.push_back({"basic_interface\\que_btn_c.bmp", 16, 16, 0x4E6E98});
    out.push_back({"sysboxs_ld.bmp", 6, 6, 0x6A5AD2});
    out.push_back({"sysboxs_rd.bmp", 6, 6, 0x6A5AD4});
}

} // namespace bitmaps
