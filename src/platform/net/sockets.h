#pragma once
// TCP sockets behind our own interface. Every call returns at once: sockets
// are non-blocking and readiness is asked with a zero time-out. Handles are
// plain ints, -1 meaning "no socket". Only IPv4 is spoken.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// How a socket call ended.
enum class SockStatus {
    Ok,           // done (a count of 0 from Recv means the peer closed)
    WouldBlock,   // nothing could be done now; try again later
    NotConnected, // the connect is still in progress
    Failed,       // a hard error: the connection is unusable
};

struct SockResult {
    SockStatus status = SockStatus::Failed;
    size_t count = 0; // bytes moved when status is Ok
    int error = 0;    // the system's error number, for reports
};

// Readiness as a zero time-out poll sees it.
enum class SockReady { No, Yes, Error };

// An IPv4 address with the port in host byte order.
struct IPv4Endpoint {
    uint32_t address = 0; // host byte order: 127.0.0.1 is 0x7F000001
    uint16_t port = 0;
};

class SocketApi {
public:
    virtual ~SocketApi() = default;

    // Program-wide set-up and tear-down of the socket layer.
    virtual bool Startup() = 0;
    virtual void Cleanup() = 0;

    // A new TCP socket; -1 on failure.
    virtual int OpenStream() = 0;
    // Switches a socket to non-blocking mode.
    virtual bool SetNonBlocking(int socket) = 0;
    // Starts a connect: Ok when it completed at once, WouldBlock when it is
    // under way, Failed otherwise.
    virtual SockResult Connect(int socket, const IPv4Endpoint& to) = 0;
    // The error number a connect under way has ended with (0 while it is
    // under way or when it succeeded); reading it clears it.
    virtual int ConnectError(int socket) = 0;
    virtual SockReady PollReadable(int socket) = 0;
    virtual SockReady PollWritable(int socket) = 0;
    virtual SockResult Send(int socket, const void* data, size_t size) = 0;
    virtual SockResult Recv(int socket, void* data, size_t size) = 0;
    virtual void Close(int socket) = 0;

    // Listening side (the loopback test servers): a non-blocking socket
    // bound to `at` (port 0 picks a free one) and listening; -1 on failure.
    virtual int Listen(const IPv4Endpoint& at) = 0;
    // The local address a socket is bound to.
    virtual std::optional<IPv4Endpoint> LocalEndpoint(int socket) = 0;
    // A pending connection as a new non-blocking socket; -1 when none waits.
    virtual int Accept(int listener) = 0;
};

// The real sockets of this machine.
SocketApi& SystemSockets();

// Dotted IPv4 text or a host name to an address; nothing when it cannot be
// resolved. Numeric text never touches the network.
std::optional<uint32_t> ResolveIPv4(const std::string& host);

// "a.b.c.d" of an address in host byte order.
std::string FormatIPv4(uint32_t address);

} // namespace platform
