// The language objects by service type, charset escapes and language folders.
#include <gtest/gtest.h>

#include "platform/window/null_backend.h"
#include "platform/window/process_backend.h"
#include "text/language.h"
#include "text/language_globals.h"
#include "text/language_variants.h"
#include "text/select_language.h"
#include "text_test_util.h"

namespace {

// The language object the font code reads, or null while none is selected.
const IFontLanguage* InstalledFontLanguage() {
    // Has is asked before Need, so a missing registration becomes a null that the tests can
    // compare instead of a failed lookup.
    return shell::Has<IFontLanguage>() ? &shell::Need<IFontLanguage>() : nullptr;
}

// Everything SelectLanguage reads and writes is global, so the fixture clears those globals before
// and after each test. The process backend is replaced by m_backend, whose messageBoxes list shows
// whether a warning was raised.
class SelectLanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetProcessBackend(&m_backend);
        Reset();
    }
    void TearDown() override {
        // The languages go first, while the backend is still installed. The backend pointer is
        // cleared next, because m_backend dies with the fixture.
        DestroyLanguages();
        platform::SetProcessBackend(nullptr);
        Reset();
    }
    static void Reset() {
        g_serviceType = 0;
        g_serverType = 0;
        g_codePage = 0;
        g_fontEscapeMode = false;
        g_languageKind = 0;
    }

    platform::NullBackend m_backend;
};

TEST_F(SelectLanguageTest, ServiceTypeChoosesObjectCodePageAndEscapes) {
    struct Case {
        int serviceType;
        int kind;
        int codePage;
        int object;      // 0 CLanguage, 1 TC, 2 TH, 3 ARB
        // 0 and 1 are values the selection must write; -1 means it must leave the mode as it found
        // it.
        int fontEscape;  // -1 unchanged
    };
    const Case cases[] = {
        {0, 0, 949, 0, -1},   {2, 2, 932, 0, -1},  {3, 3, 936, 1, -1},  {4, 4, 950, 1, -1},
        {5, 5, 874, 2, -1},   {10, 1, 0, 0, 1},    {11, 1, 0, 0, 0},    {12, 6, 1252, 0, 0},
        {18, 6, 1252, 0, 0},  {14, 1, 1251, 0, 0}, {15, 7, 1258, 0, 0}, {17, 1, 1252, 0, 0},
        {19, 11, 1256, 3, -1}, {1, 1, 0, 0, -1},   {6, 1, 0, 0, -1},    {13, 1, 0, 0, -1},
    };
    // Both starting values are needed to tell "left alone" from "set": type 11 must turn true into
    // false, while type 0 must keep either value.
    for (bool escapeBefore : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "service " << c.serviceType << " escape before " << escapeBefore);
            g_serviceType = c.serviceType;
            // Set again for every row, since types 10 and 11 change the mode and would otherwise
            // pass it on to the next row.
            g_fontEscapeMode = escapeBefore;
            SelectLanguage();
            EXPECT_EQ(g_languageKind, c.kind);
            EXPECT_EQ(g_codePage, c.codePage);
            // Addresses are compared, so selecting again must give the very object
            // GetLanguageObject returns, not an equal one.
            EXPECT_EQ(g_language, GetLanguageObject(c.object));
            // The font choice reads the same object's user language.
            EXPECT_EQ(InstalledFontLanguage(), GetLanguageObject(c.object));
            EXPECT_EQ(g_fontEscapeMode, c.fontEscape < 0 ? escapeBefore : c.fontEscape == 1);
        }
    }
    EXPECT_TRUE(m_backend.messageBoxes.empty());
    // The objects are made once and are of their classes.
    EXPECT_NE(dynamic_cast<CLanguageTC*>(GetLanguageObject(1)), nullptr);
    EXPECT_NE(dynamic_cast<CLanguageTH*>(GetLanguageObject(2)), nullptr);
    EXPECT_NE(dynamic_cast<CLanguageARB*>(GetLanguageObject(3)), nullptr);
    // TearDown calls this once more, so destroying the languages twice has to work.
    DestroyLanguages();
    EXPECT_EQ(InstalledFontLanguage(), nullptr);
}

TEST_F(SelectLanguageTest, UnknownServiceTypeWarnsAndTakesTheDefaultObject) {
    // 16 is a gap between the known types 15 and 17, 20 lies just past the highest type in the
    // table above, and 99 is far outside.
    for (int serviceType : {16, 20, 99}) {
        g_serviceType = serviceType;
        // Starts at a non-zero page so that the 0 expected below must have been written by
        // SelectLanguage.
        g_codePage = 949;
        SelectLanguage();
        EXPECT_EQ(g_language, GetLanguageObject(0));
        EXPECT_EQ(g_codePage, 0);
        EXPECT_EQ(g_languageKind, 1);
    }
    // One box for each call. The assertion also guards the index into the list below.
    ASSERT_EQ(m_backend.messageBoxes.size(), 3u);
    EXPECT_EQ(m_backend.messageBoxes[0].text, "no language setting !!!");
}

// In the table above, type 1 leaves the mode alone with server type 0, so only the server type can
// turn it on here.
TEST_F(SelectLanguageTest, ServerTypeThreeTurnsEscapesOn) {
    g_serviceType = 1;
    g_serverType = 3;
    SelectLanguage();
    EXPECT_TRUE(g_fontEscapeMode);
}

