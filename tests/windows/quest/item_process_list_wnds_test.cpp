// The item-process list windows: picking a row, scrolling, the answers of
// each window to OK and Cancel clicked by the pointer, and their snapshot
// lists.
#include "windows/quest/item_process_list_wnds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/data_test_env.h"
#include "replay/tagged_record.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "text/msg_str.h"
#include "ui/controls/ui_scroll_bar.h"
#include "windows/window_harness.h"
#include "ui/pointer.h"
#include "support/scoped_session.h"

namespace {

using ModeMsg = FakeWindowServices::ModeMsg;
using windows_test::BuiltInMessages;
using windows_test::WindowHarness;

// The first two are the control ids of the OK and Cancel buttons. kCommand is the message that
// carries such an id, so a test can press a button without the pointer.
constexpr int kOk = 147, kCancel = 148, kCommand = 6;

// Builds one identified piece. The index is the handle by which the windows and the session look
// the entry up; the item id is separate, as in index 10 with id 1101.
ITEM_INFO InventoryItem(int32_t index, int32_t itemId) {
    ITEM_INFO item;
    item.m_itemIndex = index;
    item.SetItemId(itemId);
    item.m_num = 1;
    item.m_isIdentified = 1;
    return item;
}

// The game mode's handlers of the list packets as the windows see them:
// clear, the card index, one entry for each index, list done.
struct ListPacketHandler final : IItemListPacketHandler {
    // Has to point at the receiving window before a restore starts, because HandleListPacket uses
    // it unchecked.
    UIItemIdentifyWnd* window = nullptr;
    int32_t cardIndex = 0;
    // Copies of the packets received, so that a test can also prove that none arrived.
    std::vector<std::vector<uint8_t>> packets;
    void HandleListPacket(const uint8_t* packet, int length) override {
        packets.emplace_back(packet, packet + length);
        window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgClear);
        // The packet id is stored low byte first: 0x7B, 0x01 reads as 0x017B. That packet gets a
        // card index from this handler's own field, not from the packet's bytes.
        if ((packet[0] | packet[1] << 8) == 0x017B) window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgCardIndex, cardIndex);
        // Two bytes of id and two of length come first, so the indexes start at byte 4. A 10-byte
        // packet yields entries at 4, 6 and 8; the at + 1 test drops an odd last byte.
        for (int at = 4; at + 1 < length; at += 2)
            window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgAdd, 0, packet[at] | packet[at + 1] << 8);
        window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgListDone);
    }
};

// Shared ground of the tests: inventory indexes 10 to 15 hold ids 1101 to 1106, 30 a card, 40 and
// 41 two pet eggs. Tests name entries by these indexes.
class ItemProcessListTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    void SetUp() override {
        g_session.ClearInventory();
        for (int i = 0; i < 6; ++i) g_session.AddInventoryItem(InventoryItem(10 + i, 1101 + i));
        g_session.AddInventoryItem(InventoryItem(30, 4001));  // a card
        g_session.AddInventoryItem(InventoryItem(40, 9001));  // a pet egg
        g_session.AddInventoryItem(InventoryItem(41, 9002));
    }
    void TearDown() override {
        g_session.ClearInventory();
        // Choosing an egg writes this field, so it goes back to 0 along with the emptied
        // inventory.
        g_session.m_petEggIndex = 0;
    }

    // A created window holding the inventory entries of those indexes.
    template <class W>
    std::unique_ptr<W> Filled(std::initializer_list<int> indexes) {
        // Goes through the same clear, add and list-done messages that ListPacketHandler sends, so
        // a filled window and a restored one can be compared.
        auto window = std::make_unique<W>();
        window->Create(200, 200);
        window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgClear);
        // Inventory lists take the index in the second value. The arrow and spell lists read their
        // entry from the first one instead.
        for (int index : indexes) window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgAdd, 0, index);
        window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgListDone);
        return window;
    }

    // Windows made inside a test are locals of its body, so they are destroyed before this harness
    // and the text fixtures below it.
    WindowHarness harness;
    BuiltInMessages messages;
    datatest::FakeText dataText;  // the item names' texts
};

