#pragma once
// The session's questions about accounts, answered from the client
// information's account lists.
#include "session/session_accounts.h"

class ClientSessionAccounts final : public ISessionAccounts {
public:
    bool IsAdminAccount(int32_t accountId) override;
};
