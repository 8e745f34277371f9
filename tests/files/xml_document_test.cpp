#include "files/formats/xml_document.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

bool ParseText(XMLDocument& doc, const std::string& text)
{
    return doc.Parse(text.data(), text.data() + text.size());
}

// Names of the children of `element`, in document order.
std::vector<std::string> ChildNames(const XMLElement* element)
{
    std::vector<std::string> names;
    for (const XMLElement* c = element->FirstChild(); c; c = c->NextSibling()) names.emplace_back(c->GetName());
    return names;
}

TEST(XmlDocumentTest, SiblingsWithTheSameNameAreFoundInOrder)
{
    XMLDocument doc;
    ASSERT_TRUE(ParseText(doc, "<a><b>x</b><c>z</c><b>y</b></a>"));
    XMLElement* a = doc.FindChild("a");
    ASSERT_NE(a, nullptr);
    XMLElement* first = a->FindChild("b");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetText(), "x");
    XMLElement* second = first->NextSibling("b");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetText(), "y");
    EXPECT_EQ(second->NextSibling("b"), nullptr);
    EXPECT_EQ(first->NextSibling("c")->GetText(), "z");
    EXPECT_EQ(a->FindChild("d"), nullptr);
    EXPECT_EQ(a->GetEnd(), doc.BufferEnd());
}

TEST(XmlDocumentTest, NamesAreComparedExactly)
{
    XMLDocument doc;
    ASSERT_TRUE(ParseText(doc, "<Root><Item>1</Item></Root>"));
    EXPECT_EQ(doc.FindChild("root"), nullptr);
    ASSERT_NE(doc.FindChild("Root"), nullptr);
    EXPECT_EQ(doc.FindChild("Root")->FindChild("item"), nullptr);
    EXPECT_EQ(doc.FindChild("Ro"), nullptr);
}

TEST(XmlDocumentTest, ElementTexts)
{
    struct Case {
        const char* xml;
        const char* element; // a child of the top-level element, or the top-level element itself
        const char* text;
    };
    const Case cases[] = {
        // Entities: the three known ones decode, the others are dropped.
        {"<a>1 &lt; 2 &amp;&amp; &quot;</a>", "a", "1 < 2 && "},
        {"<a>&gt;&gtx;&ltfoo;&ampere;</a>", "a", ">><&"},
        {"<a>x&unknown;y</a>", "a", "xy"},
        // A web address keeps its ampersands.
        {"<registrationweb>page?a=1&b=2</registrationweb>", "registrationweb", "page?a=1&b=2"},
        {"<registrationweb>a&amp;b</registrationweb>", "registrationweb", "a&amp;b"},
        // Line breaks are dropped; blanks and tabs stay.
        {"<s>\nab\n</s>", "s", "ab"},
        {"<s>\r\n  a b\t\r\n</s>", "s", "  a b\t"},
        // Attributes are not understood: they become part of the text.
        {"<x attr=\"1\">v</x>", "x", "attr=\"1\">v"},
        // Child elements are left out of the parent's text...
        {"<a>x<b>y</b>z</a>", "a", "xz"},
        {"<a>x<b><c>deep</c></b>z</a>", "a", "xz"},
        // ... but any other '<' ends it.
        {"<a>x<b/>z</a>", "a", "x"},
        {"<a>x<!-- note -->y</a>", "a", "x"},
        {"<a>x<![CDATA[raw]]>y</a>", "a", "x"},
        // Bytes above 0x7F are kept as they are.
        {"<a>\xb7\xce\xb1\xd7</a>", "a", "\xb7\xce\xb1\xd7"},
        {"<empty></empty>", "empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        XMLDocument doc;
        ASSERT_TRUE(ParseText(doc, c.xml));
        XMLElement* element = doc.FindChild(c.element);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->GetText(), c.text);
    }
}

TEST(XmlDocumentTest, DecodeEntityComparesOnlyTheLeadingLetters)
{
    EXPECT_STREQ(XMLElement::DecodeEntity("lt;"), "<");
    EXPECT_STREQ(XMLElement::DecodeEntity("ltx;"), "<");
    EXPECT_STREQ(XMLElement::DecodeEntity("gt;"), ">");
    EXPECT_STREQ(XMLElement::DecodeEntity("amp;"), "&");
    EXPECT_STREQ(XMLElement::DecodeEntity("am;"), "");
    EXPECT_STREQ(XMLElement::DecodeEntity("quot;"), "");
    EXPECT_STREQ(XMLElement::DecodeEntity(""), "");
    EXPECT_STREQ(XMLElement::DecodeEntity("l"), "");
}

TEST(XmlDocumentTest, AnEntityIsPassedOverWholeWhileParsing)
{
    // Behind '&' the reader looks for the entity's ';' before anything else,
    // so markup in between is not read; a web address has no entities.
    XMLDocument doc;
    ASSERT_TRUE(ParseText(doc, "<x>a&b<c/>;<d/></x><registrationweb>a&b<c/>;</registrationweb>"));
    EXPECT_EQ(ChildNames(doc.FindChild("x")), std::vector<std::string>{"d"});
    EXPECT_EQ(ChildNames(doc.FindChild("registrationweb")), std::vector<std::string>{"c"});
    EXPECT_EQ(doc.FindChild("registrationweb")->GetText(), "a&b");
}

