// The character and zone servers' packets as the login mode handles them:
// the first input byte chooses the packet id, the rest is its body (cut or
// padded to the id's fixed length, or given a length field). A fresh login
// mode over recording neighbours takes the packet, then enters the state it
// asked for.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "char_server_ids.h"
#include "login/login_mode.h"
#include "login_fakes.h"
#include "net/packet_len_table.h"
#include "net/qvn_connection.h"
#include "net/reassembly_packet_mgr.h"
#include "platform/core/clock.h"
#include "platform/net/fake_sockets.h"
#include "session/session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const bool ready = CReassemblyPacketMgr::CreateInstance() || true;
    (void)ready;
    const uint16_t id = kCharServerIds[data[0] % kCharServerIdCount];
    const int fixed = PacketSizeFor(GetPacketLenTable(), id);
    std::vector<uint8_t> packet{uint8_t(id), uint8_t(id >> 8)};
    if (fixed < 0) {
        const size_t length = std::min<size_t>(4 + size - 1, 0xffff);
        packet.push_back(uint8_t(length));
        packet.push_back(uint8_t(length >> 8));
        packet.insert(packet.end(), data + 1, data + (length - 4) + 1);
    } else {
        packet.insert(packet.end(), data + 1, data + size);
        packet.resize(size_t(fixed), 0);
    }

    LoginRecorders rec;
    rec.client.serviceType = data[0] / kCharServerIdCount % 20;
    platform::FakeSockets sockets;
    platform::ManualClock clock{1000};
    CQvnConnection connection{sockets, clock};
    g_session.m_wallClockMs = [] { return int64_t(1'800'000'000) * 1000; };
    auto mode = std::make_unique<CLoginMode>(rec.Neighbours(), connection, clock);
    rec.client.mode = mode.get();
    mode->OnCharServerPacket(packet.data(), int(packet.size()));
    mode->ApplyPendingState();
    g_session.m_wallClockMs = nullptr;
    return 0;
}
