// The account server's replies as they come off the wire.
#include <cstddef>
#include <cstdint>

#include "login/account_packets.h"
#include "login/server_key_name.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (auto accepted = login::ReadAccountAccepted(data, size))
        for (const login::ServerEntry& server : accepted->servers) (void)login::ServerSettingsPart(server.name);
    if (auto refusal = login::ReadRefusal(data, size)) (void)login::RefusalTextId(refusal->code);
    (void)login::ReadNoticeText(data, size);
    return 0;
}
