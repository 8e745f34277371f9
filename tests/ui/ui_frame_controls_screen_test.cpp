// A framed log-in style window on a real screen: title bar, body box, a
// label, a name field and a password field. Dragged by its title bar and
// released 8 pixels from the screen's left edge it snaps flush; characters
// fed to the language object then show in the name field and as masks in
// the password field. Everything is read back from the screen's pixels.
#include <cstdlib>
#include <string>
#include <vector>

#include "frame_pictures.h"
#include "snap_services.h"
#include "text/language.h"
#include "text/language_globals.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_static_text.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_frame_wnd.h"
#include "window_screen_test.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

struct Box {
    int x, y, w, h;  // inside the window
};
constexpr Box kLabel{6, 20, 88, 14}, kName{6, 38, 88, 18}, kPassword{6, 60, 88, 18}, kReference{6, 82, 88, 18};

struct BodyChips final : ISkinResources {
    void UnloadBitmaps() override {}
    uint32_t ColorChipPixel(int, int) override { return 0xFFC0C0C0; }
};

class LoginFrame : public UIFrameWnd {
public:
    void OnCreate(int, int) override {
        auto* label = new UIStaticText;
        label->Create(kLabel.w, kLabel.h);
        label->Move(kLabel.x, kLabel.y);
        label->SetText("Account");
        AddChild(label);
        name = AddEdit(kName);
        password = AddEdit(kPassword);
        password->m_passwordChar = '*';
        AddEdit(kReference)->SetText("*****");  // what five masks look like
    }
    void OnDraw() override {
        ClearDC(kColorKey);
        DrawBodyBox(DrawTitleBar(false, ""));
    }
    UIEditCtrl* name = nullptr;
    UIEditCtrl* password = nullptr;

private:
    UIEditCtrl* AddEdit(const Box& box) {
        auto* edit = new UIEditCtrl;
        edit->Create(box.w, box.h);
        edit->Move(box.x, box.y);
        AddChild(edit);
        return edit;
    }
};

class FrameControlsScreenTest : public WindowScreenTest {
protected:
    void SetUp() override {
        WindowScreenTest::SetUp();
        g_windowMgr.SetScreenSize(kWidth, kHeight);
        services.screenWidth = kWidth;
        services.screenHeight = kHeight;
        services.now = 1500;  // the caret is in its hidden half-second
        shell::Install<ISkinResources>(&chips);
        AddPicture(services, kBasicFolder + "titlebar_left.bmp", 10, 12, kRed);
        AddPicture(services, kBasicFolder + "titlebar_mid.bmp", 8, 12, kGreen);
        AddPicture(services, kBasicFolder + "titlebar_right.bmp", 12, 12, kBlue);
        g_language = &language;
    }
    void TearDown() override {
        g_language = nullptr;
        shell::Install<ISkinResources>(nullptr);
        WindowScreenTest::TearDown();
    }
    // Columns of a box of the window holding a dark (text) pixel, as a bit string.
    std::string DarkColumns(const std::vector<uint32_t>& px, const UIFrameWnd& w, const Box& box) {
        std::string columns;
        for (int x = w.m_x + box.x; x < w.m_x + box.x + box.w; ++x) {
            bool dark = false;
            for (int y = w.m_y + box.y; y < w.m_y + box.y + box.h; ++y) {
                const uint32_t p = At(px, x, y);
                dark |= (p >> 16 & 255) < 96 && (p >> 8 & 255) < 96 && (p & 255) < 96;
            }
            columns += dark ? '1' : '0';
        }
        return columns;
    }

    SnapServices services;
    BodyChips chips;
    CLanguage language{0x0409, 0x0409};
};

} // namespace

TEST_F(FrameControlsScreenTest, DraggedSnappedAndTypedInto) {
    LoginFrame w;
    w.Create(100, 104);
    w.Move(40, 12);

    // Dragged by the title bar and released with its left edge 8 pixels from the screen's.
    w.OnLBtnDown(10, 5);
    services.now += 10000;
    w.OnMouseMove(10 - 32, 5);
    w.OnLBtnUp(10 - 32, 5);
    services.now += 10000;
    EXPECT_EQ(w.m_x, 0) << "snapped flush";
    EXPECT_EQ(w.m_y, 12);

    auto px = Show(w);
    EXPECT_TRUE(Near(At(px, 1, 14), 255, 0, 0)) << std::hex << At(px, 1, 14);  // the title bar's left end
    EXPECT_TRUE(Near(At(px, 98, 14), 0, 0, 255)) << std::hex << At(px, 98, 14);
    EXPECT_NE(DarkColumns(px, w, kLabel).find('1'), std::string::npos) << "the label's text";
    EXPECT_EQ(DarkColumns(px, w, kName).find('1'), std::string::npos) << "the fields start empty";
    EXPECT_EQ(DarkColumns(px, w, kPassword).find('1'), std::string::npos);

    // The player clicks into the name field and types, then into the password field.
    w.name->OnLBtnDown(5, 5);
    for (char c : std::string("Orvel")) language.OnChar(static_cast<unsigned char>(c));
    w.password->OnLBtnDown(5, 5);
    for (char c : std::string("Wq7xz")) language.OnChar(static_cast<unsigned char>(c));
    services.now = 21500;  // the caret hidden again
    px = Show(w);
    EXPECT_EQ(w.name->GetText(), std::string("Orvel"));
    EXPECT_NE(DarkColumns(px, w, kName).find('1'), std::string::npos) << "the name shows";
    const std::string masks = DarkColumns(px, w, kPassword);
    EXPECT_NE(masks.find('1'), std::string::npos);
    EXPECT_EQ(masks, DarkColumns(px, w, kReference)) << "five masks, not the secret";
}
