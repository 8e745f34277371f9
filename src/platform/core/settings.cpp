/*
 * Keeps a list of keys, each with its typed values, in memory and moves it to and from one text
 * file. Load reads the file and hands it to Parse, which builds a separate list and swaps it in
 * only when the whole text is good; Save serialises under the lock and does its disk work after
 * releasing it. The public calls take m_mutex themselves, while FindKey, EnsureKey and
 * SerializeLocked expect it to be held already. A flag set by Load makes the next Save move a
 * damaged file aside first. ProcessSettings wraps one shared store, loaded on first use.
 */
#include "platform/core/settings.h"

#include "platform/core/fs.h"
#include "platform/core/safe_write.h"

#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <memory>

#include <sys/stat.h>

namespace platform {

namespace {

// Whether the file at `path` is readable by its owner only and holds `text`.
bool HoldsPrivately(const std::string& path, const std::string& text) {
    struct stat st{};
    // lstat looks at the entry itself, so a link fails the regular-file test even when its target
    // would match. Comparing sizes first spares reading a file that cannot be equal.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & 0777) != 0600 ||
        static_cast<size_t>(st.st_size) != text.size())
        return false;
    const std::optional<std::string> held = ReadTextFile(path);
    return held && *held == text;
}

// Written by SerializeLocked and compared exactly by Parse, so changing this text makes every
// existing settings file load as Damaged.
constexpr std::string_view kHeader = "quorvane-settings 1";
constexpr std::string_view kFooter = "end";

// Folds A to Z only, whatever the locale; bytes outside ASCII must match exactly.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Key paths without leading or trailing separators.
std::string_view TrimKey(std::string_view key) {
    while (!key.empty() && key.front() == '\\') key.remove_prefix(1);
    while (!key.empty() && key.back() == '\\') key.remove_suffix(1);
    return key;
}

// True when `child` lies below `parent` (or is it, when `orSelf`).
bool IsBelow(std::string_view child, std::string_view parent, bool orSelf) {
    // Equal lengths can only mean the same key or an unrelated one, so the answer rests on orSelf.
    if (child.size() == parent.size()) return orSelf && SameName(child, parent);
    // The separator test keeps siblings with a common prefix apart: "Soft\Quorvane" has '\' at
    // index 4 and is below "Soft", while "Software" has 'w' there and is not.
    return child.size() > parent.size() && child[parent.size()] == '\\' &&
           SameName(child.substr(0, parent.size()), parent);
}

// Writes what LineReader::Quoted reads back. Line breaks must be escaped because Parse cuts the
// text at '\n' before it looks at quotes.
void AppendQuoted(std::string& out, std::string_view s) {
    static const char kHex[] = "0123456789abcdef";
    out += '"';
    // Unsigned, so that bytes from 0x80 up do not turn negative and pass the control-character
    // test below; UTF-8 text goes out unchanged.
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                out += "\\x";
                // High digit first: byte 0x1b becomes \x1b. Two digits are written even for small
                // values, since the reader takes exactly two.
                out += kHex[c >> 4];
                out += kHex[c & 15];
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A cursor over one line of the file.
struct LineReader {
    // The part not yet consumed. It is a view into the caller's text, as are the words handed out,
    // so that text must outlive both.
    std::string_view rest;

    void SkipSpaces() {
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    }
    // Takes everything up to the next space, and fails only when nothing but spaces is left.
    bool Word(std::string_view& out) {
        SkipSpaces();
        size_t n = 0;
        while (n < rest.size() && rest[n] != ' ') ++n;
        if (n == 0) return false;
        out = rest.substr(0, n);
        rest.remove_prefix(n);
        return true;
    }
    // Undoes AppendQuoted. False on a missing opening or closing quote or an unknown escape; `out`
    // may then hold part of the string, so callers must drop it.
    bool Quoted(std::string& out) {
        SkipSpaces();
        if (rest.empty() || rest.front() != '"') return false;
        rest.remove_prefix(1);
        out.clear();
        while (!rest.empty()) {
            char c = rest.front();
            rest.remove_prefix(1);
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (rest.empty()) return false;
            char e = rest.front();
            rest.remove_prefix(1);
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'x': {
                if (rest.size() < 2) return false;
                int hi = HexDigit(rest[0]), lo = HexDigit(rest[1]);
                if (hi < 0 || lo < 0) return false;
                // For \x41 the digits 4 and 1 give 4 * 16 + 1 = 65, the letter A.
                out += static_cast<char>(hi * 16 + lo);
                rest.remove_prefix(2);
                break;
            }
            default: return false;
            }
        }
        return false;  // no closing quote
    }
    bool AtEnd() {
        SkipSpaces();
        return rest.empty();
    }
};

bool ParseNumber(std::string_view s, uint32_t& out) {
    // Ten digits are enough for the largest 32-bit number and keep the 64-bit sum far from
    // overflowing. Signs and spaces fail the digit test below.
    if (s.empty() || s.size() > 10) return false;
    uint64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<uint64_t>(c - '0');
    }
    // 4294967295 still passes; 4294967296 has ten digits too and is refused here instead of
    // wrapping to 0.
    if (v > 0xFFFFFFFFull) return false;
    out = static_cast<uint32_t>(v);
    return true;
}

