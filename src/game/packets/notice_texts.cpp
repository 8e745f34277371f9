/*
 * Turns the numbers of billing and play-time notices into text and picks the message id for a user
 * count. The service type is judged first, because it decides how the kind and the times are read.
 * Unmatched cases give an empty string or a fixed sentence. Nothing is shown or kept here; the
 * current time and local dates come from the calendar the caller passes in.
 */
#include "game/packets/notice_texts.h"

#include <cstdio>

#include "text/checked_format.h"

namespace game {

namespace {

// Hours, minutes and seconds of a count of seconds.
struct Hms {
    int32_t h, m, s;
};
// Hours are not wrapped into days: 3725 seconds gives 1, 2, 5 and 90000 gives 25, 0, 0.
Hms SplitSeconds(int32_t seconds) { return {seconds / 3600, seconds / 60 % 60, seconds % 60}; }

template <class... Args> std::string Printf(const char* format, Args... args) {
    char out[512] = {};
    // Longer output is cut to 511 bytes and still ends in a null.
    std::snprintf(out, sizeof out, format, args...);
    return out;
}

// The bit-set kinds 0x8000..0x80FF: the room tier, the premium plan and its
// parts, then the time part.
std::string PlanBitsText(int32_t kind, bool ended, int32_t seconds, const std::tm& end) {
    std::string text;
    if (kind & 0x20) text += "(PC방-실버) ";
    if (kind & 0x40) text += "(PC방-골드) ";
    if (kind & 0x80) text += "(PC방-스페셜) ";
    // Without the plan bit only the room tier remains, possibly an empty text.
    if (!(kind & 0x01)) return text;
    text += "프리미엄 정액 요금제";
    // The package replaces the single parts and also skips the time part.
    if (kind & 0x10) return text + " + Advanced Package";
    if (kind & 0x02) text += " + Exp UP";
    if (kind & 0x04) text += " + Item UP";
    if (kind & 0x08) text += " + Death Down";
    const Hms t = SplitSeconds(seconds);
    // Negative seconds, or an ended plan with none left, add no time part.
    if (!ended && seconds > 0)
        text += Printf(" (종료일시 : %04d/%02d/%02d , 남은시간 : %d 시간 %d 분 %d 초)", end.tm_year + 1900,
                       end.tm_mon + 1, end.tm_mday, t.h, t.m, t.s);
    else if (!ended && seconds == 0)
        text += Printf(" (종료일시 : %04d/%02d/%02d )", end.tm_year + 1900, end.tm_mon + 1, end.tm_mday);
    else if (ended && seconds > 0)
        text += Printf(" (남은시간 : %d 시간 %d 분 %d 초)", t.h, t.m, t.s);
    return text;
}

} // namespace

std::string BillingNoticeText(int serviceType, int32_t kind, int32_t endTime, int32_t seconds, ICalendar& calendar,
                              const std::string& msg1124, const std::string& msg1125) {
    if (serviceType == 3) {
        // Here endTime is a span in seconds, counted in started days: 90000 / 86400 + 1 = 2.
        if (kind == 1) return text::CheckedFormat(msg1124, {endTime / 86400 + 1});
        if (kind == 2) return text::CheckedFormat(msg1125, {seconds / 3600, seconds % 3600 / 60, seconds % 60});
        return {};
    }
    // An end time equal to now already counts as ended.
    const bool ended = endTime <= calendar.Now();
    const std::tm end = calendar.Local(endTime);
    const Hms t = SplitSeconds(seconds);
    if (kind == 100) {
        if (seconds < 0) return {};
        if (!ended && seconds > 0)
            return Printf("귀하는 혼합요금제 사용자 입니다. (종료일시 : %04d/%02d/%02d , 남은시간 : %d 시간 %d 분 %d 초)",
                          end.tm_year + 1900, end.tm_mon + 1, end.tm_mday, t.h, t.m, t.s);
        if (!ended)
            return Printf("귀하는 정액요금제 사용자 입니다. (종료일시 : %04d 년 %02d 월 %02d 일 %02d 시 %02d 분 %02d 초)",
                          end.tm_year + 1900, end.tm_mon + 1, end.tm_mday, end.tm_hour, end.tm_min, end.tm_sec);
        if (seconds > 0) return Printf("귀하는 정량요금제 사용자 입니다. (남은시간 : %d 시간 %d 분 %d 초)", t.h, t.m, t.s);
        return "귀하는 무료요금제 사용자 입니다.";
    }
    if (kind == 1000) return "PC방의 요금제 정보는 요청할 수 없습니다.";
    if (kind == 10000) return "귀하는 Tirvel 2시간 무료요금제 사용자 입니다.";
    if (kind < 0x8000 || kind > 0x80FF) return "과금정보 요청에 실패 했습니다.";
    return PlanBitsText(kind, ended, seconds, end);
}

std::string PlayTimeLeftText(int serviceType, int32_t kind, int32_t seconds) {
    if (serviceType == 6) return Printf("Sisa waktu voucher kamu adalah %d menit.", seconds / 60);
    if (serviceType != 0) return {};
    const char* format = kind == 100   ? "개인 정액제 시간이 %d분 %d초 남았습니다."
                         : kind == 200 ? "개인 정량제 시간이 %d분 %d초 남았습니다."
                         : kind == 300 ? "PC방 정량제 시간이 %d분 %d초 남았습니다."
                                       : nullptr;
    return format ? Printf(format, seconds / 60, seconds % 60) : std::string();
}

int UserCountBandMsg(uint32_t count) {
    // The band comes from the low 16 bits, and upper bounds are inclusive: 1000 gives 825, 1001
    // gives 826.
    const uint16_t users = uint16_t(count);
    if (users <= 1000) return 825;
    if (users <= 3000) return 826;
    if (users <= 6000) return 827;
    if (users <= 10000) return 828;
    return 829;
}

} // namespace game
