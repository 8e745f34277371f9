// The game mode's name services in the client, over a window manager of the
// test's own.
#include <gtest/gtest.h>

#include "app/adapters/game/client_game_names.h"
#include "session/session.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/window/ui_window.h"

namespace {

TEST(ClientGameNames, TheItemStoreCountsAsShownOnlyWhileItsWindowIsShown)
{
    UIWindowMgr mgr;
    ClientGameNames names(mgr);
    EXPECT_FALSE(names.IsItemStoreShown());  // no window 33

    UIWindow store;
    mgr.m_slots[33] = &store;
    EXPECT_TRUE(names.IsItemStoreShown());
    store.SetShow(false);
    EXPECT_FALSE(names.IsItemStoreShown());
    mgr.m_slots[33] = nullptr;
}

TEST(ClientGameNames, ADraggedItemsSpriteLiesInTheItemFolder)
{
    UIWindowMgr mgr;
    ClientGameNames names(mgr);
    const std::string folder = "\xBE\xC6\xC0\xCC\xC5\xDB\\";  // the item folder
    for (const bool identified : {true, false}) {
        const std::string name = names.ItemSpriteName("7001", identified);
        EXPECT_EQ(name, g_session.GetItemSpriteName("7001", identified));
        EXPECT_EQ(name.rfind(folder, 0), 0u) << name;
    }
}

}  // namespace
