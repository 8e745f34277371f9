/*
 * Hands the account id to the client information's admin check as unsigned; -1 becomes 4294967295.
 */
#include "app/adapters/session/client_session_accounts.h"

#include "app/clientinfo/client_info.h"

bool ClientSessionAccounts::IsAdminAccount(int32_t accountId) { return IsAdminAid(uint32_t(accountId)); }