TEST_F(ItemProcessListTest, HitTestFindsTheRowUnderThePointer) {
    auto window = Filled<UIItemIdentifyWnd>({10, 11, 12, 13, 14});
    struct Row {
        int x, y, firstRow, entry;
    };
    // The edges fit rows 32 high starting at y 34, four of them visible, and x from 4 to 186. So y
    // 65 is still row 0, y 66 is row 1, and y 161 is the last line of row 3. The first visible row
    // is added: y 161 with firstRow 1 gives 3 + 1 = 4. An entry of -1 means no hit.
    const Row rows[] = {
        {4, 34, 0, 0},    {3, 40, 0, -1},  {186, 40, 0, 0},  {187, 40, 0, -1}, {50, 33, 0, -1},
        {50, 65, 0, 0},   {50, 66, 0, 1},  {50, 161, 0, 3},  {50, 162, 0, -1}, {50, 34, 1, 1},
        {50, 161, 1, 4},
    };
    for (const Row& row : rows) {
        // Set directly, without the scroll messages, so that this checks the hit test alone.
        window->m_firstRow = row.firstRow;
        EXPECT_EQ(window->HitTestEntry(row.x, row.y), row.entry) << row.x << "," << row.y << " from " << row.firstRow;
    }
    auto two = Filled<UIItemIdentifyWnd>({10, 11});
    // (100 - 34) / 32 is row 2, which is visible but has no entry in a list of two.
    EXPECT_EQ(two->HitTestEntry(50, 100), -1);  // past the last entry

    // The loop left the first row at 1, with which the click at y 70 would pick entry 2 instead of
    // 1.
    window->m_firstRow = 0;
    window->OnLBtnDown(50, 70);
    EXPECT_EQ(window->m_selected, 1);
    window->OnLBtnDown(50, 10);  // the title bar leaves the selection
    window->OnLBtnUp(50, 10);
    EXPECT_EQ(window->m_selected, 1);
    harness.services.replayPlaying = true;  // playback chooses, not the mouse
    // Outside playback this press would select entry 0, so a selection still at 1 shows that it
    // was ignored.
    window->OnLBtnDown(50, 40);
    EXPECT_EQ(window->m_selected, 1);
    harness.services.replayPlaying = false;
}

TEST_F(ItemProcessListTest, WheelAndPagesScrollWithinTheList) {
    auto window = Filled<UIItemIdentifyWnd>({10, 11, 12, 13, 14});
    EXPECT_EQ(window->m_canScroll, 1);
    // Five entries less four visible rows leave one position to scroll to.
    EXPECT_EQ(window->m_scrollBar->m_maxPos, 1);
    window->OnWheel(-120);  // three rows down lands on the last first row
    EXPECT_EQ(window->m_firstRow, 1);
    EXPECT_EQ(window->m_scrollBar->GetPos(), 1);
    // Three rows up from 1 would be -2; the first row stops at 0.
    window->OnWheel(120);
    EXPECT_EQ(window->m_firstRow, 0);
    // The answer is the number of rows really moved, with its sign: asked for 3, the list moves 1,
    // then 0 once it is at the end. The page messages answer the same way, -1 for up and 1 for
    // down.
    EXPECT_EQ(window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgLine, 3), 1);
    EXPECT_EQ(window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgLine, 3), 0);
    EXPECT_EQ(window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgPageUp), -1);
    EXPECT_EQ(window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgPageDown), 1);

    // Four entries just fill the visible rows, so this is the longest list that does not scroll.
    auto four = Filled<UIItemIdentifyWnd>({10, 11, 12, 13});
    EXPECT_EQ(four->m_canScroll, 0);
    four->OnWheel(-120);
    EXPECT_EQ(four->m_firstRow, 0);
    // A list closed without any entry must end up empty and with no selection.
    four->SendMsg(nullptr, UIItemIdentifyWnd::kMsgClear);
    four->SendMsg(nullptr, UIItemIdentifyWnd::kMsgListDone);
    EXPECT_TRUE(four->m_items.empty());
    EXPECT_EQ(four->m_selected, -1);
}

TEST_F(ItemProcessListTest, EntriesTheInventoryDoesNotHoldAreLeftOut) {
    auto window = Filled<UIItemIdentifyWnd>({10, 99, 12});
    // Stops the test here if the size is wrong, since the next line reads element 1. Entry 12 has
    // moved up into the place of the unknown 99.
    ASSERT_EQ(window->m_items.size(), 2u);
    EXPECT_EQ(window->m_items[1].m_itemIndex, 12);
}

