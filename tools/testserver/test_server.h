#pragma once
// A loopback game server for tests and manual runs: listens on 127.0.0.1
// (any free port), accepts one client, cuts its bytes into packets with the
// client's own packet length table, unmasks zone-server ids with the same
// scrambler, and answers from a script. Everything is non-blocking: the
// owner calls Step() (tests interleave it with the client's frames).
//
// Servers that answer by logic rather than by script (account, character,
// zone) derive from it and override OnAccept / OnPacket.
#include <cstdint>
#include <optional>
#include <vector>

#include "net/byte_queue.h"
#include "net/packet_len_table.h"
#include "net/packet_scrambler.h"
#include "platform/core/clock.h"
#include "platform/net/sockets.h"
#include "testserver/server_script.h"

namespace testserver {

struct ReceivedPacket {
    uint16_t id = 0;            // unmasked
    std::vector<uint8_t> bytes; // the whole packet, its id unmasked
};

class TestServer {
public:
    explicit TestServer(ServerScript script = {},
                        platform::SocketApi& sockets = platform::SystemSockets(),
                        platform::IClock& clock = platform::SystemClock(),
                        const CPacketLenTable& table = GetPacketLenTable());
    virtual ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Listens on 127.0.0.1 at `port` (0: a free one). False when it cannot.
    bool Start(uint16_t port = 0);
    uint16_t Port() const { return m_port; }

    // One round: accept when due, read, answer, write.
    void Step();
    // Steps (sleeping 1 ms between) until the client has come and gone or
    // `timeoutMs` passed; true when the client went.
    bool RunUntilClientLeaves(uint32_t timeoutMs);

    bool HasClient() const { return m_client != -1; }
    bool Accepted() const { return m_accepted; }
    // The client closed, the script closed, or its stream broke.
    bool ClientGone() const { return m_accepted && m_client == -1; }
    bool ProtocolError() const { return m_protocolError; }
    const std::vector<ReceivedPacket>& Received() const { return m_received; }
    size_t BytesSent() const { return m_sentTotal; }

    // Queues bytes for the client (they go out in later steps).
    void Send(const std::vector<uint8_t>& bytes);
    void CloseClient();

protected:
    // Right after accept; by default sends the script's greeting and
    // starts the script's clock.
    virtual void OnAccept();
    // Whether a server whose client left accepts the next one (a zone
    // server the user comes back to); one client only by default.
    virtual bool TakesAnotherClient() const { return false; }
    // Each whole packet; by default sends the script's replies to its id,
    // then the answers of its on lines.
    virtual void OnPacket(const ReceivedPacket& packet);

    const ServerScript& Script() const { return m_script; }
    // Sends the answers of the script's on lines to `packet`.
    void AnswerByRules(const ReceivedPacket& packet);
    // From now on the script's at and every lines count their time.
    void StartScriptClock() { m_scriptClock.Start(m_clock->NowMs()); }

    // --- timed sends ---
    // Each step while the client is connected, after its packets were
    // answered: a server that sends on its own clock does it here. The
    // script's at and every lines go out after it.
    virtual void OnStep() {}
    // A timed packet of the script as it goes out now (as written by default).
    virtual std::vector<uint8_t> Timed(std::vector<uint8_t> bytes) { return bytes; }
    // An answer of the script's on lines as it goes out.
    virtual void Answered(const std::vector<uint8_t>&) {}
    // The answer of a skill-up line to a request (zone_skill_points.h): none here.
    virtual std::vector<std::vector<uint8_t>> RaiseSkill(const std::vector<uint8_t>&) { return {}; }
    // The character in the zone, for the script's char= answers (0: none).
    virtual uint32_t EnteredCharacter() const { return 0; }
    uint32_t ClockMs() const { return m_clock->NowMs(); }
    // --- end of timed sends ---

private:
    void ReadClient();
    void FramePackets();
    void WriteClient();

    ServerScript m_script;
    ScriptClock m_scriptClock;
    platform::SocketApi* m_sockets;
    platform::IClock* m_clock;
    const CPacketLenTable* m_table;

    int m_listener = -1;
    int m_client = -1;
    uint16_t m_port = 0;
    uint32_t m_startedAt = 0;
    bool m_accepted = false;
    bool m_protocolError = false;

    CPacketScrambler m_scrambler;
    std::optional<int> m_nextMask; // mask of the packet at the front
    CByteQueue m_in;
    std::vector<uint8_t> m_out;
    size_t m_outPos = 0;    // bytes of m_out already sent
    size_t m_sentTotal = 0; // bytes sent since accept
    std::vector<ReceivedPacket> m_received;
};

} // namespace testserver
