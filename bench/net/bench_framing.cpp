// Framing throughput: a 10 MB stream of mixed packets, received in 2048-byte
// pieces and cut into packets by the client's receive path, against a plain
// memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "net/packet_framer.h"
#include "net/qvn_connection.h"
#include "platform/net/fake_sockets.h"

namespace {

constexpr size_t kStreamSize = 10 * 1024 * 1024;

// Ids drawn from the table: fixed ones at their length, variable ones from
// their least length up to a few hundred bytes more, with a few long ones.
const std::vector<uint8_t>& Stream() {
    static const std::vector<uint8_t> stream = [] {
        const CPacketLenTable& table = GetPacketLenTable();
        std::vector<std::pair<int, PACKET_LEN_INFO>> rows(table.Rows().begin(), table.Rows().end());
        std::mt19937 rng(12345);
        std::vector<uint8_t> s;
        s.reserve(kStreamSize + 70000);
        while (s.size() < kStreamSize) {
            const auto& [id, row] = rows[rng() % rows.size()];
            int length = row.m_len;
            if (length == -1) {
                length = row.m_minLen < 4 ? 4 : row.m_minLen;
                length += static_cast<int>(rng() % 200);
                if (rng() % 100 == 0) length += static_cast<int>(rng() % 8000);
            }
            const size_t at = s.size();
            s.resize(at + static_cast<size_t>(length), static_cast<uint8_t>(id));
            WriteU16(s.data() + at, static_cast<uint16_t>(id));
            if (row.m_len == -1) WriteU16(s.data() + at + 2, static_cast<uint16_t>(length));
        }
        return s;
    }();
    return stream;
}

// The receive path without a socket: bytes go straight into the receive
// queue as OnRecv would put them there.
class FeedConnection : public CQvnConnection {
public:
    using CQvnConnection::CQvnConnection;
    void Feed(const uint8_t* bytes, int n) { m_recvQueue.Append(n, bytes); }
    void DropReceived() { m_recvQueue.Consume(m_recvQueue.GetSize()); }
};

void BM_FrameStream(benchmark::State& state) {
    const std::vector<uint8_t>& s = Stream();
    platform::FakeSockets sockets;
    FeedConnection conn(sockets);
    std::vector<uint8_t> buffer(65536);
    size_t packets = 0;
    for (auto _ : state) {
        for (size_t pos = 0; pos < s.size(); pos += CConnection::kRecvChunk) {
            const size_t n = std::min(s.size() - pos, static_cast<size_t>(CConnection::kRecvChunk));
            conn.Feed(s.data() + pos, static_cast<int>(n));
            while (conn.RecvPacket(buffer.data())) ++packets;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.size()));
    state.counters["packets"] = static_cast<double>(packets) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameStream)->Unit(benchmark::kMillisecond);

// The receive queue alone: the stream appended in the same pieces and taken
// whole, nothing framed. BM_FrameStream pays this copy before any framing.
void BM_FeedStream(benchmark::State& state) {
    const std::vector<uint8_t>& s = Stream();
    platform::FakeSockets sockets;
    FeedConnection conn(sockets);
    for (auto _ : state) {
        for (size_t pos = 0; pos < s.size(); pos += CConnection::kRecvChunk) {
            const size_t n = std::min(s.size() - pos, static_cast<size_t>(CConnection::kRecvChunk));
            conn.Feed(s.data() + pos, static_cast<int>(n));
            conn.DropReceived();
        }
        benchmark::DoNotOptimize(conn.RecvQueue().Front());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.size()));
}
BENCHMARK(BM_FeedStream)->Unit(benchmark::kMillisecond);

// The framer alone over the stream in place: packet boundaries without the
// receive queue or the copy into the caller's buffer.
void BM_FrameBoundaries(benchmark::State& state) {
    const std::vector<uint8_t>& s = Stream();
    const CPacketLenTable& table = GetPacketLenTable();
    size_t packets = 0;
    for (auto _ : state) {
        size_t pos = 0;
        for (;;) {
            const Frame f = FramePacket(table, s.data() + pos, s.size() - pos);
            if (f.status != FrameStatus::Whole) break;
            pos += static_cast<size_t>(f.length);
            ++packets;
        }
        benchmark::DoNotOptimize(pos);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.size()));
    state.counters["packets"] = static_cast<double>(packets) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameBoundaries)->Unit(benchmark::kMillisecond);

void BM_MemcpyStream(benchmark::State& state) {
    const std::vector<uint8_t>& s = Stream();
    std::vector<uint8_t> out(s.size());
    for (auto _ : state) {
        std::memcpy(out.data(), s.data(), s.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.size()));
}
BENCHMARK(BM_MemcpyStream)->Unit(benchmark::kMillisecond);

} // namespace
