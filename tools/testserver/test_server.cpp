/*
 * Plays a script to one loopback client at a time. Each Step accepts if due, reads the socket into
 * m_in, frames and answers whole packets, adds timed sends, and writes. Answers only collect in
 * m_out, and WriteClient alone hands them to the socket, so splits and the closing offset apply to
 * all output alike. Reading, answering and writing can each close the client, which is why the
 * stages test m_client again. Start has to succeed before Step can accept anyone.
 */
#include "testserver/test_server.h"

#include <algorithm>

#include "net/packet_framer.h"

namespace testserver {

TestServer::TestServer(ServerScript script, platform::SocketApi& sockets, platform::IClock& clock,
                       const CPacketLenTable& table)
    : m_script(std::move(script)), m_scriptClock(m_script.rules.timed), m_sockets(&sockets), m_clock(&clock),
      m_table(&table) {
    m_in.Reset(0x10000);
}

TestServer::~TestServer() {
    CloseClient();
    if (m_listener != -1) m_sockets->Close(m_listener);
}

bool TestServer::Start(uint16_t port) {
    m_listener = m_sockets->Listen(platform::IPv4Endpoint{0x7F000001u, port});
    if (m_listener == -1) return false;
    // With port 0 the system picks the port, so the one in use is read back from the socket.
    auto local = m_sockets->LocalEndpoint(m_listener);
    if (!local) return false;
    m_port = local->port;
    m_startedAt = m_clock->NowMs();
    return true;
}

void TestServer::Step() {
    const bool wantsClient = !m_accepted || (m_client == -1 && TakesAnotherClient());
    // The delay counts from Start, not from the last client's leaving, so a client that comes back
    // later does not wait for it again.
    if (m_listener != -1 && wantsClient && m_clock->NowMs() - m_startedAt >= m_script.acceptDelayMs) {
        m_client = m_sockets->Accept(m_listener);
        if (m_client != -1) {
            // A client that comes back starts on a clean stream.
            m_in.Reset(0x10000);
            m_out.clear();
            m_outPos = m_sentTotal = 0;
            // A mask drawn for a packet the former client never finished must not be applied to
            // the new stream.
            m_nextMask.reset();
            // Stays true after the client leaves; ClientGone needs it to tell "left" from "not yet
            // come".
            m_accepted = true;
            m_scrambler.Next(m_script.scrambled ? 1 : 2);
            OnAccept();
        }
    }
    if (m_client == -1) return;
    ReadClient();
    if (m_client != -1) FramePackets();
    if (m_client != -1) OnStep();  // timed sends
    if (m_client != -1)
        for (auto& bytes : m_scriptClock.Due(m_clock->NowMs())) Send(Timed(std::move(bytes)));
    if (m_client != -1) WriteClient();
}

bool TestServer::RunUntilClientLeaves(uint32_t timeoutMs) {
    const uint32_t start = m_clock->NowMs();
    while (m_clock->NowMs() - start < timeoutMs) {
        Step();
        if (ClientGone()) return true;
        platform::SleepMs(1);
    }
    return false;
}

// Sent bytes stay in m_out, with m_outPos marking how far it went. Bytes queued while no client is
// connected are lost, since the next accept clears m_out.
void TestServer::Send(const std::vector<uint8_t>& bytes) { m_out.insert(m_out.end(), bytes.begin(), bytes.end()); }

// Drops the connection without writing what is still queued. A second call does nothing.
void TestServer::CloseClient() {
    if (m_client == -1) return;
    m_sockets->Close(m_client);
    m_client = -1;
}

void TestServer::OnAccept() {
    if (!m_script.greeting.empty()) Send(m_script.greeting);
    StartScriptClock();
}

void TestServer::OnPacket(const ReceivedPacket& packet) {
    auto it = m_script.replies.find(packet.id);
    if (it != m_script.replies.end())
        for (const auto& reply : it->second) Send(reply);
    AnswerByRules(packet);
}

void TestServer::AnswerByRules(const ReceivedPacket& packet) {
    const auto raise = [this](const std::vector<uint8_t>& request) { return RaiseSkill(request); };
    for (const auto& answer : Answers(m_script.rules, packet.bytes, raise, EnteredCharacter())) {
        // The hook sees the answer before it is queued.
        Answered(answer);
        Send(answer);
    }
}

void TestServer::ReadClient() {
    uint8_t chunk[4096];
    for (;;) {
        platform::SockResult r = m_sockets->Recv(m_client, chunk, sizeof chunk);
        // Ok with a count of 0 is the peer's orderly close, so it falls through to CloseClient
        // below.
        if (r.status == platform::SockStatus::Ok && r.count > 0) {
            m_in.Append(static_cast<int>(r.count), chunk);
            continue;
        }
        if (r.status == platform::SockStatus::WouldBlock || r.status == platform::SockStatus::NotConnected) return;
        CloseClient(); // closed by the client, or failed
        return;
    }
}

void TestServer::FramePackets() {
    while (m_in.GetSize() >= 2) {
        // Frame by the unmasked id: the mask of the front packet is taken
        // once, when its id first shows.
        if (!m_nextMask) m_nextMask = m_scrambler.Next(0);
        // The framer reads no more than the id and the length field: an
        // unmasked copy of those stands for the packet.
        uint8_t header[4] = {};
        // With only two or three bytes in, the rest of the header stays zero; FramePacket is also
        // given the true size to judge by.
        m_in.Peek(std::min(m_in.GetSize(), 4), header);
        // XOR undoes the mask: 0x1B6C received under mask 0x1234 is id 0x0958.
        WriteU16(header, static_cast<uint16_t>(ReadU16(header) ^ *m_nextMask));
        const Frame f = FramePacket(*m_table, header, static_cast<size_t>(m_in.GetSize()));
        // The bytes stay in m_in and the mask in m_nextMask, so the next step resumes with the
        // same packet.
        if (f.status == FrameStatus::Incomplete) return;
        // Without a valid length the start of the next packet cannot be found, so the stream is
        // given up.
        if (f.status != FrameStatus::Whole) {
            m_protocolError = true;
            CloseClient();
            return;
        }
        ReceivedPacket p;
        p.id = f.id;
        p.bytes.resize(static_cast<size_t>(f.length));
        m_in.Read(f.length, p.bytes.data());
        // The bytes read still hold the masked id; the handlers and Received() get the plain one.
        WriteU16(p.bytes.data(), p.id);
        m_nextMask.reset();
        m_received.push_back(p);
        OnPacket(m_received.back());
        // The handler may have closed the client; packets still in m_in then go unanswered.
        if (m_client == -1) return;
    }
}

void TestServer::WriteClient() {
    while (m_outPos < m_out.size()) {
        // end, like the splits and closeAfter, is an offset from the start of the connection, not
        // an index into m_out.
        size_t end = m_sentTotal + (m_out.size() - m_outPos);
        bool cut = false;
        for (size_t split : m_script.splitAt) {
            // With splits 10 and 30 and 100 bytes queued, three steps write 10, 20 and 70 bytes.
            // An offset already reached is passed over because it must exceed m_sentTotal.
            if (split > m_sentTotal && split < end) {
                end = split;
                cut = true;
                break;
            }
        }
        if (m_script.closeAfter && *m_script.closeAfter < end) {
            // Never below m_sentTotal, or the unsigned subtraction below would wrap. With
            // closeAfter 0 want is 0: nothing is written and the client is closed as soon as
            // output is queued.
            end = std::max(*m_script.closeAfter, m_sentTotal);
        }
        const size_t want = end - m_sentTotal;
        if (want > 0) {
            platform::SockResult r = m_sockets->Send(m_client, m_out.data() + m_outPos, want);
            if (r.status != platform::SockStatus::Ok) {
                // Any other status leaves the bytes queued for a later step.
                if (r.status == platform::SockStatus::Failed) CloseClient();
                return;
            }
            m_outPos += r.count;
            m_sentTotal += r.count;
            // After a short write the rest waits, and the next step works out the same cut again
            // from m_sentTotal.
            if (r.count < want) return;
        }
        if (m_script.closeAfter && m_sentTotal >= *m_script.closeAfter) {
            CloseClient();
            return;
        }
        if (cut) return; // the next part goes out in a later step
    }
}

} // namespace testserver
