#pragma once
// The log-in options kept under the program's key of the settings store:
// the remembered account name ("ID" with "CHECKSAVE"), "BITWISE", and the
// remembered list choices ("NUMACCOUNT", "NUMSERVER", "NUMZONE"). The
// password is never stored.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {
class SettingsStore;
}

namespace login {

inline constexpr size_t kIdValueBytes = 51;  // the stored account name's room, its zero included

struct SavedAccount {
    bool remember = false;  // "CHECKSAVE" is 1 (any other value counts as 0)
    std::string account;    // "ID" when remembered, else empty
};

class CLoginOptions {
public:
    CLoginOptions(platform::SettingsStore& store, std::string key) : m_store(store), m_key(std::move(key)) {}

    // Nothing when the key is not there.
    std::optional<SavedAccount> LoadAccount() const;
    // "ID" = the account when remembered (at most 50 bytes), else empty;
    // "CHECKSAVE" = 1 or 0; "BITWISE" = 1. The store is saved.
    void SaveAccount(bool remember, const std::string& account);
    // A remembered number; nothing when it (or the key) is not there.
    std::optional<uint32_t> ReadNumber(const std::string& name) const;
    void WriteNumber(const std::string& name, uint32_t value);

private:
    platform::SettingsStore& m_store;
    std::string m_key;
};

} // namespace login
