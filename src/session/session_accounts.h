#pragma once
// What the session asks of the client information about accounts: the
// administrator list is read with the client information, above the session.
#include <cstdint>

#include "shell/neighbour_slot.h"

class ISessionAccounts {
public:
    virtual ~ISessionAccounts() = default;
    // The account is on the client information's administrator list.
    virtual bool IsAdminAccount(int32_t accountId) = 0;
};
