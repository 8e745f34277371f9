// Item and skill slots, the time entry and the image menu driven through
// their calls, with the recording window services, six-pixel fonts and the
// session's inventory and skill lists: one table of cases.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/data_test_env.h"
#include "data/lua/skill_info.h"
#include "files/formats/bitmap_res.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "text/msg_str.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_item_skill_slots.h"
#include "ui/controls/ui_small_controls.h"
#include "ui/skin/ui_path.h"
#include "ui/window/ui_folder.h"
#include "support/scoped_session.h"
#include "fake_window_services.h"
#include "fixed_width_fonts.h"
#include "message_recorder.h"

namespace {

constexpr char kGoneFrame[] = QV_UI_FOLDER "ExMacro\\no_item.bmp";
constexpr char kFrame[] = QV_BASIC_INTERFACE "itemwin_mid.bmp";
// ItemSlot creates its slots with this source and DropItem sends it by default, so a drop matches
// unless a case passes another source.
constexpr int kSource = 7;

// The recording services with windows to find and open by id.
struct SlotServices : FakeWindowServices {
    // Borrowed pointers. The map starts empty, so a lookup gives null until a case adds a window.
    std::map<int, UIWindow*> windows;
    // The base runs for its own bookkeeping and its result is dropped; the window returned comes
    // from the map.
    UIWindow* OpenWindowById(int id) override {
        FakeWindowServices::OpenWindowById(id);
        return FindWindowById(id);
    }
    UIWindow* FindWindowById(int id) override {
        auto it = windows.find(id);
        return it == windows.end() ? nullptr : it->second;
    }
};

ITEM_INFO Item(int index, int type, int count, int id = 7001) {
    ITEM_INFO item;
    item.m_itemIndex = index;
    item.m_type = type;
    item.m_num = count;
    item.m_isIdentified = 1;
    item.SetItemId(id);
    return item;
}

// Each case gets a new Bench. Members go in reverse order of declaration, so top and the slots in
// it are destroyed before the fonts, text and services.
struct Bench {
    support::ScopedSession sessionKept;  // first member: the session is put back after the rest goes
    SlotServices services;
    datatest::FakeText text;  // the item names' service type
    FixedWidthFonts fonts;
    std::unique_ptr<Recorder> top = std::make_unique<Recorder>();
    Recorder target;  // a window found by id
    CBitmapRes frame, goneFrame;
    // Drag records are told apart by address; the services give their fields.
    DRAG_INFO* const drag = reinterpret_cast<DRAG_INFO*>(&dragTag);
    int dragTag = 0;

    Bench() {
        shell::Install<IWindowServices>(&services);
        LoadMsgStringTable();  // the built-in texts
        top->Create(200, 200);
        frame.Create(36, 32);
        goneFrame.Create(36, 32);
        // Each picture is filed under its plain name and its resolved path, so a request in either
        // form finds it.
        for (auto [name, picture] : {std::pair{kFrame, &frame}, std::pair{kGoneFrame, &goneFrame}}) {
            services.bitmaps[name] = picture;
            services.bitmaps[ResolveUIPath(name)] = picture;
        }
        // The three items differ on purpose: 2 and 4 are type 5 and 3 is type 3, for the type
        // check, while counts 999 and 1000 sit on either side of the step in the count's position.
        g_session.ClearInventory();
        g_session.AddInventoryItem(Item(2, 5, 999));
        g_session.AddInventoryItem(Item(3, 3, 1000, 7002));
        g_session.AddInventoryItem(Item(4, 5, 1, 7003));
    }
    // This body runs before any member is destroyed, so the windows are taken down with no
    // services installed, and no pointer to the dead services stays behind.
    ~Bench() { shell::Install<IWindowServices>(nullptr); }

