// The machine's addresses as the log-in reports them: the first real
// adapter's hardware address from an interface list, and the fallbacks.
#include <gtest/gtest.h>

#include "platform/net/local_addresses.h"

namespace {

using platform::InterfaceEntry;

// Builds an entry that carries a hardware address, which Inet leaves unset along with the
// linkLayer flag. An empty hw stands for an adapter that is listed but has no address of this
// kind.
InterfaceEntry Link(const char* name, std::vector<uint8_t> hw, bool loopback = false) {
    InterfaceEntry e;
    e.name = name;
    e.linkLayer = true;
    e.loopback = loopback;
    e.hardware = std::move(hw);
    return e;
}

InterfaceEntry Inet(const char* name) {
    InterfaceEntry e;
    e.name = name;
    return e;
}

TEST(LocalAddresses, FirstRealAdapterIsTaken) {
    // Three kinds of entry must be passed over before the answer: a loopback whose six bytes are
    // all zero, an eth0 entry without linkLayer, and a tunnel with no hardware bytes. The two real
    // adapters differ only in the last byte, 02 against 03, so taking the later one would show.
    const std::vector<InterfaceEntry> list = {
        Link("lo", {0, 0, 0, 0, 0, 0}, true), Inet("eth0"), Link("tun0", {}),
        Link("eth0", {0x02, 0x42, 0xac, 0x11, 0x00, 0x02}), Link("eth1", {0x02, 0x42, 0xac, 0x11, 0x00, 0x03}),
    };
    const auto address = platform::FirstAdapterAddress(list);
    ASSERT_TRUE(address);
    EXPECT_EQ(*address, (platform::HardwareAddress{0x02, 0x42, 0xac, 0x11, 0x00, 0x02}));
}

TEST(LocalAddresses, NoAdapterOrNoListGivesNothing) {
    EXPECT_FALSE(platform::FirstAdapterAddress({Link("lo", {0, 0, 0, 0, 0, 0}, true), Inet("lo")}));
    EXPECT_FALSE(platform::FirstAdapterAddress({}));
    platform::SystemLocalAddresses failing([](std::vector<InterfaceEntry>&) { return false; });
    EXPECT_FALSE(failing.AdapterAddress());
    platform::SystemLocalAddresses listed([](std::vector<InterfaceEntry>& out) {
        out.push_back(Link("wlan0", {1, 2, 3, 4, 5, 6}));
        return true;
    });
    EXPECT_EQ(listed.AdapterAddress(), (platform::HardwareAddress{1, 2, 3, 4, 5, 6}));
}

// This one asks the real machine, so only the form of the answer is checked: digits and exactly
// three dots.
TEST(LocalAddresses, SystemAnswersAreWellFormed) {
    platform::SystemLocalAddresses system;
    const std::string ip = system.LocalIPv4();
    int dots = 0;
    for (char c : ip) {
        EXPECT_TRUE(c == '.' || (c >= '0' && c <= '9')) << ip;
        dots += c == '.';
    }
    EXPECT_EQ(dots, 3) << ip;
    std::vector<InterfaceEntry> entries;
    EXPECT_TRUE(platform::ListSystemInterfaces(entries));
    bool loopbackSeen = false;
    for (const auto& e : entries) loopbackSeen = loopbackSeen || e.loopback;
    EXPECT_TRUE(loopbackSeen);
}

} // namespace
