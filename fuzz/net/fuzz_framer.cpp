// The client's receive path over arbitrary byte streams, delivered in
// pieces of a size the input chooses: it must cut exactly the packets that a
// plain reading of the packet length table gives for the whole stream, and
// close on the first packet that cannot be cut.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "net/net_alerts.h"
#include "net/qvn_connection.h"
#include "platform/net/fake_sockets.h"

namespace {

struct Reference {
    std::vector<std::vector<uint8_t>> packets;
    bool broken = false;
};

// The packets of the whole stream, straight from the table's rows: an id
// without a row breaks the stream; a fixed row's packet is its length (2
// at least); a variable row's packet is as long as the 16-bit field after
// the id says, which must count the 4 header bytes and reach the row's
// least length.
Reference CutByTheRows(const std::map<int, PACKET_LEN_INFO>& rows, const uint8_t* data, size_t size) {
    Reference r;
    size_t pos = 0;
    while (size - pos >= 2) {
        const int id = data[pos] | (data[pos + 1] << 8);
        const auto row = rows.find(id);
        if (row == rows.end()) {
            r.broken = true;
            break;
        }
        size_t length = 0;
        if (row->second.m_len != -1) {
            length = static_cast<size_t>(std::max(row->second.m_len, 2));
        } else {
            if (size - pos < 4) break;
            const int field = data[pos + 2] | (data[pos + 3] << 8);
            if (field < 4 || field < row->second.m_minLen) {
                r.broken = true;
                break;
            }
            length = static_cast<size_t>(field);
        }
        if (size - pos < length) break;
        r.packets.emplace_back(data + pos, data + pos + length);
        pos += length;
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
    const Reference expected = CutByTheRows(table.Rows(), data, size);

    platform::FakeSockets sockets;
    platform::ManualClock clock(1);
    CQvnConnection conn(sockets, clock, table);
    SERVER_ADDR addr{};
    std::strcpy(addr.ip, "127.0.0.1");
    addr.port = 1;
    Check(conn.Connect(&addr));
    sockets.CompleteConnect(sockets.LastHandle());

    // Exactly what the receive path may fill: the sanitizer sees any byte past it.
    std::vector<uint8_t> buffer(0xFFFF);
    std::vector<std::vector<uint8_t>> got;
    bool lost = false;
    for (size_t pos = 0; pos < size && !lost; pos += piece) {
        const size_t n = pos + piece <= size ? piece : size - pos;
        sockets.Deliver(sockets.LastHandle(), std::vector<uint8_t>(data + pos, data + pos + n));
        if (!conn.Poll()) lost = true;
        uint16_t length = 0;
        while (conn.RecvPacket(buffer.data(), &length)) got.emplace_back(buffer.begin(), buffer.begin() + length);
        if (conn.LossPending()) lost = !conn.Poll();
    }
    Check(got == expected.packets);
    Check(lost == expected.broken);
    if (expected.broken) Check(!conn.IsConnected() && conn.RecvQueue().GetSize() == 0);
    return 0;
}
