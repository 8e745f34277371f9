/*
 * Zeroes memory through volatile writes, which the compiler must keep, before a container is
 * emptied.
 */
#include "login/secure_wipe.h"

namespace login {

void WipeBytes(void* bytes, size_t size) {
    volatile unsigned char* p = static_cast<volatile unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) p[i] = 0;
}

void WipeString(std::string& text) {
    // Clearing first would make the size zero and wipe nothing.
    WipeBytes(text.data(), text.size());
    text.clear();
}

void WipeBuffer(std::vector<unsigned char>& bytes) {
    WipeBytes(bytes.data(), bytes.size());
    bytes.clear();
}

} // namespace login
