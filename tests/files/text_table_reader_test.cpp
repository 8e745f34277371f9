// The ".txt" table reader: fields, lines, comments and field-end marks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "files/formats/text_table_reader.h"
#include "files/file_mgr.h"
#include "platform/core/fs.h"

namespace {

// Tokens as texts; a field-end mark (null token) reads as nothing.
using Tokens = std::vector<std::optional<std::string>>;

Tokens Cut(const std::string& text, int mode) {
    CTextTableReader reader;
    std::vector<char*> tokens;
    reader.LoadFromMemory(tokens, text.data(), text.size(), mode);
    Tokens out;
    for (char* t : tokens) out.push_back(t ? std::optional<std::string>(t) : std::nullopt);
    return out;
}

const std::nullopt_t kMark = std::nullopt;

TEST(TextTableReaderTest, FieldsLinesAndMarksByMode) {
    struct Case {
        const char* text;
        Tokens mode0, mode1, mode2;
    };
    const Case cases[] = {
        {"a#b#\r\n", {"a", "b"}, {"a", "b"}, {"a", kMark, "b", kMark}},
        // The rest of a line after its last field end is a token of its own in modes 1 and 2.
        {"x#y\r\n", {"x"}, {"x", "y"}, {"x", kMark, "y"}},
        // A comment line gives nothing, whatever field ends it holds.
        {"//a#b#\r\n", {}, {}, {}},
        // A comment after a field end runs to the line end.
        {"x#//note#y#\r\nz#\r\n", {"x", "z"}, {"x", "z"}, {"x", kMark, "z", kMark}},
        // Empty fields count; empty lines give nothing.
        {"a##\r\n\r\n#\r\n", {"a", "", ""}, {"a", "", ""}, {"a", kMark, "", kMark, "", kMark}},
        // The last line without a line end and without a field end is lost.
        {"a#\r\nlost", {"a"}, {"a"}, {"a", kMark}},
        {"a#\r\nb", {"a"}, {"a"}, {"a", kMark}},
        // Bare line feeds never end a line: only fields are read, and each
        // line feed moves the token start on (and starts a new comment test).
        {"a#b\nc#\n//d#\n", {"a", "c"}, {"a", "c"}, {"a", kMark, "c", kMark}},
        {"", {}, {}, {}},
        // A field does not span lines: the line feed moves its start on.
        {"one\r\ntwo#\r\n", {"two"}, {"one", "two"}, {"one", "two", kMark}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Cut(c.text, CTextTableReader::kFields), c.mode0);
        EXPECT_EQ(Cut(c.text, CTextTableReader::kFieldsAndLines), c.mode1);
        EXPECT_EQ(Cut(c.text, CTextTableReader::kMarkedFields), c.mode2);
    }
}

TEST(TextTableReaderTest, TokensLiveAsLongAsTheBuffers) {
    CTextTableReader reader;
    std::vector<char*> first, second;
    const std::string a = "first#\r\n";
    const std::string b = "second#\r\n";
    reader.LoadFromMemory(first, a.data(), a.size(), 0);
    reader.LoadFromMemory(second, b.data(), b.size(), 0);
    EXPECT_EQ(reader.GetBufferCount(), 2u);
    // Tokens of the earlier load stay readable after the next.
    EXPECT_STREQ(first[0], "first");
    EXPECT_STREQ(second[0], "second");
    reader.FreeBuffers();
    EXPECT_EQ(reader.GetBufferCount(), 0u);
}

class TextTableFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = "/tmp/qv_texttable_XXXXXX";
        m_base = mkdtemp(pattern.data());
        platform::CreateDirectories(m_base + "/data/english");
        GetFileMgr().Clear();
        GetFileMgr().SetBaseFolder(m_base);
    }
    void TearDown() override {
        GetFileMgr().SetBaseFolder("");
        platform::RemoveTree(m_base);
    }
    void Write(const std::string& name, const std::string& text) {
        std::string path = m_base + "/data/" + name;
        platform::WriteFile(path, text.data(), text.size());
    }
    std::string m_base;
};

TEST_F(TextTableFileTest, ReadsThroughTheFileLayer) {
    Write("table.txt", "1#one#\r\n2#two#\r\n");
    CTextTableReader reader;
    std::vector<char*> tokens = {nullptr};
    ASSERT_TRUE(reader.Load(tokens, "table.txt", 0));
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_STREQ(tokens[3], "two");
    EXPECT_EQ(reader.GetBufferCount(), 1u);
}

TEST_F(TextTableFileTest, MissingFileGivesFalseAnEmptyListAndNoBuffer) {
    CTextTableReader reader;
    std::vector<char*> tokens(3, nullptr);
    EXPECT_FALSE(reader.Load(tokens, "absent.txt", 1));
    EXPECT_TRUE(tokens.empty());
    EXPECT_EQ(reader.GetBufferCount(), 0u);
}

} // namespace
