#pragma once
// Writes Embedded OpenType files around TrueType/OpenType font data: the
// version 2.1 header with the given family name, the data stored plainly,
// XOR-masked, or flagged as compressed (for tests of the refusal).
#include <cstdint>
#include <string>
#include <vector>

namespace fonttools {

enum class EotStorage { kPlain, kXorMasked, kCompressedFlag };

std::vector<uint8_t> WrapEot(const std::vector<uint8_t>& fontData, const std::u16string& familyName,
                             EotStorage storage = EotStorage::kPlain);

// The bytes of a file; empty when it cannot be read.
std::vector<uint8_t> ReadFileBytes(const std::string& path);

// An installed font to wrap: the first of the usual paths of a family that
// exists ("sans", "sans-bold", "serif", "serif-bold", "mono", "mono-bold",
// "round", "hangul", "hangul-bold"); empty when none does.
std::string InstalledFontPath(const std::string& family);

}  // namespace fonttools
