// The built-in account servers of the default service type, used when the
// client-information file names that service (or there is no file at all).
#include <array>
#include <string>

#include "app/clientinfo/client_info.h"
#include "app/clientinfo/client_info_links.h"

namespace {

const char kDefaultPort[] = "6900";
const char kRegistrationWeb[] = "https://www.quorvane.example/account/register";

// Primary servers: the development server when the launcher's tag says so.
const char kPrimaryDevAddress[] = "login-dev.quorvane.example";
const char kPrimaryAddress[] = "login.quorvane.example";
// Test servers: the quality-assurance one on its tag.
const char kTestQmAddress[] = "tirvel-qm.quorvane.example";
const char kTestAddress[] = "tirvel.quorvane.example";
const char kLocalAddress[] = "127.0.0.1";
const char kClanAddress[] = "clan.quorvane.example";

// The staff accounts of the default service.
constexpr std::array<uint32_t, 45> kBuiltInAdminAids = {
    2000001, 2000002, 2000003, 2000004, 2000005, 2000006, 2000007, 2000008, 2000009,
    2000010, 2000011, 2000012, 2000013, 2000014, 2000015, 2000016, 2000017, 2000018,
    2000019, 2000020, 2000021, 2000022, 2000023, 2000024, 2000025, 2000026, 2000027,
    2000028, 2000029, 2000030, 2000031, 2000032, 2000033, 2000034, 2000035, 2000036,
    2000037, 2000038, 2000039, 2000040, 2000041, 2000042, 2000043, 2000044, 2000045,
};
// Shown in yellow besides the staff: three event hosts.
constexpr std::array<uint32_t, 3> kBuiltInEventHostAids = {2100001, 2100002, 2100003};

void SetBuiltInAidLists()
{
    g_adminAids.assign(kBuiltInAdminAids.begin(), kBuiltInAdminAids.end());
    g_yellowAids = g_adminAids;
    g_yellowAids.insert(g_yellowAids.end(), kBuiltInEventHostAids.begin(), kBuiltInEventHostAids.end());
}

} // namespace

void SetDefaultServer()
{
    g_serverPort = kDefaultPort;
    g_registrationWeb = kRegistrationWeb;
    const std::string tag = clientinfo::HandoverTag();

    switch (g_serverType) {
    case 0:
        g_clientVersion = 19;
        g_serverAddress = tag.find("Dev") != std::string::npos ? kPrimaryDevAddress : kPrimaryAddress;
        SetBuiltInAidLists();
        break;
    case 1:
        g_clientVersion = 29;
        g_serverAddress = tag.find("QmTirvel") != std::string::npos ? kTestQmAddress : kTestAddress;
        SetBuiltInAidLists();
        break;
    case 2:
        g_clientVersion = 14;
        g_serverAddress = kLocalAddress;
        g_adminAids.clear();
        g_yellowAids.clear();
        break;
    case 3:
        g_clientVersion = 29;
        g_serverAddress = kClanAddress;
        g_serverPort = kDefaultPort;
        SetBuiltInAidLists();
        break;
    default:
        break;
    }
}
