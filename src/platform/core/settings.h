#pragma once
// The client's persistent machine settings: a small hierarchical store of
// keys and typed values, addressed by registry-style paths such as
// "HKEY_LOCAL_MACHINE\Software\Lumetra Soft\Quorvane". It lives in one file,
// $XDG_CONFIG_HOME/quorvane/settings.reg (fallback ~/.config/quorvane/),
// written to a temporary file and renamed over the old one, mode 0600.
//
// Key paths and value names compare without regard to ASCII case. Creating a
// key creates its parents. A key exists only when it was created (or a value
// was stored under it): "does this key exist" is answered truthfully.
//
// File format (text, one record per line, strings quoted with C escapes):
//   quorvane-settings 1
//   key "HKEY_LOCAL_MACHINE\\Software\\Lumetra Soft\\Quorvane"
//   number "ISVOODOO" 0
//   string "PROVIDERNAME" "Software 3D"
//   binary "GUIDDEVICE" 00112233445566778899aabbccddeeff
//   end
// Values belong to the key line above them. A file without its final "end"
// line is treated as truncated.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class SettingType : uint8_t { Number, String, Binary };

struct SettingValue {
    SettingType type = SettingType::Number;
    uint32_t number = 0;
    std::string text;            // String: raw bytes, no terminator
    std::vector<uint8_t> bytes;  // Binary
};

enum class SettingsLoad : uint8_t {
    Loaded,   // the file was read
    Missing,  // no file yet: the store is empty
    Damaged,  // unreadable, corrupt or truncated: the store is empty (see message)
};

class SettingsStore {
public:
    // The default file: $XDG_CONFIG_HOME/quorvane/settings.reg, or
    // ~/.config/quorvane/settings.reg when XDG_CONFIG_HOME is unset or empty.
    static std::string DefaultPath();

    explicit SettingsStore(std::string path = DefaultPath());

    const std::string& Path() const { return m_path; }

    // Replaces the contents with the file's. On a damaged file the store is
    // left empty and *message says what was wrong (also on Missing, when
    // asked). The damaged file is kept aside at the next Save instead of being
    // overwritten: as "<path>.damaged", or "<path>.damaged.1" .. ".9" when
    // earlier copies exist (those are kept; past ten, the newest replaces ".9").
    SettingsLoad Load(std::string* message = nullptr);
    // Writes the whole store (creating the folder). False with *error on failure;
    // the previous file is then untouched.
    bool Save(std::string* error = nullptr);

    // Keys.
    bool KeyExists(std::string_view key) const;
    void CreateKey(std::string_view key);
    // Removes the key, its values and every key below it.
    bool DeleteKey(std::string_view key);

    // Values. Setting a value creates its key.
    bool HasValue(std::string_view key, std::string_view name) const;
    std::optional<SettingValue> GetValue(std::string_view key, std::string_view name) const;
    std::optional<uint32_t> GetNumber(std::string_view key, std::string_view name) const;
    std::optional<std::string> GetString(std::string_view key, std::string_view name) const;
    std::optional<std::vector<uint8_t>> GetBinary(std::string_view key, std::string_view name) const;
    void SetNumber(std::string_view key, std::string_view name, uint32_t value);
    void SetString(std::string_view key, std::string_view name, std::string_view value);
    void SetBinary(std::string_view key, std::string_view name, const void* data, size_t size);
    bool DeleteValue(std::string_view key, std::string_view name);

    // A raw read into a caller's buffer, whatever the stored type: a number
    // gives its 4 little-endian bytes, a string its bytes plus a terminating
    // zero, binary its bytes. Returns the bytes copied, or nullopt when the
    // value is missing or does not fit in `size` (the buffer is then untouched).
    std::optional<size_t> Query(std::string_view key, std::string_view name, void* buffer,
                                size_t size) const;

    // Serialisation, exposed for tests and tools.
    std::string Serialize() const;
    // Parses `text` into this store; on failure the store is empty and
    // *message names the line and the fault.
    bool Parse(std::string_view text, std::string* message);

    void Clear();

private:
    struct Value {
        std::string name;
        SettingValue value;
    };
    struct Key {
        std::string path;
        std::vector<Value> values;
    };

    Key* FindKey(std::string_view key);
    const Key* FindKey(std::string_view key) const;
    Key& EnsureKey(std::string_view key);
    void SetValue(std::string_view key, std::string_view name, SettingValue value);
    std::string SerializeLocked() const;

    std::string m_path;
    std::vector<Key> m_keys;
    bool m_damagedOnDisk = false;
    mutable std::mutex m_mutex;
};

// The process-wide store, loaded from DefaultPath() on first use (a damaged
// file prints its message to stderr once and the store starts empty).
SettingsStore& ProcessSettings();
// Forgets the process-wide store so the next ProcessSettings() loads afresh
// (tests that change XDG_CONFIG_HOME).
void ResetProcessSettings();

} // namespace platform