TEST_F(SelectLanguageTest, ObjectsStartWithTheCodePageOfTheirMaking) {
    // The objects are made before the code page is set: they start with code
    // page 0 until the keyboard language is announced.
    g_serviceType = 0;
    SelectLanguage();
    EXPECT_EQ(g_language->GetCodePage(), 0);
    bool handled = false;
    // 0x0419 is Russian, whose own page would be 1251. Outside escape mode the object takes
    // g_codePage instead, which service type 0 set to 949.
    g_language->OnImeMessage(ImeMessage::InputLanguageChange, 0, 0x0419, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(g_language->GetCodePage(), 949);  // outside escape mode: the client's page
    EXPECT_EQ(g_language->GetKeyboardLanguage(), 0x0419);
}

// The first constructor argument is the keyboard language, the second the user's.
// GetFontEscape(false) follows the former and GetFontEscape(true) the latter.
TEST_F(SelectLanguageTest, FontEscapes) {
    CLanguage plain(0x0412, 0x0412);
    EXPECT_STREQ(plain.GetFontEscape(true), "");
    EXPECT_STREQ(plain.GetFontEscape(false), "");

    g_fontEscapeMode = true;
    CLanguage lang(0x0412, 0x0409);
    EXPECT_EQ(lang.GetCodePage(), 949);  // the keyboard language's page in escape mode
    // The two hex digits are a Windows charset number: 81 is Hangul (129), b2 Arabic (178) and cc
    // Russian (204).
    EXPECT_STREQ(lang.GetFontEscape(false), "|81");
    EXPECT_STREQ(lang.GetFontEscape(true), "|00");  // English user: charset 0
    lang.SetUserLanguage(1);                        // Arabic
    EXPECT_STREQ(lang.GetFontEscape(true), "|b2");

    // A switch to a Russian layout in escape mode.
    bool handled = false;
    // Windows keeps the language id in the low word of a keyboard layout handle, so 0x04190419
    // means 0x0419 here.
    lang.OnImeMessage(ImeMessage::InputLanguageChange, 0, 0x04190419, handled);
    EXPECT_EQ(lang.GetCodePage(), 1251);
    EXPECT_STREQ(lang.GetFontEscape(false), "|cc");
}

TEST_F(SelectLanguageTest, VietnameseServiceUsesItsPage) {
    g_serviceType = 15;
    // g_codePage is still 0 and the keyboard is English, so 1258 can only come from the service
    // type, which must be set before the object is made.
    CLanguage lang(0x0409, 0x0409);
    EXPECT_EQ(lang.GetCodePage(), 1258);
}

TEST_F(SelectLanguageTest, LanguageFolderOfTheUser) {
    struct Case {
        uint16_t langId;
        uint16_t user;
        const char* folder;
    };
    // The user language is the primary part of the id, its low ten bits: 0x0416 gives 0x16, which
    // is 22. Korean (0x0412) and Arabic (0x0401) fall back to English, 9.
    const Case cases[] = {
        {0x0407, 7, "german\\"},      {0x0410, 16, "italian\\"}, {0x0416, 22, "portuguese\\"},
        {0x041F, 31, "turkish\\"},    {0x0409, 9, "english\\"},  {0x0412, 9, "english\\"},
        {0x0401, 9, "english\\"},
    };
    for (const Case& c : cases) {
        // The keyboard language stays English in every row, so the folder can only follow the user
        // language.
        CLanguage lang(0x0409, c.langId);
        EXPECT_EQ(lang.GetUserLanguage(), c.user);
        EXPECT_EQ(lang.GetLanguageFolder(), c.folder);
    }
}

TEST_F(SelectLanguageTest, LocalizePathLooksInTheLanguageFolder) {
    texttest::TempDataFolder data;
    data.Write("english/msgStringTable.txt", "x#\r\n");
    data.Write("msgStringTable.txt", "y#\r\n");
    data.Write("texture/english/picture.bmp", "BM");
    // Ties "bmp" to the texture folder; picture.bmp is then found at texture/english/picture.bmp.
    texttest::RegisterBitmapResources();
    CLanguage lang(0x0409, 0x0409);

    g_serviceType = 0;  // the default service never localizes
    EXPECT_STREQ(lang.LocalizePath("msgStringTable.txt"), "msgStringTable.txt");
    g_serviceType = 2;
    EXPECT_STREQ(lang.LocalizePath("msgStringTable.txt"), "msgStringTable.txt");

    g_serviceType = 1;
    EXPECT_STREQ(lang.LocalizePath("msgStringTable.txt"), "english\\msgStringTable.txt");
    // The type's own folder is not part of the answer: the name stays relative to "texture\\".
    EXPECT_STREQ(lang.LocalizePath("picture.bmp"), "english\\picture.bmp");
    EXPECT_STREQ(lang.LocalizePath("other.txt"), "other.txt");

    // An earlier result passed in again, and a name too long to join.
    const char* once = lang.LocalizePath("msgStringTable.txt");
    EXPECT_STREQ(lang.LocalizePath(once), once);
    const std::string longName(600, 'n');
    // EXPECT_EQ on two char pointers compares addresses: an overlong name is handed back itself,
    // not as a shortened copy.
    EXPECT_EQ(lang.LocalizePath(longName.c_str()), longName.c_str());

    // A German user has no such folder here.
    CLanguage german(0x0407, 0x0407);
    EXPECT_STREQ(german.LocalizePath("msgStringTable.txt"), "msgStringTable.txt");
}

} // namespace
