/*
 * Keeps the log-in options as values under one key of a settings store that the object only refers
 * to, so the store must outlive it. Reads take a missing key as nothing, and a write saves the
 * store right after setting its values.
 */
#include "login/login_options.h"

#include <algorithm>

#include "platform/core/settings.h"

namespace login {

std::optional<SavedAccount> CLoginOptions::LoadAccount() const {
    if (!m_store.KeyExists(m_key)) return std::nullopt;
    SavedAccount saved;
    saved.remember = m_store.GetNumber(m_key, "CHECKSAVE").value_or(0) == 1;
    if (saved.remember) {
        std::string id = m_store.GetString(m_key, "ID").value_or("");
        // Read as the fixed field it was: up to its zero, within its room.
        id = id.substr(0, std::min(id.find('\0'), kIdValueBytes - 1));
        saved.account = id;
    }
    return saved;
}

void CLoginOptions::SaveAccount(bool remember, const std::string& account) {
    // Without a zero in the name, find gives npos and min caps the length at 50, so a 60-byte name
    // keeps 50 bytes. When remember is off, the empty string overwrites the name stored earlier.
    const std::string id = remember ? account.substr(0, std::min(account.find('\0'), kIdValueBytes - 1)) : "";
    m_store.SetString(m_key, "ID", id);
    m_store.SetNumber(m_key, "CHECKSAVE", remember ? 1 : 0);
    m_store.SetNumber(m_key, "BITWISE", 1);
    m_store.Save();
}

std::optional<uint32_t> CLoginOptions::ReadNumber(const std::string& name) const {
    if (!m_store.KeyExists(m_key)) return std::nullopt;
    return m_store.GetNumber(m_key, name);
}

void CLoginOptions::WriteNumber(const std::string& name, uint32_t value) {
    m_store.SetNumber(m_key, name, value);
    m_store.Save();
}

} // namespace login
