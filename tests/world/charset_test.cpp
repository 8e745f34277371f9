// Character sets and code pages of language identifiers.
#include <gtest/gtest.h>

#include "world/charset.h"

namespace {

TEST(CharsetTest, LanguagesToCharsetsAndCodePages)
{
    struct Case {
        uint16_t langId;
        int32_t charset, codePage;
    };
    // 0x0404, 0x0804 and 0x0C04 share their low byte yet give charsets 136, 134 and 0, so the
    // whole identifier counts, not just the primary language.
    const Case cases[] = {
        {0x0412, 129, 949}, {0x0409, 0, 1252}, {0x0404, 136, 950}, {0x0804, 134, 936}, {0x0C04, 0, 1252},
        {0x0411, 128, 932}, {0x0419, 204, 1251}, {0x0415, 238, 1250}, {0x0408, 161, 1253},
        {0x040D, 177, 1255}, {0x0401, 178, 1256}, {0x041E, 222, 874}, {0x041F, 162, 1254},
        {0x0425, 186, 1257}, {0x042A, 163, 1258}, {0x042F, 238, 1250}, {0x0423, 204, 1251},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetCharsetFromLangId(c.langId), c.charset) << std::hex << c.langId;
        EXPECT_EQ(GetCodePageFromLangId(c.langId), c.codePage) << std::hex << c.langId;
    }
    // 999 is none of the charsets above; it falls back to code page 1252.
    EXPECT_EQ(GetCodePageFromCharset(999), 1252);
}

}  // namespace
