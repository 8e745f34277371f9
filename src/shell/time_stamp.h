#pragma once
// A 32-bit calendar time (seconds since 1970-01-01 00:00 UTC) read in local time.
#include <cstdint>

struct DateRecord {
    uint16_t year, month, day, hour, minute, second, reserved1, reserved2;
};

class CTimeStamp {
public:
    explicit CTimeStamp(int32_t seconds = 0) : m_time(seconds) {}

    // The stamp becomes that local time (minutes and seconds 0); returns it.
    int32_t SetDate(int year, int month, int day, int hour);
    int GetYear() const;
    int GetMonth() const;  // 1..12
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    bool IsPast() const;  // earlier than now
    // Fills the record; a negative stamp is first set to 0.
    void GetDateRecord(DateRecord& record);

    int32_t Value() const { return m_time; }

private:
    struct LocalParts {
        int year, month, day, hour, minute, second;
    };
    LocalParts Local() const;

    int32_t m_time;
};
