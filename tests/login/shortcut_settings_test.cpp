/*
 * Saves shortcut texts, shortcut levels and skill use levels through a settings store and reads
 * them back into a session. The place (store, program key, service type) and the session's server
 * name and slot decide where shortcuts are kept, so a load finds what a save wrote when these
 * agree. Some tests write the store directly to give the loader input of their own. Skill levels
 * are stored under names that come from a Lua lookup, which the second fixture installs and
 * removes again.
 */
#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>
#include <string>

#include "data/lua/lua_bridge.h"
#include "data/lua/skill_info.h"
#include "files/server_key_name.h"
#include "login/shortcut_settings.h"
#include "platform/core/settings.h"
#include "session/session.h"

namespace {

const char kProgramKey[] = "HKEY_LOCAL_MACHINE\\Software\\Test\\Quorvane";

class ShortcutSettings : public ::testing::Test {
protected:
    void SetUp() override {
        place.store = &store;
        place.programKey = kProgramKey;
        place.serviceType = 2;
        session = std::make_unique<CSession>();
        session->m_serverName = "Glimmerfen";
        session->m_charSlot = 3;
        for (int i = 0; i < 36; ++i) session->m_shortcutTexts[size_t(i)] = "nothing";
    }

    // The save is followed by a swap to a new session, so later reads can't be satisfied by values
    // left in the old one. The server name selects the key and the slot ends the value names;
    // without copying both, the load would look in another place.
    void SaveAndReload() {
        login::SaveShortcutSettings(place, *session);
        auto fresh = std::make_unique<CSession>();
        fresh->m_serverName = session->m_serverName;
        fresh->m_charSlot = session->m_charSlot;
        session = std::move(fresh);
        login::LoadShortcutSettings(place, *session);
    }

    std::string Key() const { return login::ShortcutKey(place, *session); }

