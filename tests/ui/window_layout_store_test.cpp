// The window layout in a temporary settings store: the 273 value names in
// their order, first-run defaults, the rules for missing and odd values, and
// a save read back by the next run.
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_layout_store.h"

#include "platform/core/settings.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace {

// WindowLayoutKey adds the UIRectInfo part to this base, and StoredNames finds the key by that
// part.
const std::string kKey = WindowLayoutKey("Software\\Tests\\Layout");

class WindowLayoutStoreTest : public ::testing::Test {
protected:
    // The folder carries the test's own name, so tests do not share a file. m_folder is declared
    // before store because the store's path is built from it.
    WindowLayoutStoreTest()
        : m_folder(std::filesystem::temp_directory_path() /
                   ("qv-layout-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          store((m_folder / "settings.reg").string()) {}
    // remove_all accepts a missing folder, so this also works for a test that wrote nothing.
    ~WindowLayoutStoreTest() override { std::filesystem::remove_all(m_folder); }

    // The value names the store holds under the layout key, in its order.
    std::vector<std::string> StoredNames() const {
        std::vector<std::string> names;
        const std::string text = store.Serialize();
        bool inKey = false;
        size_t start = 0;
        while (start < text.size()) {
            const size_t end = text.find('\n', start);
            const std::string line = text.substr(start, end - start);
            // A last line without a newline makes end npos; start then goes to the end of the text
            // and the loop stops.
            start = end == std::string::npos ? text.size() : end + 1;
            // Each key line switches the flag on or off, so values under other keys are left out.
            if (line.rfind("key ", 0) == 0) inKey = line.find("UIRectInfo") != std::string::npos;
            // The prefix is 8 characters long, so the name starts at index 8 and runs to the next
            // quote: for M_CHATWNDX that quote is at 18, and 10 characters are taken.
            if (inKey && line.rfind("number \"", 0) == 0) names.push_back(line.substr(8, line.find('"', 8) - 8));
        }
        return names;
    }

    std::filesystem::path m_folder;
    platform::SettingsStore store;
    UIWindowMgr mgr;
};

// Spelled out here independently of the saving code. The order is part of the check, so a value
// added to the layout needs its name at the matching place here and a new count in the test below.
std::vector<std::string> ExpectedNames() {
    std::vector<std::string> names = {"m_minimapZoomWnd", "M_ISDRAGALL",     "M_ISDRAWCOMPASS",
                                      "M_MINIMAPARGB",    "M_CHATWNDSTATUS", "M_CHATWNDHEIGHT",
                                      "M_CHATWNDX",       "M_CHATWNDY",      "M_CHATWNDSHOW"};
    auto add = [&](const std::string& prefix, std::initializer_list<const char*> suffixes) {
        for (const char* suffix : suffixes) names.push_back(prefix + "." + suffix);
    };
    auto rects = [&](std::initializer_list<const char*> prefixes) {
        for (const char* prefix : prefixes) add(prefix, {"X", "Y", "W", "H"});
    };
    rects({"SAYDIALOGWNDINFO", "CHOOSEWNDINFO"});
    add("BASICINFOWNDINFO", {"X", "Y", "W", "H", "ISSHOW"});
    add("ITEMWNDINFO", {"X", "Y", "W", "H", "ORGHEIGHT", "CURTAB", "CURRADIO1", "CURRADIO2", "CURRADIO3", "SHOW"});
    add("QUESTWNDINFO", {"X", "Y", "W", "H", "ORGHEIGHT", "CURTAB", "SHOW", "QUESTDISPLAY"});
    add("QUESTDISPWNDINFO", {"QUESTDISPLAY"});
    for (const char* prefix : {"STATUSWNDINFO", "EQUIPWNDINFO", "OPTIONWNDINFO"})
        add(prefix, {"X", "Y", "W", "H", "ORGHEIGHT", "SHOW"});
    for (const char* prefix : {"SHORTENITEMWNDINFO", "SHORTCUTWNDINFO"}) add(prefix, {"X", "Y", "W", "H", "SHOW"});
    rects({"CHATROOMWNDINFO"});
    add("ITEMSTOREWNDINFO", {"X", "Y", "W", "H", "subWnd"});
    // The temporary string lives until the end of the statement, and rects has copied its text by
    // then. These 28 names come between the first five of the item store and its findWnd.
    for (int i = 0; i < 7; ++i) rects({("ITEMSTOREWNDINFO_" + std::to_string(i)).c_str()});
    add("ITEMSTOREWNDINFO", {"findWnd"});
    rects({"ITEMSTOREFINDWNDINFO", "BOOKINGLISTWNDINFO", "BOOKINGMBWNDINFO", "BOOKINGWNDINFO",
           "BOOKINGMBCHECKWNDINFO", "ITEMSHOPWNDINFO", "ITEMSELLWNDINFO", "ITEMPURCHASEWNDINFO"});
    add("MESSENGERGROUPWNDINFO", {"X", "Y", "W", "H", "SHOW", "RADIO"});
    rects({"EXCHANGEACCEPTWNDINFO"});
    add("SKILLLISTWNDINFO", {"X", "Y", "W", "H", "SHOW"});
    add("MERCHANTITEMWNDINFO", {"X", "Y", "W", "H", "SHOW"});
    rects({"MERCHANTMIRRORITEMWNDINFO", "MERCHANTSHOPMAKEWNDINFO", "MERCHANTITEMSHOPWNDINFO",
           "MERCHANTITEMMYSHOPWNDINFO", "MERCHANTITEMPURCHASEWNDINFO", "ITEMCOLLECTIONWNDINFO",
           "COMBINEDCARDITEMCOLLECTIONWNDINFO", "ITEMPARAMCHANGEDISPLAYWNDINFO", "PARTYSETTINGWNDINFO",
           "DETAILLEVELWNDINFO", "WHISPERWNDINFO", "FRIENDOPTIONWNDINFO", "ITEMCOMPOSITIONWNDINFO",
           "ITEMIDENTIFYWNDINFO", "SUBCHATWNDST", "SUBCHATWNDBT"});
    for (const char* name : {"CHATWNDSTICKON", "ONSTSUBCHAT", "ONBTSUBCHAT", "MEMORIALDUNWND.X", "MEMORIALDUNWND.Y"})
        names.push_back(name);
    rects({"QUICKSLOTWNDINFO", "BATTLEFIELDWNDINFO", "GUILDHELPERWNDINFO", "BUYINGSTOREMAKEWNDINFO",
           "BUYINGSTOREMIRRORITEMWNDINFO", "BUYINGSTOREITEMMYSHOPWNDINFO", "BUYINGSTOREITEMSHOPWNDINFO",
           "BUYINGSTOREITEMSELLWNDINFO", "BUYINGSTOREMIRRORSELLLISTWNDINFO", "REPLAYRECCONTROLWNDINFO"});
    add("NAVIGATIONWNDINFO", {"X", "Y", "W", "H", "ISSCREEN"});
    return names;
}

TEST_F(WindowLayoutStoreTest, SavesThe273ValuesInOrderInOneWrite) {
    // Nothing was loaded or changed before, so this also shows that values are written whether or
    // not they were ever set.
    mgr.SaveWindowLayout(store, kKey);
    const std::vector<std::string> expected = ExpectedNames();
    ASSERT_EQ(expected.size(), 273u);
    EXPECT_EQ(StoredNames(), expected);
    // The file on disk holds them all.
    platform::SettingsStore reread(store.Path());
    ASSERT_EQ(reread.Load(), platform::SettingsLoad::Loaded);
    for (const std::string& name : expected) EXPECT_TRUE(reread.HasValue(kKey, name)) << name;
}

TEST_F(WindowLayoutStoreTest, NoKeyGivesFirstRunDefaultsAndTheChatAtTheBottom) {
    // Set before the load, because some defaults are worked out from the screen size: the chat
    // goes to y 502 and the quick slots to x 676.
    mgr.SetScreenSize(800, 600);
    mgr.LoadWindowLayout(store, kKey);
    EXPECT_EQ(mgr.m_chatX, 0);
    EXPECT_EQ(mgr.m_chatY, 600 - 98);
    EXPECT_EQ(mgr.m_layout.quickSlot.x, 800 - 124);
    EXPECT_EQ(mgr.m_layout.status.w, 280);
    // Without a key this is 0, though a key that merely lacks the value gives 1, as the next test
    // shows.
    EXPECT_EQ(mgr.m_isDragAll, 0);
    EXPECT_EQ(mgr.m_minimapArgb, static_cast<int32_t>(0xAAFFFFFF));
    EXPECT_EQ(mgr.m_layout.minimapZoom, 4.0f);
    EXPECT_EQ(mgr.m_layout.isDrawCompass, 1);
}

TEST_F(WindowLayoutStoreTest, MissingAndOddValuesFollowTheirRules) {
    // The drag flag is 1 when absent and for a nonzero number such as 5. The minimap colour keeps
    // 0xFFFFFFFF, but 0x12345678 and an absent value both become 0xAAFFFFFF.
    struct Case {
        const char* name;
        std::optional<uint32_t> stored;  // none: the value is absent
        int32_t UIWindowMgr::*field;
        // Where the load has to set the field, before differs from after, so a field left alone
        // fails. The absent height is the opposite case: its 120 must survive.
        int32_t before, after;
    } cases[] = {
        {"M_ISDRAGALL", std::nullopt, &UIWindowMgr::m_isDragAll, 0, 1},
        {"M_ISDRAGALL", 5, &UIWindowMgr::m_isDragAll, 0, 1},
        {"M_ISDRAGALL", 0, &UIWindowMgr::m_isDragAll, 1, 0},
        {"M_MINIMAPARGB", 0x12345678, &UIWindowMgr::m_minimapArgb, 0, static_cast<int32_t>(0xAAFFFFFF)},
        {"M_MINIMAPARGB", 0xFFFFFFFF, &UIWindowMgr::m_minimapArgb, 0, -1},
        {"M_MINIMAPARGB", std::nullopt, &UIWindowMgr::m_minimapArgb, -1, static_cast<int32_t>(0xAAFFFFFF)},
        {"M_CHATWNDHEIGHT", std::nullopt, &UIWindowMgr::m_chatHeight, 120, 120},
        {"M_CHATWNDHEIGHT", 200, &UIWindowMgr::m_chatHeight, 120, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.stored ? " " + std::to_string(*c.stored) : " absent"));
        store.Clear();
        // The key must exist even with no values in it, or the load would take the first-run
        // defaults instead of the rules for absent values.
        store.CreateKey(kKey);
        if (c.stored) store.SetNumber(kKey, c.name, *c.stored);
        mgr.*c.field = c.before;
        mgr.LoadWindowLayout(store, kKey);
        EXPECT_EQ(mgr.*c.field, c.after);
    }
}

TEST_F(WindowLayoutStoreTest, AbsentShownFlagsCloseOnlyTheWindowsThatSaySo) {
    store.CreateKey(kKey);
    // Both flags start at 1 and have no stored value, yet the status window's drops to 0 while the
    // item window's stays. The messenger group's radio goes from 0 to 1.
    mgr.m_layout.status.show = 1;
    mgr.m_layout.item.show = 1;
    mgr.m_layout.messengerGroup.radio = 0;
    mgr.LoadWindowLayout(store, kKey);
    EXPECT_EQ(mgr.m_layout.status.show, 0);
    EXPECT_EQ(mgr.m_layout.item.show, 1);
    EXPECT_EQ(mgr.m_layout.messengerGroup.radio, 1);
}

TEST_F(WindowLayoutStoreTest, AStringValueIsPassedOverAndTheRestStillRead) {
    // Setting a value also makes the key, so no CreateKey is needed. The wrong kind of value costs
    // this one field its update: x keeps the 12 set below.
    store.SetString(kKey, "CHOOSEWNDINFO.X", "far left");
    store.SetNumber(kKey, "CHOOSEWNDINFO.Y", 77);
    mgr.m_layout.choose.x = 12;
    mgr.LoadWindowLayout(store, kKey);
    EXPECT_EQ(mgr.m_layout.choose.x, 12);
    EXPECT_EQ(mgr.m_layout.choose.y, 77);
}

TEST_F(WindowLayoutStoreTest, AStoredZoomOutsideOneToFourOrNotANumberIsFour) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        // Both ends belong to the range: 1 and 4 are kept, 0.999 is not. NaN needs its own row
        // because it compares false with any bound, so a plain test for below or above would let
        // it through.
        float stored, loaded;
    } cases[] = {{2.5f, 2.5f}, {nan, 4.0f}, {inf, 4.0f}, {-inf, 4.0f}, {0.0f, 4.0f}, {-1.0f, 4.0f},
                   {1.0f, 1.0f}, {4.0f, 4.0f}, {0.999f, 4.0f}, {4.001f, 4.0f}, {1e30f, 4.0f}};
    for (const Case& c : cases) {
        // The zoom is stored as the float's own 32 bits, not as a rounded integer, so the loaded
        // value can be compared exactly.
        store.SetNumber(kKey, "m_minimapZoomWnd", std::bit_cast<uint32_t>(c.stored));
        mgr.m_layout.minimapZoom = 4.0f;
        mgr.LoadWindowLayout(store, kKey);
        EXPECT_EQ(mgr.m_layout.minimapZoom, c.loaded) << c.stored;
    }
}

