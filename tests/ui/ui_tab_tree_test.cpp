// The tab strip and the tree view driven through their calls and messages,
// with the recording window services and six-pixel fonts: one table of
// cases, each on a fresh parent.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/formats/bitmap_res.h"
#include "shell/neighbour_slot.h"
#include "text/msg_str.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_click_bitmap_buttons.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_tab_control.h"
#include "ui/controls/ui_table_box.h"
#include "ui/controls/ui_tree_view.h"
#include "ui/controls/ui_tv_text_button.h"
#include "ui/skin/ui_path.h"
#include "ui/window/ui_folder.h"
#include "fake_window_services.h"
#include "fixed_width_fonts.h"
#include "message_recorder.h"

namespace {

// The x at which the label of a node inside a collapsed folder is kept, out of view to the left.
constexpr int kParked = -100;

// Everything one case needs, built anew each time. The destructor takes the services out before
// the members are destroyed, so the windows are torn down without them.
struct Bench {
    FakeWindowServices services;
    FixedWidthFonts fonts;
    Recorder* parent = new Recorder;
    // Members are initialised in the order of their declaration, so parent has to stay above
    // owner, which takes the pointer over and deletes it. The plain pointer only saves the cases
    // from writing get().
    std::unique_ptr<Recorder> owner{parent};
    UITabControl* tabs = nullptr;
    UITreeView* tree = nullptr;

    CBitmapRes icon;  // 9 x 9, both icons

    Bench() {
        shell::Install<IWindowServices>(&services);
        parent->Create(400, 300);
        icon.Create(9, 9);
        for (const char* name : {QV_BASIC_INTERFACE "battle_option_b.bmp", QV_BASIC_INTERFACE "wnd_mini_b.bmp"}) {
            // Registered under the plain name and the resolved one, so a lookup by either finds
            // the icon.
            services.bitmaps[name] = &icon;
            services.bitmaps[ResolveUIPath(name)] = &icon;
        }
    }
    ~Bench() { shell::Install<IWindowServices>(nullptr); }

    // A row strip above the content: "Bag" 28 wide, "Gear" and "Keys" 34.
    UITabControl& Tabs(int parentWidth = 400) {
        // The parent's width matters for renames: the strip compares its new length with that
        // width less 90.
        parent->Resize(parentWidth, 300);
        tabs = new UITabControl;
        parent->AddChild(tabs);
        UITabControl::Style style;
        style.side = UITabControl::kTop;
        style.thickness = 20;
        // A tab is its text plus this padding in all, not on each side: "Bag" is 3 x 6 + 10 = 28
        // and "Gear" 4 x 6 + 10 = 34.
        style.tabPadding = 10;
        style.renamable = true;
        tabs->Setup(style);
        for (const char* label : {"Bag", "Gear", "Keys"}) tabs->AddTab(label);
        return *tabs;
    }
    // Double-clicks the current tab, types the text and presses Enter.
    void Rename(const char* text) {
        // The point does not choose the tab. (5, 5) lies on the first one, yet after SelectTab(1)
        // it is tab 1 that gets renamed, so a case must select its tab before calling this.
        tabs->OnLBtnDblClk(5, 5);
        tabs->m_editCtrl->SetText(text);
        // Enter has to go through the edit field, because the strip passes an Enter from any other
        // sender on to the parent instead of ending the rename.
        tabs->m_editCtrl->SendMsg(nullptr, UIWindow::kMsgEnter);
    }

