// Hot keys, status icons and the emotion shortcuts: the script's answers
// and the built-in fallbacks.
#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>

#include "platform/core/settings.h"
#include "session/session.h"
#include "session/session_cp949_texts.h"
#include "shell/registry_settings.h"
#include "text/msg_str.h"

namespace {

// A hot-key script with 10 entries in list 0 and 50 in list 1; each call
// of GetHotKey is counted.
constexpr const char* kHotKeyScript = R"(
Asked = 0
local sizes = { [1] = 10, [2] = 50 }
function GetOriginalHotKeyListSize(list) return sizes[list] or 0 end
function GetHotKey(list, index)
  Asked = Asked + 1
  return 100 + index, list, "Entry " .. index, index % 2 == 0 and "shown" or ""
end
function GetEFSTImgFileName(id, group)
  if id == 5 and group == 2 then return "effect\\scripted.tga" end
  if id == 762 and group == 0 then return string.rep("x", 300) end
  return ""
end
)";

class HotKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        session.m_luaBridge.Open();
        // The script can run only in an open state, and the assertion stops the test if it fails,
        // since every answer below depends on it.
        ASSERT_EQ(luaL_dostring(session.m_luaBridge.GetState(), kHotKeyScript), 0);
    }
    int Asked() { return session.m_luaBridge.GetGlobalNumber("Asked"); }
    CSession session;
};

TEST_F(HotKeysTest, ShownPositionsSkipTheHiddenEntries) {
    // The session counts lists from 0 and the script from 1, so list 1 is the script's list 2 with
    // 50 entries. Five of them are hidden, which leaves 45.
    EXPECT_EQ(session.GetOriginalHotKeyListSize(1), 45);
    EXPECT_EQ(session.GetOriginalHotKeyListSize(0), 10);
    EXPECT_EQ(session.GetOriginalHotKeyListSize(4), 0);
    // The index minus the position is the number of hidden entries passed: 0 at position 29, 1 at
    // 30, 2 at 35 and 5 at 44. Position 45 is past the last shown entry and gives -1, and list 0
    // hides nothing.
    const struct {
        int list, position, index;
    } cases[] = {{1, 29, 29}, {1, 30, 31}, {1, 31, 32}, {1, 35, 37}, {1, 44, 49}, {1, 45, -1},
                 {1, -1, -1}, {0, 9, 9},   {0, 10, -1}, {0, 30, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(session.GetOriginalHotKeyIndex(c.list, c.position), c.index) << c.list << " " << c.position;
}

TEST_F(HotKeysTest, EntriesOutsideTheScriptsListAreNotAsked) {
    HOTKEY_INFO entry;
    session.GetHotKey(entry, 1, 49);
    // The index goes to the script unchanged, so the key is 100 + 49; the modifier is the script's
    // own list number.
    EXPECT_EQ(entry.key, 149);
    EXPECT_EQ(entry.modifier, 2);
    EXPECT_EQ(entry.firstText, "Entry 49");
    EXPECT_EQ(entry.secondText, "");
    EXPECT_EQ(Asked(), 1);
    // The same entry is used again, so a key of 0 also shows that the values of the earlier call
    // were cleared.
    for (int index : {50, -1, 1 << 30}) {
        session.GetHotKey(entry, 1, index);
        EXPECT_EQ(entry.key, 0) << index;
        EXPECT_TRUE(entry.firstText.empty()) << index;
    }
    session.GetHotKey(entry, 0, 10);
    // The counter still stands at 1: the bounds are checked against the list size before GetHotKey
    // is called.
    EXPECT_EQ(Asked(), 1);
}

TEST_F(HotKeysTest, StatusIconsFromTheScriptThenTheBuiltInTable) {
    session.m_job = 0;
    // An empty answer from the script means it has no icon, and the built-in table is tried next.
    // That table depends on the group too: status 762 has a file in group 0 but none in group 1.
    const struct {
        int status, group;
        std::string file;
    } cases[] = {
        {5, 2, "effect\\scripted.tga"},
        {762, 0, "effect\\SWORDCLAN.TGA"},  // the script's name is too long for a file name
        {762, 1, ""},
        {250, 1, "effect\\exp.tga"},
        {90, 1, std::string("effect\\") + kIconFrameLauncher + ".tga"},
        {12, 4, std::string("effect\\") + kIconAgilityUp + ".tga"},
        {8, 5, ""},
        {9999, 2, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(session.GetStatusIconFileName(c.status, c.group), c.file) << c.status << "/" << c.group;
    session.m_job = 4047;
    EXPECT_EQ(session.GetStatusIconFileName(91, 2), "effect\\i_p_WATER.tga");
}

TEST(EmotionShortcuts, SavedTextsReplaceTheMessagesAndOldWordsMapInTheirPlaceOnly) {
    platform::SettingsStore& settings = platform::ProcessSettings();
    const std::string key = std::string(kLocalMachineRoot) + "\\" + kDefaultProductRegKey + "\\ShortCutList";
    CSession session;
    // The settings belong to the whole process, so leftovers are removed before the defaults are
    // checked.
    settings.DeleteKey(key);
    session.LoadEmotionShortcuts();
    // Slots and message numbers do not keep one distance: slot 3 uses 547, but slots 5 and 9 use
    // 550 and 554.
    EXPECT_EQ(session.m_emotionTable[3], MsgStr(547));
    EXPECT_EQ(session.m_emotionTable[9], MsgStr(554));

    // The same old word goes into slots 2 and 3. Only slot 3 turns it into the current message; in
    // slot 2 it stays as saved.
    settings.SetString(key, "2", kEmotionOldHeart);
    settings.SetString(key, "3", kEmotionOldHeart);
    settings.SetString(key, "4", "/my own words");
    // An empty saved text counts as none, so slot 5 keeps its default message.
    settings.SetString(key, "5", "");
    session.LoadEmotionShortcuts();
    // The table is already filled, so the key can go before the checks and leaves nothing behind
    // for other tests.
    settings.DeleteKey(key);
    EXPECT_EQ(session.m_emotionTable[2], kEmotionOldHeart);
    EXPECT_EQ(session.m_emotionTable[3], MsgStr(547));
    EXPECT_EQ(session.m_emotionTable[4], "/my own words");
    EXPECT_EQ(session.m_emotionTable[5], MsgStr(550));
}

} // namespace
