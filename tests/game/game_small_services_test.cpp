// Small services of the game mode: waiting log-in notices, the periodic
// emblem requests and redraws, lookups by name and id, the location line,
// the drag icon and the dragged item's id text, the inventory checks, the
// replay's speed and shop-title services, the switch setter and the marks.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "actors/player.h"
#include "actors/mouse_pointer.h"
#include "game/mode_messages.h"
#include "game/plain_test_actor.h"
#include "data/items/item_info.h"
#include "game_services_fixture.h"
#include "game/packets/replay_event_packets.h"
#include "session/session_world.h"

using namespace gametest;

namespace {

// The item's id is kept as text in the name field, while the index identifies the entry in the
// inventory; the lookups below use one or the other.
ITEM_INFO Item(int32_t index, const std::string& idText, int32_t count) {
    ITEM_INFO item;
    item.m_itemIndex = index;
    item.m_itemName = idText;
    item.m_num = count;
    return item;
}

// A world the session reads its map flags from.
class FlagWorld final : public ISessionWorld {
public:
    // The world offers no actors. Only the player-kill flag varies, through pvp, which a test may
    // change after handing the world to the session.
    ISessionActor* GetGameActorById(int32_t) override { return nullptr; }
    ISessionActor* GetPlayer() override { return nullptr; }
    bool IsPvpMap() const override { return pvp; }
    bool IsBattlegroundMap() const override { return false; }
    bool pvp = false;
};

} // namespace

TEST_F(GameModeTest, ALoginNoticeGoesOutOnceItsNameArrives) {
    Enter();
    // The cast is unchecked and relies on the fixture's mode being a RecordingGameMode. Listing
    // the notice in textMsgs lets its argument be compared as text below.
    auto& recording = static_cast<RecordingGameMode&>(*mode);
    recording.textMsgs = {CGameMode::kMsgLoginNotice};
    mode->m_pendingLoginNotices = {{150001, 1}, {150002, 0}};

    // An id that is not waiting sends nothing. 150002 is taken off the list when its notice goes
    // out, so the repeated reply finds no entry, and 150001 goes on waiting for its own name.
    mode->CompleteLoginNotice(150009, "Nobody");
    mode->CompleteLoginNotice(150002, "Brindle Oakes");
    mode->CompleteLoginNotice(150002, "Brindle Oakes");  // already told
    const auto isNotice = [](const std::pair<int, intptr_t>& msg) { return msg.first == CGameMode::kMsgLoginNotice; };
    EXPECT_EQ(std::count_if(ModeMsgs().begin(), ModeMsgs().end(), isNotice), 1);
    EXPECT_EQ(recording.texts, std::vector<std::string>{"Brindle Oakes"});
    EXPECT_EQ(mode->m_pendingLoginNotices, (std::map<int32_t, int32_t>{{150001, 1}}));
}

TEST_F(GameModeTest, EmblemRequestsEveryFiveSecondsRedrawsEverySecond) {
    Enter();
    // Both stamps start at the same moment, so the times below can be counted from one zero.
    mode->m_lastEmblemRequestTime = mode->m_lastRedrawTime = clock.NowMs();
    // The recorded messages are not emptied between calls, so this gives the guilds of all emblem
    // requests so far, in the order sent.
    const auto emblemRequests = [&] {
        std::vector<intptr_t> guilds;
        for (auto [msg, a1] : ModeMsgs())
            if (msg == CGameMode::kMsgEmblemRequest) guilds.push_back(a1);
        return guilds;
    };

    // With no emblem wanted only the redraw runs, after more than 1000 ms.
    clock.Advance(1000);
    mode->ProcessPeriodicRequests();
    EXPECT_EQ(names.redraws, 0);
    clock.Advance(1);
    mode->ProcessPeriodicRequests();
    // The second call at the same time must do nothing, because the first one renewed the redraw
    // stamp.
    mode->ProcessPeriodicRequests();
    EXPECT_EQ(names.redraws, 1);
    EXPECT_TRUE(emblemRequests().empty());

    mode->m_emblemRequests = {3301, 3302};
    clock.Advance(3999);  // 5000 ms since the last request
    mode->ProcessPeriodicRequests();
    EXPECT_TRUE(emblemRequests().empty());
    clock.Advance(1);
    mode->ProcessPeriodicRequests();
    EXPECT_EQ(emblemRequests(), std::vector<intptr_t>{3301});
    // The last request went out at 5001 ms, so this is exactly 5000 ms later and still too early.
    // Only one guild is asked for at a time; 3302 has to wait for the next interval.
    clock.Advance(5000);
    mode->ProcessPeriodicRequests();
    EXPECT_EQ(emblemRequests(), std::vector<intptr_t>{3301});
    clock.Advance(1);
    mode->ProcessPeriodicRequests();
    // Each request takes its guild off the list: the next is the next guild's.
    EXPECT_EQ(emblemRequests(), (std::vector<intptr_t>{3301, 3302}));
    EXPECT_TRUE(mode->m_emblemRequests.empty());
    // The redraws came at 1001, 5000 and 10001 ms. A long gap gives a single redraw; the seconds
    // missed are not made up.
    EXPECT_EQ(names.redraws, 3);
}

