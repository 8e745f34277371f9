// The skill tree's pictures: the top and bottom bars in three pieces each,
// the use-level arrow pointing left, the raise buttons in their three states,
// the apply and reset buttons, the resize grip, the picture of a skill whose
// icon is missing, and the sample skills' icons, each one colour of its own.
#include "bitmaps/control_pictures.h"
#include "tables/festival_skills.h"

namespace bitmaps {

void AddSkillPictures(std::vector<ControlPicture>& out) {
    // The bars: end pieces 12 pixels wide, a middle piece of 5 repeated
    // between them; the top bar 20 pixels high, the bottom bar 32.
    out.push_back({"basic_interface\\skill_upbar_left.bmp", 12, 20, 0x5B7DB1});
    out.push_back({"basic_interface\\skill_upbar_mid.bmp", 5, 20, 0x6A8CC0});
    out.push_back({"basic_interface\\skill_upbar_right.bmp", 12, 20, 0x5B7DB2});
    out.push_back({"basic_interface\\skill_botbar_left.bmp", 12, 32, 0xC8CCD8});
    out.push_back({"basic_interface\\skill_botbar_mid.bmp", 5, 32, 0xD8DCE6});
    out.push_back({"basic_interface\\skill_botbar_right.bmp", 12, 32, 0xC8CCD9});
    // The use level's down arrow (the up arrow is the status window's).
    out.push_back({"basic_interface\\arw_left.bmp", 11, 11, 0x1868D0});
    // A row's raise button: normal, under the mouse, pressed.
    out.push_back({"basic_interface\\skill_up_a.bmp", 16, 16, 0x3A9A5C});
    out.push_back({"basic_interface\\skill_up_b.bmp", 16, 16, 0x52B874});
    out.push_back({"basic_interface\\skill_up_c.bmp", 16, 16, 0x246A3C});
    // Apply and reset: normal, under the mouse ("_a"), pressed ("_b").
    out.push_back({"btn_apply.bmp", 42, 20, 0x2F7FA8});
    out.push_back({"btn_apply_a.bmp", 42, 20, 0x4A9AC4});
    out.push_back({"btn_apply_b.bmp", 42, 20, 0x1C5270});
    out.push_back({"btn_reset.bmp", 42, 20, 0xA8742F});
    out.push_back({"btn_reset_a.bmp", 42, 20, 0xC4904A});
    out.push_back({"btn_reset_b.bmp", 42, 20, 0x704C1C});
    out.push_back({"btn_resize.bmp", 16, 16, 0x9090A0});
    // A skill whose own icon is missing.
    out.push_back({"item\\zy_pekizalzotvife.bmp", 24, 24, 0x7A7A86});
    // The sample skills' icons, by their identifier names: the beginner's
    // tree (the basics in sand, the ember's orange, the hearth's deep red,
    // the quick step's green, the mastery's gold) and the caster's.
    const struct {
        const char* name;
        uint32_t colour;
    } icons[] = {
        {"WK_BASICS", 0xC8B48C},        {"QV_EMBER_DART", 0xF07820},   {"QV_HEARTH_WARD", 0xA82828},
        {"QV_QUICKSTEP", 0x48B040},     {"QV_KINDLE_MASTERY", 0xE0B020}, {"QV_FROST_NEEDLE", 0x70B8F0},
        {"QV_EMBER_BOLT", 0xD85010},    {"QV_ARC_SPARK", 0xB070E8},
        {"QV_MARKET_STALL", 0x3C78B4},  // the market stall's awning blue
        {"QV_APPRAISE", 0x8C6CB4},      // the appraiser's lens violet
        // Pip's skills: the thorn's brown, the moss's green, the burrow's earth.
        {"HM_THORN_NIP", 0x8A5A2C},     {"HM_MOSS_MEND", 0x5C8C3C},    {"HM_BURROW_SENSE", 0x7C6A4C},
        {"QV_CART_REVAMP", 0x9A6A3A},   // the hand cart's wood
    };
    for (const auto& icon : icons) out.push_back({std::string("item\\") + icon.name + ".bmp", 24, 24, icon.colour});
    // The festival skills' icons, shown only by the fireworks: a hue each
    // round the colour wheel.
    const std::vector<tables::FestivalSkill> festival = tables::FestivalSkills();
    for (size_t i = 0; i < festival.size(); ++i) {
        const uint32_t step = uint32_t(i * 255 / festival.size());
        const uint32_t colour = (0xF0u << 16) | ((0x40u + step / 2) << 8) | (0xFFu - step);
        out.push_back({"item\\" + festival[i].idName + ".bmp", 24, 24, colour});
    }
}

} // namespace bitmaps