TEST(XmlDocumentTest, EmptyElementTagsHaveNoContent)
{
    XMLDocument doc;
    ASSERT_TRUE(ParseText(doc, "<root><flag/><other /><x>1</x><flag\t/></root>"));
    XMLElement* root = doc.FindChild("root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"flag", "other", "x", "flag"}));
    XMLElement* flag = root->FindChild("flag");
    EXPECT_EQ(flag->GetStart(), nullptr);
    EXPECT_EQ(flag->GetText(), "");
    EXPECT_EQ(root->FindChild("other")->GetStart(), nullptr);
    // Siblings after them are still found, and the parent still closes.
    EXPECT_EQ(root->FindChild("x")->GetText(), "1");
    EXPECT_NE(flag->NextSibling("flag"), nullptr);
    EXPECT_NE(root->GetEnd(), nullptr);
}

TEST(XmlDocumentTest, DeclarationsCommentsAndInstructionsAreSkipped)
{
    XMLDocument doc;
    ASSERT_TRUE(ParseText(doc,
                          "<?xml version=\"1.0\" encoding=\"euc-kr\"?>\n"
                          "<!DOCTYPE clientinfo>\n"
                          "<!-- a comment -->\n"
                          "<clientinfo><?pi data?><a>1</a><!-- <b>2</b> --></clientinfo>"));
    EXPECT_EQ(ChildNames(&doc), (std::vector<std::string>{"clientinfo"}));
    XMLElement* root = doc.FindChild("clientinfo");
    // The commented-out element is not read: the comment ends at its first '>'
    // and what follows is plain text up to the stray end tag.
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"a"}));
}

TEST(XmlDocumentTest, StrayEndTagsArePassedOver)
{
    XMLDocument doc;
    ASSERT_TRUE(ParseText(doc, "<a></b><c>1</c></a><d/>"));
    XMLElement* a = doc.FindChild("a");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a->GetEnd(), nullptr);
    EXPECT_EQ(a->FindChild("c")->GetText(), "1");
    EXPECT_EQ(ChildNames(&doc), (std::vector<std::string>{"a", "d"}));

    // A stray end tag at the top level, even one with the document's own name.
    ASSERT_TRUE(ParseText(doc, "</x></XMLDocument><a/>"));
    EXPECT_EQ(ChildNames(&doc), (std::vector<std::string>{"a"}));
}

TEST(XmlDocumentTest, UnclosedElementsRunToTheEnd)
{
    XMLDocument doc;
    const std::string text = "<a><b>text<c>more";
    ASSERT_TRUE(ParseText(doc, text));
    XMLElement* a = doc.FindChild("a");
    XMLElement* b = a->FindChild("b");
    XMLElement* c = b->FindChild("c");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(a->GetEnd(), nullptr);
    EXPECT_EQ(c->GetEnd(), nullptr);
    EXPECT_EQ(c->GetText(), "more");
    EXPECT_EQ(b->GetText(), "text");
    EXPECT_EQ(a->GetText(), "");
}

