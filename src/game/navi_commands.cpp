// The words of the typed navigation commands: a goal cell "x/y" and the
// three route options "a/b/c".
#include <charconv>
#include <string_view>
#include <vector>

#include "game/route_finder.h"

namespace {

constexpr int32_t kMaxCell = 500;
constexpr int32_t kScrollBit = 1 << 1, kZelkBit = 1 << 0, kPlaneBit = 1 << 2;

// The parts of the text between its slashes.
std::vector<std::string_view> SplitAtSlashes(std::string_view text) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t slash = text.find('/', start);
        parts.push_back(text.substr(start, slash == std::string_view::npos ? slash : slash - start));
        if (slash == std::string_view::npos) return parts;
        start = slash + 1;
    }
}

// A whole part read as a decimal number; false when it is empty or holds
// anything else.
bool ReadNumber(std::string_view part, int32_t& value) {
    if (part.empty()) return false;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    return error == std::errc() && end == part.data() + part.size();
}

} // namespace

namespace game {

bool ParseNaviCell(const std::string& text, int32_t& x, int32_t& y) {
    x = y = -1;
    const size_t slash = text.find('/');
    if (slash == std::string::npos) return false;
    const std::string_view all(text);
    int32_t cellX = 0, cellY = 0;
    if (!ReadNumber(all.substr(0, slash), cellX) || !ReadNumber(all.substr(slash + 1), cellY)) return false;
    if (cellX < 0 || cellX > kMaxCell || cellY < 0 || cellY > kMaxCell) return false;
    x = cellX;
    y = cellY;
    return true;
}

bool ParseNaviOptions(const std::string& text, int32_t& bits) {
    const std::vector<std::string_view> parts = SplitAtSlashes(text);
    if (parts.size() != 3) return false;
    const int32_t partBits[3] = {kScrollBit, kZelkBit, kPlaneBit};
    int32_t out = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        int32_t value = 0;
        if (!ReadNumber(parts[i], value) || (value != 0 && value != 1)) return false;
        if (value) out |= partBits[i];
    }
    bits = out;
    return true;
}

} // namespace game