    // Each test gets its own store, which place.store points to; MissingKeyLeavesTheSessionAlone
    // counts on it starting without the key.
    platform::SettingsStore store{"/nonexistent/settings.reg"};
    login::CharacterSettingsPlace place;
    std::unique_ptr<CSession> session;
};

TEST_F(ShortcutSettings, RoundTripKeepsTextsAndLevels) {
    session->m_shortcutTexts[0] = "apple_pie";
    session->m_shortcutTexts[10] = "#fire_lance";
    session->m_shortcutValues[10] = 7;
    session->m_shortcutTexts[35] = std::string(40, 'x');  // cut to 32
    session->m_shortcutValues[35] = 2;
    SaveAndReload();
    EXPECT_EQ(session->GetShortcutText(0), "apple_pie");
    EXPECT_EQ(session->GetShortcutText(10), "#fire_lance");
    EXPECT_EQ(session->GetShortcutLevel(10), 7);
    EXPECT_EQ(session->GetShortcutText(35), std::string(32, 'x'));
    EXPECT_EQ(session->GetShortcutLevel(35), 2);
    EXPECT_EQ(session->GetShortcutText(1), "nothing");
    EXPECT_EQ(session->m_shortcutPage, 0);
    // Texts are stored padded to 32 bytes.
    EXPECT_EQ(store.GetString(Key(), "SITEM0_2_3")->size(), 32u);
}

// Writing to the store directly makes the clearing seen here the loader's own work. Level counts
// in the comparison: 18 and 19 agree on text and on 3, so 18 loses its text and its level drops to
// 0.
TEST_F(ShortcutSettings, DuplicatesWithinAPageKeepTheLaterOne) {
    const std::string key = Key();
    // The 2 and 3 must equal the service type and slot from SetUp, or the load would not find
    // these values.
    const auto text = [&](int i, const std::string& t, uint32_t level) {
        store.SetString(key, login::ShortcutTextValueName(i, 2, 3), t);
        store.SetNumber(key, login::ShortcutLevelValueName(i, 2, 3), level);
    };
    text(0, "red_herb", 0);
    text(4, "red_herb", 0);   // same page: entry 0 is emptied
    text(9, "red_herb", 0);   // another page: kept
    text(18, "#storm", 3);
    text(19, "#storm", 3);    // same text and level: entry 18 is emptied
    text(20, "#storm", 5);    // another level stands beside it
    login::LoadShortcutSettings(place, *session);
    EXPECT_EQ(session->GetShortcutText(0), "nothing");
    EXPECT_EQ(session->GetShortcutText(4), "red_herb");
    EXPECT_EQ(session->GetShortcutText(9), "red_herb");
    EXPECT_EQ(session->GetShortcutText(18), "nothing");
    EXPECT_EQ(session->GetShortcutLevel(18), 0);
    EXPECT_EQ(session->GetShortcutText(19), "#storm");
    EXPECT_EQ(session->GetShortcutText(20), "#storm");
    EXPECT_EQ(session->GetShortcutLevel(20), 5);
}

// Nothing was saved, so the load must return without resetting entries to their empty text or
// level 0.
TEST_F(ShortcutSettings, MissingKeyLeavesTheSessionAlone) {
    session->m_shortcutTexts[2] = "kept";
    session->m_shortcutValues[2] = 4;
    login::LoadShortcutSettings(place, *session);
    EXPECT_EQ(session->GetShortcutText(2), "kept");
    EXPECT_EQ(session->GetShortcutLevel(2), 4);
}

// The underscores keep the numbers apart: run together, 1, 12, 3 and 11, 2, 3 would both read
// 1123.
TEST_F(ShortcutSettings, ValueNamesDoNotCollide) {
    EXPECT_NE(login::ShortcutTextValueName(1, 12, 3), login::ShortcutTextValueName(11, 2, 3));
    EXPECT_EQ(login::ShortcutTextValueName(1, 12, 3), "SITEM1_12_3");
    EXPECT_EQ(login::ShortcutLevelValueName(11, 2, 3), "S_SKILL_USE_LEVEL11_2_3");
}

TEST_F(ShortcutSettings, HostileServerNamesStayInOneKey) {
    for (const char* name : {"..", "a\\..\\..\\b", "x/y:z", "", "."}) {
        session->m_serverName = name;
        const std::string key = Key();
        // Cuts off the fixed prefix, so what remains is the server's own part and must be a single
        // component.
        const std::string part = key.substr(std::string(kProgramKey).size() + std::string("\\ShortcutItem\\").size());
        EXPECT_EQ(part.find_first_of("\\/:"), std::string::npos) << name;
        EXPECT_NE(part, "..");
        EXPECT_FALSE(part.empty());
    }
    // Every test server shares one key.
    session->m_serverName = std::string("Alpha ") + login::kTestServerName;
    // The test server's name stands last in one name and first in the other, and neither the rest
    // nor the position may change the key.
    const std::string first = Key();
    session->m_serverName = std::string(login::kTestServerName) + " 2";
    EXPECT_EQ(Key(), first);
}

// An id without a name is saved as Zero Skill plus the slot, so unknown ids meet in one value. The
// load must therefore ignore the planted 9 and also replace the 4 that skill 7 held in the
// session.
TEST_F(ShortcutSettings, UnknownSkillsShareZeroSkillAndLoadAsZero) {
    // No skill scripts: every id is unknown.
    session->SetSkillUseLevel(7, 4);
    login::SaveSkillUseLevels(place, *session);
    const std::string key = login::SkillUseLevelKey(place);
    EXPECT_TRUE(store.HasValue(key, "Zero Skill3"));
    store.SetNumber(key, "Zero Skill3", 9);
    login::LoadSkillUseLevels(place, *session);
    EXPECT_EQ(session->GetSkillUseLevel(7), 0);
    EXPECT_EQ(session->GetMerSkillUseLevel(8300), 0);
}

class SkillUseLevels : public ShortcutSettings {
protected:
    void SetUp() override {
        ShortcutSettings::SetUp();
        bridge.Open();
        // The three known ids stand for one skill of each kind of level list; for other ids the
        // functions give nil or false, which makes 8 an unknown skill below.
        ASSERT_EQ(luaL_dostring(bridge.GetState(),
                                "function GetSkillIdName(id) if id == 7 or id == 8001 or id == 8300 then "
                                "return 'SK_' .. id end end "
                                "function IsLevelUseSkill(id) return id == 7 or id == 8001 or id == 8300 end"),
                  0);
        SetSkillLookupBridge(&bridge);
    }
    // The lookup keeps a pointer to the fixture's bridge, so it is cleared before that member is
    // destroyed; later tests also expect to start without scripts.
    void TearDown() override { SetSkillLookupBridge(nullptr); }

    CLuaBridge bridge;
};

// The value name is the skill's name followed directly by the slot: SK_7 in slot 3 gives SK_73.
TEST_F(SkillUseLevels, RoundTripAndZeroSkill) {
    session->SetSkillUseLevel(7, 4);
    session->SetHomunSkillUseLevel(8001, 2);
    session->SetMerSkillUseLevel(8300, 6);
    login::SaveSkillUseLevels(place, *session);
    const std::string key = login::SkillUseLevelKey(place);
    EXPECT_EQ(store.GetNumber(key, "SK_73"), 4u);
    EXPECT_EQ(store.GetNumber(key, "SK_80013"), 2u);
    EXPECT_EQ(store.GetNumber(key, "SK_83003"), 6u);

    // The level key is built from the place alone, so the new session needs the slot but no server
    // name.
    CSession fresh;
    fresh.m_charSlot = 3;
    login::LoadSkillUseLevels(place, fresh);
    EXPECT_EQ(fresh.GetSkillUseLevel(7), 4);
    EXPECT_EQ(fresh.GetHomunSkillUseLevel(8001), 2);
    EXPECT_EQ(fresh.GetMerSkillUseLevel(8300), 6);
    EXPECT_EQ(fresh.GetSkillUseLevel(8), 0);
}

} // namespace