// What one window answers to OK on the second row and to Cancel.
struct AnswerRow {
    const char* what;
    // A factory and not a window, because each scenario closes its window and the next one needs a
    // fresh one.
    std::function<std::unique_ptr<UIItemIdentifyWnd>()> make;
    // The expected message number with its two values, in order. An empty list means that nothing
    // may be sent.
    std::vector<ModeMsg> ok, cancel;
    int windowId;
};

TEST_F(ItemProcessListTest, EachWindowAnswersOkAndCancel) {
    // The kind is captured by value because the inner lambda outlives this call. Entries are
    // passed as a pointer to a loop variable, so the window has to take the id during SendMsg.
    const auto arrows = [](uint16_t kind) {
        return [kind]() -> std::unique_ptr<UIItemIdentifyWnd> {
            auto window = std::make_unique<UIMakingArrowListWnd>();
            window->Create(200, 200);
            for (const uint16_t id : {uint16_t(7001), uint16_t(7002)})
                window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgAdd, reinterpret_cast<intptr_t>(&id));
            // For this window kMsgLayout carries the making kind; the identify window gets a
            // pointer to a layout record with the same message.
            window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgLayout, kind);
            return window;
        };
    };
    // Here the first value of kMsgAdd is the skill number itself, not a pointer, and the kind has
    // a message of its own.
    const auto spells = [](int kind) {
        return [kind]() -> std::unique_ptr<UIItemIdentifyWnd> {
            auto window = std::make_unique<UISpellListWnd>();
            window->Create(200, 200);
            window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgListKind, kind);
            for (int skill : {14, 19}) window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgAdd, skill);
            return window;
        };
    };
    // OK names the second entry, so identify gives 11 and auto spell 19. Cancel puts -1 there, but
    // the spell lists put 0 and the pet egg list sends nothing, though it still closes. Arrow kind
    // 2 and spell kind 0 have their own message numbers; kinds 5 and 3 go out under others with
    // the kind as last value.
    const AnswerRow rows[] = {
        {"identify", []() -> std::unique_ptr<UIItemIdentifyWnd> {
             auto w = std::make_unique<UIItemIdentifyWnd>();
             w->Create(200, 200);
             for (int i : {10, 11}) w->SendMsg(nullptr, UIItemIdentifyWnd::kMsgAdd, 0, i);
             return w;
         }, {{121, 11, 0}}, {{121, -1, 0}}, 73},
        {"composition", []() -> std::unique_ptr<UIItemIdentifyWnd> {
             auto w = std::make_unique<UIItemCompositionWnd>();
             w->Create(200, 200);
             // The card index given here comes back as the last value of the OK answer, while
             // Cancel replaces it with -1.
             w->SendMsg(nullptr, UIItemIdentifyWnd::kMsgCardIndex, 30);
             for (int i : {10, 11}) w->SendMsg(nullptr, UIItemIdentifyWnd::kMsgAdd, 0, i);
             return w;
         }, {{124, 11, 30}}, {{124, -1, -1}}, 74},
        {"pet egg", []() -> std::unique_ptr<UIItemIdentifyWnd> {
             auto w = std::make_unique<UIPetEggListWnd>();
             w->Create(200, 200);
             for (int i : {40, 41}) w->SendMsg(nullptr, UIItemIdentifyWnd::kMsgAdd, 0, i);
             return w;
         }, {{146, 41, 0}}, {}, 90},
        {"arrows", arrows(2), {{153, 7002, 0}}, {{153, -1, 0}}, 94},
        {"another making kind", arrows(5), {{208, 7002, 5}}, {{208, -1, 5}}, 94},
        {"auto spell", spells(0), {{164, 19, 0}}, {{164, 0, 0}}, 99},
        {"other spell list", spells(3), {{257, 19, 3}}, {{257, 0, 3}}, 99},
    };
    Pointer pointer;
    // Presses a button through the pointer by its control id; if the click cannot be made, the
    // reason is printed with the failure.
    const auto button = [&](UIWindow& window, int id) {
        std::string why;
        EXPECT_TRUE(pointer.ClickControl(window, id, &why)) << why;
    };
    // The second row's place on the screen (the windows lie at 0, 0).
    const int rowX = 50, rowY = 34 + 32 + 5;
    for (const AnswerRow& row : rows) {
        SCOPED_TRACE(row.what);
        auto& services = harness.services;
        // Called once the window is filled and shown, so that only what the clicks cause is
        // compared.
        const auto reset = [&] {
            services.modeMessagesWith.clear();
            services.closedIds.clear();
        };

        auto unselected = row.make();
        // Declared after its window, so it is destroyed first and never refers to a window already
        // gone.
        OnTheScreen unselectedShown{*unselected};
        reset();
        button(*unselected, kOk);  // OK without a choice does nothing
        EXPECT_TRUE(services.modeMessagesWith.empty());
        EXPECT_TRUE(services.closedIds.empty());

        // A click on a row, then OK.
        auto picked = row.make();
        OnTheScreen pickedShown{*picked};
        reset();
        // rowY is 71, which lies in the second row's span of 66 to 97.
        pointer.ClickAt(rowX, rowY);
        button(*picked, kOk);
        EXPECT_EQ(services.modeMessagesWith, row.ok);
        // Comparing the whole list also proves that the window was closed exactly once.
        EXPECT_EQ(services.closedIds, std::vector<int>{row.windowId});

        auto chosen = row.make();
        OnTheScreen chosenShown{*chosen};
        reset();
        pointer.DoubleClickAt(rowX, rowY);  // a double click chooses at once
        EXPECT_EQ(services.modeMessagesWith, row.ok);
        EXPECT_EQ(services.closedIds, std::vector<int>{row.windowId});

        auto cancelled = row.make();
        OnTheScreen cancelledShown{*cancelled};
        reset();
        // Selects the first row before Cancel, to show that the answer does not carry the selected
        // entry.
        pointer.ClickAt(50, 40);
        button(*cancelled, kCancel);
        EXPECT_EQ(services.modeMessagesWith, row.cancel);
        EXPECT_EQ(services.closedIds, std::vector<int>{row.windowId});
    }
}

