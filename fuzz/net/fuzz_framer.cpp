// The packet framer over arbitrary byte streams: the client's receive path
// (delivered in pieces of a size the input chooses) must cut exactly the
// packets that framing the whole stream at once gives, never hand out a
// packet shorter than its id allows, and close on a broken length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "net/net_alerts.h"
#include "net/packet_framer.h"
#include "net/qvn_connection.h"
#include "platform/net/fake_sockets.h"

namespace {

struct Reference {
    std::vector<std::vector<uint8_t>> packets;
    bool broken = false;
};

Reference FrameAtOnce(const CPacketLenTable& table, const uint8_t* data, size_t size) {
    Reference r;
    size_t pos = 0;
    for (;;) {
        const Frame f = FramePacket(table, data + pos, size - pos);
        if (f.status == FrameStatus::Incomplete) break;
        if (f.status == FrameStatus::Invalid) {
            r.broken = true;
            break;
        }
        r.packets.emplace_back(data + pos, data + pos + f.length);
        pos += static_cast<size_t>(f.length);
    }
    return r;
}

void Check(bool ok) {
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static bool quiet = [] {
        SetNetLog([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    const size_t piece = 1 + data[0] % 64;
    ++data;
    --size;

    const CPacketLenTable& table = GetPacketLenTable();
    const Reference expected = FrameAtOnce(table, data, size);

    platform::FakeSockets sockets;
    platform::ManualClock clock(1);
    CQvnConnection conn(sockets, clock, table);
    SERVER_ADDR addr{};
    std::strcpy(addr.ip, "127.0.0.1");
    addr.port = 1;
    Check(conn.Connect(&addr));
    sockets.CompleteConnect(sockets.LastHandle());

    std::vector<uint8_t> buffer(kMaxPacketSize);
    std::vector<std::vector<uint8_t>> got;
    bool lost = false;
    for (size_t pos = 0; pos < size && !lost; pos += piece) {
        const size_t n = pos + piece <= size ? piece : size - pos;
        sockets.Deliver(sockets.LastHandle(), std::vector<uint8_t>(data + pos, data + pos + n));
        if (!conn.Poll()) lost = true;
        uint16_t length = 0;
        while (conn.RecvPacket(buffer.data(), &length)) {
            Check(length >= 2);
            const auto [kind, least] = table.Find(ReadPacketId(buffer.data()));
            if (kind == CPacketLenTable::kFixed) Check(length == PacketSizeFor(table, ReadPacketId(buffer.data())));
            if (kind != CPacketLenTable::kFixed) Check(length >= 4 && length >= least);
            got.emplace_back(buffer.begin(), buffer.begin() + length);
        }
        if (conn.LossPending()) lost = !conn.Poll();
    }
    Check(got == expected.packets);
    Check(lost == expected.broken);
    if (expected.broken) Check(!conn.IsConnected() && conn.RecvQueue().GetSize() == 0);
    return 0;
}
