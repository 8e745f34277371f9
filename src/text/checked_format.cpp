/*
 * Formats a text with typed arguments without passing the text itself to printf. CheckedFormat
 * copies plain characters and hands each '%' to ReadConversion, which returns a description of the
 * conversion or nothing. It then checks the next argument's type, turns it into text and pads it.
 * Any mismatch abandons the output built so far and returns the format unchanged.
 */
#include "text/checked_format.h"

#include <cstdio>
#include <optional>

namespace text {
namespace {

// One parsed conversion. ReadConversion folds 'i' and 'u' into 'd', so later checks deal with a
// single integer kind.
struct Conversion {
    size_t end = 0;  // the offset after the conversion letter
    char kind = 0;   // 'd', 'f' or 's'; '%' for "%%"
    bool zeroPad = false;
    size_t width = 0;
    int precision = 6;  // digits after the point of "%f"
};

constexpr size_t kMaxWidth = 64;

// A number up to the limit at format[i]; none when it reaches the limit.
std::optional<size_t> ReadCount(std::string_view format, size_t& i) {
    // Having no digits counts as 0, so "%d" gets width 0 and "%.f" gets precision 0.
    size_t n = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        n = n * 10 + size_t(format[i++] - '0');
        // Testing after each digit keeps a long run of digits from overflowing n: 63 passes, 64 is
        // refused.
        if (n >= kMaxWidth) return std::nullopt;
    }
    return n;
}

std::string RealText(double value, int precision) {
    // The first call only measures, since the length of a large real number is not known
    // beforehand; the second one writes. The extra byte holds the terminator and is cut off again
    // afterwards.
    const int size = std::snprintf(nullptr, 0, "%.*f", precision, value);
    if (size <= 0) return {};
    std::string out(size_t(size) + 1, '\0');
    std::snprintf(out.data(), out.size(), "%.*f", precision, value);
    out.resize(size_t(size));
    return out;
}

// The conversion starting at format[at] == '%', or none when it is not one
// this formatter takes.
std::optional<Conversion> ReadConversion(std::string_view format, size_t at) {
    Conversion c;
    size_t i = at + 1;
    if (i < format.size() && format[i] == '%') return Conversion{i + 1, '%'};
    // Only the first 0 is the flag; the digits after it are the width, so "%05d" means zero
    // padding to 5.
    if (i < format.size() && format[i] == '0') c.zeroPad = true, ++i;
    const auto width = ReadCount(format, i);
    if (!width) return std::nullopt;
    c.width = *width;
    bool hasPrecision = false;
    if (i < format.size() && format[i] == '.') {
        const auto precision = ReadCount(format, ++i);
        if (!precision) return std::nullopt;
        c.precision = int(*precision);
        hasPrecision = true;
    }
    if (i >= format.size()) return std::nullopt;
    switch (format[i]) {
    case 'd': case 'i': case 'u': c.kind = 'd'; break;
    case 's': c.kind = 's'; break;
    case 'f': c.kind = 'f'; break;
    default: return std::nullopt;
    }
    // A precision is refused for integers and texts, so "%.2s" makes the whole format come back
    // unfilled.
    if (hasPrecision && c.kind != 'f') return std::nullopt;
    c.end = i + 1;
    return c;
}

} // namespace

std::string CheckedFormat(std::string_view format, const std::vector<FormatArg>& args) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size();) {
        if (format[i] != '%') {
            out += format[i++];
            continue;
        }
        const auto c = ReadConversion(format, i);
        if (!c) return std::string(format);
        i = c->end;
        if (c->kind == '%') {
            out += '%';
            continue;
        }
        if (next >= args.size()) return std::string(format);
        const FormatArg& arg = args[next++];
        // A text argument is neither number nor real, so it passes both comparisons only for 's'.
        if (arg.IsNumber() != (c->kind == 'd') || arg.IsReal() != (c->kind == 'f')) return std::string(format);
        std::string value = arg.IsNumber() ? std::to_string(arg.Number())
                            : arg.IsReal() ? RealText(arg.Real(), c->precision)
                                           : arg.Text();
        const bool numeric = c->kind != 's';
        if (value.size() < c->width) {
            const size_t pad = c->width - value.size();
            // Zeros go behind the sign: "%05d" turns -42 into "-0042" and 42 into "00042". Texts
            // are padded with spaces even when the 0 flag is given.
            if (c->zeroPad && numeric && !value.empty() && value[0] == '-')
                value.insert(1, pad, '0');
            else
                value.insert(0, pad, c->zeroPad && numeric ? '0' : ' ');
        }
        out += value;
    }
    return out;
}

} // namespace text
