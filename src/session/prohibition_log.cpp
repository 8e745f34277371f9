/*
 * Converts the ban log between bytes and records. The reader moves one bounds-checked cursor
 * through the fields in the order the writer puts them, so a change to either side must be made in
 * both.
 */
#include "session/prohibition_log.h"

#include <algorithm>
#include <cstring>

namespace {

// Two one-byte names and five numbers after their two lengths.
constexpr size_t kSmallestRecord = 4 + 1 + 4 + 1 + 5 * 4;

// Keeps m_at at or below m_size, so the subtraction in each bounds check cannot wrap. A failed
// Name may already have passed its length, so reading must stop there.
class Cursor {
public:
    Cursor(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool Int(int32_t& out) {
        if (m_size - m_at < 4) return false;
        const uint8_t* p = m_data + m_at;
        out = int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
        m_at += 4;
        return true;
    }
    bool Word(uint32_t& out) {
        int32_t value = 0;
        if (!Int(value)) return false;
        out = uint32_t(value);
        return true;
    }
    // A length-prefixed name that fits the field and ends in a zero byte.
    bool Name(char (&out)[kProhibitionNameBytes]) {
        int32_t length = 0;
        if (!Int(length) || length < 1 || size_t(length) > kProhibitionNameBytes || m_size - m_at < size_t(length))
            return false;
        const uint8_t* p = m_data + m_at;
        // Without a zero inside the stored length, the copied field could lack a terminator.
        if (!std::memchr(p, 0, size_t(length))) return false;
        std::memcpy(out, p, size_t(length));
        m_at += size_t(length);
        return true;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

void PutInt(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(char((value >> shift) & 0xFF));
}

void PutName(std::string& out, const char (&name)[kProhibitionNameBytes]) {
    // At most 31 bytes are kept, so the stored length is at most 32, the reader's limit. An empty
    // name is stored as length 1 and its zero, the reader's minimum.
    const size_t length = strnlen(name, kProhibitionNameBytes - 1);
    PutInt(out, uint32_t(length + 1));
    out.append(name, length);
    out.push_back('\0');
}

}  // namespace

std::vector<PROHIBITION_LOG_INFO> ReadProhibitionLog(const uint8_t* data, size_t size) {
    std::vector<PROHIBITION_LOG_INFO> records;
    if (!data || size < 4) return records;
    Cursor cursor(data, size);
    int32_t count = 0;
    cursor.Int(count);
    // The smallest record takes 30 bytes, so a 100-byte file holds at most (100 - 4) / 30 = 3.
    // This bounds the reservation whatever the count says; a negative count gives no records.
    const size_t most = (size - 4) / kSmallestRecord;
    const size_t wanted = count > 0 ? std::min(size_t(count), most) : 0;
    records.reserve(wanted);
    for (size_t i = 0; i < wanted; ++i) {
        PROHIBITION_LOG_INFO record;
        // The calls run left to right in file order and stop at the first failure, so a partly
        // filled record is never added.
        if (!cursor.Name(record.m_characterName) || !cursor.Name(record.m_serverName) ||
            !cursor.Int(record.m_accountId) || !cursor.Int(record.m_characterId) || !cursor.Int(record.m_minutes) ||
            !cursor.Word(record.m_date) || !cursor.Word(record.m_time))
            break;
        records.push_back(record);
    }
    return records;
}

std::string WriteProhibitionLog(const std::vector<PROHIBITION_LOG_INFO>& records) {
    std::string out;
    PutInt(out, uint32_t(records.size()));
    for (const PROHIBITION_LOG_INFO& record : records) {
        PutName(out, record.m_characterName);
        PutName(out, record.m_serverName);
        PutInt(out, uint32_t(record.m_accountId));
        PutInt(out, uint32_t(record.m_characterId));
        PutInt(out, uint32_t(record.m_minutes));
        PutInt(out, record.m_date);
        PutInt(out, record.m_time);
    }
    return out;
}
