// Effect clips: layers, names (with and without a dot, unterminated, past
// the count), key frames, the limits, and textures loaded once and locked.
#include "clips/str_writer.h"
#include "shown_texts.h"
#include "files/file_error.h"
#include "files/formats/ezeffect_res.h"
#include "platform/gl/recording_gpu.h"
#include "render/device.h"
#include "render/reader_textures.h"
#include "render/render_system.h"
#include "render/tex_mgr.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs CEZeffectRes against clips built in memory: clips::WriteStr turns a StrFile into bytes,
// ReadFrom parses them, and the tests look at the public fields that result. The texture fixture
// further down adds a render system, a recording GPU and a bitmap loader, so that GetTexture can
// run through g_texMgr without image files. Error texts gather in Shown() during a test, so a test
// that compares the whole list either does so after the first failure or clears the list first.
class EffectClipTest : public ShownTextsTest {
protected:
    // The byte vector dies when this returns, so the names and key frames which the tests look at
    // afterwards must not point into it.
    bool Read(CEZeffectRes& clip, const clips::StrFile& file) {
        const std::vector<uint8_t> bytes = clips::WriteStr(file);
        return clip.ReadFrom(bytes.data(), bytes.size(), "texture\\effect\\test.str");
    }
    // One value fills the whole frame, so a single byte tells which frame it came from.
    static std::array<uint8_t, 124> Frame(uint8_t fill) {
        std::array<uint8_t, 124> frame;
        frame.fill(fill);
        return frame;
    }
};

TEST_F(EffectClipTest, LayersNamesAndKeyFrames) {
    clips::StrFile file;
    file.valueA = 25;
    file.valueB = 90;
    // Three layers: two names with two frames, nothing at all, and a 127-character name, the
    // longest that leaves room for its zero in a 128-byte field.
    file.layers = {{{"spark", "ring.tga"}, {Frame(1), Frame(2)}}, {{}, {}}, {{std::string(127, 'n')}, {Frame(3)}}};
    CEZeffectRes clip;
    ASSERT_TRUE(Read(clip, file));
    EXPECT_EQ(clip.m_layerCount, 3);
    EXPECT_EQ(clip.m_valueA, 25u);
    EXPECT_EQ(clip.m_valueB, 90u);
    const CEZeffectRes::Layer& first = clip.m_layers[0];
    EXPECT_EQ(first.textureCount, 2);
    EXPECT_EQ(first.names[0], "spark");
    EXPECT_EQ(first.names[1], "ring.tga");
    // A slot past the layer's two names reads as "1.bmp", not as an empty string.
    EXPECT_EQ(first.names[2], "1.bmp");
    ASSERT_EQ(first.keyFrameCount, 2);
    EXPECT_EQ(first.keyFrames[0], 1);
    // Frames lie end to end, 124 bytes apiece: index 123 is the last byte of the first frame and
    // 124 the first byte of the second.
    EXPECT_EQ(first.keyFrames[124], 2);
    const CEZeffectRes::Layer& empty = clip.m_layers[1];
    for (std::string_view name : empty.names) EXPECT_EQ(name, "1.bmp");
    EXPECT_EQ(empty.keyFrames, nullptr);
    EXPECT_EQ(clip.m_layers[2].names[0].size(), 127u);
    EXPECT_EQ(clip.m_layers[2].keyFrames[123], 3);

    // A name without a dot gets ".bmp", one with an extension is kept, and the folder goes between
    // "effect\\" and the name.
    EXPECT_EQ(CEZeffectRes::TexturePath("", "spark"), "effect\\spark.bmp");
    EXPECT_EQ(CEZeffectRes::TexturePath("", "ring.tga"), "effect\\ring.tga");
    EXPECT_EQ(CEZeffectRes::TexturePath("burst\\", "spark"), "effect\\burst\\spark.bmp");
}

TEST_F(EffectClipTest, ANameWithoutItsZeroStaysInItsField) {
    std::vector<uint8_t> bytes = clips::WriteStr({148, 0, 0, {{{"a", "b"}, {}}}});
    // Offset 40 is the 36 bytes before the first layer plus its 4-byte texture count. With all 128
    // bytes set there is no zero left, and the read must stop at the field's end instead of
    // running on into "b".
    std::fill(bytes.begin() + 40, bytes.begin() + 40 + 128, uint8_t('z'));  // the first name fills its field
    CEZeffectRes clip;
    ASSERT_TRUE(clip.ReadFrom(bytes.data(), bytes.size(), "x.str"));
    EXPECT_EQ(clip.m_layers[0].names[0], std::string(128, 'z'));
    EXPECT_EQ(clip.m_layers[0].names[1], "b");
}

