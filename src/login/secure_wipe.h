#pragma once
// Overwrites secrets (passwords, the packets built from them) so that no copy
// stays in memory once they have been used.
#include <cstddef>
#include <string>
#include <vector>

namespace login {

// Zeroes the bytes; the compiler may not drop the writes.
void WipeBytes(void* bytes, size_t size);
void WipeString(std::string& text);
void WipeBuffer(std::vector<unsigned char>& bytes);

} // namespace login
