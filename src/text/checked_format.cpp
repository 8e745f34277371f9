#include "text/checked_format.h"

#include <optional>

namespace text {
namespace {

struct Conversion {
    size_t end = 0;  // the offset after the conversion letter
    char kind = 0;   // 'd' or 's'; '%' for "%%"
    bool zeroPad = false;
    size_t width = 0;
};

constexpr size_t kMaxWidth = 64;

// The conversion starting at format[at] == '%', or none when it is not one
// this formatter takes.
std::optional<Conversion> ReadConversion(std::string_view format, size_t at) {
    Conversion c;
    size_t i = at + 1;
    if (i < format.size() && format[i] == '%') return Conversion{i + 1, '%'};
    if (i < format.size() && format[i] == '0') c.zeroPad = true, ++i;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        c.width = c.width * 10 + size_t(format[i++] - '0');
        if (c.width >= kMaxWidth) return std::nullopt;
    }
    if (i >= format.size()) return std::nullopt;
    switch (format[i]) {
    case 'd': case 'i': case 'u': c.kind = 'd'; break;
    case 's': c.kind = 's'; break;
    default: return std::nullopt;
    }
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
        if (arg.IsNumber() != (c->kind == 'd')) return std::string(format);
        std::string value = arg.IsNumber() ? std::to_string(arg.Number()) : arg.Text();
        if (value.size() < c->width) {
            const size_t pad = c->width - value.size();
            if (c->zeroPad && c->kind == 'd' && !value.empty() && value[0] == '-')
                value.insert(1, pad, '0');
            else
                value.insert(0, pad, c->zeroPad && c->kind == 'd' ? '0' : ' ');
        }
        out += value;
    }
    return out;
}

} // namespace text