TEST_F(EffectClipTest, MalformedClipsAreRefusedAndCleared) {
    clips::StrFile good{148, 1, 2, {{{"a"}, {Frame(9)}}}};
    clips::StrFile oldVersion = good;
    oldVersion.version = 147;
    // The limits are tried from both sides: 60 layers and 110 textures load, 61 and 111 are
    // refused.
    clips::StrFile manyLayers{148, 1, 2, std::vector<clips::StrLayer>(61)};
    clips::StrFile sixtyLayers{148, 1, 2, std::vector<clips::StrLayer>(60)};
    clips::StrFile manyTextures{148, 1, 2, {{std::vector<std::string>(111, "t"), {}}}};
    clips::StrFile maxTextures{148, 1, 2, {{std::vector<std::string>(110, "t"), {}}}};

    // One clip serves all the reads, so whatever a successful read leaves behind is there for the
    // next failing one to clear.
    CEZeffectRes clip;
    EXPECT_FALSE(Read(clip, oldVersion));
    EXPECT_EQ(Shown(), std::vector<std::string>{"LoadAniClip: Version is incorrect"});
    EXPECT_FALSE(Read(clip, manyLayers));
    EXPECT_TRUE(Read(clip, sixtyLayers));
    EXPECT_FALSE(Read(clip, manyTextures));
    EXPECT_TRUE(Read(clip, maxTextures));
    EXPECT_EQ(clip.m_layers[0].names[109], "t");

    const std::vector<uint8_t> whole = clips::WriteStr(good);
    // The first pass finds the clip still holding the 110 textures of maxTextures, so the zero
    // counts show that a failed read drops the old content. A cut of 0 covers the empty file.
    for (size_t cut = 0; cut < whole.size(); cut += 3) {
        EXPECT_FALSE(clip.ReadFrom(whole.data(), cut, "x.str")) << cut;
        EXPECT_EQ(clip.m_layerCount, 0) << cut;
        EXPECT_EQ(clip.m_layers[0].textureCount, 0) << cut;
    }
    std::vector<uint8_t> frames = whole;
    // This is the low byte of the count, after the 36 leading bytes, the texture count and one
    // name. 64 frames would need 64 x 124 = 7,936 bytes, but the file holds one frame.
    frames[36 + 4 + 128] = 0x40;  // key frame count 64: past the end
    EXPECT_FALSE(clip.ReadFrom(frames.data(), frames.size(), "x.str"));
    // A refused read leaves the object usable: the same clip takes the good bytes next.
    EXPECT_TRUE(clip.ReadFrom(whole.data(), whole.size(), "x.str"));

    Shown().clear();
    EXPECT_FALSE(clip.Load("texture\\effect\\nowhere.str"));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Str::Cannot find File : texture\\effect\\nowhere.str"});
}

// Textures come from the texture cache, whose reader here records the names.
class EffectClipTextureTest : public EffectClipTest {
protected:
    void SetUp() override {
        ShownTextsTest::SetUp();
        m_render = std::make_unique<RenderSystem>();
        shell::Install<IReaderTextures>(&TexMgrReaderTextures());
        ASSERT_EQ(g_3dDevice->CreateWithGpu(std::make_unique<platform::RecordingGpu>(64, 64), kDeviceBackBuffer),
                  kDevOk);
        // The loader accepts whatever name it is given and answers with a 2 x 2 opaque grey
        // picture, so m_asked lists the requests that got past the cache and the clip.
        g_texMgr->SetBitmapLoader([this](const char* name, TexBitmap& out) {
            m_asked.push_back(name);
            out.width = out.height = 2;
            out.pixels.assign(4, 0xFF808080);
            return true;
        });
    }
    // Undoes SetUp in reverse: the texture hook goes before the render system, and the base
    // fixture comes last.
    void TearDown() override {
        shell::Install<IReaderTextures>(nullptr);
        m_render.reset();
        ShownTextsTest::TearDown();
    }
    std::unique_ptr<RenderSystem> m_render;
    std::vector<std::string> m_asked;
};

TEST_F(EffectClipTextureTest, TexturesLoadOnceLockedAndUnlockWithTheClip) {
    auto clip = std::make_unique<CEZeffectRes>();
    // The second layer has no names, which gives the index checks below a valid layer with nothing
    // in it.
    ASSERT_TRUE(Read(*clip, {148, 0, 0, {{{"spark", "ring.tga"}, {}}, {{}, {}}}}));
    CTexture* spark = clip->GetTexture(0, 0);
    ASSERT_NE(spark, &g_defaultTexture);
    EXPECT_EQ(clip->GetTexture(0, 0), spark);
    // Two calls for the same slot leave one lock, so the clip locks at the first load and not per
    // call.
    EXPECT_EQ(spark->m_lockCount, 1);
    CTexture* ring = clip->GetTextureIn(0, 1, "burst\\");
    EXPECT_EQ(m_asked, (std::vector<std::string>{"effect\\spark.bmp", "effect\\burst\\ring.tga"}));
    // One past the layer's two names, a layer without names, negative indexes, and the first
    // values past the limits of 60 layers and 110 names. They give the default texture and, as the
    // size check after the loop shows, do not reach the loader.
    for (auto [layer, n] : {std::pair{0, 2}, {1, 0}, {0, -1}, {60, 0}, {-1, 0}, {0, 110}})
        EXPECT_EQ(clip->GetTexture(layer, n), &g_defaultTexture) << layer << "," << n;
    EXPECT_EQ(m_asked.size(), 2u);
    EXPECT_EQ(ring->m_lockCount, 1);
    // Reset gives the locks back, yet both textures are read afterwards, so they must outlive the
    // clip's hold on them.
    clip->Reset();
    EXPECT_EQ(spark->m_lockCount, 0);
    EXPECT_EQ(ring->m_lockCount, 0);
    // A second unlock here would take the count below 0.
    clip.reset();  // nothing left to unlock
    EXPECT_EQ(spark->m_lockCount, 0);
}

} // namespace