TEST_F(GameModeTest, LookupsByNameAndId) {
    Enter();
    // Two ids share the name "Pell", and the answer is the lower one, 3, although 5 is listed
    // before it.
    mode->m_actorNameCache = {{9, "Pella"}, {5, "Pell"}, {3, "Pell"}};
    const std::pair<std::string, int32_t> names[] = {
        {"Pell", 3}, {"Pella", 9}, {"pell", 0}, {"Pel", 0}, {"Pell ", 0}, {"", 0}};
    // The whole name must match, including case and trailing spaces, and 0 stands for not found.
    for (const auto& [name, id] : names) EXPECT_EQ(mode->FindActorIdByName(name), id) << name;

    mode->m_questMarks[7001] = {1, 2, 3, 4};
    ASSERT_NE(mode->FindQuestMark(7001), nullptr);
    EXPECT_EQ((*mode->FindQuestMark(7001))[2], 3);
    // An id without a mark gives null, so a caller has to test the result before reading it.
    EXPECT_EQ(mode->FindQuestMark(7002), nullptr);

    mode->m_compassMarks = {{1, {}}, {2, {}}};
    mode->RemoveCompassMark(1);
    // Removing a mark that does not exist changes nothing.
    mode->RemoveCompassMark(8);
    EXPECT_EQ(mode->m_compassMarks.size(), 1u);
    EXPECT_EQ(mode->m_compassMarks.count(2), 1u);
}

TEST_F(GameServicesTest, TheLocationLineNamesTheMapAndThePlayersCell) {
    mode->World()->CreatePlayer();
    float x = 0, z = 0;
    // The position is derived from the cell, so the test need not know how the grid maps cells to
    // world coordinates. Elements 0 and 2 are the ground plane; the height is left alone.
    mode->CellToWorld(123, 45, x, z);
    mode->World()->m_player->m_position[0] = x;
    mode->World()->m_player->m_position[2] = z;
    EXPECT_EQ(mode->GetLocationText(), "Location: tarnwick_fld01 ( 123 , 45 )");

    std::strcpy(mode->m_worldName, "abcd");  // no longer than four: kept whole
    EXPECT_EQ(mode->GetLocationText(), "Location: abcd ( 123 , 45 )");
    // One character past the limit: the five characters lose their last four, which leaves "k".
    std::strcpy(mode->m_worldName, "k.rsw");
    EXPECT_EQ(mode->GetLocationText(), "Location: k ( 123 , 45 )");
}

