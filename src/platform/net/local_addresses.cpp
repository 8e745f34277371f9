/*
 * Answers two separate questions. For the adapter address, SystemLocalAddresses has its lister
 * fill a list of entries and FirstAdapterAddress picks from it, so another lister can supply a
 * made-up list. For the IPv4 address it looks up the machine's own host name and falls back to
 * kNoLocalIPv4 at each step that can fail.
 */
#include "platform/net/local_addresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netpacket/packet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace platform {

std::optional<HardwareAddress> FirstAdapterAddress(const std::vector<InterfaceEntry>& entries) {
    for (const InterfaceEntry& entry : entries) {
        // The length must match exactly because the copy below fills a fixed array of 6 bytes.
        if (entry.loopback || !entry.linkLayer || entry.hardware.size() != 6) continue;
        HardwareAddress address{};
        std::copy(entry.hardware.begin(), entry.hardware.end(), address.begin());
        return address;
    }
    return std::nullopt;
}

bool ListSystemInterfaces(std::vector<InterfaceEntry>& out) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    // getifaddrs lists an interface once per address, so one name can appear several times, and
    // ifa_addr may be null.
    for (const ifaddrs* it = list; it; it = it->ifa_next) {
        InterfaceEntry entry;
        entry.name = it->ifa_name ? it->ifa_name : "";
        entry.loopback = (it->ifa_flags & IFF_LOOPBACK) != 0;
        if (it->ifa_addr && it->ifa_addr->sa_family == AF_PACKET) {
            const auto* link = reinterpret_cast<const sockaddr_ll*>(it->ifa_addr);
            entry.linkLayer = true;
            // sll_halen can exceed the 8 bytes sll_addr holds, so the copy is capped; such an
            // entry then fails the 6-byte test.
            const size_t n = std::min<size_t>(link->sll_halen, sizeof link->sll_addr);
            entry.hardware.assign(link->sll_addr, link->sll_addr + n);
        }
        out.push_back(std::move(entry));
    }
    freeifaddrs(list);
    return true;
}

std::optional<HardwareAddress> SystemLocalAddresses::AdapterAddress() {
    std::vector<InterfaceEntry> entries;
    if (!m_lister || !m_lister(entries)) return std::nullopt;
    return FirstAdapterAddress(entries);
}

std::string SystemLocalAddresses::LocalIPv4() {
    char host[256] = {};
    // The last byte is held back so that a cut-off name still ends in a zero.
    if (gethostname(host, sizeof host - 1) != 0) return kNoLocalIPv4;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) return kNoLocalIPv4;
    char text[INET_ADDRSTRLEN] = {};
    // The AF_INET hint makes this cast valid; only the first result is used.
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    const bool ok = inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text) != nullptr;
    freeaddrinfo(found);
    return ok ? text : kNoLocalIPv4;
}

} // namespace platform