// Two digits make one byte, high half first: "0aff" gives 0x0a, 0xff. On failure `out` may hold
// the bytes read so far.
bool ParseHex(std::string_view s, std::vector<uint8_t>& out) {
    if (s.size() % 2 != 0) return false;
    out.clear();
    for (size_t i = 0; i < s.size(); i += 2) {
        int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    return true;
}

// Where a damaged file is kept aside: the first free one of "<path>.damaged",
// "<path>.damaged.1" .. "<path>.damaged.9". The earliest copies are the ones
// worth keeping (the last good settings are likeliest there); once all ten
// names are taken, the newest copy replaces the last one.
constexpr int kDamagedCopies = 10;

std::string DamagedCopyPath(const std::string& path) {
    std::string name = path + ".damaged";
    // Each turn runs only while the current name is taken. With ".damaged" and ".damaged.1"
    // present, i = 1 and i = 2 step on to ".damaged.2", which is free and ends the loop; after i =
    // 9 the name is returned without another look.
    for (int i = 1; i < kDamagedCopies && PathExists(name); ++i) name = path + ".damaged." + std::to_string(i);
    return name;
}

} // namespace

std::string SettingsStore::DefaultPath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base = (xdg && *xdg) ? std::string(xdg) : JoinPath(HomeDirectory(), ".config");
    return JoinPath(JoinPath(base, "quorvane"), "settings.reg");
}

// Only remembers the path; the store is empty until Load or Parse fills it.
SettingsStore::SettingsStore(std::string path) : m_path(std::move(path)) {}

SettingsLoad SettingsStore::Load(std::string* message) {
    std::string text;
    {
        std::lock_guard lock(m_mutex);
        // Emptied before the file is looked at, so a missing or unreadable file leaves nothing of
        // the former contents. The lock ends with this block because Parse takes it again and
        // std::mutex cannot be locked twice by one thread.
        m_keys.clear();
        m_damagedOnDisk = false;
    }
    if (!PathExists(m_path)) {
        if (message) *message = "no settings file at " + m_path;
        return SettingsLoad::Missing;
    }
    auto data = ReadTextFile(m_path);
    std::string why;
    if (!data) {
        why = "cannot be read";
    } else if (Parse(*data, &why)) {
        return SettingsLoad::Loaded;
    }
    {
        std::lock_guard lock(m_mutex);
        // Remembered for Save, which otherwise would replace the damaged file with the defaults
        // now in use.
        m_damagedOnDisk = true;
    }
    if (message)
        *message = "The settings file " + m_path + " is damaged (" + why +
                   "); default settings are used.";
    return SettingsLoad::Damaged;
}

bool SettingsStore::Save(std::string* error) {
    std::string text;
    bool keepDamaged;
    {
        std::lock_guard lock(m_mutex);
        // Text and flag are taken together as one snapshot; changes made by other threads after
        // this point wait for the next Save.
        text = SerializeLocked();
        keepDamaged = m_damagedOnDisk;
    }
    size_t slash = m_path.rfind('/');
    // A bare file name, or a file directly in "/", has no folder to be made.
    if (slash != std::string::npos && slash > 0) {
        std::string dir = m_path.substr(0, slash);
        if (!MakePrivateFolder(dir)) {
            if (error) *error = "cannot create the folder " + dir;
            return false;
        }
    }
    // Must come before the write, which would replace the damaged contents. The existence test
    // also covers a Save repeated after a failed write, when the file has already been moved away.
    if (keepDamaged && FileExists(m_path)) RenamePath(m_path, DamagedCopyPath(m_path));
    // A private file that already holds exactly this is left alone: the
    // client saves at every start, and a forced write to the disk there can
    // cost more than all the rest of start-up.
    if (!keepDamaged && HoldsPrivately(m_path, text)) return true;
    // The mode must stay the one HoldsPrivately asks for; with another, no later Save could skip
    // the write.
    if (!WriteFileAtomic(m_path, text.data(), text.size(), 0600)) {
        if (error) *error = "cannot write " + m_path;
        return false;
    }
    std::lock_guard lock(m_mutex);
    // Lowered only after a successful write, so a failed Save leaves the flag standing for the
    // next attempt.
    m_damagedOnDisk = false;
    return true;
}

