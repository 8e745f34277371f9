// The sample world's message file, read as the client reads it: every id
// the sources can show has a plain English text there, filled with the
// same arguments as the built-in text of that id.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "sample_messages.h"
#include "text/language_globals.h"
#include "text/msg_id_scan.h"
#include "text/msg_str.h"
#include "text/text_test_util.h"

namespace {

using namespace msgscan;

// Printable ASCII only: no Korean (or other code page) bytes, no controls.
bool IsPlainText(const std::string& text) {
    for (const char c : text)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

class SampleMessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetMsgStringTable();
        const std::string file = sampleworld::SampleMessageTable();
        ASSERT_FALSE(file.empty());
        m_data.Write("msgStringTable.txt", file);
        g_serviceType = 1;
        LoadMsgStringTable();
    }
    void TearDown() override {
        ResetMsgStringTable();
        g_serviceType = 0;
        GetFileMgr().Clear();
    }
    texttest::TempDataFolder m_data;
};

TEST_F(SampleMessagesTest, EveryIdTheSourcesShowHasAnEnglishText) {
    const char* root = std::getenv("QV_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    IdScan scan(root);
    scan.Scan();
    std::vector<std::string> problems;
    const auto ids = ShownIds(scan, root, problems);
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
    ASSERT_GT(ids.size(), 150u);
    std::string missing;
    for (const auto& [id, uses] : ids) {
        if (id < 0 || id >= kMsgCount) continue;
        const std::string text = MsgStr(id);
        if (text == "NO MSG" || text.empty()) {
            missing += " " + std::to_string(id);
            ADD_FAILURE() << "id " << id << " has no text; shown at" << Where(uses);
        } else {
            EXPECT_TRUE(IsPlainText(text)) << "id " << id << " is not plain English: " << text;
        }
    }
    EXPECT_EQ(missing, "") << "ids without an English text";
}

TEST_F(SampleMessagesTest, TextsTakeTheArgumentsOfTheBuiltInTexts) {
    for (const tables::MsgTableRow& row : sampleworld::SampleMessages()) {
        ASSERT_GE(row.id, 0);
        ASSERT_LT(row.id, kMsgCount);
        EXPECT_EQ(std::string_view(MsgStr(row.id)), row.text) << row.id;
        EXPECT_TRUE(IsPlainText(std::string(row.text))) << "id " << row.id << ": " << row.text;
        const std::string builtin = kBuiltinMsgTable[row.id].text;
        if (builtin == "NO MSG") continue;
        EXPECT_EQ(Conversions(std::string(row.text)), Conversions(builtin)) << "id " << row.id << ": " << row.text;
    }
}

TEST_F(SampleMessagesTest, TextsThePlayerMeetsFirst) {
    // The notice: the rules there are to agree to, then the question.
    const std::string notice = MsgStr(0);
    EXPECT_NE(notice.find("Its rules: be kind"), std::string::npos) << notice;
    EXPECT_NE(notice.find("Do you agree to these rules?"), std::string::npos) << notice;
    EXPECT_STREQ(MsgStr(187), "Unknown place");  // a map without a name
    EXPECT_STREQ(MsgStr(483), " (%d players)");  // set apart from the server's name before it
}

}  // namespace
