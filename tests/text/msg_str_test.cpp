// The message table: built-in texts, the message file, ids out of range and
// font escapes.
#include <gtest/gtest.h>

#include <climits>

#include "archive/pak_writer.h"
#include "render/text/text_codec.h"
#include "text/language.h"
#include "text/language_globals.h"
#include "text/msg_str.h"
#include "text_test_util.h"

using texttest::Encode;

namespace {

// Checks which text MsgStr returns for an id after LoadMsgStringTable has filled the table from
// one of two sources. With g_serviceType 0 the texts come from kBuiltinMsgTable; the other service
// types used here read msgStringTable.txt. The table, service type, language, escape mode and
// mounted archives are global state, so each test sets what the load depends on before calling it,
// and the fixture empties the table around every test.
class MsgStrTest : public ::testing::Test {
protected:
    void SetUp() override { ResetMsgStringTable(); }
    // Tests point g_language at a CLanguage on their own stack, so the pointer must not outlive
    // them. An archive left mounted could supply a later test with its message file.
    void TearDown() override {
        ResetMsgStringTable();
        g_serviceType = 0;
        g_fontEscapeMode = false;
        g_language = nullptr;
        GetFileMgr().Clear();
    }
};

TEST_F(MsgStrTest, BuiltInTextsOfTheDefaultService) {
    EXPECT_STREQ(MsgStr(1), "NO MSG");  // nothing loaded yet
    g_serviceType = 0;
    LoadMsgStringTable();
    EXPECT_EQ(std::string(MsgStr(0)), Encode("CP949", "동의 하십니까?"));
    EXPECT_EQ(std::string(MsgStr(1)), Encode("CP949", "서버 연결 실패"));
    EXPECT_EQ(std::string(MsgStr(14)), std::string(MsgStr(20)));
    EXPECT_STREQ(MsgStr(2627), "Weight : %s/%s");
    EXPECT_STREQ(MsgStr(2630), "NO MSG");  // an entry without a text of its own
    EXPECT_STREQ(MsgStr(2631), "The helper could not be made.");  // the last entry
    // Each row's id equals its index, so a row inserted or removed without renumbering fails here.
    for (int id = 0; id < kMsgCount; ++id) ASSERT_EQ(kBuiltinMsgTable[id].id, id);
}

// Decoding to UTF-8 and encoding back must reproduce the bytes, which a character cut in half
// would not. The question mark check catches one substituted during conversion.
TEST_F(MsgStrTest, EveryBuiltInTextIsWholeKoreanCodePageText) {
    for (int id = 0; id < kMsgCount; ++id) {
        const std::string bytes = kBuiltinMsgTable[id].text;
        const std::string utf8 = text::CodePageToUtf8(949, bytes);
        ASSERT_EQ(Encode("CP949", utf8), bytes) << id;
        ASSERT_EQ(utf8.find('?') == std::string::npos, bytes.find('?') == std::string::npos) << id;
    }
    g_serviceType = 0;
    LoadMsgStringTable();
    EXPECT_EQ(text::CodePageToUtf8(949, MsgStr(2099)), "전장에 입장 대기를 신청하셨습니다.");
    EXPECT_STREQ(MsgStr(1969), "No Replay File.");
}

TEST_F(MsgStrTest, IdsOutsideTheTable) {
    EXPECT_STREQ(MsgStr(2632), "NO MSG : 2632");
    EXPECT_STREQ(MsgStr(-1), "NO MSG : -1");
    // The text is cut to its 20-byte buffer.
    EXPECT_STREQ(MsgStr(INT_MIN), "NO MSG : -214748364");
    // The nine-character prefix and ten digits make 19, leaving one byte for the terminator.
    // INT_MIN needs one character more and loses its final 8.
    EXPECT_STREQ(MsgStr(INT_MAX), "NO MSG : 2147483647");
}

TEST_F(MsgStrTest, MessageFileFieldsByLine) {
    texttest::TempDataFolder data;
    // Three lines ended by CR LF: "a#b##", "c", "#d#".
    data.Write("msgStringTable.txt", "a#b##\r\nc\r\n#d#\r\n");
    g_serviceType = 1;
    LoadMsgStringTable();
    // Every # closes a field and takes the next id, even when the field is empty: the first line
    // fills 0 to 2, the third fills 3 and 4.
    EXPECT_STREQ(MsgStr(0), "a");
    EXPECT_STREQ(MsgStr(1), "b");
    EXPECT_STREQ(MsgStr(2), "");
    EXPECT_STREQ(MsgStr(3), "");
    EXPECT_STREQ(MsgStr(4), "d");  // the c was dropped at its line break
    for (int id = 5; id < kMsgCount; ++id) ASSERT_STREQ(MsgStr(id), "NO MSG") << id;
}

TEST_F(MsgStrTest, CommentsAndFieldsBeyondTheTable) {
    texttest::TempDataFolder data;
    std::string file = "//header#ignored#\r\nx#//note#y#\r\n";
    for (int i = 1; i < kMsgCount + 5; ++i) file += "m" + std::to_string(i) + "#";
    file += "\r\n";
    data.Write("msgStringTable.txt", file);
    g_serviceType = 1;
    LoadMsgStringTable();
    // A field starting with // discards the rest of its line, so y takes no id and m1 follows x.
    // The loop writes up to m2636; the five fields past id 2631 are dropped.
    EXPECT_STREQ(MsgStr(0), "x");
    EXPECT_STREQ(MsgStr(1), "m1");
    EXPECT_STREQ(MsgStr(kMsgCount - 1), "m2631");
    EXPECT_STREQ(MsgStr(kMsgCount), "NO MSG : 2632");
}

// There is no fall back to the built-in texts.
TEST_F(MsgStrTest, MissingFileLeavesEveryIdWithoutText) {
    texttest::TempDataFolder data;
    g_serviceType = 1;
    LoadMsgStringTable();
    EXPECT_STREQ(MsgStr(0), "NO MSG");
    EXPECT_STREQ(MsgStr(2631), "NO MSG");
}

TEST_F(MsgStrTest, ReloadReadsTheLanguageFolderAndKeepsOldTextsValid) {
    texttest::TempDataFolder data;
    data.Write("msgStringTable.txt", "default#\r\n");
    g_serviceType = 19;
    LoadMsgStringTable();
    const char* before = MsgStr(0);
    EXPECT_STREQ(before, "default");

    data.Write("english/msgStringTable.txt", "english#\r\n");
    CLanguage lang(0x0409, 0x0409);
    g_language = &lang;
    LoadMsgStringTable();
    EXPECT_STREQ(MsgStr(0), "english");
    EXPECT_STREQ(before, "default");  // the reader keeps every buffer it read
}

TEST_F(MsgStrTest, ReadsTheLanguageFoldersCopyFromAnArchive) {
    texttest::TempDataFolder data;
    data.Write("msgStringTable.txt", "loose#\r\n");
    archive::PakWriter pak(0x200);
    pak.Add("data\\english\\msgStringTable.txt", "packed#second#\r\n", 1);
    ASSERT_TRUE(pak.WriteFile(data.Base() + "/data.lmf"));
    ASSERT_TRUE(GetFileMgr().AddPak("data.lmf"));
    CLanguage lang(0x0409, 0x0409);
    g_language = &lang;
    g_serviceType = 1;
    LoadMsgStringTable();
    // The packed copy in the language folder wins over the loose file in the default folder.
    EXPECT_STREQ(MsgStr(0), "packed");
    EXPECT_STREQ(MsgStr(1), "second");
}

TEST_F(MsgStrTest, FontEscapePrefixesTheUsersCharset) {
    texttest::TempDataFolder data;
    data.Write("msgStringTable.txt", "abc#/help#\r\n");
    g_serviceType = 10;
    LoadMsgStringTable();
    CLanguage lang(0x0409, 0x0409);
    lang.SetUserLanguage(1);  // Arabic
    g_language = &lang;
    g_fontEscapeMode = true;

    // The prefix is a bar and the Windows charset in hex: Arabic is 178, or b2; Russian, selected
    // by 25 below, is 204, or cc.
    EXPECT_STREQ(MsgStr(0), "|b2abc");
    EXPECT_STREQ(MsgStr(1), "/help");   // chat-command help lines stay as they are
    EXPECT_STREQ(MsgStr(2), "NO MSG");
    // Outside service type 19 the copy is made once and kept.
    lang.SetUserLanguage(25);
    EXPECT_STREQ(MsgStr(0), "|b2abc");
    // Service type 19 builds it again on every call.
    g_serviceType = 19;
    EXPECT_STREQ(MsgStr(0), "|ccabc");
    g_fontEscapeMode = false;
    EXPECT_STREQ(MsgStr(0), "abc");
}

} // namespace
