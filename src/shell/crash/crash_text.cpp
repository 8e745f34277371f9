/*
 * Builds report text in a caller's fixed buffer and turns a count of seconds into a calendar date.
 * Each Add call feeds characters one at a time through Put, which alone moves the length, ends the
 * text and notes a cut; the calls return the buffer, so they chain. CivilFromSeconds does its work
 * in integers alone, and AddTimeStamp prints its result as fourteen digits for years up to 9999.
 */
#include "shell/crash/crash_text.h"

#include <csignal>

namespace crash {

TextBuffer::TextBuffer(char* data, size_t capacity) : m_data(data), m_capacity(capacity) {
    if (m_capacity) m_data[0] = '\0';
}

void TextBuffer::Put(char c) {
    // One place is kept for the closing zero: a capacity of 4 holds 3 characters, and a capacity
    // of 0 is never written to.
    if (m_length + 1 >= m_capacity) {
        m_truncated = true;
        return;
    }
    m_data[m_length++] = c;
    m_data[m_length] = '\0';
}

TextBuffer& TextBuffer::Add(const char* text) {
    for (; text && *text; ++text) Put(*text);
    return *this;
}

TextBuffer& TextBuffer::AddDecimal(uint64_t value, int minDigits) {
    // The largest 64-bit value has 20 digits; the limit of 24 also caps the zero padding.
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value && n < 24);
    while (n < minDigits && n < 24) digits[n++] = '0';
    while (n) Put(digits[--n]);
    return *this;
}

TextBuffer& TextBuffer::AddHex(uintptr_t value) {
    Add("0x");
    // A byte gives two hex digits, so the loop below cannot run past the array.
    char digits[2 * sizeof(uintptr_t)];
    int n = 0;
    do {
        digits[n++] = "0123456789abcdef"[value & 15];
        value >>= 4;
    } while (value);
    while (n) Put(digits[--n]);
    return *this;
}

// Days since 1970-01-01 to a proleptic Gregorian date (H. Hinnant's method).
CivilTime CivilFromSeconds(int64_t seconds) {
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    // Division rounds towards zero, so times before 1970 need a step back: -1 gives day -1 and
    // 86399 seconds, which is 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Counts from 0000-03-01 instead. With years starting in March the leap day comes last and
    // needs no special case.
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t day = doy - (153 * mp + 2) / 5 + 1;
    // Month 0 is March, so 10 and 11 are January and February of the next calendar year. For 0
    // seconds: yoe 369, doy 306, mp 10, hence 1970-01-01.
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return CivilTime{static_cast<int>(year), static_cast<int>(month), static_cast<int>(day),
                     static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60)};
}

void AddTimeStamp(TextBuffer& out, const CivilTime& t) {
    out.AddDecimal(static_cast<uint64_t>(t.year), 4)
        .AddDecimal(static_cast<uint64_t>(t.month), 2)
        .AddDecimal(static_cast<uint64_t>(t.day), 2)
        .AddDecimal(static_cast<uint64_t>(t.hour), 2)
        .AddDecimal(static_cast<uint64_t>(t.minute), 2)
        .AddDecimal(static_cast<uint64_t>(t.second), 2);
}

const char* SignalName(int signal) {
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
    }
}

} // namespace crash
