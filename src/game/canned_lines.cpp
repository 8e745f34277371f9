#include "game/canned_lines.h"

#include <array>

namespace game {

namespace {

bool IsLayoutByte(uint8_t byte) { return byte == '\r' || byte == '\n' || byte == '\t'; }

// An odd multiplier and an offset permute the byte values; a value that
// would land on a layout byte (or a layout byte itself) is swapped back
// along its cycle so that those three stay fixed and the map stays one to one.
struct Substitution {
    std::array<uint8_t, 256> forward{}, inverse{};
    Substitution() {
        std::array<uint8_t, 256> raw{};
        for (int b = 0; b < 256; ++b) raw[size_t(b)] = uint8_t(b * 167 + 91);
        for (int b = 0; b < 256; ++b) {
            if (IsLayoutByte(uint8_t(b))) {
                forward[size_t(b)] = uint8_t(b);
                continue;
            }
            uint8_t to = raw[size_t(b)];
            while (IsLayoutByte(to)) to = raw[to];
            forward[size_t(b)] = to;
        }
        for (int b = 0; b < 256; ++b) inverse[forward[size_t(b)]] = uint8_t(b);
    }
};

const Substitution& Table() {
    static const Substitution table;
    return table;
}

} // namespace

uint8_t EncipherCannedByte(uint8_t plain) { return Table().forward[plain]; }
uint8_t DecipherCannedByte(uint8_t stored) { return Table().inverse[stored]; }

std::string DecipherCannedLine(const std::string& stored) {
    std::string plain(stored);
    for (char& c : plain) c = char(DecipherCannedByte(uint8_t(c)));
    return plain;
}

std::string CannedLine(const std::vector<uint8_t>& file, int n) {
    if (n < 0) return {};
    int line = 0;
    std::string out;
    for (const uint8_t byte : file) {
        if (byte == '\r') {
            if (line == n) return out;
            ++line;
            continue;
        }
        if (line == n && byte != '\n' && byte != '\t') out.push_back(char(byte));
    }
    return line == n ? out : std::string();
}

} // namespace game
