// The message table writer: what it writes the client's message table reads
// back id for id, and rows the reader would read otherwise are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "msg_table_writer.h"
#include "text/language_globals.h"
#include "text/msg_str.h"
#include "text/text_test_util.h"

namespace {

using tables::MsgTableRow;
using tables::WriteMsgTable;

class MsgTableWriterTest : public ::testing::Test {
protected:
    void SetUp() override { ResetMsgStringTable(); }
    void TearDown() override {
        ResetMsgStringTable();
        g_serviceType = 0;
        GetFileMgr().Clear();
    }
    // Loads `file` as the message table of a service that reads it.
    static void Load(const texttest::TempDataFolder& data, const std::string& file) {
        data.Write("msgStringTable.txt", file);
        g_serviceType = 1;
        LoadMsgStringTable();
    }
};

TEST_F(MsgTableWriterTest, TextsReadBackUnderTheirIds) {
    const std::vector<MsgTableRow> rows = {
        {0, "Do you agree?"},
        {1, ""},                           // an empty text stays empty
        {2, "/h or /help: list of commands"},  // a single slash is no comment
        {3, "  blanks at both ends  "},
        {4, "100%% of %d Coin, ^ff0000%s^000000"},
        {7, "after a gap"},                // ids 5 and 6 read empty
        {2630, "a / b // c"},              // "//" inside a text is no comment
        {kMsgCount - 1, "the highest id"},
    };
    std::string error;
    const auto file = WriteMsgTable(rows, kMsgCount, &error);
    ASSERT_TRUE(file) << error;
    texttest::TempDataFolder data;
    Load(data, *file);
    for (const MsgTableRow& row : rows) EXPECT_EQ(std::string_view(MsgStr(row.id)), row.text) << row.id;
    EXPECT_STREQ(MsgStr(5), "");
    EXPECT_STREQ(MsgStr(6), "");
    EXPECT_STREQ(MsgStr(2629), "");
}

TEST_F(MsgTableWriterTest, TheFileEndsWithTheHighestIdGiven) {
    const std::vector<MsgTableRow> rows = {{0, "first"}, {2, "third"}};
    const auto file = WriteMsgTable(rows, kMsgCount, nullptr);
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, "first#\r\n#\r\nthird#\r\n");
    texttest::TempDataFolder data;
    Load(data, *file);
    EXPECT_STREQ(MsgStr(2), "third");
    EXPECT_STREQ(MsgStr(3), "NO MSG");  // beyond the file
    EXPECT_EQ(WriteMsgTable({}, kMsgCount, nullptr), std::string());
}

TEST_F(MsgTableWriterTest, RowsTheReaderWouldReadOtherwiseAreRefused) {
    const struct {
        MsgTableRow row;
        const char* reason;  // a part of the reason given
    } cases[] = {
        {{-1, "x"}, "outside the table"},
        {{kMsgCount, "x"}, "outside the table"},
        {{5, "one#two"}, "'#'"},
        {{5, "line\r\nbreak"}, "line break"},
        {{5, "line\nbreak"}, "line break"},
        {{5, "//a comment"}, "comment"},
        {{5, std::string_view("zero\0byte", 9)}, "zero byte"},
    };
    for (const auto& c : cases) {
        const std::vector<MsgTableRow> rows = {{0, "fine"}, c.row};
        std::string error;
        EXPECT_FALSE(WriteMsgTable(rows, kMsgCount, &error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find("id " + std::to_string(c.row.id)), std::string::npos) << error;
    }
    // Ids in a row must rise.
    for (const std::vector<MsgTableRow>& rows :
         {std::vector<MsgTableRow>{{3, "a"}, {3, "b"}}, std::vector<MsgTableRow>{{3, "a"}, {2, "b"}}}) {
        std::string error;
        EXPECT_FALSE(WriteMsgTable(rows, kMsgCount, &error));
        EXPECT_NE(error.find("not above"), std::string::npos) << error;
    }
}

}  // namespace
