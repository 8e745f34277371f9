#pragma once
// One packet handler group over small fakes instead of a whole game mode:
// a packet context of recording neighbours, the mode's packet state, a mode
// that keeps its world, mode messages and admin-log lines, and a pump that
// hands each received packet to the handlers the group registered.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../actors/fake_actor_neighbours.h"
#include "../actors/fake_game_actor_neighbours.h"
#include "fake_game_chat.h"
#include "fake_name_services.h"
#include "game/packet_context.h"
#include "game_recorders.h"
#include "net/packet_pump.h"
#include "net/qvn_connection.h"
#include "platform/core/clock.h"
#include "platform/net/fake_sockets.h"
#include "session/session.h"
#include "session_fields.h"
#include "world/world.h"

namespace gametest {

class FakePacketMode final : public game::IPacketMode {
public:
    CWorld* World() const override { return world.get(); }
    intptr_t SendMsg(int msg, intptr_t a1, intptr_t, intptr_t, intptr_t) override {
        posted.push_back({msg, a1});
        return 0;
    }
    void WriteAdminChatLog(const std::string& text) override { adminLog.push_back(text); }

    std::unique_ptr<CWorld> world;
    std::vector<std::pair<int, intptr_t>> posted;
    std::vector<std::string> adminLog;
};

template <class Group>
class PacketGroupTest : public ::testing::Test {
protected:
    PacketGroupTest() {
        mode.world = std::make_unique<CWorld>(worldNeighbours);
        Group(context).Register(pump);
    }
    ~PacketGroupTest() override { mode.world.reset(); }  // its actors go while their neighbours stand

    void Receive(const std::vector<uint8_t>& packet) { pump.Dispatch(packet.data(), int(packet.size())); }

    FakeActorNeighbours actorNeighbours;
    FakeGameActorNeighbours gameActorNeighbours;
    SessionFields session;
    Steps steps;
    RecordingWindows windows{steps};
    RecordingClient client;
    FakeGameChat chat;
    FakeNameServices names;
    platform::ManualClock clock{100000};
    NoFilesWorldNeighbours worldNeighbours;
    game::ModePacketState state;
    FakePacketMode mode;
    game::PacketContext context{windows, client, chat, names, clock, state, mode};
    platform::FakeSockets sockets;
    CQvnConnection connection{sockets, clock};
    CPacketPump pump{connection};
};

} // namespace gametest
