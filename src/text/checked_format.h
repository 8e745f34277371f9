#pragma once
// Fills a message-table text that is used as a format with typed arguments.
// Only these conversions are taken: "%d" / "%i" / "%u" with an integer,
// optionally with a "0" flag and a width below 64, "%s" with a text, "%f"
// with a real number (the same flag and width, and a precision below 64:
// "%.2f"), and "%%". The arguments are matched to the conversions in order; when any
// conversion is of another kind, meets an argument of the other type or has
// no argument left, the text is given back as it stands. An argument is
// never read as a format itself; arguments beyond the conversions are left
// unused.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace text {

class FormatArg {
public:
    FormatArg(int v) : m_value(int64_t(v)) {}
    FormatArg(unsigned v) : m_value(int64_t(v)) {}
    FormatArg(long v) : m_value(int64_t(v)) {}
    FormatArg(long long v) : m_value(int64_t(v)) {}
    FormatArg(unsigned long v) : m_value(int64_t(v)) {}
    FormatArg(double v) : m_value(v) {}
    FormatArg(std::string v) : m_value(std::move(v)) {}
    FormatArg(std::string_view v) : m_value(std::string(v)) {}
    FormatArg(const char* v) : m_value(std::string(v ? v : "")) {}

    bool IsNumber() const { return std::holds_alternative<int64_t>(m_value); }
    bool IsReal() const { return std::holds_alternative<double>(m_value); }
    int64_t Number() const { return std::get<int64_t>(m_value); }
    double Real() const { return std::get<double>(m_value); }
    const std::string& Text() const { return std::get<std::string>(m_value); }

private:
    std::variant<int64_t, double, std::string> m_value;
};

std::string CheckedFormat(std::string_view format, const std::vector<FormatArg>& args);
inline std::string CheckedFormat(std::string_view format, std::initializer_list<FormatArg> args) {
    return CheckedFormat(format, std::vector<FormatArg>(args));
}

} // namespace text