TEST_F(WindowLayoutStoreTest, ASavedRunComesBackInTheNext) {
    UIWindowLayout& l = mgr.m_layout;
    l.itemStore.subWnd = 1;
    l.itemStore.findWnd = 0;
    l.onStSubChat = 0;
    l.onBtSubChat = 1;
    l.chatWndStickOn = 0;
    l.navigation.isScreen = 2;  // any set flag is written as 1
    l.minimapZoom = 1.75f;
    // The negative x passes through the store's unsigned numbers and has to come back as -5.
    l.guildHelper.Set(-5, 6, 200, 150);
    l.itemStoreSub[3].Set(1, 2, 3, 4);
    mgr.m_chatShown = 0;
    g_memorialDunWndX = 33;
    mgr.SaveWindowLayout(store, kKey);
    // This value is part of the layout but lives in a global that both managers share. Zeroed
    // here, it can be 33 later only through the load.
    g_memorialDunWndX = 0;

    // A second store on the same file and a second manager play the next run, so the layout has to
    // come from disk.
    platform::SettingsStore next(store.Path());
    ASSERT_EQ(next.Load(), platform::SettingsLoad::Loaded);
    UIWindowMgr nextRun;
    nextRun.LoadWindowLayout(next, kKey);
    const UIWindowLayout& n = nextRun.m_layout;
    EXPECT_EQ(std::make_tuple(n.itemStore.subWnd, n.itemStore.findWnd), std::make_tuple(1, 0));
    EXPECT_EQ(std::make_tuple(n.onStSubChat, n.onBtSubChat, n.chatWndStickOn), std::make_tuple(0, 1, 0));
    EXPECT_EQ(n.navigation.isScreen, 1);
    EXPECT_EQ(n.minimapZoom, 1.75f);
    EXPECT_EQ(std::make_tuple(n.guildHelper.x, n.guildHelper.y), std::make_tuple(-5, 6));
    EXPECT_EQ(std::make_tuple(n.itemStoreSub[3].x, n.itemStoreSub[3].h), std::make_tuple(1, 4));
    EXPECT_EQ(nextRun.m_chatShown, 0);
    EXPECT_EQ(g_memorialDunWndX, 33);
    // The global outlives the test, so it goes back to 0.
    g_memorialDunWndX = 0;

    // A flag takes the stored number's low byte.
    next.SetNumber(kKey, "ONSTSUBCHAT", 0x101);
    nextRun.LoadWindowLayout(next, kKey);
    EXPECT_EQ(nextRun.m_layout.onStSubChat, 1);
}

} // namespace
