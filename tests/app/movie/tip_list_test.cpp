/*
 * Checks how tip text is split into tips and lines, and how a list loads that text on demand. The
 * parser cases hand strings straight to ParseTips. The list cases put a CTipList over an in-memory
 * file source that returns canned text and notes the last name it was asked for, so they can tell
 * which file a service type and language choice lead to, that GetTip does not read the text twice,
 * and what an index outside the list yields.
 */
#include "text/tip_list.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Tip files by name; records which source was asked.
class FakeTipFiles final : public ITipFiles {
public:
    int serviceType = 0;
    bool arabic = false;
    std::map<std::string, std::string> disk, localized;
    std::string asked;

    int ServiceType() override { return serviceType; }
    bool ArabicInterfaceChosen() override { return arabic; }
    std::optional<std::string> ReadDiskText(const std::string& name) override { return Find(disk, "disk:" + name, name); }
    std::optional<std::string> ReadLocalized(const std::string& name) override {
        return Find(localized, "data:" + name, name);
    }

private:
    std::optional<std::string> Find(const std::map<std::string, std::string>& files, const std::string& label,
                                    const std::string& name) {
        // Noted before the lookup, so a missing file still shows which source and name were tried.
        // A later request overwrites it.
        asked = label;
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
};

TEST(TipParser, LinesEndAtNewlineAndHashEndsATip) {
    // The newline ends line "a"; the first '#' ends line "b" and the tip with it, giving {a, b}.
    // The second '#' closes {c}, and "d" has no '#' after it, so it is dropped.
    const std::vector<Tip> tips = ParseTips("a\nb#c#d");
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[0], (Tip{"a", "b"}));
    EXPECT_EQ(tips[1], (Tip{"c"}));
}

TEST(TipParser, EdgeTexts) {
    struct Case {
        const char* text;
        std::vector<Tip> tips;
    };
    const Case cases[] = {
        {"", {}},
        {"no hash at all\nsecond line\n", {}},      // text after the last '#' is dropped
        {"#", {Tip{""}}},                           // an empty line makes an empty tip
        {"x\r\ny#", {Tip{"x\r", "y"}}},             // a CR before LF stays in the line
        {"one\n#two\n\n#", {Tip{"one", ""}, Tip{"two", "", ""}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseTips(c.text), c.tips) << c.text;
}

TEST(TipList, SourceFollowsTheServiceType) {
    struct Case {
        int serviceType;
        bool arabic;
        const char* expected;
    };
    const Case cases[] = {
        {0, false, "disk:tipOfTheday.txt"},
        {19, true, "disk:tipoftheday.txt"},
        {19, false, "disk:tipOfTheday_Eng.txt"},
        {7, false, "data:tipofday.txt"},
    };
    for (const Case& c : cases) {
        FakeTipFiles files;
        files.serviceType = c.serviceType;
        files.arabic = c.arabic;
        CTipList list(files);
        EXPECT_FALSE(list.LoadTipOfTheDay()) << "no file: nothing read";
        EXPECT_TRUE(list.IsLoaded()) << "loaded even when the file is missing";
        EXPECT_EQ(files.asked, c.expected);
    }
}

TEST(TipList, GetTipLoadsOnceAndFallsBackToTheFirst) {
    FakeTipFiles files;
    files.disk["tipOfTheday.txt"] = "first#second#third#";
    CTipList list(files);
    EXPECT_FALSE(list.IsLoaded());
    // GetTip does the first load itself: IsLoaded was false just before.
    EXPECT_EQ(list.GetTip(1), (Tip{"second"}));
    ASSERT_EQ(list.Count(), 3u);
    files.disk["tipOfTheday.txt"] = "changed#";  // not read again
    // Both -1 and 3, one past the last index, give the first tip. Getting "first" and not
    // "changed" shows that the text from the first load is still in use.
    EXPECT_EQ(list.GetTip(-1), (Tip{"first"}));
    EXPECT_EQ(list.GetTip(3), (Tip{"first"}));
    EXPECT_EQ(list.GetTip(2), (Tip{"third"}));
}

// No file, or a file whose lines close no tip: the list is empty and every
// index answers an empty tip.
TEST(TipList, AnEmptyListAnswersAnEmptyTip) {
    // The cast gives both elements one type; a bare nullptr next to a string literal would not
    // deduce. Null stands for the missing file.
    for (const char* text : {static_cast<const char*>(nullptr), "a line but no tip"}) {
        FakeTipFiles files;
        if (text) files.disk["tipOfTheday.txt"] = text;
        CTipList list(files);
        EXPECT_TRUE(list.GetTip(0).empty());
        EXPECT_TRUE(list.GetTip(5).empty());
        EXPECT_TRUE(list.GetTip(-1).empty());
        EXPECT_EQ(list.Count(), 0u);
    }
}

} // namespace
