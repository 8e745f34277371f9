// "ProhibitionLog.gd" lies beside the client where anything may change it:
// any bytes must read into whole records, and what is read must write and
// read back the same.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "session/prohibition_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto records = ReadProhibitionLog(data, size);
    if (records.size() > size / 30) std::abort();
    for (const PROHIBITION_LOG_INFO& record : records)
        if (!std::memchr(record.m_characterName, 0, sizeof record.m_characterName) ||
            !std::memchr(record.m_serverName, 0, sizeof record.m_serverName))
            std::abort();
    const std::string file = WriteProhibitionLog(records);
    const auto back = ReadProhibitionLog(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    if (back.size() != records.size()) std::abort();
    for (size_t i = 0; i < back.size(); ++i)
        if (back[i].m_minutes != records[i].m_minutes ||
            std::strcmp(back[i].m_characterName, records[i].m_characterName) != 0)
            std::abort();
    return 0;
}
