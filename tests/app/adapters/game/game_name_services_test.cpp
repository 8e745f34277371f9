// The game mode's name services in the client, over a window manager of the
// test's own.
#include <gtest/gtest.h>

#include "app/adapters/game/game_name_services.h"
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

}  // namespace
