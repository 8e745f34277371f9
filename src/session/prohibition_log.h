#pragma once
// The chat-ban log: the bans this client has given, kept in
// "ProhibitionLog.gd" in the working folder. The file is a little-endian
// count followed by the records, each with its two names length-prefixed
// (the length counts the terminating zero), then account id, character id,
// minutes, date and time.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct PROHIBITION_LOG_INFO {
    int32_t m_accountId = 0;
    int32_t m_characterId = 0;
    int32_t m_minutes = 0;
    uint32_t m_date = 0;  // year << 16 | month << 8 | day, local time
    uint32_t m_time = 0;  // hour << 16 | minute << 8 | second
    char m_characterName[32] = {};
    char m_serverName[32] = {};
};

inline constexpr const char* kProhibitionLogFile = "ProhibitionLog.gd";
// A stored name holds at most this many bytes with its zero.
inline constexpr size_t kProhibitionNameBytes = 32;

// The records of a log file. Reading ends at the first record that is cut
// short, whose name length is 0 or above 32, or whose name has no zero; the
// records before it are kept. The count is never trusted beyond what the
// bytes can hold.
std::vector<PROHIBITION_LOG_INFO> ReadProhibitionLog(const uint8_t* data, size_t size);
// The whole file for the records (names cut to 31 bytes).
std::string WriteProhibitionLog(const std::vector<PROHIBITION_LOG_INFO>& records);