TEST_F(GameModeTest, TheDragIconFollowsTheMouseWhileSomethingIsDragged) {
    Enter();
    names.mouse = {310, 220};
    mode->DrawDragIcon();  // nothing dragged
    EXPECT_TRUE(names.resourcesAsked.empty());

    mode->m_dragInfo.sourceKind = 1;
    mode->m_dragInfo.iconName = "item\\amberleaf";
    // While the item store is shown no icon is drawn, but the drag has to survive, since the next
    // call draws it without setting it up again.
    names.itemStoreShown = true;
    mode->DrawDragIcon();
    EXPECT_TRUE(names.resourcesAsked.empty());

    names.itemStoreShown = false;
    mode->DrawDragIcon();
    // The icon name carries no extension; the sprite and its action file are both derived from it,
    // and asked for in this order.
    EXPECT_EQ(names.resourcesAsked, (std::vector<std::string>{"item\\amberleaf.spr", "item\\amberleaf.act"}));

    // A drag without an icon is dropped.
    names.resourcesAsked.clear();
    mode->m_dragInfo.iconName.clear();
    // A value that the reset must not touch, to tell it from clearing the whole drag record.
    mode->m_dragInfo.price2 = 40;
    mode->DrawDragIcon();
    EXPECT_TRUE(names.resourcesAsked.empty());
    EXPECT_EQ(mode->m_dragInfo.sourceKind, 0);
    EXPECT_EQ(mode->m_dragInfo.price2, 40);  // the reset keeps the second price
}

// Drags out of the equipment (kinds 2 and 22) name the worn item of the
// slot in their extra value; a slot outside the equipment names nothing.
TEST_F(GameModeTest, TheDraggedItemsIdTextComesFromTheDragOrTheWornItem) {
    Enter();
    g_session.ClearEquipment();
    g_session.m_equipment[3] = Item(12, "2301", 1);
    g_session.m_inventoryList = {Item(40, "1750", 300)};
    // Ammunition is not looked up in the equipment array. This index points to the inventory entry
    // with the same index, here the item "1750".
    g_session.m_ammoItemIndex = 40;
    struct Row {
        int kind;
        int32_t extra;
        std::string dragText, expected;
    };
    // Kind 1 returns the drag's own text. Kinds 2 and 22 ignore that text even when the slot is
    // empty: slot 4 gives nothing, not "501". Slot 15 lies outside the equipment array's slots but
    // stands for the ammunition, so it gives "1750".
    const Row rows[] = {
        {1, -1, "501", "501"},  {1, -1, "", ""},         {2, 3, "501", "2301"}, {22, 3, "", "2301"},
        {2, 4, "501", ""},      {2, -1, "501", ""},      {2, 10, "501", ""},    {2, 15, "", "1750"},
        {22, 1000000, "", ""},
    };
    for (const Row& row : rows) {
        mode->m_dragInfo.sourceKind = row.kind;
        mode->m_dragInfo.extra = row.extra;
        mode->m_dragInfo.itemIdText = row.dragText;
        EXPECT_EQ(mode->GetDraggedItemIdText(), row.expected) << row.kind << " " << row.extra;
    }
    // Index 0 means that no ammunition is worn. The drag still has kind 22 from the last row, so
    // the worn item is what gets looked up.
    g_session.m_ammoItemIndex = 0;
    mode->m_dragInfo.extra = 15;
    EXPECT_EQ(mode->GetDraggedItemIdText(), "");  // no ammunition worn
    g_session.ClearEquipment();
    g_session.m_inventoryList.clear();
}

TEST_F(GameModeTest, ReviveAndCollectionItemChecks) {
    Enter();
    FlagWorld world;
    g_session.SetWorld(&world);
    struct Row {
        std::list<ITEM_INFO> inventory;
        bool pvp, revive;
    };
    // Either 7621 or 6833 is enough, with a count above zero. An entry with count 0 neither counts
    // nor hides a later one, and "762" shows that part of an id is no match.
    const Row rows[] = {
        {{}, false, false},
        {{Item(2, "7621", 1)}, false, true},
        {{Item(2, "6833", 2)}, false, true},
        {{Item(2, "7621", 0), Item(3, "6833", 1)}, false, true},
        {{Item(2, "7621", 0)}, false, false},
        {{Item(2, "7621", 5)}, true, false},  // not on player-kill maps
        {{Item(2, "762", 5)}, false, false},
    };
    for (const Row& row : rows) {
        g_session.m_inventoryList = ITEM_LIST(row.inventory.begin(), row.inventory.end());
        world.pvp = row.pvp;
        EXPECT_EQ(mode->HasReviveItem(), row.revive) << row.inventory.size() << row.pvp;
    }
    // An entry whose count is 0 is treated like an item that is not there at all.
    g_session.m_inventoryList = {Item(2, "512", 3), Item(3, "513", 0)};
    EXPECT_TRUE(mode->HasInventoryItem(512));
    EXPECT_FALSE(mode->HasInventoryItem(513));
    EXPECT_FALSE(mode->HasInventoryItem(514));
    // The session keeps a pointer to the local world, so it must be detached before that object
    // goes out of scope.
    g_session.SetWorld(nullptr);
    g_session.m_inventoryList.clear();
}

