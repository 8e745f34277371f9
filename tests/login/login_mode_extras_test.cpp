// The login mode's frame layers and lost surfaces, its start and end steps,
// the character and map queries of its mode messages, the replay choice, and
// what the account server's acceptance sets in the session.
#include "login/login_messages.h"
#include "login_mode_fixture.h"

#include <cstring>

namespace {

// Value-initialised, so the fields not set here are zero.
CHARACTER_INFO Character(uint8_t slot, uint32_t id) {
    CHARACTER_INFO info{};
    info.slot = slot;
    info.charId = id;
    return info;
}

// strncpy fills the rest of a short name with zeros and stops one byte before the array's end, so
// a long name is cut and the last byte stays as MapState made it.
login::MapState Map(int index, const char* name) {
    login::MapState state;
    state.index = index;
    std::strncpy(state.mapName, name, sizeof state.mapName - 1);
    return state;
}

// A member added, resized or packed differently shifts those after it and fails here. The five
// offsets also fix the gaps between them: name at 78 and slot at 108 leave 30 bytes.
TEST(CharacterInfoTest, FieldsSitAtTheirWireOffsets) {
    EXPECT_EQ(offsetof(CHARACTER_INFO, hp), 42u);
    EXPECT_EQ(offsetof(CHARACTER_INFO, name), 78u);
    EXPECT_EQ(offsetof(CHARACTER_INFO, slot), 108u);
    EXPECT_EQ(offsetof(CHARACTER_INFO, mapName), 112u);
    EXPECT_EQ(offsetof(CHARACTER_INFO, renamesLeft), 140u);
}

// In these rows the backdrop depends on the service type: 0, 4 and 14 have it, 2, 7 and 18 do not.
// The wallpaper is missing just for 0 and 14 at the server choice; at the same state 2 and 18 keep
// it.
TEST_F(LoginModeTest, LayersBehindTheWindowsByServiceTypeAndState) {
    struct Case {
        int service, state;
        bool backdrop, wallpaper;
    } cases[] = {
        {0, CLoginMode::kNotice, true, true},    {0, CLoginMode::kServerChoice, true, false},
        {14, CLoginMode::kServerChoice, true, false}, {4, CLoginMode::kNotice, true, true},
        {7, CLoginMode::kNotice, false, true},   {18, CLoginMode::kServerChoice, false, true},
        {2, CLoginMode::kServerChoice, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "service " << c.service << " state " << c.state);
        // Set before Start, so the mode enters its state under this row's service type.
        rec.client.serviceType = c.service;
        Start(c.state);
        mode->OnUpdate();
        ASSERT_FALSE(rec.frame.drawnLayers.empty());
        EXPECT_EQ(rec.frame.drawnLayers.back().backdrop, c.backdrop);
        EXPECT_EQ(rec.frame.drawnLayers.back().wallpaper, c.wallpaper);
    }
}

TEST_F(LoginModeTest, LostSurfacesRedrawTheWindowsAndSetTheWallpaperAgain) {
    Start(CLoginMode::kServerChoice);
    // Entering the state may already have set a wallpaper or redrawn, so the checks below count
    // from here.
    const size_t wallpapers = rec.windows.wallpapers.size();
    const int redraws = rec.windows.redraws;
    // The recording frame clears this flag when the mode reads it, so the second OnUpdate below
    // sees no loss.
    rec.frame.surfacesLost = true;
    mode->OnUpdate();
    EXPECT_EQ(rec.windows.redraws, redraws + 1);
    ASSERT_EQ(rec.windows.wallpapers.size(), wallpapers + 1);
    EXPECT_EQ(rec.windows.wallpapers.back(), mode->Background());
    mode->OnUpdate();  // once only
    EXPECT_EQ(rec.windows.redraws, redraws + 1);
    EXPECT_EQ(rec.windows.wallpapers.size(), wallpapers + 1);
}

TEST_F(LoginModeTest, AnInactiveApplicationRunsTheFrameWithoutDrawingIt) {
    Start(CLoginMode::kServerChoice);
    rec.frame.paused = true;
    const int pumps = rec.frame.pumps;
    mode->OnUpdate();
    mode->OnUpdateEx(1);
    // One pump from OnUpdate and one from OnUpdateEx: a paused frame still handles its messages.
    EXPECT_EQ(rec.frame.pumps, pumps + 2);
    EXPECT_TRUE(rec.frame.drawnStates.empty());
    rec.frame.paused = false;
    mode->OnUpdate();
    // Exactly one draw: the pause alone held drawing back, and the two paused frames are not made
    // up for later.
    EXPECT_EQ(rec.frame.drawnStates.size(), 1u);
}

TEST_F(LoginModeTest, TheMessagePrefixIsOffWhileTheModeExistsAndRestoredAfter) {
    // Both starting values are needed. With true alone, a mode that simply switched the prefix on
    // at its end would pass too.
    for (const bool before : {true, false}) {
        rec.client.msgPrefix = before;
        Make();
        EXPECT_FALSE(rec.client.msgPrefix);
        // Destroying the mode is what puts the earlier value back, so the check follows directly.
        mode.reset();
        EXPECT_EQ(rec.client.msgPrefix, before);
    }
}

TEST_F(LoginModeTest, StartClearsThePreviousCharactersListsAndTheShortcutBar) {
    // Each list gets an entry first, so that finding it empty shows it was cleared and not merely
    // never filled.
    g_session.m_inventoryList.emplace_back();
    g_session.m_skillList.emplace_back();
    g_session.m_questList.emplace_back();
    g_session.m_cashShopLists[9].emplace_back();
    // A non-zero pattern in every byte tells a cleared slot from one that was left alone.
    for (auto& slot : g_session.m_shortcutSlots) std::memset(static_cast<void*>(&slot), 0x5a, sizeof slot);
    Start(CLoginMode::kServerChoice);
    EXPECT_TRUE(g_session.m_inventoryList.empty());
    EXPECT_TRUE(g_session.m_skillList.empty());
    EXPECT_TRUE(g_session.m_questList.empty());
    EXPECT_TRUE(g_session.IsCashShopEmpty());
    const SHORTCUT_SLOT zero{};
    // Start zeroes the first 36 slots and no others: slot 35 must compare equal to zero, slot 36
    // must still hold the pattern.
    for (size_t i = 0; i < g_session.m_shortcutSlots.size(); ++i)
        EXPECT_EQ(std::memcmp(&g_session.m_shortcutSlots[i], &zero, sizeof zero) == 0, i < 36) << i;
    EXPECT_EQ(rec.client.entered, 1);
    EXPECT_EQ(rec.client.entryQueueClears, 1);
}

TEST_F(LoginModeTest, CharacterQueriesBySlotAndTheLastOfTheList) {
    Start(CLoginMode::kServerChoice);
    EXPECT_EQ(mode->SendMsg(login_msg::kLastCharacter), 0);  // empty list
    EXPECT_EQ(mode->SendMsg(login_msg::kCharacterInSlot, 0), 0);
    // The slots are out of order on purpose of the lookup: slot 0 is at position 1 and position 0
    // holds slot 2, so a search by position would return the wrong character.
    mode->m_chars = {Character(2, 11), Character(0, 12), Character(5, 13)};
    // 258 is 256 + 2, so a slot cut down to one byte would wrongly find id 11. The query has to
    // compare the full value, and -1 must find nothing either.
    struct Case {
        intptr_t slot;
        uint32_t id;  // 0: none
    } cases[] = {{2, 11}, {0, 12}, {5, 13}, {1, 0}, {258, 0}, {-1, 0}};
    for (const Case& c : cases) {
        // The message result carries a pointer as an integer, with 0 for no character.
        const auto* info = reinterpret_cast<const CHARACTER_INFO*>(mode->SendMsg(login_msg::kCharacterInSlot, c.slot));
        EXPECT_EQ(info ? info->charId : 0u, c.id) << c.slot;
    }
    // The address is that of the element in m_chars itself, so it holds only until the list is
    // changed.
    EXPECT_EQ(mode->SendMsg(login_msg::kLastCharacter), reinterpret_cast<intptr_t>(&mode->m_chars.back()));
}

TEST_F(LoginModeTest, MapChoiceKeepsOnlyTheChosenEntry) {
    Start(CLoginMode::kMapChoice);
    // The index fields 0, 3, 4 differ from the positions 0, 1, 2, which shows which of the two the
    // choice message uses.
    mode->m_mapStates = {Map(0, "tarn_a.gat"), Map(3, "tarn_b.gat"), Map(4, "tarn_c.gat")};
    // Below the list, just past its end, and far past it. The 3 is also the index field of the
    // second entry, so a lookup by that field would wrongly accept it.
    for (const int ignored : {-1, 3, 99}) {
        mode->SendMsg(login_msg::kMapChosen, ignored);
        EXPECT_EQ(mode->m_mapStates.size(), 3u) << ignored;
        // -1 means that no change of state has been asked for.
        EXPECT_EQ(mode->PendingState(), -1) << ignored;
    }
    // Position 1 is the entry whose index field is 3. That entry alone stays in the list for the
    // state that sends the choice.
    mode->SendMsg(login_msg::kMapChosen, 1);
    ASSERT_EQ(mode->m_mapStates.size(), 1u);
    EXPECT_EQ(mode->m_mapStates[0].index, 3);
    EXPECT_STREQ(mode->m_mapStates[0].mapName, "tarn_b.gat");
    EXPECT_EQ(mode->PendingState(), CLoginMode::kMapChoiceSend);
}

// The map choice lists each map by its display name; the entry keeps its
// world file name for the choice that is sent.
TEST_F(LoginModeTest, MapChoiceListsTheMapsDisplayNames) {
    TEXT_TABLE_ROW row;
    // The key ends in .rsw while the entry below says .gat, so the row is found only if the name
    // is converted before the lookup.
    row.m_key = "tarn_b.rsw";
    row.m_words[0] = "Tarnwick Meadow";
    g_session.m_mapNameTable = {row};
    Start(CLoginMode::kServerChoice);
    mode->m_mapStates = {Map(0, "tarn_a.gat"), Map(3, "tarn_b.gat")};
    // Drops rows listed since the start, so the two counted below come from the map choice.
    rec.windows.items.clear();
    mode->OnChangeState(CLoginMode::kMapChoice);
    ASSERT_EQ(rec.windows.items.size(), 2u);
    EXPECT_NE(rec.windows.items[0], "tarn_a.rsw");  // an unknown map: the unknown-map text
    EXPECT_EQ(rec.windows.items[1], "Tarnwick Meadow");
    // Entering the state rewrote the entry's ending from .gat to .rsw and left the display name
    // out of it.
    EXPECT_STREQ(mode->m_mapStates[1].mapName, "tarn_b.rsw");
}

// Entering the character choice forgets what the previous character left:
// its ammunition, quests, store-search results and status looks; the
// unified-server choice keeps the quests. The character server's state
// resets the party booking lists.
TEST_F(LoginModeTest, CharacterStatesResetThePreviousCharactersValues) {
    for (const int state : {int(CLoginMode::kCharChoice), int(CLoginMode::kUnifiedCharChoice)}) {
        SCOPED_TRACE(state);
        Start(CLoginMode::kServerChoice);
        // Filled after Start, because Start clears the quest list itself and the unified choice
        // could then not show that it keeps the two quests.
        g_session.m_ammoItemIndex = 7;
        g_session.m_questList.resize(2);
        g_session.m_storeSearchResults.resize(3);
        g_session.m_storeSearchPage = g_session.m_storeSearchPageCount = 2;
        for (int32_t& id : g_session.m_statusLookIds) id = 5;
        mode->OnChangeState(state);
        EXPECT_EQ(g_session.m_ammoItemIndex, 0);
        EXPECT_EQ(g_session.m_questList.size(), state == CLoginMode::kCharChoice ? 0u : 2u);
        if (state == CLoginMode::kCharChoice) {
            EXPECT_TRUE(g_session.m_storeSearchResults.empty());
            // One sum checks both counters: 2 + 2 before, 0 after.
            EXPECT_EQ(g_session.m_storeSearchPage + g_session.m_storeSearchPageCount, 0);
            for (int32_t cursor : g_session.m_storeSearchCursor) EXPECT_EQ(cursor, -1);
            for (int32_t id : g_session.m_statusLookIds) EXPECT_EQ(id, -1);
        }
        // g_session is global and outlives the pass, so what the unified choice leaves is removed
        // before anything else runs.
        g_session.m_questList.clear();
        g_session.m_storeSearchResults.clear();
    }

    Start(CLoginMode::kServerChoice);
    CPartyBookingMgr& booking = g_session.m_mapInfo;
    // Assigning through a key inserts an entry, so both lists hold something to be cleared.
    booking.m_bookingList[4] = {};
    booking.m_pendingList[5] = {};
    // This and the 9 below differ from the reset values 1 and -1, so the reset shows.
    booking.m_morePages = 0;
    booking.m_lastIndex = 9;
    mode->OnChangeState(CLoginMode::kCharServer);
    EXPECT_TRUE(booking.m_bookingList.empty() && booking.m_pendingList.empty());
    EXPECT_EQ(booking.m_morePages, 1);
    EXPECT_EQ(booking.m_lastIndex, -1);
}

TEST_F(LoginModeTest, ReplayMessagesSetTheLostFlagAndTheRecordedSex) {
    Start(CLoginMode::kServerChoice);
    mode->SendMsg(login_msg::kReplayList);
    // The replay list marks the connection as lost at once, while the new state is still pending,
    // as no frame has run.
    EXPECT_EQ(connection.IsDisconnected(), 1);
    EXPECT_EQ(mode->PendingState(), CLoginMode::kReplayChoice);

    // The first two rows start from the other sex, so a write shows. The third has no recorded
    // sex, and the session's 1 must stay.
    struct Case {
        std::optional<int32_t> header;
        int sexBefore, sexAfter;
    } cases[] = {{1, 0, 1}, {0, 1, 0}, {std::nullopt, 1, 1}};
    for (const Case& c : cases) {
        g_session.SetSex(c.sexBefore);
        rec.client.replaySex = c.header;
        mode->SendMsg(login_msg::kReplayChosen);
        EXPECT_EQ(g_session.GetSex(), c.sexAfter);
        EXPECT_EQ(mode->PendingState(), CLoginMode::kReplayStart);
    }
}

TEST_F(LoginModeTest, AcceptanceSetsText940AndTheNameBalloonStyle) {
    // With the option on, services 0 and 18 get the style and 6, 10 and 12 do not. The last row
    // turns the option off, and then 18 does not get it either.
    struct Case {
        int service, optionBefore;
        bool style;
    } cases[] = {{18, 1, true}, {0, 1, true}, {6, 1, false}, {10, 1, false}, {12, 1, false}, {18, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        rec.client.serviceType = c.service;
        rec.client.balloonStyles.clear();
        g_session.m_nameBalloonOption = c.optionBefore;
        // The session keeps its values between rows, so a text left from the row before could pass
        // the check.
        g_session.m_accountAcceptedText.clear();
        // Moves the time on, so the accepted time of the row before cannot match this row's.
        clock.Advance(5);
        LogIn();
        Deliver(ServerListReply({Server("Tarnwick", 5, 0)}));
        Frame();
        EXPECT_EQ(g_session.m_accountAcceptedText, "T940");
        EXPECT_EQ(g_session.m_accountAcceptedTime, clock.NowMs());
        ASSERT_EQ(rec.client.balloonStyles.size(), 1u);
        // Extra lines and bold are switched together, so one expected value serves for both.
        EXPECT_EQ(rec.client.balloonStyles[0], std::make_pair(c.style, c.style));
        mode.reset();
    }
}

} // namespace
