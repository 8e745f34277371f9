// The account server's replies as they come off the wire: the readers, and
// what the login does with them (boxes, answers, the server list).
#include <cstddef>
#include <cstdint>

#include "login/account_packets.h"
#include "login/account_replies.h"
#include "files/server_key_name.h"

namespace {

// Texts with every mark a reply may fill; boxes are answered Yes.
struct Boxes final : login::IAccountBoxes {
    std::string MsgStr(int id) override { return id % 2 ? "%s %d %05d %%" : "%d:%02d:%02d %s"; }
    void ErrorMsg(const std::string&) override {}
    bool YesNoMsg(const std::string&) override { return true; }
    void OpenWebPage(const std::string&) override {}
};

struct Link final : login::IAccountLink {
    void Send(const login::Packet&) override {}
    void Disconnect() override {}
    void RearmWait() override {}
    void AddShutdownWarning(int32_t, int32_t) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (auto accepted = login::ReadAccountAccepted(data, size))
        for (const login::ServerEntry& server : accepted->servers) (void)login::ServerSettingsPart(server.name);
    if (auto refusal = login::ReadRefusal(data, size)) (void)login::RefusalTextId(refusal->code);
    (void)login::ReadNoticeText(data, size);
    Boxes boxes;
    Link link;
    for (int service : {0, 3}) {
        login::CAccountReplies replies(boxes, link, service);
        (void)replies.Handle(data, size);
    }
    return 0;
}
