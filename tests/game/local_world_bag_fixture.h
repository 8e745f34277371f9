#pragma once
// A game mode fed the local world's zone script: its packets and the test
// server's answers reach the game mode, the user's bag as the world sends it
// at the entry, item names for the chat lines of items leaving and joining
// it.
#include <string>

#include "data/lua/neighbours.h"
#include "local_world_zone.h"
#include "npc_packet_fixture.h"

namespace gametest {

class LocalWorldBagTest : public NpcPacketTest {
protected:
    struct NamesText final : IDataText {
        std::string MsgStr(int id) override { return "msg" + std::to_string(id); }
        int ServiceType() override { return 0; }
        unsigned CodePage() override { return 0; }
    };

    LocalWorldBagTest() {
        std::string error;
        auto script = LoadLocalWorldZone(&error);
        EXPECT_TRUE(script) << error;
        if (script) zone = *script;
        shell::Install<IDataText>(&names);
    }
    ~LocalWorldBagTest() override {
        shell::Install<IDataText>(nullptr);
    }
    // The user's bag as the local world sends it at the entry.
    void HoldLocalWorldItems() {
        for (const testserver::ScriptTimed& timed : zone.rules.timed)
            if (timed.packet.bytes.size() > 2 && timed.packet.bytes[0] == 0x91 && timed.packet.bytes[1] == 0x09) {
                Receive(timed.packet.bytes);
                return;
            }
        ADD_FAILURE() << "no inventory line";
    }

    testserver::ZoneScript zone;
    NamesText names;
};

} // namespace gametest
