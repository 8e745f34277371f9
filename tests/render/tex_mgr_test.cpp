// The texture cache: names as given, the placeholder for missing files,
// use stamps and purging, early release and reloading at another divisor.
#include "recording_fixture.h"

#include "render/render_hooks.h"
#include "render/tex_mgr.h"

#include <cstring>
#include <map>
#include <string>

namespace {

// The cache runs on a hand-set clock and a loader fed from a map, so a test decides both the age
// of a texture and what a file holds.
class TexMgrTest : public RecordingTest {
protected:
    void SetUp() override {
        RecordingTest::SetUp();
        SetRenderClock(&m_clock);
        m_clock.Set(100000);
        // The request is counted before the lookup, so a name without a file is counted too.
        // Returning false tells the cache that there is no image.
        g_texMgr->SetBitmapLoader([this](const char* name, TexBitmap& out) {
            ++m_loads[name];
            auto it = m_files.find(name);
            if (it == m_files.end()) return false;
            out = it->second;
            return true;
        });
        m_files["grass.bmp"] = Image(64, 32, 0xFF00FF00, false);
        m_files["Grass.bmp"] = Image(16, 16, 0xFF0000FF, false);
        m_files["glass.tga"] = Image(8, 8, 0x80FFFFFF, true);
    }
    void TearDown() override {
        // The loader captures the fixture and the clock is its member, so both must be unhooked
        // before the fixture is destroyed. The divisor is a global and goes back to 1, or the next
        // test would load its images reduced.
        g_texMgr->ReleaseAll();
        g_texMgr->SetBitmapLoader(nullptr);
        g_textureDivisor = 1;
        SetRenderClock(nullptr);
    }
    static TexBitmap Image(int w, int h, uint32_t color, bool alpha) {
        TexBitmap b;
        b.width = w;
        b.height = h;
        b.hasAlpha = alpha;
        b.pixels.assign(static_cast<size_t>(w) * h, color);
        return b;
    }