TEST_F(GameServicesTest, AnotherPlaybackSpeedReachesRunningMotions) {
    mode->World()->CreatePlayer();
    // The world takes ownership of the actor and deletes it when the map is left, so the test must
    // not.
    auto* actor = new NpcActorPlaceholder;
    mode->World()->AddActor(actor);
    mode->World()->m_player->m_motionDelay = 6.0f;
    actor->m_motionDelay = 12.0f;

    // The player goes from 6.0 to 4.8 and the other actor from 12.0 to 9.6.
    mode->SendMsg(CGameMode::kMsgSpeedUp);  // delay factor 1.0 -> 0.8
    EXPECT_FLOAT_EQ(mode->World()->m_player->m_motionDelay, 4.8f);
    EXPECT_FLOAT_EQ(actor->m_motionDelay, 9.6f);
    // Each change scales by the new factor over the old one. Back at 1.0 the delay is 9.6 / 0.8 =
    // 12.0, and at 1.2 it is 14.4; multiplying by the new factor alone would give 11.52.
    mode->SendMsg(CGameMode::kMsgSpeedDown);
    mode->SendMsg(CGameMode::kMsgSpeedDown);  // 1.2
    EXPECT_FLOAT_EQ(actor->m_motionDelay, 14.4f);
}

TEST_F(GameModeTest, AShopTitleEventRestoresTheTitleOfItsWindows) {
    Enter();
    // Builds a record with the window id at bytes 6 to 9, low byte first, and the title from byte
    // 14 on.
    const auto record = [](uint32_t window, const std::string& tail) {
        std::vector<uint8_t> bytes(14, 0);
        for (int i = 0; i < 4; ++i) bytes[size_t(6 + i)] = uint8_t(window >> (8 * i));
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        return bytes;
    };
    struct Row {
        std::vector<uint8_t> record;
        std::string title;
    };
    // The rows run in order on one stored title, so the row for window 40 expects the "Ropes" left
    // by the row before. Explicit lengths keep the zero bytes in the strings: the title stops at
    // the first zero and "junk" is dropped.
    const Row rows[] = {
        {record(41, std::string("Fresh Pears\0junk", 16)), "Fresh Pears"},
        {record(174, std::string("Ropes\0", 6)), "Ropes"},
        {record(40, std::string("Other\0", 6)), "Ropes"},  // another window: unchanged
        {record(41, "No end"), "No end"},                   // the title stops at the record's end
        {record(174, ""), ""},
        {std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 41, 0}, ""},  // too short for its window id
    };
    g_session.m_lastShopTitle = "old";
    for (const Row& row : rows) {
        game::RestoreShopTitleFromReplay(row.record);
        EXPECT_EQ(g_session.m_lastShopTitle, row.title);
    }
    g_session.m_lastShopTitle.clear();
}

