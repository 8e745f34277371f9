/*
 * Plays the socket calls out of memory: each handle maps to a Peer whose fields decide what the
 * next call on it returns, while the public switches govern start-up, opening, connecting and
 * polling. A test lets the code under test open a handle, reaches its Peer through Find or Last,
 * and moves things along with CompleteConnect and Deliver. Closing only marks the Peer, so its
 * byte lists can still be inspected afterwards.
 */
#include "platform/net/fake_sockets.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {
// The result of an injected failure, which happens once.
SockResult TakeInjected(int& error) {
    const int err = error;
    // The reference is to the peer's own field, so clearing it lets the following call take the
    // normal path.
    error = 0;
    const SockStatus s = err == EAGAIN ? SockStatus::WouldBlock
                         : err == ENOTCONN ? SockStatus::NotConnected
                                           : SockStatus::Failed;
    return {s, 0, err};
}
} // namespace

bool FakeSockets::Startup() {
    ++startups;
    return startupOk;
}

void FakeSockets::Cleanup() { ++cleanups; }

int FakeSockets::OpenStream() {
    // A refused open uses up no handle, so Last still finds the peer opened before it.
    if (!openOk) return -1;
    int handle = m_next++;
    m_peers[handle] = Peer{};
    return handle;
}

bool FakeSockets::SetNonBlocking(int socket) { return nonBlockingOk && Find(socket) != nullptr; }

SockResult FakeSockets::Connect(int socket, const IPv4Endpoint& to) {
    Peer* p = Find(socket);
    if (p == nullptr) return {SockStatus::Failed, 0, EBADF};
    // Noted before the outcome is chosen, so a test can check the address of a failed connect too.
    p->remote = to;
    switch (connectResult) {
    case SockStatus::Ok:
        return {SockStatus::Ok, 0, 0};
    case SockStatus::WouldBlock:
        // With connectEndsWith set the peer is not left connecting: PollWritable can then say Yes,
        // and ConnectError hands over the error, as with a real connect that was refused.
        p->connecting = connectEndsWith == 0;
        p->connectError = connectEndsWith;
        return {SockStatus::WouldBlock, 0, EINPROGRESS};
    default:
        return {SockStatus::Failed, 0, ECONNREFUSED};
    }
}

int FakeSockets::ConnectError(int socket) {
    Peer* p = Find(socket);
    if (p == nullptr) return EBADF;
    const int err = p->connectError;
    // Reading the error clears it, as SO_ERROR does on a real socket.
    p->connectError = 0;
    return err;
}

SockReady FakeSockets::PollReadable(int socket) {
    Peer* p = Find(socket);
    if (pollFails || p == nullptr || p->closedByUs) return SockReady::Error;
    if (p->connecting) return SockReady::No;
    // A closed peer or an injected failure counts as readable, since Recv has an end or an error
    // to report.
    return (!p->inbound.empty() || p->peerClosed || p->failRecvWith != 0) ? SockReady::Yes
                                                                          : SockReady::No;
}

SockReady FakeSockets::PollWritable(int socket) {
    Peer* p = Find(socket);
    if (pollFails || p == nullptr || p->closedByUs) return SockReady::Error;
    if (p->connecting) return SockReady::No;
    return (p->sendRoom > 0 || p->failSendWith != 0) ? SockReady::Yes : SockReady::No;
}

SockResult FakeSockets::Send(int socket, const void* data, size_t size) {
    ++sendCalls;
    Peer* p = Find(socket);
    if (p == nullptr || p->closedByUs) return {SockStatus::Failed, 0, EBADF};
    // Checked before `connecting`, so an injected failure also comes through while the connect is
    // under way.
    if (p->failSendWith != 0) return TakeInjected(p->failSendWith);
    if (p->connecting) return {SockStatus::NotConnected, 0, ENOTCONN};
    // The smallest limit wins. With size 10, sendRoom 4 and maxPerSend 3, the first call takes 3
    // bytes and a second takes 1, after which the peer would block.
    size_t n = std::min({size, p->sendRoom, p->maxPerSend});
    if (n == 0) return {SockStatus::WouldBlock, 0, EAGAIN};
    const auto* bytes = static_cast<const uint8_t*>(data);
    p->outbound.insert(p->outbound.end(), bytes, bytes + n);
    // SIZE_MAX stands for unlimited room and is not used up.
    if (p->sendRoom != SIZE_MAX) p->sendRoom -= n;
    return {SockStatus::Ok, n, 0};
}

SockResult FakeSockets::Recv(int socket, void* data, size_t size) {
    Peer* p = Find(socket);
    if (p == nullptr || p->closedByUs) return {SockStatus::Failed, 0, EBADF};
    p->recvAsks.push_back(size);
    if (p->failRecvWith != 0) return TakeInjected(p->failRecvWith);
    if (p->connecting) return {SockStatus::NotConnected, 0, ENOTCONN};
    // The end of the stream shows only once the inbound bytes are drained; until the peer closes,
    // an empty list means would block.
    if (p->inbound.empty()) {
        if (p->peerClosed) return {SockStatus::Ok, 0, 0};
        return {SockStatus::WouldBlock, 0, EAGAIN};
    }
    size_t n = std::min(size, p->inbound.size());
    std::memcpy(data, p->inbound.data(), n);
    p->inbound.erase(p->inbound.begin(), p->inbound.begin() + static_cast<long>(n));
    return {SockStatus::Ok, n, 0};
}

void FakeSockets::Close(int socket) {
    if (Peer* p = Find(socket)) p->closedByUs = true;
}

// Listening is not simulated: these three report failure whatever they are given.
int FakeSockets::Listen(const IPv4Endpoint&) { return -1; }
std::optional<IPv4Endpoint> FakeSockets::LocalEndpoint(int) { return std::nullopt; }
int FakeSockets::Accept(int) { return -1; }

FakeSockets::Peer* FakeSockets::Find(int socket) {
    // Map entries do not move and none is erased here, so a Peer pointer stays good while more
    // handles are opened.
    auto it = m_peers.find(socket);
    return it == m_peers.end() ? nullptr : &it->second;
}

// Before the first open this looks up 99, which is not in the map, and gives null.
FakeSockets::Peer* FakeSockets::Last() { return Find(m_next - 1); }

bool FakeSockets::IsOpen(int socket) const {
    auto it = m_peers.find(socket);
    return it != m_peers.end() && !it->second.closedByUs;
}

int FakeSockets::OpenCount() const {
    int n = 0;
    for (const auto& [h, p] : m_peers) n += p.closedByUs ? 0 : 1;
    return n;
}

void FakeSockets::CompleteConnect(int socket) {
    // connectError is left alone, so a test can set it beforehand to make the connect end in
    // failure.
    if (Peer* p = Find(socket)) p->connecting = false;
}

void FakeSockets::Deliver(int socket, const std::vector<uint8_t>& bytes) {
    if (Peer* p = Find(socket)) p->inbound.insert(p->inbound.end(), bytes.begin(), bytes.end());
}

} // namespace platform
