// The battleground queue's packets as the pump hands them on: the fields
// read, a name that fills its 24 bytes read within them, and the local
// world's answers to the queue's requests.
#include <string>
#include <vector>

#include "local_world_zone.h"
#include "net/packet_len_table.h"
#include "fake_entry_queue.h"
#include "game/packets/entry_queue_packets.h"
#include "packet_group_fixture.h"
#include "shell/neighbour_slot.h"
#include "packets/entry_queue_packets.h"
#include "testserver/script_rules.h"
#include "testserver/zone_entry_queue.h"

using namespace gametest;

namespace {

using Bytes = packets::Bytes;

Bytes Field24(const std::string& text) {
    Bytes field(24, 0);
    for (size_t i = 0; i < text.size() && i < 24; ++i) field[i] = uint8_t(text[i]);
    return field;
}

Bytes Packet(uint16_t id, std::initializer_list<Bytes> parts) {
    Bytes packet{uint8_t(id), uint8_t(id >> 8)};
    for (const Bytes& part : parts) packet.insert(packet.end(), part.begin(), part.end());
    return packet;
}

// The queue group alone over the packet fakes; the queue's handler records
// its calls.
class EntryQueuePacketsTest : public PacketGroupTest<game::EntryQueuePackets> {
protected:
    EntryQueuePacketsTest() { g_entryQueue.calls.clear(); }
    ~EntryQueuePacketsTest() override { g_entryQueue.calls.clear(); }

    shell::ScopedInstall<game::IEntryQueueHandler> queueInstalled{&g_entryQueue};
};

TEST_F(EntryQueuePacketsTest, EachQueuePacketReachesItsHandler) {
    const std::string full(24, 'x');  // no zero in the field
    struct Case {
        Bytes packet;
        std::string call;  // "" none
    };
    const Case cases[] = {
        {Packet(0x08D8, {{1}, Field24("reedmarsh")}), "apply 1 reedmarsh"},
        {Packet(0x08D8, {{9}, Field24(full)}), "apply 9 " + full},
        {Packet(0x08D9, {Field24(full), {7, 1, 0, 0}}), "wait " + full + " 263"},
        {Packet(0x08DB, {{14}, Field24("ignored")}), "cancel 14"},
        {Packet(0x08DC, {Field24("anything")}), ""},
        {Packet(0x08DE, {{11}, Field24("")}), "error 11"},
        {Packet(0x08DF, {Field24("reedmarsh"), Field24(full)}), "request reedmarsh " + full},
        {Packet(0x08E1, {{1}, Field24(""), Field24("")}), "progress 1"},
        {Packet(0x090E, {}), "reset"},
    };
    for (const Case& c : cases) {
        g_entryQueue.calls.clear();
        Receive(c.packet);
        EXPECT_EQ(g_entryQueue.calls, c.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.call})
            << c.call;
    }
}

// The encoders the fuzzer's seeds are written with: each packet has its
// table length, and names filling their fields come back whole.
TEST_F(EntryQueuePacketsTest, TheEncodersWriteWhatTheHandlersRead) {
    const std::string full(24, 'q'), map(24, 'm');
    struct Case {
        Bytes packet;
        std::string call;
    };
    const Case cases[] = {
        {packets::QueueApplyResult(3, full), "apply 3 " + full},
        {packets::QueueWaitStatus(full, 0xFFFFFFFF), "wait " + full + " 4294967295"},
        {packets::QueueCancelResult(1, full), "cancel 1"},
        {packets::QueueNotice(full), ""},
        {packets::QueueError(255, full), "error 255"},
        {packets::QueueEntryRequest(full, map), "request " + full + " " + map},
        {packets::QueueEntryProgress(0, full, map), "progress 0"},
        {packets::QueueReset(), "reset"},
    };
    for (const Case& c : cases) {
        const int id = c.packet[0] | c.packet[1] << 8;
        EXPECT_EQ(GetPacketLenTable().Find(id), std::make_pair(1, int(c.packet.size()))) << id;
        g_entryQueue.calls.clear();
        Receive(c.packet);
        EXPECT_EQ(g_entryQueue.calls, c.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.call})
            << id;
    }
}

// In the local world an application queues the user and tells the place,
// the battle button's status query tells it again and brings the call,
// accepting moves the user forward, declining leaves the queue, and leaving
// it is granted.
TEST_F(EntryQueuePacketsTest, TheLocalWorldQueuesCallsAndLetsTheUserLeave) {
    std::string error;
    const auto script = LoadLocalWorldZone(&error);
    ASSERT_TRUE(script) << error;
    struct Case {
        Bytes request;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {Packet(0x08D7, {{1, 0}, Field24("reedmarsh")}), {"apply 1 reedmarsh", "wait reedmarsh 1"}},
        {Packet(0x090A, {Field24("reedmarsh")}), {"wait reedmarsh 1", "request reedmarsh ferry-bell"}},
        {Packet(0x08E0, {{1}, Field24("reedmarsh"), Field24("ferry-bell")}), {"progress 1", "reset"}},
        {Packet(0x08D7, {{1, 0}, Field24("reedmarsh")}), {"apply 1 reedmarsh", "wait reedmarsh 1"}},
        {Packet(0x090A, {Field24("reedmarsh")}), {"wait reedmarsh 1", "request reedmarsh ferry-bell"}},
        {Packet(0x08E0, {{2}, Field24("reedmarsh"), Field24("ferry-bell")}), {"reset"}},
        {Packet(0x08D7, {{1, 0}, Field24("reedmarsh")}), {"apply 1 reedmarsh", "wait reedmarsh 1"}},
        {Packet(0x08DA, {Field24("reedmarsh")}), {"cancel 1"}},
    };
    testserver::ZoneEntryQueues queues(script->entryQueues);
    for (const Case& c : cases) {
        g_entryQueue.calls.clear();
        for (const Bytes& answer : queues.Answer(c.request))
            if (answer.size() >= 2 && answer[1] >= 0x08 && answer[1] <= 0x09) Receive(answer);
        EXPECT_EQ(g_entryQueue.calls, c.calls) << int(c.request[0]) << " " << int(c.request[1]);
    }
}

} // namespace
