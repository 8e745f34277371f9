/*
 * Fills a message text in one pass, letting snprintf see a conversion only after it has been
 * checked against the argument it would read. FormatChecked parses flags, width, precision and
 * letter, and FormatOne then prints that single piece. The first conversion that does not fit
 * returns the whole original text, and the output built so far is dropped.
 */
#include "actors/combat_line_format.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kMaxDigits = 3;

// Reads up to kMaxDigits digits at `pos`; false when there are more.
bool SkipDigits(const std::string& fmt, size_t& pos)
{
    const size_t start = pos;
    while (pos < fmt.size() && std::isdigit(static_cast<unsigned char>(fmt[pos]))) ++pos;
    // No digits at all also passes, since width and precision are optional.
    return pos - start <= kMaxDigits;
}

// One conversion `spec` ("%" ... without its letter) with its argument.
std::string FormatOne(const std::string& spec, char conversion, const FormatArg& arg)
{
    std::string full = spec;
    if (conversion == 's') {
        full += 's';
        // The first call only measures; the buffer then gets one more byte for the closing zero.
        const int size = std::snprintf(nullptr, 0, full.c_str(), arg.text.c_str());
        std::vector<char> out(size_t(size) + 1);
        std::snprintf(out.data(), out.size(), full.c_str(), arg.text.c_str());
        return out.data();
    }
    // Numbers are stored as long long, so the text's own d or i is replaced: "%5" becomes "%5lld",
    // and 42 prints as "   42".
    full += "lld";
    const int size = std::snprintf(nullptr, 0, full.c_str(), arg.number);
    std::vector<char> out(size_t(size) + 1);
    std::snprintf(out.data(), out.size(), full.c_str(), arg.number);
    return out.data();
}

} // namespace

std::string FormatChecked(const std::string& fmt, std::initializer_list<FormatArg> args)
{
    std::string out;
    const FormatArg* next = args.begin();
    for (size_t pos = 0; pos < fmt.size(); ++pos) {
        if (fmt[pos] != '%') {
            out += fmt[pos];
            continue;
        }
        const size_t start = pos++;
        if (pos < fmt.size() && fmt[pos] == '%') {
            out += '%';
            continue;
        }
        const size_t flags = pos;
        while (pos < fmt.size() && fmt[pos] != '\0' && std::strchr("-+ 0", fmt[pos])) ++pos;
        // Worked out before the width moves `pos`. In "%-5s" the first character other than '-' is
        // where the flags end, so it passes; in "%05s" it is the 0 flag, so a text is refused.
        const bool onlyLeftAlign = fmt.find_first_not_of('-', flags) >= pos;
        if (!SkipDigits(fmt, pos)) return fmt;
        if (pos < fmt.size() && fmt[pos] == '.' && !SkipDigits(fmt, ++pos)) return fmt;
        // A text that ends inside a conversion, such as "100%", also comes back unchanged.
        if (pos >= fmt.size() || next == args.end()) return fmt;
        const char conversion = fmt[pos];
        const bool wantsText = conversion == 's';
        if (!wantsText && conversion != 'd' && conversion != 'i') return fmt;
        if (wantsText != next->isText || (wantsText && !onlyLeftAlign)) return fmt;
        out += FormatOne(fmt.substr(start, pos - start), conversion, *next++);
    }
    return out;
}