// Needs m_mutex held. The pointer leads into m_keys and is invalid once a key is added or removed.
SettingsStore::Key* SettingsStore::FindKey(std::string_view key) {
    key = TrimKey(key);
    for (Key& k : m_keys)
        if (SameName(k.path, key)) return &k;
    return nullptr;
}

const SettingsStore::Key* SettingsStore::FindKey(std::string_view key) const {
    // The cast is sound because the other overload changes nothing; the result is const again for
    // the caller.
    return const_cast<SettingsStore*>(this)->FindKey(key);
}

// Needs m_mutex held. For "A\B\C" it adds "A", then "A\B", then the key itself, skipping those
// already there. The returned reference lasts only until m_keys next changes.
SettingsStore::Key& SettingsStore::EnsureKey(std::string_view key) {
    key = TrimKey(key);
    // Parents first, so every prefix of an existing key exists too.
    for (size_t pos = key.find('\\'); pos != std::string_view::npos; pos = key.find('\\', pos + 1)) {
        std::string_view parent = key.substr(0, pos);
        if (!parent.empty() && !FindKey(parent)) m_keys.push_back(Key{std::string(parent), {}});
    }
    if (Key* k = FindKey(key)) return *k;
    m_keys.push_back(Key{std::string(key), {}});
    return m_keys.back();
}

bool SettingsStore::KeyExists(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    return !TrimKey(key).empty() && FindKey(key) != nullptr;
}

void SettingsStore::CreateKey(std::string_view key) {
    // No key with an empty path may enter the store; SetValue and Parse refuse it as well.
    if (TrimKey(key).empty()) return;
    std::lock_guard lock(m_mutex);
    EnsureKey(key);
}

bool SettingsStore::DeleteKey(std::string_view key) {
    key = TrimKey(key);
    std::lock_guard lock(m_mutex);
    if (key.empty() || !FindKey(key)) return false;
    // Parents stay, even when this was their only child.
    std::erase_if(m_keys, [&](const Key& k) { return IsBelow(k.path, key, true); });
    return true;
}

bool SettingsStore::HasValue(std::string_view key, std::string_view name) const {
    return GetValue(key, name).has_value();
}

// Hands out a copy made under the lock, so the result stays valid whatever other threads do to the
// store afterwards.
std::optional<SettingValue> SettingsStore::GetValue(std::string_view key, std::string_view name) const {
    std::lock_guard lock(m_mutex);
    const Key* k = FindKey(key);
    if (!k) return std::nullopt;
    for (const Value& v : k->values)
        if (SameName(v.name, name)) return v.value;
    return std::nullopt;
}

std::optional<uint32_t> SettingsStore::GetNumber(std::string_view key, std::string_view name) const {
    auto v = GetValue(key, name);
    // Nothing is converted: a value of another type looks just like a missing one here, although
    // HasValue reports it. GetString and GetBinary work the same way.
    if (!v || v->type != SettingType::Number) return std::nullopt;
    return v->number;
}

std::optional<std::string> SettingsStore::GetString(std::string_view key, std::string_view name) const {
    auto v = GetValue(key, name);
    if (!v || v->type != SettingType::String) return std::nullopt;
    return v->text;
}

std::optional<std::vector<uint8_t>> SettingsStore::GetBinary(std::string_view key,
                                                             std::string_view name) const {
    auto v = GetValue(key, name);
    if (!v || v->type != SettingType::Binary) return std::nullopt;
    return v->bytes;
}

void SettingsStore::SetValue(std::string_view key, std::string_view name, SettingValue value) {
    if (TrimKey(key).empty()) return;
    std::lock_guard lock(m_mutex);
    Key& k = EnsureKey(key);
    for (Value& v : k.values) {
        if (SameName(v.name, name)) {
            // Replaces type and contents together, while the name keeps the spelling it was first
            // stored with.
            v.value = std::move(value);
            return;
        }
    }
    k.values.push_back(Value{std::string(name), std::move(value)});
}