TEST_F(GameModeTest, SwitchesAreSetByTheirCommandsName) {
    Enter();
    g_session.InitChatCommandTables(0);
    std::vector<COMMAND_LIST_ROW>& rows = g_session.m_commandListTable2;
    // Emptied after the tables are set up, so that the count below covers only the words set in
    // this test.
    rows.clear();
    g_session.m_isNoCtrl = 0;
    mode->SetCmdOnOff("/noctrl", 1);
    EXPECT_EQ(g_session.m_isNoCtrl, 1);
    mode->SetCmdOnOff("/noctrl", 1);  // the scripts may restore a word twice
    mode->SetCmdOnOff("/nc", 0);
    EXPECT_EQ(g_session.m_isNoCtrl, 0);
    mode->SetCmdOnOff("/bgm", 0);  // the sound manager's switch, through the client
    EXPECT_EQ(client.musicOn, 0);
    const int32_t fog = g_session.m_isFog;
    // Words without a switch must add no row, which the count below would reveal.
    for (const char* other : {"", "/nosuchcommand", "hello there", "/where"}) mode->SetCmdOnOff(other, 7);
    EXPECT_EQ(g_session.m_isFog, fog);

    // One row per word, in the order first set; "/nc" is another word for
    // the same switch.
    ASSERT_EQ(rows.size(), 3u);
    const struct {
        const char* text;
        int32_t command;
        int32_t* word;
    } expected[] = {
        {"/noctrl", 108, &g_session.m_isNoCtrl},
        {"/nc", 108, &g_session.m_isNoCtrl},
        {"/bgm", 7, &client.musicOn},
    };
    // A row holds the address of the switch and not the value that was set, so the rows for
    // "/noctrl" and "/nc" point to the same variable.
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].m_text, expected[i].text);
        EXPECT_EQ(rows[i].m_commandId, expected[i].command) << expected[i].text;
        EXPECT_EQ(rows[i].m_switch.word, expected[i].word) << expected[i].text;
    }
    rows.clear();
}

TEST_F(GameModeTest, ThePointerMarkIsPlacedOrHiddenByModeMessages) {
    Enter();
    auto* pointer = dynamic_cast<CMousePointer*>(mode->m_mousePointer);
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->m_visible, 0);
    // The first two arguments become the ground position, elements 0 and 2. The third picks the
    // colour: 7, like other non-zero values tried here, gives red, and 0 gives white.
    mode->SendMsg(mode_msg::kPlacePointerMark, 12, 34, 7);
    EXPECT_EQ(pointer->m_position[0], 12.0f);
    EXPECT_EQ(pointer->m_position[2], 34.0f);
    EXPECT_EQ(pointer->m_visible, 1);
    EXPECT_EQ(pointer->m_color, CMousePointer::kRed);
    mode->SendMsg(mode_msg::kPlacePointerMark, 12, 34, 0);
    EXPECT_EQ(pointer->m_color, CMousePointer::kWhite);
    // A non-zero argument only stores a countdown and leaves the mark visible; the 0 sent at the
    // end hides it at once.
    mode->SendMsg(mode_msg::kHidePointerMark, 3);
    EXPECT_EQ(pointer->m_hideCountdown, 3);
    // The member is only unset for one message and then restored, as the checks after it still
    // need the object.
    mode->m_mousePointer = nullptr;  // without the object nothing is told
    mode->SendMsg(mode_msg::kHidePointerMark, 0);
    mode->m_mousePointer = pointer;
    EXPECT_EQ(pointer->m_visible, 1);
    mode->SendMsg(mode_msg::kHidePointerMark, 0);
    EXPECT_EQ(pointer->m_visible, 0);
}

TEST_F(GameModeTest, ATriangleMarkStandsOnItsBaseAroundItsCentre) {
    Enter();
    mode->DrawTriangleMark(100.0f, 50.0f, 2.0f, 0xAAFFFFFF);
    ASSERT_EQ(names.prims.size(), 1u);
    const auto& prim = names.prims[0];
    const float half = 2.0f * std::sqrt(3.0f);
    // With centre (100, 50) and size 2 the tip is two sizes above, at 46, and the base one size
    // below, at 52. Half the base is 2 * sqrt(3), about 3.46, which makes the sides equal. The
    // primitive has four corners, so the last repeats the second.
    const std::pair<float, float> expected[4] = {{100, 46}, {100 - half, 52}, {100 + half, 52}, {100 - half, 52}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(prim.corners[size_t(i)].first, expected[i].first) << i;
        EXPECT_FLOAT_EQ(prim.corners[size_t(i)].second, expected[i].second) << i;
    }
    EXPECT_EQ(prim.argb, 0xAAFFFFFFu);
    EXPECT_FLOAT_EQ(prim.depth, 0.0999f);
}
