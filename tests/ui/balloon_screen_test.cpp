// A chat balloon on its translucent box, a two-line outlined name tag and a
// chat-room title, put on a real screen over a blue background and read back.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "fake_balloon_pictures.h"
#include "fake_window_services.h"
#include "render/dc_bitmap.h"
#include "render/gl_fixture.h"
#include "app/clientinfo/client_info.h"
#include "ui/balloon/ui_balloon_text.h"
#include "ui/balloon/ui_name_balloon_text.h"
#include "ui/balloon/ui_title_boxes.h"

namespace {

class BalloonScreenTest : public GlDeviceTest {
protected:
    void SetUp() override {
        GlDeviceTest::SetUp();
        shell::Install<IWindowServices>(&services);
        g_serviceType = 1;
    }
    void TearDown() override {
        shell::Install<IWindowServices>(nullptr);
        g_serviceType = 0;
        GlDeviceTest::TearDown();
    }

    // The whole screen in one colour (0xAABBGGRR).
    void DrawBackground(uint32_t color) {
        background.reset(CreateDCBitmap(kWidth, kHeight));
        background->FillRect(nullptr, color);
        background->DrawToScreen(0, 0, kWidth, kHeight, 0xFFFFFFFF);
    }
    // The window manager's translucent box: black at the box colour's alpha.
    void DrawTransBox(const UITransBox& box) {
        boxSurface.reset(CreateDCBitmap(box.w, box.h));
        boxSurface->FillRect(nullptr, 0xFF000000);
        boxSurface->DrawToScreen(box.x, box.y, box.w, box.h, (box.color & 0xFF000000) | 0xFFFFFF);
    }
    void DrawWindow(UIWindow& window) {
        window.DrawTree(false);
        window.GetSurface()->DrawToScreen(window.m_x, window.m_y, window.m_w, window.m_h, window.GetColor());
    }
    bool AnyPixel(const std::vector<uint32_t>& px, int x0, int y0, int x1, int y1, int r, int g, int b) {
        for (int y = std::max(y0, 0); y < std::min(y1, kHeight); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, kWidth); ++x)
                if (Near(At(px, x, y), r, g, b, 40)) return true;
        return false;
    }

    FakeWindowServices services;
    FakeBalloonPictures pictures;
    std::unique_ptr<CDCBitmap> background, boxSurface;
};

} // namespace

TEST_F(BalloonScreenTest, BalloonNameTagAndTitleOnTheScreen) {
    UITransBalloonText balloon;
    balloon.Create(8, 8);
    balloon.Move(4, 4);
    balloon.SetText("Hello there", 35);

    UINameBalloonText tag;
    tag.Create(8, 8);
    tag.Move(4, 40);
    tag.SetNameInfo({"Ilse", "Reedfolk", "Thornwall", "Scout"}, true);
    ASSERT_EQ(tag.Lines().size(), 2u);

    pictures.Add(UiPicturePath("sysbox_lu.bmp"), 12, 12, 0xFFFF0000);  // red corners
    pictures.Add(UiPicturePath("sysbox_ru.bmp"), 12, 12, 0xFFFF0000);
    pictures.Add(UiPicturePath("sysbox_mu.bmp"), 12, 12, 0xFF00FF00);  // green edges
    pictures.Add(UiPicturePath("sysbox_ld.bmp"), 12, 6, 0xFFFF0000);
    pictures.Add(UiPicturePath("sysbox_rd.bmp"), 12, 6, 0xFFFF0000);
    pictures.Add(UiPicturePath("sysbox_md.bmp"), 12, 6, 0xFF00FF00);
    pictures.Add(UiPicturePath("sysbox_arr_l.bmp"), 8, 6, 0xFFFFFF00);  // yellow pointer
    pictures.Add(UiPicturePath("chat_open.bmp"), 8, 8, 0xFFFFFFFF);
    UIChatRoomTitle title;
    title.Create(120, UITitleBox::kHeight);
    title.Move(4, 90);
    CHATROOM_INFO room;
    room.title = "Tea";
    room.type = CHATROOM_INFO::kPublic;
    room.currentMembers = 2;
    room.memberLimit = 9;
    title.SendMsg(nullptr, UITitleBox::kMsgSetTitle, reinterpret_cast<intptr_t>(&room), 0);

    m_renderer->Clear(true);
    DrawBackground(0xFFFF0000);  // blue
    UITransBox box;
    ASSERT_TRUE(balloon.GetTransBox(box));
    DrawTransBox(box);
    DrawWindow(balloon);
    DrawWindow(tag);
    DrawWindow(title);
    ASSERT_TRUE(m_renderer->DrawScene());
    const auto px = ReadBack();

    // The box blends black at 0x66 over the blue: 255 x (1 - 0x66 / 255) = 153.
    const int inX = box.x + box.w - 3, inY = box.y + box.h / 2;
    EXPECT_TRUE(Near(At(px, inX, inY), 0, 0, 153)) << std::hex << At(px, inX, inY);
    EXPECT_TRUE(Near(At(px, box.x + box.w + 2, inY), 0, 0, 255));  // outside the box: the background
    EXPECT_TRUE(Near(At(px, box.x + box.w / 2, box.y), 0x5C, 0x5C, 0x5C));  // the frame
    EXPECT_TRUE(Near(At(px, box.x, box.y), 0, 0, 153));  // its cut corner shows the box
    EXPECT_TRUE(AnyPixel(px, box.x + 6, box.y + 4, box.x + box.w - 6, box.y + 16, 255, 255, 255));  // the text

    // The name tag: white letters with black outlines, over the blue.
    const int lineStep = 12 + 2;
    for (int line = 0; line < 2; ++line) {
        const int top = tag.m_y + 4 + line * lineStep;
        EXPECT_TRUE(AnyPixel(px, tag.m_x, top, tag.m_x + tag.m_w, top + lineStep, 255, 255, 255)) << line;
        EXPECT_TRUE(AnyPixel(px, tag.m_x, top - 1, tag.m_x + tag.m_w, top + lineStep, 0, 0, 0)) << line;
    }
    EXPECT_TRUE(Near(At(px, tag.m_x + tag.m_w + 1, tag.m_y + 5), 0, 0, 255));

    // The title: corners, edges and pointer from the pictures, the inside
    // keyed to show the background.
    const int tx = title.m_x, ty = title.m_y;
    EXPECT_TRUE(Near(At(px, tx + 1, ty + 11), 255, 0, 0));            // top left corner
    EXPECT_TRUE(Near(At(px, tx + 119, ty + 1), 255, 0, 0));           // top right corner
    EXPECT_TRUE(Near(At(px, tx + 60, ty + 1), 0, 255, 0));            // top edge
    EXPECT_TRUE(Near(At(px, tx + 60, ty + 34 - 6 - 1), 0, 255, 0));   // bottom edge above the pointer's row
    EXPECT_TRUE(Near(At(px, tx + 60, ty + 33), 255, 255, 0));         // the pointer
    EXPECT_TRUE(Near(At(px, tx + 20, ty + 33), 0, 0, 255));           // beside it: the background
    EXPECT_TRUE(Near(At(px, tx + 5, ty + 5), 255, 255, 255));         // the open-room icon
    EXPECT_TRUE(Near(At(px, tx + 110, ty + 17), 0, 0, 255));          // inside, past the label's text
    EXPECT_TRUE(AnyPixel(px, tx + 31, ty + 8, tx + 117, ty + 23, 0, 0, 0));  // the label's black text
}
