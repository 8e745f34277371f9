// A label, an edit field and a password field on a window on a real screen:
// characters fed to the language object appear in the field, and as masks
// in the password field, read back from the screen's pixels.
#include <algorithm>
#include <string>
#include <vector>

#include "text/language.h"
#include "text/language_globals.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_static_text.h"
#include "ui/window/window_services.h"
#include "fake_window_services.h"
#include "window_screen_test.h"

namespace {

class LoginPanel : public UIWindow {
public:
    void OnDraw() override { ClearDC(0xFF808080u); }
};

struct Box {
    int x, y, w, h;
};

// Columns of the box holding a dark (text) pixel, as a bit string.
std::string DarkColumns(const std::vector<uint32_t>& px, const Box& box, int stride) {
    std::string columns;
    for (int x = box.x; x < box.x + box.w; ++x) {
        bool dark = false;
        for (int y = box.y; y < box.y + box.h; ++y) {
            const uint32_t p = px[static_cast<size_t>(y) * stride + x];
            dark |= (p >> 16 & 255) < 96 && (p >> 8 & 255) < 96 && (p & 255) < 96;
        }
        columns += dark ? '1' : '0';
    }
    return columns;
}

class ControlsScreenTest : public WindowScreenTest {
protected:
    void SetUp() override {
        WindowScreenTest::SetUp();
        services.now = 1500;  // the caret is in its hidden half-second
        shell::Install<IWindowServices>(&services);
        g_language = &language;
    }
    void TearDown() override {
        g_language = nullptr;
        shell::Install<IWindowServices>(nullptr);
        WindowScreenTest::TearDown();
    }
    UIEditCtrl* AddEdit(LoginPanel& panel, const Box& box) {
        auto* edit = new UIEditCtrl;
        edit->Create(box.w, box.h);
        edit->Move(box.x, box.y);
        panel.AddChild(edit);
        return edit;
    }

    FakeWindowServices services;
    CLanguage language{0x0409, 0x0409};
};

} // namespace

TEST_F(ControlsScreenTest, TypedCharactersShowInTheFieldAndAsMasks) {
    const Box labelBox{4, 4, 120, 14}, nameBox{4, 24, 120, 18}, passwordBox{4, 50, 120, 18},
        referenceBox{4, 76, 120, 18}, plainBox{4, 102, 120, 18};
    LoginPanel panel;
    panel.Create(128, 128);
    auto* label = new UIStaticText;
    label->Create(labelBox.w, labelBox.h);
    label->Move(labelBox.x, labelBox.y);
    label->SetText("Account");
    panel.AddChild(label);
    UIEditCtrl* name = AddEdit(panel, nameBox);
    UIEditCtrl* password = AddEdit(panel, passwordBox);
    password->m_passwordChar = '*';
    UIEditCtrl* reference = AddEdit(panel, referenceBox);  // masks as plain text
    reference->SetText("****");
    UIEditCtrl* plain = AddEdit(panel, plainBox);  // the secret as plain text
    plain->SetText("Wq7x");

    auto px = Show(panel);
    const int stride = kWidth;
    EXPECT_NE(DarkColumns(px, labelBox, stride).find('1'), std::string::npos);  // the label's text
    EXPECT_EQ(DarkColumns(px, nameBox, stride).find('1'), std::string::npos);   // both fields empty
    EXPECT_EQ(DarkColumns(px, passwordBox, stride).find('1'), std::string::npos);
    EXPECT_EQ(At(px, nameBox.x + 60, nameBox.y + 9), 0xFFFFFFu);  // the white box

    // The player clicks the name field and types, then the password field.
    name->OnLBtnDown(5, 5);
    for (char c : std::string("Orvel")) language.OnChar(static_cast<unsigned char>(c));
    password->OnLBtnDown(5, 5);
    for (char c : std::string("Wq7x")) language.OnChar(static_cast<unsigned char>(c));
    EXPECT_EQ(services.focus, password);
    px = Show(panel);

    const std::string typed = DarkColumns(px, nameBox, stride);
    const int typedWidth = name->GetTextWidth("Orvel", 0, 0, 12, false);
    ASSERT_NE(typed.find('1'), std::string::npos);
    EXPECT_GE(static_cast<int>(typed.find('1')), 2);
    EXPECT_LE(static_cast<int>(typed.rfind('1')), 3 + typedWidth + 1);
    EXPECT_EQ(name->GetText(), std::string("Orvel"));

    const std::string masks = DarkColumns(px, passwordBox, stride);
    EXPECT_EQ(masks, DarkColumns(px, referenceBox, stride));
    EXPECT_NE(masks, DarkColumns(px, plainBox, stride));
    EXPECT_NE(masks.find('1'), std::string::npos);
}
