// Item picture file names: by resource name, and by item id through the item
// descriptions (identified or not; an unknown item names no picture).
#include <gtest/gtest.h>

#include "data/items/item_info_mgr.h"
#include "session/session.h"

namespace {

// Checks the picture path built for an item: a fixed folder, the resource name, then .bmp. The
// form that takes an id reads the resource name from the item table, and where it finds none the
// name part stays empty.
const std::string kFolder = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\";

TEST(ItemPictures, NamesByResourceAndById) {
    EXPECT_EQ(CSession::MakeItemBmpName("pear"), kFolder + "pear.bmp");
    CSession session;
    EXPECT_EQ(session.MakeItemBmpNameById("1201", true), kFolder + ".bmp") << "no descriptions loaded";

    // The call above had to run first, while no table existed.
    ASSERT_TRUE(CItemInfoMgr::CreateInstance());
    CItemInfoMgr::GetInstance()->SetIdentifiedNames(1201, "Gleam Pear", "gleam_pear");
    CItemInfoMgr::GetInstance()->SetUnidentifiedNames(1201, "Pear", "pear");
    struct Case {
        const char* id;
        bool identified;
        std::string expected;
    };
    // 1202 has no entry, x is no number and the row of nines overflows: each gives the empty name
    // instead of failing.
    for (const Case& c : {Case{"1201", true, kFolder + "gleam_pear.bmp"}, Case{"1201", false, kFolder + "pear.bmp"},
                          Case{"1202", true, kFolder + ".bmp"}, Case{"x", true, kFolder + ".bmp"},
                          Case{"99999999999999999999", true, kFolder + ".bmp"}})
        EXPECT_EQ(session.MakeItemBmpNameById(c.id, c.identified), c.expected) << c.id << c.identified;
    EXPECT_EQ(session.MakeItemBmpNameById(nullptr, true), kFolder + ".bmp");
    CItemInfoMgr::DestroyInstance();
}

} // namespace
