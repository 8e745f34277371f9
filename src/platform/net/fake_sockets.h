#pragma once
// A scripted SocketApi for unit tests: no system sockets, every peer is a
// pair of byte lists the test fills and inspects.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/net/sockets.h"

namespace platform {

class FakeSockets final : public SocketApi {
public:
    struct Peer {
        IPv4Endpoint remote;
        bool connecting = false;   // connect under way: not yet writable or readable
        bool closedByUs = false;
        bool peerClosed = false;   // after the inbound bytes, Recv returns 0
        std::vector<uint8_t> inbound;  // bytes the peer has sent us
        std::vector<uint8_t> outbound; // bytes we have sent the peer
        size_t sendRoom = SIZE_MAX;    // bytes the peer still takes; 0 = not writable
        size_t maxPerSend = SIZE_MAX;  // at most this much per Send call
        int failSendWith = 0;          // next Send fails with this error number
        int failRecvWith = 0;          // next Recv fails with this error number
        int connectError = 0;          // what ConnectError reports once
        std::vector<size_t> recvAsks;  // the size of every Recv call
    };

    // Behaviour of the next calls.
    bool startupOk = true;
    bool openOk = true;
    bool nonBlockingOk = true;
    SockStatus connectResult = SockStatus::WouldBlock; // WouldBlock leaves the peer connecting
    // With WouldBlock: the connect has already ended with this error number
    // (the peer refused at once) instead of staying under way.
    int connectEndsWith = 0;
    bool pollFails = false;                            // every poll reports an error

    // Counters.
    int startups = 0;
    int cleanups = 0;
    int sendCalls = 0;

    bool Startup() override;
    void Cleanup() override;
    int OpenStream() override;
    bool SetNonBlocking(int socket) override;
    SockResult Connect(int socket, const IPv4Endpoint& to) override;
    int ConnectError(int socket) override;
    SockReady PollReadable(int socket) override;
    SockReady PollWritable(int socket) override;
    SockResult Send(int socket, const void* data, size_t size) override;
    SockResult Recv(int socket, void* data, size_t size) override;
    void Close(int socket) override;
    int Listen(const IPv4Endpoint& at) override;
    std::optional<IPv4Endpoint> LocalEndpoint(int socket) override;
    int Accept(int listener) override;

    // The peer of a handle (created by OpenStream); null for unknown handles.
    Peer* Find(int socket);
    // The most recently opened handle's peer.
    Peer* Last();
    int LastHandle() const { return m_next - 1; }
    bool IsOpen(int socket) const;
    int OpenCount() const;

    // Test helpers.
    void CompleteConnect(int socket);
    void Deliver(int socket, const std::vector<uint8_t>& bytes);

private:
    std::map<int, Peer> m_peers;
    int m_next = 100;
};

} // namespace platform