TEST(XmlDocumentTest, MalformedTextFailsOnlyWithoutElements)
{
    struct Case {
        std::string xml;
        bool parsed;
        std::vector<std::string> topLevel;
    };
    const Case cases[] = {
        {"", false, {}},
        {"just text", false, {}},
        {"<?xml version=\"1.0\"?>", false, {}},
        {"<!-- only a comment -->", false, {}},
        {"<", false, {}},
        {"</", false, {}},
        {"<a", false, {}},                     // a '<' without '>' stops the reading
        {"<a>x</a><b", true, {"a"}},
        {"<a>x</a", true, {"a"}},
        {"<!-- never closed", false, {}},
        {"<a>&lt", true, {"a"}},                // an entity without ';'
        {"&<a/>", false, {}},                   // the entity swallows the rest
        {"&;<a/>", true, {"a"}},
        {"<>", true, {""}},
        {std::string("<a>\0<b/></a>", 12), true, {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        XMLDocument doc;
        EXPECT_EQ(ParseText(doc, c.xml), c.parsed);
        EXPECT_EQ(ChildNames(&doc), c.topLevel);
        for (XMLElement* e = doc.FirstChild(); e; e = e->NextSibling()) e->GetText();
    }
}

// Every element of `element`'s subtree in document order, as "parent/name"
// paths, with the element itself.
void CollectElements(XMLElement* element, const std::string& path, std::vector<std::pair<std::string, XMLElement*>>& out)
{
    for (XMLElement* c = element->FirstChild(); c; c = c->NextSibling()) {
        const std::string childPath = path.empty() ? c->GetName() : path + "/" + c->GetName();
        out.emplace_back(childPath, c);
        CollectElements(c, childPath, out);
    }
}

TEST(XmlDocumentTest, EveryCutOfAValidDocumentYieldsWhatItsPrefixHolds)
{
    const std::string full =
        "<?xml version=\"1.0\"?>\r\n<clientinfo>\r\n  <servicetype>korea</servicetype>\r\n"
        "  <connection><address>127.0.0.1</address><aid><admin>1</admin></aid></connection>\r\n"
        "  <registrationweb>x?a=1&b=2</registrationweb>\r\n</clientinfo>\r\n";
    // Each element of the whole document, in document order, with the text
    // of the leaves. Every tag occurs once in the document.
    struct Expected {
        const char* path;
        const char* text; // null for elements with children
    };
    const Expected elements[] = {
        {"clientinfo", nullptr},
        {"clientinfo/servicetype", "korea"},
        {"clientinfo/connection", nullptr},
        {"clientinfo/connection/address", "127.0.0.1"},
        {"clientinfo/connection/aid", nullptr},
        {"clientinfo/connection/aid/admin", "1"},
        {"clientinfo/registrationweb", "x?a=1&b=2"},
    };
    auto name = [](const char* path) {
        const char* slash = std::strrchr(path, '/');
        return std::string(slash ? slash + 1 : path);
    };
    auto tagEnd = [&full](const std::string& tag) { return full.find(tag) + tag.size(); };

    for (size_t n = 0; n <= full.size(); ++n) {
        SCOPED_TRACE("cut after " + std::to_string(n) + " bytes: " + full.substr(0, n));
        XMLDocument doc;
        ParseText(doc, full.substr(0, n));
        std::vector<std::pair<std::string, XMLElement*>> found;
        CollectElements(&doc, "", found);

        // An element is there exactly when its start tag is whole; nothing
        // beyond the cut appears, and the tree keeps the document's shape.
        std::vector<std::string> expectedPaths;
        for (const Expected& e : elements)
            if (tagEnd("<" + name(e.path) + ">") <= n) expectedPaths.push_back(e.path);
        std::vector<std::string> foundPaths;
        for (const auto& f : found) foundPaths.push_back(f.first);
        ASSERT_EQ(foundPaths, expectedPaths);

        for (size_t i = 0; i < found.size(); ++i) {
            const Expected& e = elements[i];
            XMLElement* element = found[i].second;
            const bool closed = tagEnd("</" + name(e.path) + ">") <= n;
            // Closed before the cut: ended there, with its whole text.
            EXPECT_EQ(element->GetEnd() != nullptr, closed) << e.path;
            if (!e.text) continue;
            const std::string& text = element->GetText();
            if (closed) {
                EXPECT_EQ(text, e.text) << e.path;
            } else {
                // Cut inside: no more than the part of its text before the cut.
                EXPECT_EQ(std::string(e.text).substr(0, text.size()), text) << e.path;
            }
        }
    }
}

TEST(XmlDocumentTest, DeepNestingDoesNotExhaustTheStack)
{
    const int depth = 200000;
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<n>";
    text += "leaf";
    XMLDocument doc;
    ASSERT_TRUE(ParseText(doc, text));
    int levels = 0;
    XMLElement* e = doc.FindChild("n");
    for (; e->FindChild("n"); e = e->FindChild("n")) ++levels;
    EXPECT_EQ(levels, depth - 1);
    EXPECT_EQ(e->GetText(), "leaf");

    // The same depth closed again, then parsed a second time into the same document.
    for (int i = 0; i < depth; ++i) text += "</n>";
    ASSERT_TRUE(ParseText(doc, text));
    EXPECT_NE(doc.FindChild("n")->GetEnd(), nullptr);
    EXPECT_EQ(doc.FindChild("n")->GetText(), "");
}

TEST(XmlDocumentTest, ParseReplacesAndClearEmpties)
{
    XMLDocument doc;
    EXPECT_EQ(doc.FirstChild(), nullptr);
    ASSERT_TRUE(ParseText(doc, "<a>1</a>"));
    XMLElement* before = doc.FindChild("a");
    EXPECT_EQ(before->GetText(), "1");
    ASSERT_TRUE(ParseText(doc, "<b>2</b>"));
    EXPECT_EQ(doc.FindChild("a"), nullptr);
    EXPECT_EQ(doc.FindChild("b")->GetText(), "2");
    doc.Clear();
    EXPECT_EQ(doc.FirstChild(), nullptr);
    EXPECT_EQ(doc.FindChild("b"), nullptr);
    EXPECT_FALSE(doc.Parse(nullptr, nullptr));
}

TEST(XmlDocumentTest, TheSourceTextIsCopied)
{
    std::string text = "<a>value</a>";
    XMLDocument doc;
    ASSERT_TRUE(ParseText(doc, text));
    std::memset(text.data(), 'z', text.size());
    EXPECT_STREQ(doc.FindChild("a")->GetName(), "a");
    EXPECT_EQ(doc.FindChild("a")->GetText(), "value");
}

} // namespace