    UITreeView& Tree(int height = 200) {
        tree = new UITreeView;
        parent->AddChild(tree);
        // Lines are 20 pixels high, so the default height holds ten of them and a height of 60
        // holds three.
        tree->Init(150, height);
        return *tree;
    }
    UITreeNode* Add(const char* name, int key, UITreeNode* under = nullptr, bool folder = true) {
        auto node = std::make_unique<UITreeNode>();
        node->name = name;
        node->key = key;
        node->folder = folder;
        node->draggable = true;
        // A null parent puts the node at the top level, where the tree sets its parent to Root().
        node->parent = under;
        // The tree takes the node over. The result is null when the node is refused, so a case
        // that expects success should check it before use.
        return tree->AddNode(std::move(node), false);
    }
    intptr_t Send(int message, UITreeNode* node, intptr_t b = 0, intptr_t c = 0) {
        // The node goes along twice, as its label in the sender's place and as the first argument.
        // A null node, or one without a label, is sent with a null sender.
        return tree->SendMsg(node && node->label ? node->label : nullptr, message,
                             reinterpret_cast<intptr_t>(node), b, c);
    }
    // Presses the node's row, comes over the other's and lets go there.
    void Drag(UITreeNode* node, UITreeNode* onto) {
        // The order matters: the press sets the node being dragged, the hover sets the drop
        // target, and the drop then acts on both.
        Send(UITreeView::kMsgPress, node);
        Send(UITreeView::kMsgHover, onto);
        Send(UITreeView::kMsgDrop, onto);
    }
    int Count(int message) const {
        int n = 0;
        // The comparison counts as 1 or 0, so n grows by one for each matching message.
        for (const Recorder::Msg& m : parent->messages) n += m.message == message;
        return n;
    }
};

// The function checks as it goes. A failing ASSERT inside it returns from that function only, and
// the loop goes on with the next case.
struct Case {
    const char* name;
    std::function<void(Bench&)> run;  // acts and checks
};

const Case kCases[] = {
    {"tabs overlap by one pixel; the overlap belongs to the first tab",
     [](Bench& b) {
         UITabControl& tabs = b.Tabs();
         EXPECT_EQ(tabs.m_tabSizes, (std::vector<int32_t>{28, 34, 34}));
         // Each tab starts on the last pixel of the one before: 28 - 1 = 27, and the third at 27 +
         // 33 = 60.
         EXPECT_EQ(tabs.GetTabOffset(1), 27);
         EXPECT_EQ(tabs.HitTestTab(27, 5), 0);
         EXPECT_EQ(tabs.HitTestTab(28, 5), 1);
         // The last tab covers 60 to 93, so 96 is past the strip and hits nothing.
         EXPECT_EQ(tabs.HitTestTab(96, 5), -1);
         EXPECT_EQ(tabs.m_w, 27 + 33 + 33 + 1);
         // One pixel more than the thickness of 20.
         EXPECT_EQ(tabs.m_h, 21);
     }},
    {"a uniform strip gives every tab the largest size",
     [](Bench& b) {
         UITabControl& tabs = b.Tabs();
         // Set after three tabs exist, so the fourth must widen those as well. "Letters" is the
         // longest, at 7 x 6 + 10 = 52.
         tabs.m_uniform = true;
         tabs.AddTab("Letters");
         EXPECT_EQ(tabs.m_tabSizes, (std::vector<int32_t>(4, 52)));
     }},
    {"selecting the current tab still tells the parent 22",
     [](Bench& b) {
         UITabControl& tabs = b.Tabs();
         tabs.SelectTab(0);
         tabs.SelectTab(2);
         tabs.SelectTab(7);  // no such tab: the current one stays
         // All three calls are reported, even the one for tab 7, which repeats the current tab 2.
         // Adding the tabs sent none of these messages, or the count would be higher.
         EXPECT_EQ(b.Count(UITabControl::kMsgTabSelected), 3);
         EXPECT_EQ(tabs.m_curTab, 2);
         EXPECT_EQ(b.parent->messages.back().a, 2);
     }},
    {"a press selects and captures; moves report a drag only past five pixels",
     [](Bench& b) {
         UITabControl& tabs = b.Tabs();
         // The second tab covers 27 to 60, so 40 falls on it.
         tabs.OnLBtnDown(40, 5);
         EXPECT_EQ(tabs.m_curTab, 1);
         EXPECT_EQ(b.services.capture, &tabs);
         tabs.OnMouseMove(40, 5);  // the first move reports
         tabs.OnMouseMove(37, 8);  // within the slack
         tabs.OnMouseMove(30, 5);  // ten to the left
         // The first move counts although it covers no distance. The second is only 3 pixels away
         // on each axis and stays silent; the third is 10 away and is reported.
         EXPECT_EQ(b.Count(UITabControl::kMsgTabDragged), 2);
         tabs.OnLBtnUp(30, 5);
         EXPECT_EQ(b.services.capture, nullptr);
         // The release ended the drag, so even a far move adds no report.
         tabs.OnMouseMove(0, 0);
         EXPECT_EQ(b.Count(UITabControl::kMsgTabDragged), 2);
     }},
    {"a rename within the parent's width takes the new label",
     [](Bench& b) {
         UITabControl& tabs = b.Tabs(400);
         tabs.SelectTab(1);
         // Five letters make a tab of 5 x 6 + 10 = 40. Counted for three tabs that is 120, below
         // the limit of 400 - 90 = 310, so the name is accepted.
         b.Rename("Tools");
         EXPECT_EQ(tabs.m_labels[1], "Tools");
         EXPECT_EQ(tabs.m_tabSizes[1], 40);
         EXPECT_EQ(b.Count(UITabControl::kMsgTabsChanged), 1);
         EXPECT_EQ(b.parent->messages.back().b, 1);
         EXPECT_TRUE(b.services.messageBoxes.empty());
         EXPECT_FALSE(tabs.IsRenaming());
     }},
    {"a rename wider than the parent less 90 shows message 1577 and keeps the label",
     [](Bench& b) {
         UITabControl& tabs = b.Tabs(200);
         b.Rename("Provisions");  // (60 + 10) x 3 = 210, not below 110
         EXPECT_EQ(tabs.m_labels[0], "Bag");
         EXPECT_EQ(b.services.messageBoxes, std::vector<std::string>{MsgStr(UITabControl::kTooLongMsg)});
         // A refused name also closes the field; the user has to double-click again to try
         // another.
         EXPECT_FALSE(tabs.IsRenaming());
     }},
    {"Enter from elsewhere goes to the parent as 0; an empty rename changes nothing",
     [](Bench& b) {
         UITabControl& tabs = b.Tabs();
         // The sender is null, not the edit field, so the strip hands the message on. The count is
         // taken before the rename, whose own Enter comes from the field.
         tabs.SendMsg(nullptr, UIWindow::kMsgEnter);
         EXPECT_EQ(b.Count(UIWindow::kMsgEnter), 1);
         b.Rename("");
         EXPECT_EQ(tabs.m_labels[0], "Bag");
     }},
    {"removing a tab hides the rename field and selects the first",
     [](Bench& b) {
         UITabControl& tabs = b.Tabs();
         tabs.SelectTab(2);
         tabs.OnLBtnDblClk(80, 5);
         EXPECT_TRUE(tabs.IsRenaming());
         // The current tab goes back to 0 although "Keys", which was selected, is still there.
         // Removing tab 9, which does not exist, changes nothing.
         tabs.RemoveTab(1);
         tabs.RemoveTab(9);
         EXPECT_EQ(tabs.m_labels, (std::vector<std::string>{"Bag", "Keys"}));
         EXPECT_EQ(tabs.m_curTab, 0);
         EXPECT_FALSE(tabs.IsRenaming());
         // The rename field held the focus and must give it up when it is hidden.
         EXPECT_EQ(b.services.focus, nullptr);
     }},
    {"a tree whose lines all fit has no bar and starts at line 0",
     [](Bench& b) {
         UITreeView& tree = b.Tree();
         b.Add("Meadow", 1);
         b.Add("Pond", 2);
         // Drawing is what counts the lines and decides on the bar, so m_vertBarOn and m_lineCount
         // mean nothing until it has run.
         tree.OnDraw();
         EXPECT_EQ(tree.m_vertBarOn, 0);
         EXPECT_EQ(tree.m_firstLine, 0);
         EXPECT_EQ(tree.SendMsg(nullptr, UIScrollBar::kMsgLineV, 3), 0);
         EXPECT_EQ(tree.m_firstLine, 0);
     }},
    {"a longer tree scrolls by the wheel, clamped at the last page",
     [](Bench& b) {
         UITreeView& tree = b.Tree(60);  // three lines of 20
         for (int key = 1; key <= 5; ++key) b.Add(("Row " + std::to_string(key)).c_str(), key);
         tree.OnDraw();
         EXPECT_EQ(tree.m_vertBarOn, 1);
         EXPECT_EQ(tree.m_lineCount, 5);
         tree.OnWheel(-1);
         // Five lines with three showing leave 5 - 3 = 2 as the last possible first line. The
         // bar's position has to follow the tree's.
         EXPECT_EQ(tree.m_firstLine, 2);
         EXPECT_EQ(tree.m_vertBar->GetPos(), 2);
         tree.OnWheel(1);
         EXPECT_EQ(tree.m_firstLine, 0);
     }},
    {"a node of the same key and kind is refused; a child gives its parent icons",
     [](Bench& b) {
         b.Tree();
         UITreeNode* folder = b.Add("Satchel", 1);
         // The key decides, not the name, so a different name does not help.
         EXPECT_EQ(b.Add("Satchel again", 1), nullptr);
         UITreeNode* child = b.Add("Rope", 10, folder);
         ASSERT_NE(child, nullptr);
         EXPECT_TRUE(folder->HasIcons());
         // "Rope" is a folder too, but icons come with the first child and it has none.
         EXPECT_FALSE(child->HasIcons());
         EXPECT_EQ(b.tree->FindChild(folder, 10, 0), child);
         EXPECT_EQ(b.tree->FindChild(nullptr, 1, 0), folder);
     }},
    {"a click expands a folder and lays its children out under it",
     [](Bench& b) {
         UITreeView& tree = b.Tree();
         UITreeNode* folder = b.Add("Satchel", 1);
         UITreeNode* child = b.Add("Rope", 10, folder);
         tree.OnDraw();
         // The folder is still collapsed, so drawing parks the child's label instead of placing
         // it.
         EXPECT_EQ(child->label->m_x, kParked);
         b.Send(UITreeView::kMsgClick, folder, 3, 4);
         EXPECT_EQ(folder->expanded, 1);
         EXPECT_EQ(tree.m_selNode, folder);
         EXPECT_EQ(b.Count(UITreeView::kMsgClick), 1);
         // The click only marks the folder as expanded; the new positions are worked out by the
         // next draw.
         tree.OnDraw();
         EXPECT_EQ(folder->label->m_x, 9 + 5 - 2);
         EXPECT_EQ(child->label->m_x, 9 + 5 - 2);  // indented under the icon, no icon of its own
         EXPECT_EQ(child->label->m_y, folder->label->m_y + tree.m_lineHeight);
         EXPECT_EQ(folder->expandedIcon->m_x, 0);
     }},
    {"dropping a folder onto its own parent changes nothing",
     [](Bench& b) {
         UITreeView& tree = b.Tree();
         UITreeNode* top = b.Add("Chest", 1);
         UITreeNode* folder = b.Add("Satchel", 2, top);
         b.Drag(folder, top);
         EXPECT_EQ(folder->parent, top);
         EXPECT_EQ(tree.m_dragNode, folder);  // the drag goes on
         EXPECT_EQ(tree.m_dropTarget, top);
         // Satchel is already in Chest, so there is nothing to report. Unlike a completed drop,
         // this one leaves the drag node and the target set.
         EXPECT_EQ(b.Count(UITreeView::kMsgDrop), 0);
     }},
    {"a node dropped on another folder moves there with its subtree",
     [](Bench& b) {
         UITreeView& tree = b.Tree();
         UITreeNode* chest = b.Add("Chest", 1);
         UITreeNode* satchel = b.Add("Satchel", 2, chest);
         UITreeNode* rope = b.Add("Rope", 3, satchel);
         UITreeNode* shelf = b.Add("Shelf", 4);
         b.Drag(satchel, shelf);
         EXPECT_EQ(satchel->parent, shelf);
         EXPECT_EQ(rope->parent, satchel);
         EXPECT_TRUE(chest->children.empty());
         // Chest lost its only child and with it its icons, while Shelf gains a pair. Rope keeps
         // Satchel as its parent, because only the top of the subtree is moved.
         EXPECT_FALSE(chest->HasIcons());
         EXPECT_TRUE(shelf->HasIcons());
         ASSERT_EQ(b.Count(UITreeView::kMsgDrop), 1);
         EXPECT_EQ(b.parent->messages.back().b, reinterpret_cast<intptr_t>(shelf));
         EXPECT_EQ(tree.m_dragNode, nullptr);
     }},
    {"a folder is never dropped into its own subtree",
     [](Bench& b) {
         UITreeView& tree = b.Tree();
         UITreeNode* chest = b.Add("Chest", 1);
         UITreeNode* satchel = b.Add("Satchel", 2, chest);
         UITreeNode* pouch = b.Add("Pouch", 3, satchel);
         b.Add("Coin", 4, pouch, false);
         // Pouch lies two levels below Chest, so looking at Chest's direct children would not be
         // enough to refuse this. Accepting it would make Chest its own ancestor and cut the whole
         // branch off from the root.
         b.Drag(chest, pouch);
         EXPECT_EQ(chest->parent, tree.Root());
         EXPECT_EQ(pouch->parent, satchel);
         EXPECT_EQ(b.Count(UITreeView::kMsgDrop), 0);
     }},
    {"removing a node takes its rows and forgets the selection inside it",
     [](Bench& b) {
         UITreeView& tree = b.Tree();
         UITreeNode* chest = b.Add("Chest", 1);
         UITreeNode* satchel = b.Add("Satchel", 2, chest);
         b.Add("Rope", 3, satchel);
         // Taken when all nodes are in place, because labels and icons are child windows of the
         // tree and removing a node must take them out too.
         const size_t buttons = tree.m_children.size();
         b.Send(UITreeView::kMsgClick, satchel);
         EXPECT_TRUE(tree.RemoveNode(satchel, true));
         EXPECT_EQ(tree.m_selNode, nullptr);
         EXPECT_TRUE(chest->children.empty());
         EXPECT_FALSE(chest->HasIcons());
         // Rope's and Satchel's labels, Satchel's two icons and Chest's two.
         EXPECT_EQ(tree.m_children.size(), buttons - 6);
         EXPECT_FALSE(tree.RemoveChild(nullptr, 99, false));
         // A stale node is no node.
         EXPECT_EQ(tree.SendMsg(nullptr, UITreeView::kMsgClick, reinterpret_cast<intptr_t>(satchel)), 0);
         // The message named the removed node and was answered with 0, and it must not bring the
         // selection back.
         EXPECT_EQ(tree.m_selNode, nullptr);
     }},
    {"a rename asked, entered and ended gives the node its new name",
     [](Bench& b) {
         UITreeView& tree = b.Tree();
         UITreeNode* chest = b.Add("Chest", 1);
         // The second argument tells the steps apart: 0 opens the field on the node, and 2, sent
         // further down, ends the rename.
         b.Send(UITreeView::kMsgRename, chest, 0, 12);
         EXPECT_EQ(tree.m_editNode, chest);
         EXPECT_EQ(b.services.focus, tree.m_editCtrl);
         // The field opens with the present name in it, so the user edits that and does not start
         // from nothing.
         EXPECT_EQ(std::string(tree.m_editCtrl->GetText()), "Chest");
         tree.m_editCtrl->SetText("Strongbox");
         b.Send(UITreeView::kMsgRename, chest, 2, 1);
         // The name is taken from the field when the rename ends, and the label's caption changes
         // with it.
         EXPECT_EQ(chest->name, "Strongbox");
         EXPECT_EQ(chest->label->m_caption, "Strongbox");
         EXPECT_EQ(tree.m_editNode, nullptr);
     }},
    {"a table box fills itself with a grid of white cells",
     [](Bench& b) {
         auto* table = new UITableBox;
         b.parent->AddChild(table);
         table->Create(90, 40);
         table->BuildGrid(3, 2);
         // A grid without columns adds nothing and leaves the six cells of the first call in
         // place.
         table->BuildGrid(0, 2);
         ASSERT_EQ(table->m_children.size(), 6u);
         const UIWindow* last = table->m_children.back();
         // Each cell is 90 / 3 = 30 wide and 40 / 2 = 20 high. The last one is in column 2 of row
         // 1, at (60, 20).
         EXPECT_EQ(last->m_x, 60);
         EXPECT_EQ(last->m_y, 20);
         EXPECT_EQ(last->m_w, 30);
     }},
};

TEST(UITabTree, Cases) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Made inside the loop so that it is destroyed, and its services taken out, before the
        // next case installs its own.
        Bench bench;
        c.run(bench);
    }
}

} // namespace