// Takes no lock, because SetValue does; the same holds for the other typed setters.
void SettingsStore::SetNumber(std::string_view key, std::string_view name, uint32_t value) {
    SettingValue v;
    v.type = SettingType::Number;
    v.number = value;
    SetValue(key, name, std::move(v));
}

void SettingsStore::SetString(std::string_view key, std::string_view name, std::string_view value) {
    SettingValue v;
    v.type = SettingType::String;
    v.text = std::string(value);
    SetValue(key, name, std::move(v));
}

void SettingsStore::SetBinary(std::string_view key, std::string_view name, const void* data, size_t size) {
    SettingValue v;
    v.type = SettingType::Binary;
    const auto* p = static_cast<const uint8_t*>(data);
    // Copies the bytes, so the caller's buffer may go right after the call; `data` must have
    // `size` readable bytes.
    v.bytes.assign(p, p + size);
    SetValue(key, name, std::move(v));
}

bool SettingsStore::DeleteValue(std::string_view key, std::string_view name) {
    std::lock_guard lock(m_mutex);
    Key* k = FindKey(key);
    if (!k) return false;
    // The key remains even when its last value goes, so KeyExists still finds it.
    return std::erase_if(k->values, [&](const Value& v) { return SameName(v.name, name); }) > 0;
}

std::optional<size_t> SettingsStore::Query(std::string_view key, std::string_view name, void* buffer,
                                           size_t size) const {
    auto v = GetValue(key, name);
    if (!v) return std::nullopt;
    std::vector<uint8_t> raw;
    switch (v->type) {
    case SettingType::Number:
        // Shifting gives the same order on any machine: 0x01020304 becomes 04 03 02 01.
        for (int i = 0; i < 4; ++i) raw.push_back(static_cast<uint8_t>(v->number >> (8 * i)));
        break;
    case SettingType::String:
        raw.assign(v->text.begin(), v->text.end());
        // The terminator counts towards the size: "abc" needs a buffer of 4 and returns 4.
        raw.push_back(0);
        break;
    case SettingType::Binary: raw = v->bytes; break;
    }
    // Checked before anything is copied, so a short buffer gets no partial value.
    if (raw.size() > size) return std::nullopt;
    // memcpy must not be given a null pointer even for zero bytes. An empty binary value returns
    // 0, which differs from the nullopt of a missing one.
    if (!raw.empty()) std::memcpy(buffer, raw.data(), raw.size());
    return raw.size();
}

void SettingsStore::Clear() {
    std::lock_guard lock(m_mutex);
    // The damaged mark is left as it is, so a damaged file is still set aside by the next Save.
    m_keys.clear();
}

std::string SettingsStore::Serialize() const {
    std::lock_guard lock(m_mutex);
    return SerializeLocked();
}

// Needs m_mutex held; Serialize and Save take it. Keys without values get their line too,
// otherwise they would be gone after the next Load.
std::string SettingsStore::SerializeLocked() const {
    static const char kHex[] = "0123456789abcdef";
    std::string out(kHeader);
    out += '\n';
    for (const Key& k : m_keys) {
        out += "key ";
        AppendQuoted(out, k.path);
        out += '\n';
        for (const Value& v : k.values) {
            switch (v.value.type) {
            case SettingType::Number:
                out += "number ";
                AppendQuoted(out, v.name);
                out += ' ';
                out += std::to_string(v.value.number);
                break;
            case SettingType::String:
                out += "string ";
                AppendQuoted(out, v.name);
                out += ' ';
                AppendQuoted(out, v.value.text);
                break;
            case SettingType::Binary:
                out += "binary ";
                AppendQuoted(out, v.name);
                out += ' ';
                for (uint8_t b : v.value.bytes) {
                    out += kHex[b >> 4];
                    out += kHex[b & 15];
                }
                // An empty value needs a visible word, since LineReader::Word fails at the end of
                // a line; Parse turns the dash back into no bytes.
                if (v.value.bytes.empty()) out += '-';
                break;
            }
            out += '\n';
        }
    }
    out += kFooter;
    out += '\n';
    return out;
}

