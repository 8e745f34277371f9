// The client's wiring on the null platform: after Install() every slot that
// code of the client names holds a neighbour, after Uninstall() none does.
// The stand-ins among them are listed, so a reader of the test log sees what
// the running client does not build yet.
#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "app/client_wiring.h"
#include "platform/window/null_backend.h"
#include "shell/neighbour_slot.h"
#include "shell/stand_in.h"

namespace {

// Slots the client leaves empty at start-up by design; their readers ask
// with shell::Has().
const std::set<std::string, std::less<>> kFilledWhileRunning = {
    "IFontLanguage",  // the language object, once the language is selected
    // Empty unless a test puts its own in: the resource manager's pictures
    // answer then.
    "IBalloonPictures",
    // The entry queue's manager serves the queue packets while it lives.
    "game::IEntryQueueHandler",
    // The game mode serves the actors while it runs; outside it they ask no one.
    "IActorGameMode",
};

std::vector<std::string> EmptySlots() {
    std::vector<std::string> empty;
    for (const shell::NeighbourSlotView& slot : shell::NeighbourSlots())
        if (!slot.installed && !kFilledWhileRunning.contains(slot.name)) empty.emplace_back(slot.name);
    return empty;
}

TEST(ClientWiring, InstallFillsEverySlotAndUninstallEmptiesThem) {
    platform::NullBackend backend;
    ASSERT_FALSE(shell::NeighbourSlots().empty());
    {
        ClientWiring wiring(backend);
        wiring.Install();
        EXPECT_EQ(EmptySlots(), std::vector<std::string>{});

        std::cout << "stand-ins installed by the client's wiring:\n";
        for (const shell::NeighbourSlotView& slot : shell::NeighbourSlots())
            if (slot.standIn) std::cout << "  " << slot.name << ": " << slot.standIn->StandInName() << "\n";

        wiring.Uninstall();
        for (const shell::NeighbourSlotView& slot : shell::NeighbourSlots())
            EXPECT_EQ(slot.installed, nullptr) << slot.name;

        // Installed again, the wiring fills them again; its destructor
        // empties them.
        wiring.Install();
        EXPECT_EQ(EmptySlots(), std::vector<std::string>{});
    }
    for (const shell::NeighbourSlotView& slot : shell::NeighbourSlots())
        EXPECT_EQ(slot.installed, nullptr) << slot.name;
}

} // namespace
