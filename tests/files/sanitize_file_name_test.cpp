// Log and screenshot names made from outside text: the reserved characters
// become underscores, every other byte stays.
#include "files/sanitize_file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SanitizeFileName, ReservedCharactersBecomeUnderscoresAndOtherBytesStay) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"a\"b*c/d:e<f>g?h\\i|j.k l", "a_b_c_d_e_f_g_h_i_j.k l"},
        {"Harbour:North/Gate?.log", "Harbour_North_Gate_.log"},
        {"", ""},
        {"..", ".."},
        // Code-page bytes (here the second byte 0x5C of a two-byte
        // character) are plain bytes: only the reserved ones change.
        {"\xb1\x5c\xc7\xd1", "\xb1_\xc7\xd1"},
        {std::string("nul\0kept", 8), std::string("nul\0kept", 8)},
    };
    for (Case& c : cases) {
        SanitizeFileName(c.in);
        EXPECT_EQ(c.in, c.out);
    }
}

} // namespace
