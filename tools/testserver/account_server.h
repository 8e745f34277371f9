#pragma once
// An account server for tests: checks each log-in (the packet's length by
// the client's table, the version, the client type, the account's password,
// token or challenge digest in either order) and answers with its script's
// reply; a failed check gets refusal 0x6a code 1. Every check that failed is
// recorded. Character and zone servers run beside it on their own ports.
#include <cstdint>
#include <string>
#include <vector>

#include "testserver/test_server.h"

namespace testserver {

struct AccountScript {
    struct Account {
        std::string name;
        std::string password;  // for 0x64 and the challenge
        std::string token;     // for 0x825
        uint32_t accountId = 0;  // 0: the accepted answer's own
    };
    std::vector<Account> accounts;
    uint32_t version = 1;
    uint8_t clientType = 0;
    std::vector<uint8_t> challengeKey = {0x5a, 0x17, 0x00, 0xc3};
    // What a log-in that passed its checks gets.
    std::vector<uint8_t> answer;
};

struct ServerListEntry {
    uint8_t ip[4] = {127, 0, 0, 1};
    uint16_t port = 0;
    std::string name;
    uint16_t users = 0;
    uint16_t type = 0;
    uint16_t isNew = 0;
};

// Replies for scripts.
std::vector<uint8_t> AcceptedReply(const std::vector<ServerListEntry>& servers, uint8_t sex = 1);
// 0x6a, 0x83e or 0x9a5 with its code (and text where it has one).
std::vector<uint8_t> RefusalReply(uint16_t id, uint32_t code, const std::string& text = {});
std::vector<uint8_t> DisconnectReply(uint8_t code);
std::vector<uint8_t> NoticeReply(const std::string& text);
std::vector<uint8_t> WaitTimeReply(int32_t minutes, int32_t seconds);

class AccountServer : public TestServer {
public:
    explicit AccountServer(AccountScript script);

    const std::vector<std::string>& Failures() const { return m_failures; }

protected:
    void OnAccept() override {}
    void OnPacket(const ReceivedPacket& packet) override;

private:
    // The script's answer, or refusal 0x6a code 1; an accepted 0x69 carries
    // the account's own id when it has one.
    void Answer(bool passed, const char* what, const AccountScript::Account* account = nullptr);
    const AccountScript::Account* FindAccount(const std::string& name) const;
    bool CheckHead(const ReceivedPacket& packet, size_t clientTypeAt, uint32_t version);
    void OnPlainLogin(const ReceivedPacket& packet);
    void OnTokenLogin(const ReceivedPacket& packet);
    void OnChallengeAnswer(const ReceivedPacket& packet);

    AccountScript m_account;
    std::vector<std::string> m_failures;
};

} // namespace testserver
