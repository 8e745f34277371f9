// The last controls under the client's own wiring on the null platform: the
// window services the client installs carry what they ask (the game mode's
// drag record read for a slot, the window manager behind a tab rename), so a
// window that makes one gets a working control.
#include <gtest/gtest.h>

#include <memory>

#include "app/client_wiring.h"
#include "game/game_mode.h"
#include "platform/window/null_backend.h"
#include "support/scoped_session.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_item_skill_slots.h"
#include "ui/controls/ui_small_controls.h"
#include "ui/controls/ui_tab_control.h"
#include "ui/controls/ui_table_box.h"
#include "ui/controls/ui_tree_view.h"

namespace {

class Panel : public UIWindow {};

TEST(ClientControls, TheWiredServicesCarryTheControls) {
    support::ScopedSession sessionKept;  // first: the session is put back after the rest goes
    platform::NullBackend backend;
    ClientWiring wiring(backend);
    wiring.Install();
    LoadMsgStringTable();
    g_session.ClearInventory();
    ITEM_INFO tart;
    tart.m_itemIndex = 2;
    tart.m_type = 0;
    tart.m_num = 3;
    tart.SetItemId(7001);
    g_session.AddInventoryItem(tart);

    auto panel = std::make_unique<Panel>();
    panel->Create(400, 300);

    // An item dragged out of the game mode's record lands in a slot.
    auto* slot = new UIBasicItemCtrl;
    panel->AddChild(slot);
    slot->Create(4);
    DRAG_INFO drag;
    drag.sourceKind = 4;
    drag.itemIndex = 2;
    slot->DragAndDrop(0, 0, &drag);
    EXPECT_EQ(slot->m_item.m_itemIndex, 2);
    EXPECT_TRUE(slot->IsHeld());
    slot->OnDraw();

    // A tab renamed within the panel's width.
    auto* tabs = new UITabControl;
    panel->AddChild(tabs);
    UITabControl::Style style;
    style.renamable = true;
    tabs->Setup(style);
    tabs->AddTab("Pack");
    tabs->AddTab("Belt");
    tabs->OnLBtnDblClk(3, 3);
    tabs->m_editCtrl->SetText("Cart");
    tabs->m_editCtrl->SendMsg(nullptr, UIWindow::kMsgEnter);
    EXPECT_EQ(tabs->m_labels[0], "Cart");
    tabs->OnDraw();

    // A tree, a table, a skill slot, a time entry and an image menu draw.
    auto* tree = new UITreeView;
    panel->AddChild(tree);
    tree->Init(120, 80);
    auto node = std::make_unique<UITreeNode>();
    node->name = "Tarnwick";
    node->key = 1;
    ASSERT_NE(tree->AddNode(std::move(node), false), nullptr);
    tree->OnDraw();
    auto* table = new UITableBox;
    panel->AddChild(table);
    table->Create(60, 40);
    table->BuildGrid(2, 2);
    auto* skill = new UIBasicSkillCtrl;
    panel->AddChild(skill);
    skill->Create();
    auto* time = new UIShowAndEditTimeCtrl;
    panel->AddChild(time);
    time->Create();
    auto* menu = new UIImgMenu;
    panel->AddChild(menu);
    menu->Create(60, 20, 1, 2, "menu");
    panel->InvalidateAll();
    panel->DrawTree(true);
    EXPECT_EQ(table->m_children.size(), 4u);

    panel.reset();
    wiring.Uninstall();
}

} // namespace