bool SettingsStore::Parse(std::string_view text, std::string* message) {
    // Filled without the lock and moved into the store only at the very end, so other threads
    // never see a half-read file.
    std::vector<Key> keys;
    auto fail = [&](size_t line, const std::string& why) {
        std::lock_guard lock(m_mutex);
        m_keys.clear();
        if (message) *message = line ? "line " + std::to_string(line) + ": " + why : why;
        return false;
    };

    size_t lineNo = 0;
    bool sawHeader = false, sawFooter = false;
    size_t current = SIZE_MAX;  // index into keys
    while (!text.empty()) {
        size_t nl = text.find('\n');
        // Even the end line needs its newline; a file cut inside a line is caught here, one cut
        // between two lines by the footer check after the loop.
        if (nl == std::string_view::npos) return fail(lineNo + 1, "the last line is cut off");
        std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl + 1);
        ++lineNo;
        // Lines ending in "\r\n" are accepted too. A carriage return inside a string is no
        // concern, as AppendQuoted writes it escaped.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (sawFooter) {
            if (!line.empty()) return fail(lineNo, "text after the end line");
            continue;
        }
        if (!sawHeader) {
            if (line != kHeader) return fail(lineNo, "not a settings file");
            sawHeader = true;
            continue;
        }
        // Comments and blank lines are allowed after the header but not kept, so the next rewrite
        // drops them.
        if (line.empty() || line.front() == '#') continue;
        if (line == kFooter) {
            sawFooter = true;
            continue;
        }
        LineReader r{line};
        std::string_view word;
        r.Word(word);
        if (word == "key") {
            std::string path;
            if (!r.Quoted(path) || !r.AtEnd() || TrimKey(path).empty())
                return fail(lineNo, "bad key line");
            std::string_view trimmed = TrimKey(path);
            // A key that appears twice, in any letter case, is continued: its later values join
            // those under the first line. An index is kept because adding keys may move the
            // vector's elements.
            current = SIZE_MAX;
            for (size_t i = 0; i < keys.size(); ++i)
                if (SameName(keys[i].path, trimmed)) current = i;
            if (current == SIZE_MAX) {
                keys.push_back(Key{std::string(trimmed), {}});
                current = keys.size() - 1;
            }
            continue;
        }
        if (current == SIZE_MAX) return fail(lineNo, "a value before any key");
        Value v;
        if (!r.Quoted(v.name)) return fail(lineNo, "bad value name");
        if (word == "number") {
            std::string_view num;
            v.value.type = SettingType::Number;
            if (!r.Word(num) || !ParseNumber(num, v.value.number)) return fail(lineNo, "bad number");
        } else if (word == "string") {
            v.value.type = SettingType::String;
            if (!r.Quoted(v.value.text)) return fail(lineNo, "bad string");
        } else if (word == "binary") {
            std::string_view hex;
            v.value.type = SettingType::Binary;
            if (!r.Word(hex) || (hex != "-" && !ParseHex(hex, v.value.bytes)))
                return fail(lineNo, "bad binary value");
        } else {
            return fail(lineNo, "unknown record");
        }
        if (!r.AtEnd()) return fail(lineNo, "unexpected text at the end of the line");
        bool replaced = false;
        std::vector<Value>& values = keys[current].values;
        for (Value& old : values) {
            if (SameName(old.name, v.name)) {
                // The later line wins, and here its spelling of the name replaces the earlier one
                // as well.
                old = std::move(v);
                replaced = true;
                break;
            }
        }
        if (!replaced) values.push_back(std::move(v));
    }
    if (!sawHeader) return fail(0, "the file is empty");
    if (!sawFooter) return fail(0, "the file is cut off (no end line)");

    std::lock_guard lock(m_mutex);
    m_keys = std::move(keys);
    // Parents of every key exist, as if each key had been created.
    std::vector<std::string> paths;
    // The paths are copied first because EnsureKey may append to m_keys, which would break a loop
    // running over it.
    for (const Key& k : m_keys) paths.push_back(k.path);
    for (const std::string& p : paths) EnsureKey(p);
    return true;
}

namespace {
// Guards only the creation and removal of the store; work on the store itself is covered by its
// own mutex.
std::mutex g_processMutex;
std::unique_ptr<SettingsStore> g_process;
} // namespace

SettingsStore& ProcessSettings() {
    std::lock_guard lock(g_processMutex);
    if (!g_process) {
        g_process = std::make_unique<SettingsStore>();
        std::string message;
        // Loading happens under the process lock, so a second thread waits for the filled store. A
        // missing file is not reported, being normal before the first Save.
        if (g_process->Load(&message) == SettingsLoad::Damaged)
            std::fprintf(stderr, "%s\n", message.c_str());
    }
    return *g_process;
}

void ResetProcessSettings() {
    std::lock_guard lock(g_processMutex);
    // Destroys the store without saving it. References obtained from ProcessSettings dangle from
    // here on, so nobody may still be using one.
    g_process.reset();
}

} // namespace platform