TEST_F(ItemProcessListTest, AHatchedEggIsMarkedInUseAndRemembered) {
    auto window = Filled<UIPetEggListWnd>({40, 41});
    // y 40 is in the first row, which holds the egg with index 40.
    window->OnLBtnDown(50, 40);
    window->SendMsg(nullptr, kCommand, kOk);
    // The mark goes on the session's own inventory entry, not just on the window's copy of the
    // list, and the other egg stays unmarked.
    EXPECT_EQ(g_session.FindInventoryItem(40).m_hideFlag, 1);
    EXPECT_EQ(g_session.FindInventoryItem(41).m_hideFlag, 0);
    EXPECT_EQ(g_session.m_petEggIndex, 40);
}

TEST_F(ItemProcessListTest, TheCompositionTitleNamesTheCard) {
    auto plain = Filled<UIItemCompositionWnd>({10});
    // Index 0 stands for no card and gives the bare title; a real index adds the card's display
    // name in brackets.
    plain->SendMsg(nullptr, UIItemIdentifyWnd::kMsgCardIndex, 0);
    EXPECT_EQ(plain->m_title, MsgStr(522));
    plain->SendMsg(nullptr, UIItemIdentifyWnd::kMsgCardIndex, 30);
    EXPECT_EQ(plain->m_title, std::string(MsgStr(522)) + " (" + g_session.FindInventoryItem(30).GetDisplayName() + ")");
    EXPECT_EQ(plain->m_cardIndex, 30);
}

TEST_F(ItemProcessListTest, OnlyTheirOwnMessagesReachTheNarrowWindows) {
    // Enter reaches neither the pet egg nor the spell list; the identify
    // window presses OK with it.
    auto egg = Filled<UIPetEggListWnd>({40});
    egg->OnLBtnDown(50, 40);
    // Drops whatever selecting the row may have sent, so that the check below sees the effect of
    // Enter alone.
    harness.services.modeMessagesWith.clear();
    egg->SendMsg(nullptr, UIWindow::kMsgEnter);
    EXPECT_TRUE(harness.services.modeMessagesWith.empty());
    auto identify = Filled<UIItemIdentifyWnd>({10});
    identify->OnLBtnDown(50, 40);
    identify->SendMsg(nullptr, UIWindow::kMsgEnter);
    EXPECT_EQ(harness.services.modeMessagesWith, (std::vector<ModeMsg>{{121, 10, 0}}));
}

