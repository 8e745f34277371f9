#pragma once
// The mail id at the head of a mail list entry.
#include <cstdint>
#include <cstring>

#include "session/session_records.h"

namespace game {

inline int32_t MailEntryId(const MAIL_ENTRY& mail) {
    int32_t id = 0;
    std::memcpy(&id, mail.m_bytes, sizeof id);
    return id;
}

} // namespace game
