// A combo box control over a window on a real screen: closed, the window
// below shows; opened, its list covers that window; closed again, the
// window shows once more. Read back from the screen's pixels.
#include <string>
#include <vector>

#include "files/formats/bitmap_res.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_combo_box_ctrls.h"
#include "ui/controls/ui_list_box_ex.h"
#include "ui/skin/skin_mgr.h"
#include "ui/skin/ui_path.h"
#include "ui/window/ui_folder.h"
#include "fake_window_services.h"
#include "fixed_width_fonts.h"
#include "window_screen_test.h"

namespace {

class FilledWindow : public UIWindow {
public:
    explicit FilledWindow(uint32_t color) : m_color(color) {}
    void OnDraw() override { ClearDC(m_color); }
    uint32_t m_color;
};

// Chip (x, y) is the grey 10x + y, the same in every channel order.
struct GreyChips : ISkinResources {
    void UnloadBitmaps() override {}
    uint32_t ColorChipPixel(int x, int y) override {
        const uint32_t v = static_cast<uint32_t>(x * 10 + y) & 255;
        return 0xFF000000u | v << 16 | v << 8 | v;
    }
};

// The screen keeps fewer bits a channel than the surfaces.
bool Near(uint32_t screen, uint32_t drawn) {
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>(screen >> shift & 255), b = static_cast<int>(drawn >> shift & 255);
        if (a - b > 8 || b - a > 8) return false;
    }
    return true;
}

constexpr uint32_t kGreen = 0xFF00FF00u, kGrey = 0xFF808080u;

class ComboBoxScreenTest : public WindowScreenTest {
protected:
    void SetUp() override {
        WindowScreenTest::SetUp();
        shell::Install<IWindowServices>(&services);
        shell::Install<ISkinResources>(&chips);
        button.m_width = button.m_height = 16;
        button.m_pixels.assign(16 * 16, 0xFF0000FFu);
        for (const char* name : {QV_BASIC_INTERFACE "txtbox_btn_a.bmp", QV_BASIC_INTERFACE "txtbox_btn_b.bmp",
                                 QV_BASIC_INTERFACE "txtbox_btn_c.bmp"}) {
            services.bitmaps[name] = &button;
            services.bitmaps[ResolveUIPath(name)] = &button;
        }
    }
    void TearDown() override {
        shell::Install<ISkinResources>(nullptr);
        shell::Install<IWindowServices>(nullptr);
        WindowScreenTest::TearDown();
    }

    FixedWidthFonts fonts;
    FakeWindowServices services;
    GreyChips chips;
    CBitmapRes button;
};

} // namespace

TEST_F(ComboBoxScreenTest, TheOpenedListCoversTheWindowBelow) {
    FilledWindow panel(kGrey);
    panel.Create(128, 128);
    auto* below = new FilledWindow(kGreen);
    below->Create(100, 60);
    below->Move(4, 30);
    panel.AddChild(below);
    auto* combo = new UIComboBoxDefWnd;
    combo->Create(100, 20);
    combo->Move(4, 4);
    panel.AddChild(combo);
    combo->AddItem("Brenmoor", 0x0000FF);
    combo->AddItem("Vellgrove", 0xFF0000);
    ASSERT_EQ(combo->m_dropButton->m_h, 16);

    std::vector<uint32_t> px = Show(panel);
    EXPECT_EQ(At(px, 50, 45), kGreen & 0xFFFFFF) << "closed: the window below shows";
    EXPECT_EQ(At(px, 10, 10), 0xFFFFFFu) << "the control's white fill";

    combo->SendMsg(nullptr, UIWindow::kMsgCommand, UIComboBoxDefWnd::kDropButtonId);
    ASSERT_EQ(combo->m_h, 60);
    px = Show(panel);
    // The list sits at (4, 20) on the screen; its own surface says what it drew.
    UIComboBoxEx& list = *combo->m_list;
    auto drawn = [&](int x, int y) {
        return list.GetSurface()->Pixels()[static_cast<size_t>(y - 20) * list.GetSurface()->Width() + (x - 4)] &
               0xFFFFFF;
    };
    EXPECT_NE(drawn(50, 45), kGreen & 0xFFFFFF);
    EXPECT_TRUE(Near(At(px, 50, 45), drawn(50, 45))) << std::hex << At(px, 50, 45) << " open: the list covers the window";
    EXPECT_TRUE(Near(At(px, 4, 40), drawn(4, 40))) << std::hex << At(px, 4, 40) << " the list's edge";
    EXPECT_NE(drawn(4, 40), drawn(50, 45));
    EXPECT_EQ(At(px, 50, 80), kGreen & 0xFFFFFF) << "below the list the window still shows";

    combo->SendMsg(nullptr, UIWindow::kMsgCommand, UIComboBoxDefWnd::kDropButtonId);
    px = Show(panel);
    EXPECT_EQ(At(px, 50, 45), kGreen & 0xFFFFFF) << "closed again";
}
