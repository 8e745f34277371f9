/*
 * Turns server and billing values into display strings. Wording comes from the message table by
 * id, and numbers are put into it by CheckedFormat. ServerListItem builds on MergedServerSubtitle
 * and LoadLabel; the functions keep no state, so they can be called in any order.
 */
#include "login/server_list_text.h"

#include <algorithm>
#include <vector>

#include "text/checked_format.h"

namespace login {
namespace {

struct MergedServer {
    const char* name;
    const char* subtitle;
};

// Servers that took in the players of two others.
constexpr MergedServer kMergedServers[] = {
    {"Brackenmoor", "Ashgrove & Wendlemere"},
    {"Saltreach", "Corvel & Drumlin"},
    {"Hollowmere", "Fenwatch & Greyhythe"},
    {"Tidewarden", "Kelpmarch & Oldquay"},
};

// Hours, minutes and seconds of a number of seconds.
std::vector<text::FormatArg> Clock(int64_t seconds) { return {seconds / 3600, seconds / 60 % 60, seconds % 60}; }

} // namespace

// The view points at a string literal and stays valid after the call.
std::string_view MergedServerSubtitle(std::string_view name) {
    for (const auto& merged : kMergedServers)
        if (name == merged.name) return merged.subtitle;
    return {};
}

const char* LoadLabel(uint16_t users) {
    if (users <= 100) return "(Ok)";
    if (users <= 1500) return "(Normal)";
    if (users <= 4000) return "(High)";
    return "(Extreme)";
}

std::string ServerListItem(const ServerEntry& entry, int serviceType, const MsgText& msg) {
    std::string item = entry.isNew == 1 ? msg(482) : std::string();
    const std::string_view subtitle = MergedServerSubtitle(entry.name);
    item += subtitle.empty() ? entry.name : entry.name + " - " + std::string(subtitle);
    if (serviceType == 7) {
        // Service type 7 shows a load word in place of the number, except that type 1 gets its own
        // text. Types above 4 add nothing.
        if (entry.type == 1) item += msg(484);
        else if (entry.type <= 4) item += LoadLabel(entry.userCount);
        return item;
    }
    static const int kTypeTexts[] = {483, 484, 609, 762, 763};
    // The test keeps the index inside the five-entry table.
    if (entry.type <= 4) item += text::CheckedFormat(msg(kTypeTexts[entry.type]), {int(entry.userCount)});
    return item;
}

int UserCountTextId(uint16_t users) {
    if (users <= 1000) return 825;
    if (users <= 3000) return 826;
    if (users <= 6000) return 827;
    if (users <= 10000) return 828;
    return 829;
}

std::string BillingText(const BillingInfo& b, const MsgText& msg) {
    switch (b.kind) {
    // Whole minutes only: 150 seconds show as 2.
    case 100: return text::CheckedFormat(msg(533), {int64_t(b.time1 / 60)});
    case 200: return text::CheckedFormat(msg(534), Clock(b.time1));
    case 300: return msg(535);
    case 400:  // time left; an end before the start shows none rather than wrapping
        // Widened before subtracting, so the difference can be negative and is then raised to 0.
        // Times 100 and 3825 leave 3725 seconds: 1, 2 and 5.
        return text::CheckedFormat(msg(536), Clock(std::max<int64_t>(0, int64_t(b.time2) - int64_t(b.time1))));
    // The first time wins when it is not zero; otherwise the second is shown with another text.
    case 500: return b.time1 != 0 ? text::CheckedFormat(msg(537), Clock(b.time1)) : text::CheckedFormat(msg(538), Clock(b.time2));
    case 600: return msg(539);
    case 700: return msg(540);
    case 800: return msg(541);
    default: return msg(100);
    }
}

} // namespace login