TEST_F(ItemProcessListTest, LayoutRecordsOffTheScreenAreReset) {
    ITEMIDENTIFYWNDINFO record;
    // 600 + 200 is 800. The whole position is reset, so y becomes 200 too, although 100 by itself
    // would fit.
    record.Set(600, 100, 200, 200);  // past the right edge of 640
    auto window = Filled<UIItemIdentifyWnd>({10});
    // The window keeps this pointer, as SaveLayout later writes through it. The record therefore
    // has to outlive the window, which its earlier declaration ensures.
    window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgLayout, reinterpret_cast<intptr_t>(&record));
    EXPECT_EQ(record.x, 200);
    EXPECT_EQ(record.y, 200);
    EXPECT_EQ(window->m_x, 200);
    window->Move(220, 180);
    // Moving the window is followed by an explicit save, which copies the new position into the
    // record.
    window->SaveLayout();
    EXPECT_EQ(record.x, 220);
    EXPECT_EQ(record.y, 180);
}

// --- Snapshots ---

class ItemProcessSnapshotTest : public ItemProcessListTest {
protected:
    // Declared before the installation below, so the handler is still alive when it is taken out
    // of its slot.
    ListPacketHandler handler;
    shell::ScopedInstall<IItemListPacketHandler> installed{&handler};

    template <class W>
    std::unique_ptr<W> Restored(const std::vector<uint8_t>& list) {
        auto fresh = std::make_unique<W>();
        fresh->Create(200, 200);
        // Must come before the restore message: the window hands its packet to the installed
        // handler, which sends the entries back to this pointer.
        handler.window = fresh.get();
        // The first value is the address of the snapshot bytes and the second their count.
        fresh->SendMsg(nullptr, UIItemIdentifyWnd::kMsgRestore, reinterpret_cast<intptr_t>(list.data()),
                       static_cast<intptr_t>(list.size()));
        return fresh;
    }

    static std::vector<int32_t> Indexes(const UIItemIdentifyWnd& window) {
        std::vector<int32_t> out;
        for (const ITEM_INFO& item : window.m_items) out.push_back(item.m_itemIndex);
        return out;
    }
    // Arrow entries have no inventory index to compare; their item id is kept as decimal text in
    // m_itemName.
    static std::vector<std::string> Ids(const UIItemIdentifyWnd& window) {
        std::vector<std::string> out;
        for (const ITEM_INFO& item : window.m_items) out.push_back(item.m_itemName);
        return out;
    }
};

TEST_F(ItemProcessSnapshotTest, IdentifyListRestoresThroughItsPacket) {
    auto window = Filled<UIItemIdentifyWnd>({10, 12, 15});
    const std::vector<uint8_t> list = window->GetSnapshotData();
    // Id 0x0177, then the total length 10, which is 4 bytes of head and three 2-byte indexes, low
    // byte first.
    const std::vector<uint8_t> packet = {0x77, 0x01, 10, 0, 10, 0, 12, 0, 15, 0};
    EXPECT_EQ(list, [&] {
        // An empty record opens the list, one record holds the packet, and an empty record closes
        // it.
        std::vector<uint8_t> expected = MakeTaggedRecord(22300, nullptr, 0);
        AppendTaggedRecord(expected, 22303, packet.data(), static_cast<uint32_t>(packet.size()));
        AppendTaggedRecord(expected, 22301, nullptr, 0);
        return expected;
    }());
    auto fresh = Restored<UIItemIdentifyWnd>(list);
    EXPECT_EQ(Indexes(*fresh), Indexes(*window));
    EXPECT_EQ(fresh->m_canScroll, 0);
}

