// Data tables read under their localized name: the language folder's copy
// for a service with language folders, the default file otherwise.
#include <gtest/gtest.h>

#include <vector>

#include "files/formats/text_table_reader.h"
#include "text/file_queries.h"
#include "text/language.h"
#include "text/language_globals.h"
#include "text_test_util.h"

namespace {

class LocalizedDataPathTest : public ::testing::Test {
protected:
    void TearDown() override {
        g_language = nullptr;
        g_serviceType = 0;
    }
    texttest::TempDataFolder m_data;
};

TEST_F(LocalizedDataPathTest, PrefersTheLanguageFoldersCopy) {
    m_data.Write("table.txt", "default#\r\n");
    m_data.Write("english/table.txt", "english#\r\n");
    CLanguage lang(0x0409, 0x0409);
    CTextTableReader reader;
    std::vector<char*> tokens;

    // Without a language object the name is read as given.
    g_serviceType = 1;
    EXPECT_STREQ(text::LocalizedDataPath("table.txt"), "table.txt");

    g_language = &lang;
    ASSERT_TRUE(reader.Load(tokens, text::LocalizedDataPath("table.txt"), 0));
    EXPECT_STREQ(tokens[0], "english");
    // A table without a copy in the language folder is the default file.
    EXPECT_STREQ(text::LocalizedDataPath("other.txt"), "other.txt");
    g_serviceType = 0;
    ASSERT_TRUE(reader.Load(tokens, text::LocalizedDataPath("table.txt"), 0));
    EXPECT_STREQ(tokens[0], "default");
}

} // namespace
