// The client's window classes: every id the window manager can open either
// has the class the client's wiring registers or stands in the pending list.
#include <gtest/gtest.h>

#include "platform/window/null_backend.h"
#include "app/client_wiring.h"
#include "shell/pending_list_file.h"
#include "ui/manager/pending_windows.h"
#include "ui/manager/ui_window_ids.h"
#include "ui/manager/ui_window_registry.h"

namespace {

TEST(ClientPendingWindows, TheIdsWithoutAClassAreTheList) {
    platform::NullBackend backend;
    ClientWiring wiring(backend);
    wiring.Install();
    std::vector<int> unbuilt;
    for (int id = 0; id <= window_ids::kMaxOpenId; ++id) {
        if (id == 59 || id == 69) continue;  // they open other ids: a guild tab, the messenger
        const bool opens = window_ids::Find(id) != nullptr ||
                           (window_ids::IsBasicWindow(id) && !window_ids::IsReservedBasicWindow(id));
        if (opens && !HasWindowConstructor(id)) unbuilt.push_back(id);
    }
    EXPECT_EQ(unbuilt, testing_pending::ReadPendingList("tests/ui/pending-windows.txt"));
    EXPECT_EQ(MakePendingWindows().Ids(), unbuilt);
    // Every window is built: an id the table gains without its class fails here.
    EXPECT_EQ(unbuilt, std::vector<int>{});
}

} // namespace