TEST_F(ItemProcessSnapshotTest, CompositionListTakesTheCardIndexOfTheMoment) {
    auto window = Filled<UIItemCompositionWnd>({10, 11, 12, 13, 14});
    // The saved window never received a card index, so the 30 found after the restore can only
    // come from the handler.
    handler.cardIndex = 30;
    auto fresh = Restored<UIItemCompositionWnd>(window->GetSnapshotData());
    EXPECT_EQ(Indexes(*fresh), Indexes(*window));
    EXPECT_EQ(fresh->m_cardIndex, 30);
    EXPECT_EQ(fresh->m_canScroll, 1);
    // Guards the access to the first packet below. Its low byte 0x7B tells the composition packet
    // from the identify list's 0x77.
    ASSERT_EQ(handler.packets.size(), 1u);
    EXPECT_EQ(handler.packets[0][0], 0x7B);
}

TEST_F(ItemProcessSnapshotTest, ArrowListRestoresItsEntriesAndKind) {
    auto window = std::make_unique<UIMakingArrowListWnd>();
    window->Create(200, 200);
    window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgLayout, 5);
    // 65535 is the largest 16-bit id and would turn into -1 if it were handled as signed on the
    // way.
    for (const uint16_t id : {uint16_t(7001), uint16_t(7002), uint16_t(65535)})
        window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgAdd, reinterpret_cast<intptr_t>(&id));
    auto fresh = Restored<UIMakingArrowListWnd>(window->GetSnapshotData());
    EXPECT_EQ(Ids(*fresh), Ids(*window));
    EXPECT_EQ(fresh->m_listKind, 5);
}

TEST_F(ItemProcessSnapshotTest, RestoresRefuseWhatDoesNotFit) {
    // An item id record of the wrong width and a kind wider than its field
    // are skipped; an unknown tag between them is passed over.
    const uint16_t kind = 2;
    const uint8_t wide[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const uint32_t id = 7005;
    std::vector<uint8_t> arrows = MakeTaggedRecord(22100, nullptr, 0);
    // An item id record must be 4 bytes wide and a kind record 2. Of these five records just the
    // id 7005 and the kind 2 are taken, and a refused one does not stop the reading of those after
    // it.
    AppendTaggedRecord(arrows, 22103, wide, 2);
    AppendTaggedRecord(arrows, 22109, wide, 8);
    AppendTaggedRecord(arrows, 22103, &id, 4);
    AppendTaggedRecord(arrows, 22102, wide, 8);
    AppendTaggedRecord(arrows, 22102, &kind, 2);
    AppendTaggedRecord(arrows, 22101, nullptr, 0);
    auto fresh = Restored<UIMakingArrowListWnd>(arrows);
    EXPECT_EQ(Ids(*fresh), std::vector<std::string>{"7005"});
    EXPECT_EQ(fresh->m_listKind, 2);

    // The identify list hands its handlers only its own packet.
    const std::vector<uint8_t> foreign = {0x46, 0x01, 1, 0, 0, 0};
    std::vector<uint8_t> identify = MakeTaggedRecord(22300, nullptr, 0);
    AppendTaggedRecord(identify, 22303, foreign.data(), static_cast<uint32_t>(foreign.size()));
    AppendTaggedRecord(identify, 22301, nullptr, 0);
    Restored<UIItemIdentifyWnd>(identify);
    EXPECT_TRUE(handler.packets.empty());

    // A list under another window's tags restores nothing.
    auto composition = Filled<UIItemCompositionWnd>({10});
    // The source window does hold an entry, so an empty result comes from the tags and not from an
    // empty snapshot.
    auto wrong = Restored<UIItemIdentifyWnd>(composition->GetSnapshotData());
    EXPECT_TRUE(wrong->m_items.empty());
}

TEST_F(ItemProcessSnapshotTest, PetEggAndSpellListsWriteButDoNotRestore) {
    auto egg = Filled<UIPetEggListWnd>({40, 41});
    const std::vector<uint8_t> list = egg->GetSnapshotData();
    // Shows that the egg list's snapshot opens with tag 22300 and is properly closed, so the empty
    // restore below is not due to a broken list.
    const TaggedListResult read = ReadTaggedRecordList(list, 22300, [](const TaggedRecord&) {});
    EXPECT_EQ(read.end, TaggedListEnd::Closed);
    auto fresh = Restored<UIPetEggListWnd>(list);
    EXPECT_TRUE(fresh->m_items.empty());
    EXPECT_TRUE(handler.packets.empty());
}

} // namespace
