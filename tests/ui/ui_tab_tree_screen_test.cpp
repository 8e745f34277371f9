// A tab strip and a tree view on a window on a real screen, read back from
// the screen's pixels: the selected tab stands filled in its own colour and
// open towards the content while the others sit behind the border line; an
// expanded folder shows its expanded icon, and a tree longer than its
// height shows its bar.
#include <memory>
#include <string>

#include "files/formats/bitmap_res.h"
#include "ui/controls/ui_tab_control.h"
#include "ui/controls/ui_tree_view.h"
#include "ui/controls/ui_tv_text_button.h"
#include "ui/skin/ui_path.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "fake_window_services.h"
#include "screen_colours.h"
#include "window_screen_test.h"

namespace {

class Panel : public UIWindow {
public:
    void OnDraw() override { ClearDC(kGrey); }
};

// A picture of one colour (0xAARRGGBB as the pictures hold it).
void Paint(CBitmapRes& picture, int size, uint32_t argb) {
    picture.Create(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) picture.m_pixels[size_t(y) * size + x] = argb;
}

class TabTreeScreenTest : public WindowScreenTest {
protected:
    void SetUp() override {
        WindowScreenTest::SetUp();
        shell::Install<IWindowServices>(&services);
        Paint(collapsed, 9, 0xFF0000FF);  // blue
        Paint(expanded, 9, 0xFF00FF00);   // green
        for (auto [name, picture] : {std::pair{QV_BASIC_INTERFACE "battle_option_b.bmp", &collapsed},
                                     std::pair{QV_BASIC_INTERFACE "wnd_mini_b.bmp", &expanded}}) {
            services.bitmaps[name] = picture;
            services.bitmaps[ResolveUIPath(name)] = picture;
        }
    }
    void TearDown() override {
        shell::Install<IWindowServices>(nullptr);
        WindowScreenTest::TearDown();
    }

    FakeWindowServices services;
    CBitmapRes collapsed, expanded;
};

} // namespace

TEST_F(TabTreeScreenTest, SelectedTabAndExpandedNodeWithItsBar) {
    Panel panel;
    panel.Create(128, 128);

    auto* tabs = new UITabControl;
    panel.AddChild(tabs);
    UITabControl::Style style;
    style.side = UITabControl::kTop;
    style.thickness = 18;
    style.tabPadding = 10;
    style.selFill = 0xFF3C3CE6;  // RGB(230, 60, 60)
    style.fill = 0xFFE63C3C;     // RGB(60, 60, 230)
    tabs->Setup(style);
    for (const char* label : {"Ab", "Cd", "Ef"}) tabs->AddTab(label);
    tabs->Move(4, 4);
    tabs->SelectTab(1);

    auto* tree = new UITreeView;
    panel.AddChild(tree);
    tree->Init(110, 60);  // three lines of 20
    tree->Move(4, 40);
    auto folder = std::make_unique<UITreeNode>();
    folder->name = "Ab";
    folder->key = 1;
    folder->folder = true;
    UITreeNode* top = tree->AddNode(std::move(folder), false);
    ASSERT_NE(top, nullptr);
    for (int key = 2; key <= 5; ++key) {
        auto child = std::make_unique<UITreeNode>();
        child->name = "c" + std::to_string(key);
        child->key = key;
        child->parent = top;
        ASSERT_NE(tree->AddNode(std::move(child), false), nullptr);
    }
    tree->SendMsg(top->label, UITreeView::kMsgClick, reinterpret_cast<intptr_t>(top));
    ASSERT_EQ(top->expanded, 1);
    tree->OnDraw();  // counts the lines; the bar comes into use

    const auto px = Show(panel);
    const int tab0 = 4 + 2, tab1 = 4 + tabs->GetTabOffset(1) + 2;
    const int lastRow = 4 + tabs->m_h - 1;
    // The selected tab is filled to the content's edge.
    EXPECT_TRUE(Near(At(px, tab1, lastRow - 1), 230, 60, 60)) << std::hex << At(px, tab1, lastRow - 1);
    EXPECT_TRUE(Near(At(px, tab1, lastRow), 230, 60, 60)) << std::hex << At(px, tab1, lastRow);
    // The others are filled behind the selected tab's border line.
    EXPECT_TRUE(Near(At(px, tab0, lastRow - 1), 60, 60, 230)) << std::hex << At(px, tab0, lastRow - 1);
    EXPECT_TRUE(Near(At(px, tab0, lastRow), 195, 195, 195)) << std::hex << At(px, tab0, lastRow);

    // The expanded folder's icon at the row's left, 4 pixels down.
    EXPECT_EQ(tree->m_vertBarOn, 1);
    EXPECT_TRUE(Near(At(px, 4 + 4, 40 + 4 + 4), 0, 255, 0)) << std::hex << At(px, 8, 48);
    // No collapsed icon anywhere on the row.
    EXPECT_FALSE(Near(At(px, 4 + 4, 40 + 4 + 4), 0, 0, 255));
    // The bar's light track along the right edge.
    EXPECT_TRUE(Near(At(px, 4 + 110 - 10 + 4, 40 + 30), 241, 241, 241)) << std::hex << At(px, 108, 70);
}
