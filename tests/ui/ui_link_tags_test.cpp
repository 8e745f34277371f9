// The link markup of shown texts: tag and parameter-block removal, the links
// each kind yields with their positions in the shown text, and colour-code
// stripping. A text cut short (a tag or block without its closer) keeps the
// rest as plain text and yields no link.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/window/link_tags.h"

namespace {

using namespace link_tags;

// The records as "position:words:info" joined by ";".
std::string Render(const std::vector<LinkRecord>& records) {
    // An empty record list renders as "", so an empty expectation in the cases below means that
    // the parser yielded no link at all.
    std::string out;
    for (const LinkRecord& r : records) {
        if (!out.empty()) out += ";";
        out += std::to_string(r.position) + ":" + r.shownText + ":" + r.infoText;
    }
    return out;
}

// The text as the viewer shows it.
std::string Shown(const std::string& text) {
    // The three link removals keep the words between their tags, while a complete parameter block
    // goes together with its contents. Both steps are needed to get the text against which the
    // link positions are counted.
    return StripInfoSpans(RemoveItemLinkTags(RemoveNaviTags(RemoveUrlTags(text))));
}

// Positions count characters of the shown text, not of the source. In the case with the links
// "one" and "two", the second starts at 2 + 3 + 2 = 7, because the block "p,q" adds nothing. The
// "^12ab " case starts its link at 6, as all six characters stay visible.
TEST(LinkTagsTest, ShownTextAndLinksOfEachKind) {
    struct Case {
        const char* name;
        std::string text;
        bool hasLinks;
        std::string shown, web, navi, item;
    } cases[] = {
        {"no opening tag", "plain words </URL> stay", false, "plain words </URL> stay", "", "", ""},
        {"a web link with a block", "a<URL>b<INFO>c</INFO></URL>d", true, "abd", "1:b:c", "", ""},
        {"the second link counts the first's words, not its block",
         "xx<URL>one<INFO>p,q</INFO></URL>yy<URL>two</URL>", true, "xxoneyytwo", "2:one:p,q;7:two:", "", ""},
        {"a block outside links counts nothing", "<INFO>n</INFO>ab<NAVI>Fenwick<INFO>fen,3,4</INFO></NAVI>", true,
         "abFenwick", "", "2:Fenwick:fen,3,4", ""},
        {"an item link", "<ITEMLINK>Ember Shard<INFO>5012,3</INFO></ITEMLINK> glows", true, "Ember Shard glows", "",
         "", "0:Ember Shard:5012,3"},
        {"only a block: no links", "a<INFO>hidden</INFO>b", false, "ab", "", "", ""},
        {"a short caret code is kept", "^12ab <URL>go</URL>", true, "^12ab go", "6:go:", "", ""},
        {"an opening tag without its closer", "a<URL>b", true, "a<URL>b", "", "", ""},
        {"a navigation tag without its closer", "<NAVI>x", true, "<NAVI>x", "", "", ""},
        {"an item tag without its closer", "y<ITEMLINK>", true, "y<ITEMLINK>", "", "", ""},
        {"a block without its closer", "a<INFO>b", false, "a<INFO>b", "", "", ""},
        {"a block without its closer in a link", "a<URL>b<INFO>c</URL>", true, "ab<INFO>c", "", "", ""},
        {"the first link stays, the cut second does not", "p<URL>q</URL>r<URL>s", true, "pqr<URL>s", "1:q:", "",
         ""},
        {"a block closer before its opener is not used", "</INFO>x<INFO>y</INFO>z", false, "</INFO>xz", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An opening link tag is enough for a true answer, so true does not promise a record: the
        // cases without a closer expect true and three empty lists. A parameter block alone, or a
        // lone closer, answers false.
        EXPECT_EQ(HasLinkTags(c.text), c.hasLinks);
        EXPECT_EQ(Shown(c.text), c.shown);
        std::vector<LinkRecord> web, navi, item;
        ParseUrlLinks(c.text, web);
        ParseNaviLinks(c.text, navi);
        ParseItemLinks(c.text, item);
        EXPECT_EQ(Render(web), c.web);
        EXPECT_EQ(Render(navi), c.navi);
        EXPECT_EQ(Render(item), c.item);
    }
}

TEST(LinkTagsTest, BlockRemovalDropsTheContentsTagRemovalKeepsThem) {
    const std::string text = "a<INFO>b</INFO>c<URL>d</URL>";
    EXPECT_EQ(StripInfoSpans(text), "ac<URL>d</URL>");
    EXPECT_EQ(RemoveTagPair(text, kInfoOpen, kInfoClose), "abc<URL>d</URL>");
    EXPECT_EQ(RemoveUrlTags(text), "a<INFO>b</INFO>cd");
    // A pair that does not occur in the text leaves it unchanged.
    EXPECT_EQ(RemoveTagPair(text, "<X>", "</X>"), text);
}

TEST(LinkTagsTest, ColourCodesAreStrippedOnlyWhenValid) {
    // The two strippers differ only for a caret at the very start. For "^12ab cd" the lead form
    // drops the caret and the next six bytes without checking them, which leaves "d", while the
    // plain form keeps everything. A caret at the end has no digits after it and stays.
    struct Case {
        std::string text;
        std::string stripped, lead;
    } cases[] = {
        {"^FF0000red^00ff00green", "redgreen", "redgreen"},
        {"^12ab cd", "^12ab cd", "d"},  // a caret heading the text is skipped with six bytes
        {"x^0000FFy^", "xy^", "xy^"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StripColorCodes(c.text), c.stripped);
        EXPECT_EQ(StripColorCodesLead(c.text, 0), c.lead);
    }
    // The length counts source bytes, code included: 10 bytes are 7 for the code and 3 for "red".
    // The length 0 used above stands for the whole text.
    EXPECT_EQ(StripColorCodesLead("^FF0000redgreen", 10), "red");
}

} // namespace
