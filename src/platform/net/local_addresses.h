#pragma once
// This machine's addresses as the log-in tells them to the account server:
// the hardware address of its first network adapter and its first IPv4
// address. Reached through ILocalAddresses; the system form asks the
// interface list (getifaddrs) and the host name's IPv4 look-up.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

using HardwareAddress = std::array<uint8_t, 6>;

class ILocalAddresses {
public:
    virtual ~ILocalAddresses() = default;
    // The first adapter's address, none when there is no adapter (the
    // loopback interface does not count) or the list cannot be read.
    virtual std::optional<HardwareAddress> AdapterAddress() = 0;
    // Dotted text of the host's first IPv4 address, "111.111.111.111" when
    // the look-up fails.
    virtual std::string LocalIPv4() = 0;
};

// One entry of the interface list: its flags say loopback; a link-layer
// entry carries its hardware address (`hardware` bytes long).
struct InterfaceEntry {
    std::string name;
    bool loopback = false;
    bool linkLayer = false;
    std::vector<uint8_t> hardware;
};

// The first non-loopback link-layer entry with a 6-byte address.
std::optional<HardwareAddress> FirstAdapterAddress(const std::vector<InterfaceEntry>& entries);

// Reads the interface list; false when it cannot be read.
using InterfaceLister = bool (*)(std::vector<InterfaceEntry>& out);
// The system's list through getifaddrs.
bool ListSystemInterfaces(std::vector<InterfaceEntry>& out);

constexpr const char* kNoLocalIPv4 = "111.111.111.111";

class SystemLocalAddresses final : public ILocalAddresses {
public:
    explicit SystemLocalAddresses(InterfaceLister lister = &ListSystemInterfaces) : m_lister(lister) {}
    std::optional<HardwareAddress> AdapterAddress() override;
    std::string LocalIPv4() override;

private:
    InterfaceLister m_lister;
};

} // namespace platform