    platform::ManualClock m_clock;
    std::map<std::string, TexBitmap> m_files;
    std::map<std::string, int> m_loads;
};

TEST_F(TexMgrTest, NamesAreCaseSensitiveAndLoadedOnce) {
    CTexture* lower = g_texMgr->GetTexture("grass.bmp", false);
    CTexture* upper = g_texMgr->GetTexture("Grass.bmp", false);
    EXPECT_NE(lower, upper);
    EXPECT_EQ(g_texMgr->Count(), 2u);
    EXPECT_EQ(lower->m_width, 64);
    EXPECT_EQ(lower->m_pixelKind, kPixelArgb1555);
    EXPECT_STREQ(lower->m_name, "grass.bmp");
    EXPECT_EQ(g_texMgr->GetTexture("grass.bmp", false), lower);
    EXPECT_EQ(m_loads["grass.bmp"], 1);
    EXPECT_EQ(g_texMgr->GetTexture("glass.tga", false)->m_pixelKind, kPixelArgb4444);  // with alpha
}

// A failed load still leaves an entry under the name, so the second request returns the same
// object and the loader is asked once.
TEST_F(TexMgrTest, MissingFileIsATransparentTexelCachedUnderItsName) {
    CTexture* missing = g_texMgr->GetTexture("nothere.bmp", false);
    ASSERT_NE(missing, &g_defaultTexture);
    EXPECT_EQ(missing->m_width, 1);
    EXPECT_EQ(missing->m_height, 1);
    // Starts with all bits set, so a zero afterwards must have come from the texture's memory.
    uint16_t texel = 0xFFFF;
    std::memcpy(&texel, missing->Memory()->Row(0), 2);
    EXPECT_EQ(texel, 0);
    EXPECT_EQ(g_texMgr->GetTexture("nothere.bmp", false), missing);
    EXPECT_EQ(m_loads["nothere.bmp"], 1);
}

// The 300-character name gets the shared default texture and adds no entry. The 255-character one
// has no file either, so its width of 1 is the placeholder's.
TEST_F(TexMgrTest, NameTooLongForTheNameFieldGetsTheBlankTexture) {
    const std::string name(300, 'a');
    EXPECT_EQ(g_texMgr->GetTexture(name.c_str(), false), &g_defaultTexture);
    EXPECT_EQ(g_texMgr->Count(), 0u);
    EXPECT_EQ(g_texMgr->GetTexture(std::string(255, 'b').c_str(), false)->m_width, 1);  // fits: cached
    EXPECT_EQ(g_texMgr->Count(), 1u);
}

// Two textures are stamped at 100000 and one at 102000. The purge at 116000 drops the 16000 ms old
// one and keeps the one aged 14000, while a lock protects at any age tried here.
TEST_F(TexMgrTest, PurgeKeepsLockedAndRecentTextures) {
    CTexture* old = g_texMgr->GetTexture("grass.bmp", false);
    CTexture* locked = g_texMgr->GetTexture("Grass.bmp", false);
    locked->Lock();
    m_clock.Advance(2000);
    CTexture* recent = g_texMgr->GetTexture("glass.tga", false);
    (void)old;
    (void)recent;
    m_clock.Advance(14000);  // old: 16 s unused, recent: 14 s
    g_texMgr->PurgeUnused();
    EXPECT_EQ(g_texMgr->Find("grass.bmp"), nullptr);
    EXPECT_EQ(g_texMgr->Find("Grass.bmp"), locked);
    EXPECT_NE(g_texMgr->Find("glass.tga"), nullptr);
    m_clock.Advance(100000);
    g_texMgr->PurgeUnused();
    EXPECT_EQ(g_texMgr->Find("Grass.bmp"), locked);
    // Unlocking does not renew the stamp, so the next purge takes the texture at once.
    locked->Unlock();
    g_texMgr->PurgeUnused();
    EXPECT_EQ(g_texMgr->Count(), 0u);
}

TEST_F(TexMgrTest, PurgeMeasuresAgeAcrossTheClockWrap) {
    // Stamps are ages on a wrapping clock: a texture used 0.1 s ago is young
    // even while the clock reads less than the time-out.
    m_clock.Set(100);
    g_texMgr->GetTexture("grass.bmp", false);
    m_clock.Set(200);
    g_texMgr->PurgeUnused();
    EXPECT_NE(g_texMgr->Find("grass.bmp"), nullptr);

    // The clock goes from 0xFFFFF000 to 0x1000. Unsigned subtraction still gives 0x2000, or 8192
    // ms, which is under the time-out; another 9000 makes 17192, which is over it.
    m_clock.Set(0xFFFFF000u);
    g_texMgr->GetTexture("Grass.bmp", false);
    m_clock.Advance(0x2000);  // wrapped, 8 s later
    g_texMgr->PurgeUnused();
    EXPECT_NE(g_texMgr->Find("Grass.bmp"), nullptr);
    m_clock.Advance(9000);    // 17 s
    g_texMgr->PurgeUnused();
    EXPECT_EQ(g_texMgr->Find("Grass.bmp"), nullptr);
}

TEST_F(TexMgrTest, ReleaseTextureSkipsLockedDefaultAndUncached) {
    g_texMgr->ReleaseTexture(&g_defaultTexture);
    CTexture* t = g_texMgr->GetTexture("grass.bmp", false);
    t->Lock();
    g_texMgr->ReleaseTexture(t);
    EXPECT_EQ(g_texMgr->Find("grass.bmp"), t);
    t->Unlock();
    // A texture outside the cache that carries a cached name: a release that went by name alone
    // would drop the cached one.
    CTexture loose(4, 4, kPixelArgb1555);
    std::strcpy(loose.m_name, "grass.bmp");  // same name, not the cached one
    g_texMgr->ReleaseTexture(&loose);
    EXPECT_EQ(g_texMgr->Find("grass.bmp"), t);
    g_texMgr->ReleaseTexture(t);
    EXPECT_EQ(g_texMgr->Count(), 0u);
}

TEST_F(TexMgrTest, ReloadAtAnotherDivisorKeepsTheTextureObjects) {
    CTexture* grass = g_texMgr->GetTexture("grass.bmp", false);
    CTexture* missing = g_texMgr->GetTexture("nothere.bmp", false);
    // Binding makes the GPU copy, without which the later check for handle 0 would prove nothing.
    g_3dDevice->BindTexture(0, grass);
    EXPECT_EQ(grass->m_width, 64);
    g_textureDivisor = 2;
    // Changing the divisor does not touch loaded textures; the reload applies it in place, 64 x 32
    // becoming 32 x 16, so pointers held by callers stay valid.
    g_texMgr->ReloadAll();
    EXPECT_EQ(g_texMgr->Find("grass.bmp"), grass);
    EXPECT_EQ(grass->m_width, 32);
    EXPECT_EQ(grass->m_height, 16);
    EXPECT_EQ(missing->m_width, 1);  // nothing to reload from
    EXPECT_EQ(grass->m_gpuTexture, 0u);  // the old GPU copy is gone; made again at the next bind
    g_3dDevice->BindTexture(0, grass);
    EXPECT_EQ(gpu->Texture(grass->m_gpuTexture)->width, 32);
    // Unbinds the texture before TearDown releases it.
    g_3dDevice->BindTexture(0, nullptr);
    // New textures now come at half size too.
    EXPECT_EQ(g_texMgr->GetTexture("Grass.bmp", false)->m_width, 8);
}

} // namespace
