// On the recording GPU: each shown window's surface is followed by the
// sprite overlays it queued, before the next window is drawn.
#include <string>
#include <vector>

#include "files/formats/act_records.h"
#include "files/formats/spr_res.h"
#include "shell/math/math3d.h"
#include "render/reader_textures.h"
#include "render/recording_fixture.h"
#include "render/texture.h"
#include "ui/manager/ui_window_mgr.h"
#include "fake_window_services.h"
#include "probe_window.h"

namespace {

class UIWindowMgrRecordingTest : public RecordingTest {
protected:
    void SetUp() override {
        RecordingTest::SetUp();
        BuildTrigTables();
        shell::Install<IWindowServices>(&services);
        image.m_width = 8;
        image.m_height = 8;
        image.m_texture = new CTexture(8, 8, 0);
        image.m_textureMaker = &TexMgrReaderTextures();
        layer.imageKind = CSprRes::kTrueColourImage;
    }
    void TearDown() override {
        mgr.DestroyAllWindows();
        shell::Install<IWindowServices>(nullptr);
    }
    UIWindow* Open(int id, int x, int y) {
        UIWindow* w = mgr.OpenWindowById(id);
        w->Create(20, 20);
        w->Move(x, y);
        return w;
    }
    // What each draw showed: a window's surface ("16", "17") or the overlay
    // placed for it ("16+", "17+"), told apart by where its corners lie.
    std::vector<std::string> DrawnParts() {
        std::vector<std::string> parts;
        for (const auto* call : gpu->Draws()) {
            if (call->vertices.empty()) continue;
            const float x = call->vertices[0].x, y = call->vertices[0].y;
            if (x < 30) parts.push_back(y < 30 ? "16" : "?");
            else if (x < 70) parts.push_back("17");
            else parts.push_back(y < 50 ? "16+" : "17+");
        }
        return parts;
    }
    FakeWindowServices services;
    ProbeLog log;
    ProbeRegistration probes{log, {16, 17, 19}};
    UIWindowMgr mgr;
    CSprImage image;
    CActLayer layer;
};

TEST_F(UIWindowMgrRecordingTest, SurfaceThenItsOverlaysWindowByWindow) {
    UIWindow* a = Open(16, 0, 0);
    UIWindow* b = Open(17, 40, 40);
    UIWindow* hidden = Open(19, 0, 0);
    hidden->SetShow(false);
    a->DrawSpriteOverlay(100, 10, &image, &layer, 1.0f, 0, 0xFFFFFFFF, nullptr);
    b->DrawSpriteOverlay(60, 60, &image, &layer, 1.0f, 0, 0xFFFFFFFF, nullptr);
    mgr.DrawAllWindows();
    ASSERT_TRUE(r->DrawScene());
    EXPECT_EQ(DrawnParts(), (std::vector<std::string>{"16", "16+", "17", "17+"}));
    EXPECT_TRUE(a->m_overlayQuads.empty());
    EXPECT_TRUE(b->m_overlayQuads.empty());

    // Raised, the first window is drawn last with its overlay.
    gpu->ClearLog();
    mgr.BringToTop(a);
    a->DrawSpriteOverlay(100, 10, &image, &layer, 1.0f, 0, 0xFFFFFFFF, nullptr);
    mgr.DrawAllWindows();
    ASSERT_TRUE(r->DrawScene());
    EXPECT_EQ(DrawnParts(), (std::vector<std::string>{"17", "16", "16+"}));
}

} // namespace
