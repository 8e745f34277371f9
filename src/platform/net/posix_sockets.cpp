// The SocketApi over POSIX sockets.
#include "platform/net/sockets.h"

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {

// Sorts the error of a failed send or receive. An interrupted call counts as WouldBlock, so the
// caller simply tries again later, and the raw number is kept in `error`.
SockResult FromErrno(int err) {
    SockResult r;
    r.error = err;
    if (err == EAGAIN || err == EWOULDBLOCK || err == EINTR) {
        r.status = SockStatus::WouldBlock;
    } else if (err == ENOTCONN) {
        r.status = SockStatus::NotConnected;
    } else {
        r.status = SockStatus::Failed;
    }
    return r;
}

SockReady PollFor(int socket, short events) {
    // poll ignores negative descriptors and would report nothing ready, which would hide a socket
    // that was never opened.
    if (socket < 0) return SockReady::Error;
    pollfd p{};
    p.fd = socket;
    p.events = events;
    int n;
    do {
        // A timeout of 0 makes this a snapshot that does not wait.
        n = ::poll(&p, 1, 0);
    } while (n < 0 && errno == EINTR);
    // POLLNVAL means the descriptor is not open, so there is no later call that could succeed on
    // it.
    if (n < 0 || (p.revents & POLLNVAL)) return SockReady::Error;
    if (n == 0) return SockReady::No;
    // An error or hang-up counts as ready: the next send or receive reports it.
    if (p.revents & (events | POLLERR | POLLHUP)) return SockReady::Yes;
    return SockReady::No;
}

// Endpoints hold address and port in host order and the system wants network order: port 80 is
// stored as the bytes 00 50, and 0x7F000001 is 127.0.0.1.
sockaddr_in ToSockaddr(const IPv4Endpoint& e) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(e.port);
    a.sin_addr.s_addr = htonl(e.address);
    return a;
}

// Keeps no state of its own: each method works on the descriptor it is given, and the caller owns
// that descriptor until it passes it to Close.
class PosixSockets final : public SocketApi {
public:
    bool Startup() override { return true; }
    void Cleanup() override {}

    int OpenStream() override {
        // SOCK_CLOEXEC keeps the descriptor out of programs started later. The socket blocks until
        // SetNonBlocking is called.
        int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        return s < 0 ? -1 : s;
    }

    bool SetNonBlocking(int socket) override {
        // The current flags are read first so that adding O_NONBLOCK does not wipe the others.
        int flags = ::fcntl(socket, F_GETFL, 0);
        if (flags < 0) return false;
        return ::fcntl(socket, F_SETFL, flags | O_NONBLOCK) == 0;
    }

    SockResult Connect(int socket, const IPv4Endpoint& to) override {
        sockaddr_in a = ToSockaddr(to);
        if (::connect(socket, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0) {
            return {SockStatus::Ok, 0, 0};
        }
        int err = errno;
        // The connect carries on in the background, after EINTR as well, so it must not be issued
        // again. The caller waits for PollWritable and then asks ConnectError how it ended.
        if (err == EINPROGRESS || err == EAGAIN || err == EINTR) {
            return {SockStatus::WouldBlock, 0, err};
        }
        return {SockStatus::Failed, 0, err};
    }

    int ConnectError(int socket) override {
        int err = 0;
        socklen_t size = sizeof err;
        // SO_ERROR is cleared by reading it, so the result has to be kept; 0 means no error is
        // pending. If the query itself fails, its own error is returned instead.
        if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, &err, &size) != 0) return errno;
        return err;
    }

    SockReady PollReadable(int socket) override { return PollFor(socket, POLLIN); }
    SockReady PollWritable(int socket) override { return PollFor(socket, POLLOUT); }

    SockResult Send(int socket, const void* data, size_t size) override {
        // MSG_NOSIGNAL: a closed peer is an error result, not a SIGPIPE.
        ssize_t n = ::send(socket, data, size, MSG_NOSIGNAL);
        // The system may take fewer bytes than offered, so the caller must send the rest from
        // offset n.
        if (n >= 0) return {SockStatus::Ok, static_cast<size_t>(n), 0};
        return FromErrno(errno);
    }

    SockResult Recv(int socket, void* data, size_t size) override {
        ssize_t n = ::recv(socket, data, size, 0);
        // For a non-zero size, Ok with 0 bytes means the peer has ended the stream; no data yet
        // arrives as WouldBlock.
        if (n >= 0) return {SockStatus::Ok, static_cast<size_t>(n), 0};
        return FromErrno(errno);
    }

    void Close(int socket) override {
        if (socket >= 0) ::close(socket);
    }

    int Listen(const IPv4Endpoint& at) override {
        int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (s < 0) return -1;
        // SO_REUSEADDR lets a restarted listener bind its port while old connections on it are
        // still in TIME_WAIT.
        int one = 1;
        ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a = ToSockaddr(at);
        // With port 0 the system picks a free one, which LocalEndpoint then reveals. On failure
        // the socket is closed here, as the caller gets no handle to close.
        if (::bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(s, 16) != 0) {
            ::close(s);
            return -1;
        }
        return s;
    }

    std::optional<IPv4Endpoint> LocalEndpoint(int socket) override {
        sockaddr_in a{};
        socklen_t len = sizeof a;
        if (::getsockname(socket, reinterpret_cast<sockaddr*>(&a), &len) != 0 ||
            a.sin_family != AF_INET) {
            return std::nullopt;
        }
        return IPv4Endpoint{ntohl(a.sin_addr.s_addr), ntohs(a.sin_port)};
    }

    int Accept(int listener) override {
        int s;
        do {
            // Linux does not pass O_NONBLOCK on from the listener, so it is asked for again. -1
            // covers both a failure and nobody waiting.
            s = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        } while (s < 0 && errno == EINTR);
        if (s < 0) return -1;
        // Turns off Nagle's delay so that small writes leave at once.
        int one = 1;
        ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        return s;
    }
};

} // namespace

SocketApi& SystemSockets() {
    // Built on the first call and shared by all callers from then on.
    static PosixSockets sockets;
    return sockets;
}

std::optional<uint32_t> ResolveIPv4(const std::string& host) {
    if (host.empty()) return std::nullopt;
    in_addr numeric{};
    if (::inet_pton(AF_INET, host.c_str(), &numeric) == 1) {
        return ntohl(numeric.s_addr);
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // This look-up can block while a name server is asked.
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
        return std::nullopt;
    }
    std::optional<uint32_t> result;
    for (addrinfo* ai = found; ai != nullptr; ai = ai->ai_next) {
        if (ai->ai_family == AF_INET && ai->ai_addrlen >= sizeof(sockaddr_in)) {
            const auto* a = reinterpret_cast<const sockaddr_in*>(ai->ai_addr);
            // The value is copied out before the list is freed.
            result = ntohl(a->sin_addr.s_addr);
            break;
        }
    }
    ::freeaddrinfo(found);
    return result;
}

std::string FormatIPv4(uint32_t address) {
    char text[INET_ADDRSTRLEN] = {};
    in_addr a{};
    a.s_addr = htonl(address);
    ::inet_ntop(AF_INET, &a, text, sizeof text);
    return text;
}

} // namespace platform
