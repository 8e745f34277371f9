// Model-action texts and the tokenizer under them.
#include "shown_texts.h"
#include "files/formats/rma_res.h"
#include "files/formats/tokenizer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks how the directive lines of a model-action text turn into actions, model names and
// settings, and which messages a bad line gives. Most tests pass text straight to ReadText, then
// compare the reader's public tables and the messages gathered in Shown(). An action takes the
// model named last before it, so the order of lines matters. One test drives CTokenizer alone,
// since its answer for a missing word decides what a short directive stores.
class RmaTest : public ShownTextsTest {
protected:
    CRmaRes m_rma;
};

// Written as byte escapes, so the comparison does not depend on the encoding this source is
// compiled in.
const char* const kDuplicate = "\xc1\xdf\xba\xb9\xb5\xc7\xb4\xc2 \xbe\xd7\xbc\xc7\xc0\xcc \xc0\xd6\xc0\xbd";
const char* const kTokenError = "Error in CTokenizer :: operator []";

TEST_F(RmaTest, ActionsBindToTheCurrentModel) {
    m_rma.ReadText("#action 0 1 2 3\n"
                   "#rsxname body.rsx\n"
                   "#action 3 10 20 30 1 2\n"
                   "   \n"
                   "// a comment line\n"
                   "#rsxname \xb8\xd3\xb8\xae.rsx\r\n"
                   "#action 4 5 6 7\n");
    EXPECT_TRUE(Shown().empty());
    ASSERT_EQ(m_rma.m_actions.size(), 5u);
    const CRmaRes::Action& three = m_rma.m_actions[3];
    EXPECT_EQ(three.first, 20);
    EXPECT_EQ(three.second, 30);
    EXPECT_EQ(three.third, 10);
    EXPECT_EQ(three.extra, (std::vector<int32_t>{1, 2}));
    // Action 3 grows the table from one entry to four. The skipped entries 1 and 2 get default
    // values and the model current at that moment, index 0, while action 0 came before any name
    // and keeps -1.
    for (int untouched : {1, 2}) {
        EXPECT_EQ(m_rma.m_actions[size_t(untouched)].first, -1);
        EXPECT_EQ(m_rma.m_actions[size_t(untouched)].second, -1);
        EXPECT_EQ(m_rma.m_actions[size_t(untouched)].third, 4);
        EXPECT_EQ(m_rma.m_modelIndices[size_t(untouched)], 0);
    }
    EXPECT_EQ(m_rma.m_modelIndices, (std::vector<int32_t>{-1, 0, 0, 0, 1}));
    EXPECT_EQ(m_rma.m_modelNames, (std::vector<std::string>{"body.rsx", "\xb8\xd3\xb8\xae.rsx"}));
}

TEST_F(RmaTest, SettingsAndComments) {
    m_rma.ReadText("#interiorzoom 1.5\n#interioroffsetx -12\n#interioroffsety 7\n#interiorframes 3 9\n"
                   "#shadowzoom 0.25 // smaller shadow\n");
    EXPECT_FLOAT_EQ(m_rma.m_interiorZoom, 1.5f);
    EXPECT_EQ(m_rma.m_interiorOffsetX, -12);
    EXPECT_EQ(m_rma.m_interiorOffsetY, 7);
    EXPECT_EQ(m_rma.m_interiorFrames[0], 3);
    EXPECT_EQ(m_rma.m_interiorFrames[1], 9);
    EXPECT_FLOAT_EQ(m_rma.m_shadowZoom, 0.25f);
    EXPECT_TRUE(Shown().empty());

    // "//" glued to the number drops it: the directive misses its word.
    m_rma.ReadText("#shadowzoom 2.0//glued\n");
    // The missing word reads as empty and converts to 0, which replaces the 0.25 read before.
    EXPECT_FLOAT_EQ(m_rma.m_shadowZoom, 0.0f);
    EXPECT_EQ(Shown(), (std::vector<std::string>{kTokenError, "#shadowzoom"}));
}

TEST_F(RmaTest, ErrorsAreShownAndTheLineSkipped) {
    // The last field is the table's size, not the number of good lines: number 4095 alone gives
    // 4096 entries. "#action 2 9" lacks two words, so the error and the line's three words are
    // shown twice, and the table still grows to 3.
    struct Case {
        const char* text;
        std::vector<std::string> shown;
        size_t actions;
    } cases[] = {
        {"#unknown 1\n", {"Syntax Error in Rma"}, 0},
        {"#Action 1 2 3 4\n", {"Syntax Error in Rma"}, 0},  // directives keep their case
        {"#action -1 2 3 4\n", {"Syntax Error in Rma"}, 0},
        {"#action 4096 2 3 4\n", {"Syntax Error in Rma"}, 0},
        {"#action 4095 2 3 4\n", {}, 4096},
        {"#action 1 2 3 4\n#action 1 5 6 7\n", {kDuplicate}, 2},
        {"#action 2 9\n", {kTokenError, "#action", "2", "9", kTokenError, "#action", "2", "9"}, 3},
        {"#rsxname\n", {kTokenError, "#rsxname"}, 0},
    };
    for (const Case& c : cases) {
        CRmaRes rma;
        Shown().clear();
        rma.ReadText(c.text);
        EXPECT_EQ(Shown(), c.shown) << c.text;
        EXPECT_EQ(rma.m_actions.size(), c.actions) << c.text;
    }
    CRmaRes rma;
    rma.ReadText("#action 1 2 3 4\n#action 1 5 6 7\n");
    EXPECT_EQ(rma.m_actions[1].third, 5);  // still overwritten
}

TEST_F(RmaTest, ALineLongerThan1023CharactersEndsTheReading) {
    // The text before the sevens is 16 characters long, so 1,007 of them make a line of exactly
    // 1,023, and one more passes the limit.
    m_rma.ReadText("#action 0 1 2 3\n#action 1 1 2 3 " + std::string(1007, '7') + "\n#action 2 1 2 3\n");
    EXPECT_EQ(m_rma.m_actions.size(), 3u);  // a line of exactly 1,023 characters is read
    CRmaRes rma;
    rma.ReadText("#action 0 1 2 3\n#action 1 1 2 3 " + std::string(1008, '7') + "\n#action 2 1 2 3\n");
    EXPECT_EQ(rma.m_actions.size(), 1u);
    rma.Reset();
    EXPECT_TRUE(rma.m_actions.empty());
    EXPECT_TRUE(rma.m_modelIndices.empty());
}

TEST_F(RmaTest, TokenizerGivesAnEmptyWordOutOfRange) {
    CTokenizer words;
    std::istringstream in("alpha  beta\n");
    words.ReadLine(in);
    ASSERT_EQ(words.Count(), 2u);
    EXPECT_EQ(words[1], "beta");
    EXPECT_EQ(words[2], "");
    // The valid index showed nothing; the one past the end gives the error, then each word of the
    // line.
    EXPECT_EQ(Shown(), (std::vector<std::string>{kTokenError, "alpha", "beta"}));
}

TEST_F(RmaTest, AMissingFileReadsAsEmpty) {
    // Load succeeds here, so its result does not tell a missing file from an empty one.
    EXPECT_TRUE(m_rma.Load("model\\nowhere.rma"));
    EXPECT_TRUE(m_rma.m_actions.empty());
}

} // namespace
