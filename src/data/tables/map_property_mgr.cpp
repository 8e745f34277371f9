/*
 * Keeps a two-level map, from map type to key to value, whose lookups add no entries. The table
 * loader and the packet function both write through SetProperty, which creates a missing type, so
 * for a key that both cover the later write wins. The loader places values purely by their order
 * in the text, while the packet names its map type and touches a fixed set of keys.
 */
#include "data/tables/map_property_mgr.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>

#include "data/tables/packet_bytes.h"

int32_t CMapProperty::GetValue(int32_t key) const
{
    const auto it = m_values.find(key);
    return it == m_values.end() ? 0 : it->second;
}

int32_t CMapPropertyMgr::GetProperty(int32_t mapType, int32_t key) const
{
    const auto it = m_types.find(mapType);
    return it == m_types.end() ? 0 : it->second.GetValue(key);
}

void CMapPropertyMgr::SetProperty(int32_t mapType, int32_t key, int32_t value)
{
    m_types[mapType].SetValue(key, value);
}

void CMapPropertyMgr::Clear()
{
    if (CMapPropertyMgr* mgr = GetInstance())
        mgr->m_types.clear();
}

namespace {

constexpr int kKeysPerType = 27;
constexpr int kTypeCount = 30;

// '\n' is not among these: lines are expected to end in CR LF, and a value stops at the '\r'.
bool EndsValue(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

void LoadMapInfoTableBytes(CMapPropertyMgr& mgr, const char* data, size_t length)
{
    // A value's position alone decides where it goes. After 27 values the key returns to 0 and the
    // type goes up by one, so the 30th value lands at type 1, key 2.
    int type = 0;
    int key = 0;
    size_t i = 0;
    while (i < length && type < kTypeCount) {
        const char c = data[i];
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (c == '\r') {
            i += 2;
        } else if (c == '/' && i + 1 < length && data[i + 1] == '/') {
            while (i < length && data[i] != '\n')
                ++i;
            ++i;
        } else if (c == '/' && i + 1 < length && data[i + 1] == '*') {
            i += 2;
            while (i + 1 < length && !(data[i] == '*' && data[i + 1] == '/'))
                ++i;
            i += 2;
        } else if (c == '/') {
            ++i;  // a lone slash is neither a comment nor a value
        } else {
            const size_t start = i;
            while (i < length && !EndsValue(data[i]))
                ++i;
            // A value is read whole, however long.
            const std::string value(data + start, i - start);
            // Decimal like atoi; a value beyond 32 bits saturates.
            const long long number = std::strtoll(value.c_str(), nullptr, 10);
            mgr.SetProperty(type, key,
                            static_cast<int32_t>(std::clamp<long long>(number, INT32_MIN, INT32_MAX)));
            // Steps over what ended the value: both bytes of a CR LF, or the single space or tab.
            if (i < length && data[i] == '\r')
                ++i;
            if (i < length)
                ++i;
            if (++key == kKeysPerType) {
                key = 0;
                ++type;
            }
        }
    }
}

bool ApplyMapPropertyPacket(CMapPropertyMgr& mgr, const uint8_t* data, size_t length,
                            int32_t* mapType)
{
    static constexpr int32_t kKeyOfBit[] = {7, 8, 9, 15, 16, 17, 18, 19, 20, 40, 41};
    const PacketBytes p(data, length);
    if (!p.Holds(0, 8))
        return false;
    const int32_t type = p.I16(2);
    const auto flags = static_cast<uint32_t>(p.I32(4));
    // Clear bits are stored as 0 rather than skipped, so a packet also switches properties off.
    // Flags 0x9 put 1 under keys 7 and 15 and 0 under the other nine; keys outside the list keep
    // their values.
    for (size_t bit = 0; bit < std::size(kKeyOfBit); ++bit)
        mgr.SetProperty(type, kKeyOfBit[bit], static_cast<int32_t>((flags >> bit) & 1));
    if (mapType)
        *mapType = type;
    return true;
}
