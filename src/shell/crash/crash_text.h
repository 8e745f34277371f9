#pragma once
// Text building for the crash report without the C library's formatting or
// locks, so it can run inside a signal handler: fixed buffers, decimal and
// hexadecimal numbers, and the local time from a fixed offset.
#include <cstddef>
#include <cstdint>

namespace crash {

// A fixed buffer that cuts what does not fit and stays zero-terminated.
class TextBuffer {
public:
    TextBuffer(char* data, size_t capacity);
    TextBuffer& Add(const char* text);
    TextBuffer& AddDecimal(uint64_t value, int minDigits = 1);
    TextBuffer& AddHex(uintptr_t value);
    const char* Text() const { return m_data; }
    size_t Length() const { return m_length; }
    bool Truncated() const { return m_truncated; }

private:
    void Put(char c);

    char* m_data;
    size_t m_capacity;
    size_t m_length = 0;
    bool m_truncated = false;
};

struct CivilTime {
    int year, month, day, hour, minute, second;
};
// Seconds since 1970 (already moved to local time) as a calendar date.
CivilTime CivilFromSeconds(int64_t seconds);
// "YYYYMMDDhhmmss".
void AddTimeStamp(TextBuffer& out, const CivilTime& t);
// The name of a crash signal ("SIGSEGV" ...), or "signal".
const char* SignalName(int signal);

} // namespace crash
