/*
 * Converts between a 32-bit count of seconds and local calendar fields. The getters and the date
 * record read the stamp through Local, which breaks it down afresh on each call, while SetDate
 * goes the other way through mktime.
 */
#include "shell/time_stamp.h"

#include <ctime>

CTimeStamp::LocalParts CTimeStamp::Local() const {
    time_t t = m_time;
    tm parts{};
    if (!localtime_r(&t, &parts)) return {1970, 1, 1, 0, 0, 0};
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

int32_t CTimeStamp::SetDate(int year, int month, int day, int hour) {
    tm parts{};
    // tm counts years from 1900 and months from 0, so March 2024 goes in as 124 and 2.
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    // -1 lets mktime work out whether daylight saving applies; 0 would shift summer dates by an
    // hour in zones that use it.
    parts.tm_isdst = -1;
    m_time = static_cast<int32_t>(mktime(&parts));
    return m_time;
}

int CTimeStamp::GetYear() const { return Local().year; }
int CTimeStamp::GetMonth() const { return Local().month; }
int CTimeStamp::GetDay() const { return Local().day; }
int CTimeStamp::GetHour() const { return Local().hour; }
int CTimeStamp::GetMinute() const { return Local().minute; }
int CTimeStamp::GetSecond() const { return Local().second; }
bool CTimeStamp::IsPast() const { return static_cast<time_t>(m_time) < time(nullptr); }

void CTimeStamp::GetDateRecord(DateRecord& record) {
    if (m_time < 0) m_time = 0;
    LocalParts p = Local();
    record = DateRecord{static_cast<uint16_t>(p.year),   static_cast<uint16_t>(p.month),
                        static_cast<uint16_t>(p.day),    static_cast<uint16_t>(p.hour),
                        static_cast<uint16_t>(p.minute), static_cast<uint16_t>(p.second),
                        0,
                        0};
}
