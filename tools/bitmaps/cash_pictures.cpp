// The cash shop's pictures: its background, the ten category buttons (the
// "b" picture normal, the "a" picture hovered, pressed and chosen), the
// page buttons, Find and the special offers' refresh, each one colour of
// its own.
#include "bitmaps/control_pictures.h"

namespace bitmaps {

void AddCashShopPictures(std::vector<ControlPicture>& out) {
    out.push_back({"basic_interface\\NC_BackGround3.bmp", 640, 540, 0xE8E2F0});
    // New, popular, limited, hired gear, gear, boosts, healing, other,
    // special offers and the search results, in the client code page.
    static const char* const kCategories[] = {
        "\xbd\xc5\xb1\xd4", "\xc0\xce\xb1\xe2", "\xc7\xd1\xc1\xa4", "\xc0\xd3\xb4\xeb\xc0\xe5\xba\xf1",
        "\xbf\xb5\xb1\xb8\xc0\xe5\xba\xf1", "\xb9\xf6\xc7\xc1", "\xc8\xb8\xba\xb9", "\xb1\xe2\xc5\xb8",
        "\xc6\xaf\xb0\xa1", "\xb0\xcb\xbb\xf6"};
    uint32_t shade = 0x3A4A8C;
    for (const char* name : kCategories) {
        out.push_back({std::string("basic_interface\\") + name + "b.bmp", 60, 40, shade});
        out.push_back({std::string("basic_interface\\") + name + "a.bmp", 60, 40, shade + 0x202020});
        shade += 0x000806;
    }
    out.push_back({"basic_interface\\NC_FirstPage.bmp", 12, 12, 0x50606A});
    out.push_back({"basic_interface\\NC_PrevPage.bmp", 12, 12, 0x52626C});
    out.push_back({"basic_interface\\NC_NextPage.bmp", 12, 12, 0x54646E});
    out.push_back({"basic_interface\\NC_LastPage.bmp", 12, 12, 0x566670});
    // The Lantern Charm: its icon and its picture in the shop's grid.
    out.push_back({"item\\lantern_charm.bmp", 24, 24, 0xD8B04A});
    out.push_back({"collection\\lantern_charm.bmp", 75, 100, 0xC9A13E});
    for (const char* name : {"btn_find", "btn_refresh"}) {
        const uint32_t base = name[4] == 'f' ? 0x2F8F6F : 0x6F2F8F;
        out.push_back({std::string(name) + ".bmp", 42, 20, base});
        out.push_back({std::string(name) + "_a.bmp", 42, 20, base + 0x181818});
        out.push_back({std::string(name) + "_b.bmp", 42, 20, base - 0x101010});
    }
}

} // namespace bitmaps