    // The slot is handed to top and not deleted here. The dirty flag is cleared last, because
    // setting up may raise it and a case wants to see only its own redraws.
    UIBasicItemCtrl& ItemSlot(int acceptedType = UIBasicItemCtrl::kAnyType) {
        auto* slot = new UIBasicItemCtrl;
        top->AddChild(slot);
        slot->Create(kSource);
        slot->m_acceptedType = acceptedType;
        top->m_isDirty = 0;
        return *slot;
    }
    // The record's fields are the skill flag, the source, the index or skill id, and the level.
    // They must be filed before the call, since the slot gets nothing but the address.
    void DropItem(UIWindow& slot, int index, int source = kSource) {
        services.dragFields[drag] = {false, source, index, 0};
        slot.DragAndDrop(0, 0, drag);
    }
    // The x of the black count drawn last.
    int CountX() const {
        // Searches from the newest run back, because runs pile up over several draws; -1 means
        // that no black text was drawn at all.
        for (auto run = fonts.runs.rbegin(); run != fonts.runs.rend(); ++run)
            if (run->color == 0) return run->x;
        return -1;
    }
    // A cost of 0 is what makes a skill count as passive in the skill slot case.
    void Learn(int id, int level, int spCost) {
        SKILL_INFO skill;
        skill.m_isValid = 1;
        skill.m_skillId = id;
        skill.m_level = level;
        skill.m_spCost = spCost;
        g_session.AddPlayerSkill(skill, false);
    }
    // The window comes out 3 larger than asked each way, 96 by 23, and each of the three items is
    // 93 / 3 = 31 wide.
    UIImgMenu& Menu() {
        auto* menu = new UIImgMenu;
        top->AddChild(menu);
        menu->Create(93, 20, 1, 3, "menu");
        return *menu;
    }
};

struct Case {
    const char* name;
    std::function<void(Bench&)> run;
};

const Case kCases[] = {
    {"a slot of type group 21 takes a type-5 item and redraws; type 3 is refused; the drag ends both times",
     [](Bench& b) {
         UIBasicItemCtrl& slot = b.ItemSlot(UIBasicItemCtrl::kTypeGroupB);
         b.DropItem(slot, 2);
         EXPECT_EQ(slot.m_item.m_itemIndex, 2);
         EXPECT_TRUE(b.top->IsInvalidated());
         // The accepted drop raised the flag; without this reset the refused drop below would seem
         // to redraw too.
         b.top->m_isDirty = 0;
         b.DropItem(slot, 3);
         EXPECT_EQ(slot.m_item.m_itemIndex, 2);  // the slot keeps what it held
         EXPECT_FALSE(b.top->IsInvalidated());
         // Message 18 ends the drag. It is sent once for each drop, whether the slot took the item
         // or not.
         EXPECT_EQ(b.services.modeMessages, (std::vector<int>{18, 18}));
     }},
    {"drops from another source, of an index nobody holds, or of a skill leave the slot alone",
     [](Bench& b) {
         UIBasicItemCtrl& slot = b.ItemSlot();
         b.DropItem(slot, 2, kSource + 1);
         b.DropItem(slot, 99);
         // Source and index would both be accepted for an item, so only the skill flag can cause
         // this refusal.
         b.services.dragFields[b.drag] = {true, kSource, 2, 0};
         slot.DragAndDrop(0, 0, b.drag);
         slot.DragAndDrop(0, 0, nullptr);
         EXPECT_FALSE(slot.HasItem());
         // Even the drop with a null record ends the drag, which makes four messages for four
         // calls.
         EXPECT_EQ(b.services.modeMessages.size(), 4u);
     }},
    {"a count of 999 is drawn 14 pixels further right than a count of 1000",
     [](Bench& b) {
         UIBasicItemCtrl& slot = b.ItemSlot();
         slot.SetItemByIndex(2, true);
         slot.OnDraw();
         EXPECT_EQ(b.CountX(), 4 + 14);
         slot.SetItemByIndex(3, true);
         slot.OnDraw();
         EXPECT_EQ(b.CountX(), 4);
         // The player still holds the item, so the last picture asked for is not the one for a
         // missing item.
         EXPECT_EQ(b.services.bitmapRequests.back().find("no_item"), std::string::npos);
     }},
    {"a slot whose item is gone draws no_item.bmp and no count, and hovers the name alone",
     [](Bench& b) {
         UIBasicItemCtrl& slot = b.ItemSlot();
         slot.SetItemByIndex(4, true);
         // The slot keeps its own m_item, so it still has a name to show after the inventory is
         // emptied; IsHeld turns false because the session no longer lists the item.
         g_session.ClearInventory();  // used up since
         b.fonts.runs.clear();
         slot.OnDraw();
         EXPECT_FALSE(slot.IsHeld());
         // No black run means that no count was drawn.
         EXPECT_EQ(b.CountX(), -1);
         EXPECT_NE(std::find(b.services.bitmapRequests.begin(), b.services.bitmapRequests.end(),
                             ResolveUIPath(kGoneFrame)),
                   b.services.bitmapRequests.end());
         slot.OnMouseHover(3, 3);
         ASSERT_EQ(b.services.balloons.size(), 1u);
         // Nothing follows the name here, while a held item's balloon also carries its count, as
         // in \": 1\" in the next case.
         EXPECT_EQ(b.services.balloons[0].text, slot.m_item.GetDisplayName());
     }},
    {"by id: an item the player holds none of shows as not held; a double click empties the slot",
     [](Bench& b) {
         UIBasicItemCtrl& slot = b.ItemSlot();
         slot.SetItemById(7003, true);
         EXPECT_TRUE(slot.IsHeld());
         slot.OnMouseHover(0, 0);
         // No inventory entry has id 7999, yet the slot accepts it: HasItem tells whether the slot
         // is set, IsHeld whether the player owns one.
         slot.SetItemById(7999, false);
         EXPECT_TRUE(slot.HasItem());
         EXPECT_FALSE(slot.IsHeld());
         slot.OnLBtnDblClk(0, 0);
         EXPECT_FALSE(slot.HasItem());
         // With the slot empty, a hover falls back to this text, which is why the second balloon
         // shows it.
         slot.m_tooltip = "Drop an item here";
         slot.OnMouseHover(0, 0);
         ASSERT_EQ(b.services.balloons.size(), 2u);
         EXPECT_NE(b.services.balloons[0].text.find(": 1"), std::string::npos) << b.services.balloons[0].text;
         EXPECT_EQ(b.services.balloons[1].text, "Drop an item here");
     }},
    {"a right click opens the item description with the slot's item",
     [](Bench& b) {
         UIBasicItemCtrl& slot = b.ItemSlot();
         // An empty slot must not open the window at all.
         slot.OnRBtnDown(0, 0);
         EXPECT_TRUE(b.services.openedIds.empty());
         b.services.windows[UIBasicItemCtrl::kItemDescriptionWndId] = &b.target;
         slot.SetItemByIndex(2, true);
         slot.OnRBtnDown(0, 0);
         ASSERT_EQ(b.target.messages.size(), 1u);
         EXPECT_EQ(b.target.messages[0].message, UIBasicItemCtrl::kMsgShowItem);
         // The message carries the address of the slot's own m_item, not of a copy, so the
         // receiver may use it only while the slot lives.
         EXPECT_EQ(b.target.messages[0].a, reinterpret_cast<intptr_t>(&slot.m_item));
     }},
    {"a skill slot takes a learned skill with a cost, not a passive one",
     [](Bench& b) {
         b.Learn(5, 3, 12);
         b.Learn(6, 2, 0);  // passive
         auto* slot = new UIBasicSkillCtrl;
         b.top->AddChild(slot);
         slot->Create();
         // The passive skill goes first, while the slot is still empty, so kEmpty afterwards
         // proves that it was refused.
         b.services.dragFields[b.drag] = {true, 0, 6, 1};
         slot->DragAndDrop(0, 0, b.drag);
         EXPECT_EQ(slot->m_skillId, UIBasicSkillCtrl::kEmpty);
         b.services.dragFields[b.drag] = {true, 0, 5, 2};
         slot->DragAndDrop(0, 0, b.drag);
         EXPECT_EQ(slot->m_skillId, 5);
         // The level comes from the drag record, 2, and not from the learned level, 3.
         EXPECT_EQ(slot->m_useLevel, 2);
         EXPECT_EQ(b.services.modeMessages, (std::vector<int>{18, 18}));
         slot->OnDraw();
         EXPECT_EQ(b.fonts.runs.back().text, u"2");
         // One six-pixel digit ends one pixel inside a 24-pixel slot: 24 - 6 - 1 = 17.
         EXPECT_EQ(b.fonts.runs.back().x, 24 - 6 - 1);
         slot->OnMouseHover(0, 0);
         ASSERT_EQ(b.services.balloons.size(), 1u);
         // The balloon says level 3 although the slot draws 2.
         EXPECT_NE(b.services.balloons[0].text.find(" Use Lv 3 (Sp : "), std::string::npos);
         slot->OnLBtnDblClk(0, 0);
         EXPECT_EQ(slot->m_skillId, UIBasicSkillCtrl::kEmpty);
     }},
    {"a time field keeps at most 60: 75 becomes 60, 7 stays 7",
     [](Bench& b) {
         auto* time = new UIShowAndEditTimeCtrl;
         b.top->AddChild(time);
         time->Create();
         EXPECT_EQ(std::string(time->m_secondsField->GetText()), "0");
         EXPECT_EQ(time->m_secondsField->m_x, 38);
         // The limit is applied when the field gets the enter message, not by SetText, so both
         // calls are needed. 60 itself is the largest value kept.
         for (auto [typed, kept] : {std::pair{"75", "60"}, std::pair{"7", "7"}, std::pair{"60", "60"}}) {
             time->m_secondsField->SetText(typed);
             time->m_secondsField->SendMsg(nullptr, UIWindow::kMsgEnter);
             EXPECT_EQ(std::string(time->m_secondsField->GetText()), kept) << typed;
         }
         EXPECT_EQ(time->m_seconds, 0);  // only SetSeconds sets it
         time->SetMinutes(12);
         EXPECT_EQ(std::string(time->m_minutesField->GetText()), "12");
     }},
    {"a three-item menu 96 wide: 31 is item 1, 92 item 2; 0 and 93 are outside",
     [](Bench& b) {
         UIImgMenu& menu = b.Menu();
         EXPECT_EQ(menu.m_w, 96);
         // Column 0 is the border. From there x / 31 gives the item: 30 is still 0, 31 is 1, 92 is
         // 2, and 93 would be 3, which does not exist.
         for (auto [x, item] : {std::pair{0, -1}, {1, 0}, {30, 0}, {31, 1}, {92, 2}, {93, -1}, {200, -1}})
             EXPECT_EQ(menu.HitTestItem(x, 10), item) << x;
         EXPECT_EQ(menu.HitTestItem(10, 0), -1);
         EXPECT_EQ(menu.m_itemWidth, 31);
     }},
    {"choosing a disabled item does nothing; an enabled one tells the target and closes the menu",
     [](Bench& b) {
         UIImgMenu& menu = b.Menu();
         // This message counts items from 1, while hit tests count from 0: the 2 here disables
         // item 1, the one under x = 40 (40 / 31 = 1).
         menu.SendMsg(nullptr, UIImgMenu::kMsgDisable, 2, 1);
         menu.SendMsg(nullptr, UIImgMenu::kMsgDisable, 9, 1);  // no such item
         // The id is stored and sent back as the last value of the chosen message, 411 below.
         menu.SendMsg(nullptr, UIImgMenu::kMsgSetId, 411);
         menu.OnLBtnUp(40, 10);
         EXPECT_TRUE(b.services.closedIds.empty());
         menu.OnLBtnUp(70, 10);  // no target window: closed all the same
         EXPECT_EQ(b.services.closedIds, std::vector<int>{UIImgMenu::kMenuWndId});
         b.services.windows[UIImgMenu::kDefaultTargetId] = &b.target;
         // x = 10 hits item 0, so the target is told item 0 and id 411.
         menu.OnLBtnUp(10, 10);
         ASSERT_EQ(b.target.messages.size(), 1u);
         EXPECT_EQ(b.target.messages[0], (Recorder::Msg{nullptr, UIImgMenu::kMsgChosen, 0, 411}));
         menu.OnSetCursor(0, 0);
         EXPECT_EQ(b.services.cursorActions.back(), 2);
     }},
    {"a menu set up again by message 34 takes the new count; none divides nothing",
     [](Bench& b) {
         UIImgMenu& menu = b.Menu();
         // A count of 0 must leave a menu that hits nothing, since the item size is a division by
         // the count.
         menu.SendMsg(nullptr, UIImgMenu::kMsgSetup, 0, 0, reinterpret_cast<intptr_t>("other"));
         EXPECT_EQ(menu.HitTestItem(10, 10), -1);
         menu.SendMsg(nullptr, UIImgMenu::kMsgSetup, 0, 4, reinterpret_cast<intptr_t>("other"));
         EXPECT_EQ(menu.m_background, "other.bmp");
         // 19 / 5 = 3, the last of the four items.
         EXPECT_EQ(menu.HitTestItem(10, 19), 3);  // vertical: (23 - 3) / 4 = 5 high
         // 6 / 5 = 1, and the hovered item's number then picks the picture other_1.bmp.
         menu.OnMouseMove(10, 6);
         EXPECT_EQ(menu.m_hoverItem, 1);
         menu.OnDraw();
         EXPECT_EQ(b.services.bitmapRequests.back(), ResolveUIPath("other_1.bmp"));
     }},
};

// A failed ASSERT leaves only the case's own function, so the remaining cases still run; the trace
// names the one that failed.
TEST(UISlotControls, Cases) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Bench bench;
        c.run(bench);
    }
}

} // namespace
