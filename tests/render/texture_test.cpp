// Textures on the CPU side: pixel conversion per kind, scaled uploads, size
// rules, sprite uploads confined to their slot, bump maps, and GPU copies
// made only on the main thread.
#include "recording_fixture.h"

#include "files/formats/pal_res.h"
#include "render/render_hooks.h"
#include "render/texel_convert.h"
#include "render/texture.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <thread>

namespace {

// Reads a texel of a two-byte kind, hence x * 2. The texture must have a surface, and memcpy
// avoids any demand on the alignment of the row's bytes.
uint16_t Texel16(const CTexture& t, int x, int y) {
    uint16_t v;
    std::memcpy(&v, t.Memory()->Row(y) + x * 2, 2);
    return v;
}

TEST(TexelConvert, KindsAndTheirTransparentColours) {
    // Channels lose their low bits: 0x80, 0xC0, 0x40 become 16, 24, 8 in five bits, 48 for green
    // in six, and 8, 12, 4 in four bits. Alpha 0x7F leaves bit 15 of 1555 clear, so half-alpha
    // magenta is 0x7C1F.
    struct Case {
        int kind;
        uint32_t argb;
        bool black;
        bool written;
        uint32_t want;
        const char* what;
    } cases[] = {
        {0, 0xFFFF00FF, false, true, 0, "opaque magenta in 1555"},
        {0, 0x7FFF00FF, false, true, 0x7C1F, "half-alpha magenta in 1555 is not keyed"},
        {1, 0x7FFF00FF, false, true, 0, "magenta of any alpha in 4444"},
        {1, 0x12FF00FF, false, true, 0, "magenta of low alpha in 4444"},
        {0, 0xFF000000, true, true, 0, "black is transparent in 1555"},
        {1, 0xFF000000, true, true, 0, "black is transparent in 4444"},
        {2, 0xFF000000, true, true, 0, "black in 565 is 0 anyway"},
        {2, 0xFFFF00FF, true, false, 0, "magenta with black-is-transparent: left for the key"},
        {2, 0xFFFF00FF, false, true, 0xF81F, "magenta in 565 stays the key colour"},
        {4, 0xFF000000, true, true, 0xFF000000, "32-bit copies as it is"},
        {0, 0xFF000000, false, true, 0x8000, "opaque black in 1555"},
        {0, 0xFF80C040, false, true, 0x8000 | 16 << 10 | 24 << 5 | 8, "1555 channels"},
        {1, 0xA080C040, false, true, 0xA000 | 8 << 8 | 12 << 4 | 4, "4444 channels"},
        {2, 0xFF80C040, false, true, 16 << 11 | 48 << 5 | 8, "565 channels"},
        {3, 0xFF80C040, false, false, 0, "kind 3 takes no pixels"},
    };
    for (const Case& c : cases) {
        uint32_t out = 0;
        EXPECT_EQ(ConvertTexel(c.kind, c.argb, c.black, out), c.written) << c.what;
        // When the function reports that it wrote nothing, the want column has no meaning and is
        // not compared.
        if (c.written) {
            EXPECT_EQ(out, c.want) << c.what;
        }
    }
}

class TextureTest : public RecordingTest {};

TEST_F(TextureTest, SizeRulesAndMipLevels) {
    C3dDevice& dev = *g_3dDevice;
    int w = 0, h = 0;
    dev.AdjustTextureSize(w, h);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
    const int savedAspect = dev.m_texMaxAspect;
    // With a ratio limit of 8, 300 x 20 first rounds up to 512 x 32. The short side is then raised
    // to 512 / 8 = 64.
    dev.m_texMaxAspect = 8;
    w = 300;
    h = 20;
    dev.AdjustTextureSize(w, h);
    EXPECT_EQ(w, 512);
    EXPECT_EQ(h, 64);
    // The limit belongs to the shared device, so it is put back before the next size is tried.
    dev.m_texMaxAspect = savedAspect;
    w = 5000;
    h = 3;
    dev.AdjustTextureSize(w, h);
    EXPECT_EQ(w, dev.m_texMaxWidth);
    EXPECT_EQ(h, 4);

    // The flags are read when a texture is made, so they are set before the constructor and
    // cleared before the plain one. Halving 256 x 64 gives six levels, ending at 8 x 2.
    g_textureMipFlags[0] = 0x20000;
    CTexture mipped(256, 64, kPixelArgb1555);
    EXPECT_EQ(mipped.MipLevelCount(), 6);
    g_textureMipFlags[0] = 0;
    CTexture plain(256, 64, kPixelArgb1555);
    EXPECT_EQ(plain.MipLevelCount(), 1);
}

TEST_F(TextureTest, WideImageIsWrittenWithAColumnStep) {
    CTexture tex(256, 4, kPixelArgb8888);
    ASSERT_EQ(tex.m_width, 256);
    std::vector<uint32_t> pixels(600 * 4);
    // The low bits hold the column number, so a texel read back tells which source column it came
    // from. Just the first row is filled, as the test reads no other.
    for (int i = 0; i < 600; ++i) pixels[i] = 0xFF000000u | static_cast<uint32_t>(i);
    // 600 columns do not fit in 256, and a step of 2 would still leave 300. The step is therefore
    // 3, which gives 200 columns.
    tex.Update(0, 0, 600, 4, pixels.data(), false, 0);
    EXPECT_EQ(tex.m_imageWidth, 150);  // 600 halved until it fits, twice
    auto texel = [&](int x) {
        uint32_t v;
        std::memcpy(&v, tex.Memory()->Row(0) + x * 4, 4);
        return v;
    };
    EXPECT_EQ(texel(0), 0xFF000000u);
    EXPECT_EQ(texel(1), 0xFF000003u);    // every third column
    EXPECT_EQ(texel(199), 0xFF000000u | 597u);
    EXPECT_EQ(texel(200), 0u);            // 200 columns written
}

TEST_F(TextureTest, ANewTextureFromItsTopRowsEqualsOneFromTheWholeImage) {
    // An image whose rows from 6 on are zero pixels, made whole and from its
    // first rows only (the rest not even there), at full size and at half
    // size (every second row and column).
    std::vector<uint32_t> image(16 * 16, 0);
    // The largest product, 95 * 0x010203, is 0x5FBF1D and stays below the alpha byte, so alpha is
    // 0x80 throughout and 1555 keeps its opaque bit. Pixel 0 is pure black, which gives the black
    // flag something to act on.
    for (int i = 0; i < 16 * 6; ++i) image[size_t(i)] = 0x80000000u | uint32_t(i * 0x010203);
    const std::vector<uint32_t> top(image.begin(), image.begin() + 16 * 6);
    for (const int kind : {kPixelArgb1555, kPixelArgb4444, kPixelRgb565, kPixelArgb8888}) {
        for (const int side : {16, 8}) {
            for (const bool black : {false, true}) {
                CTexture whole(side, side, kind), fromTop(side, side, kind);
                whole.Update(0, 0, 16, 16, image.data(), black, 0);
                // The full image size still goes in, since the scaling depends on it, and 6 says
                // how many rows may be read. Reading a seventh would run off the end of top. The
                // rows left out match because zero pixels convert to zero texels, which is what a
                // new surface holds.
                fromTop.UpdateNew(16, 16, 6, top.data(), black);
                const SurfaceMemory& a = *whole.Memory();
                const SurfaceMemory& b = *fromTop.Memory();
                ASSERT_EQ(a.bits.size(), b.bits.size());
                EXPECT_TRUE(std::equal(a.bits.begin(), a.bits.end(), b.bits.begin()))
                    << kind << " side " << side << " black " << black;
                EXPECT_EQ(fromTop.m_imageWidth, whole.m_imageWidth);
                EXPECT_EQ(fromTop.m_imageHeight, whole.m_imageHeight);
            }
        }
    }
}

TEST_F(TextureTest, UpdatesOutsideTheTextureAreConfined) {
    CTexture tex(4, 4, kPixelArgb1555);
    const std::vector<uint32_t> pixels(64, 0xFFFFFFFF);
    // From (2, 2) the 4 x 4 texture has room for 2 x 2 texels. All pixels are white, so the result
    // does not depend on which of them are picked.
    tex.Update(2, 2, 8, 4, pixels.data(), false, 8);  // wider than the rest of the texture
    EXPECT_EQ(Texel16(tex, 3, 3), 0xFFFF);
    EXPECT_EQ(Texel16(tex, 1, 1), 0);
    // Three rows and three columns fall outside, so the image's last pixel, (3, 3), is the one
    // that lands on texel (0, 0).
    tex.Update(-3, -3, 4, 4, pixels.data(), false, 0);
    EXPECT_EQ(Texel16(tex, 0, 0), 0xFFFF);
}

TEST_F(TextureTest, SpriteUploadDecodesRunsAndStaysInItsSlot) {
    CTexture tex(8, 8, kPixelArgb1555);
    tex.ClearSurface(nullptr, 0xFFFFFFFF);  // white everywhere, to see what is written
    uint32_t palette[256] = {};
    // Palette entries are already 1555 texels and reach the surface unchanged. In the stream a
    // nonzero byte is a palette index, and a zero is followed by the length of a blank run.
    palette[1] = 0x8001;
    palette[2] = 0x8002;
    // 4 x 2 image: [1, 0 x2, 2] / [0 x3, 1]
    const uint8_t rle[] = {1, 0, 2, 2, 0, 3, 1};
    // The slot is one column and one row larger than the image. That surplus is written as zero,
    // which wipes whatever the slot held before.
    tex.UpdateFromRLE(1, 1, 5, 3, {rle, 4, 2, rle, sizeof rle}, palette);
    const uint16_t want[3][5] = {{0x8001, 0, 0, 0x8002, 0}, {0, 0, 0, 0x8001, 0}, {0, 0, 0, 0, 0}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(Texel16(tex, 1 + x, 1 + y), want[y][x]) << x << "," << y;
    EXPECT_EQ(Texel16(tex, 0, 0), 0xFFFF);  // outside the slot: untouched
    EXPECT_EQ(Texel16(tex, 6, 1), 0xFFFF);

    // An image larger than its slot, in a slot at the texture's corner,
    // writes only inside both; a stream that ends early reads as blank.
    std::vector<uint8_t> big(40 * 40, 1);
    // The slot starts at 6 in an 8 x 8 texture, so texels 6 and 7 are all it can reach, though the
    // image has 40 columns and rows.
    tex.UpdateFromRLE(6, 6, 4, 4, {&big, 40, 40, big.data(), big.size()}, palette);
    EXPECT_EQ(Texel16(tex, 7, 7), 0x8001);
    EXPECT_EQ(Texel16(tex, 5, 5), 0xFFFF);
    // A slot hanging over the top left corner: its columns 2..3 of rows
    // 1..3 land at texels 0..1 of rows 0..2, where the image is 3 wide.
    const uint8_t stripes[] = {1, 1, 2, 1, 1, 2, 1, 1, 2, 1, 1, 2};
    // Every image row is 1, 1, 2. Slot column 2 therefore shows entry 2 at texel 0, and slot
    // column 3 lies past the image and is blank at texel 1. Texels from column 2 or row 3 on are
    // outside the slot and stay white.
    tex.UpdateFromRLE(-2, -1, 4, 4, {stripes, 3, 4, stripes, sizeof stripes}, palette);
    EXPECT_EQ(Texel16(tex, 0, 0), 0x8002);
    EXPECT_EQ(Texel16(tex, 1, 0), 0);
    EXPECT_EQ(Texel16(tex, 0, 2), 0x8002);
    EXPECT_EQ(Texel16(tex, 2, 0), 0xFFFF);
    EXPECT_EQ(Texel16(tex, 0, 3), 0xFFFF);
    // A stream length of 1 supplies the first pixel alone, and the three others of the 2 x 2 image
    // come out blank.
    tex.UpdateFromRLE(0, 0, 2, 2, {rle, 2, 2, rle, 1}, palette);
    EXPECT_EQ(Texel16(tex, 0, 0), 0x8001);
    EXPECT_EQ(Texel16(tex, 1, 0), 0);
}

TEST_F(TextureTest, PaletteAndBumpMaps) {
    // Four bytes an entry, in the order red, green, blue, then one more. The last entry, 8, 16,
    // 248, shifts down by three bits to 1, 2, 31. The first comes out as 0x0421 with bit 15 clear,
    // while 253, 0, 255 keeps its colour and has the bit set.
    const uint8_t pal[] = {255, 2, 255, 0, 253, 0, 255, 0, 8, 16, 248, 0};
    uint32_t out[3];
    ConvertPalette555(out, pal, 3);
    EXPECT_EQ(out[0], 0x0421u);
    EXPECT_EQ(out[1], 0x8000u | 31u << 10 | 31u);
    EXPECT_EQ(out[2], 0x8000u | 1u << 10 | 2u << 5 | 31u);

    // No pixels are passed: the constructor fills the surface for this kind itself. A texel is two
    // signed bytes, du then dv, so byte 6 of a row is du of column 3.
    CTexture bump(4, 4, kPixelBumpDuDv);
    EXPECT_STREQ(bump.m_name, "WATERBUMPMAP");
    ASSERT_NE(bump.Memory(), nullptr);
    // Row 2 of 4: fy = 0, r = 0: du = 32 + 16 + 7, dv = 0.
    EXPECT_EQ(static_cast<int8_t>(bump.Memory()->Row(2)[0]), 55);
    EXPECT_EQ(static_cast<int8_t>(bump.Memory()->Row(2)[1]), 0);
    EXPECT_EQ(bump.Memory()->Row(2)[6], bump.Memory()->Row(2)[0]);  // columns alike

    auto heights = std::make_unique<SurfaceMemory>(3, 2, 4);
    const uint8_t h[2][3] = {{10, 5, 20}, {10, 10, 10}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) heights->Row(y)[x * 4] = h[y][x];
    // The texture takes ownership of the heights, whose first byte per pixel is the height. du is
    // the left neighbour minus the right one, so the last column gives 5 - 20 = -15. The middle
    // column, at 5, is lower than both 10 and 20, so its own height replaces the right one: 10 -
    // 5, not 10 - 20.
    CTexture fromHeights(3, 2, kPixelBumpDuDv, std::move(heights));
    ASSERT_NE(fromHeights.Memory(), nullptr);
    const auto* row0 = fromHeights.Memory()->Row(0);
    EXPECT_EQ(static_cast<int8_t>(row0[0]), 10 - 5);   // edge: left is itself
    EXPECT_EQ(static_cast<int8_t>(row0[2]), 10 - 5);   // a pit: left minus centre
    EXPECT_EQ(static_cast<int8_t>(row0[3]), 5 - 10);   // dv: itself above, row below
    EXPECT_EQ(static_cast<int8_t>(row0[4]), 5 - 20);
}

TEST_F(TextureTest, UnsupportedKindReportsAndHasNoSurface) {
    std::vector<std::string> boxes;
    // The callback holds a reference to the local list, so it is removed again before the list
    // goes out of scope.
    SetRenderErrorBox([&](const std::string& text) { boxes.push_back(text); });
    CTexture tex(4, 4, kPixelRgb555);
    SetRenderErrorBox(nullptr);
    EXPECT_EQ(tex.Memory(), nullptr);
    // One failed constructor reports twice; the first text names the cause.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "Create Texture::Unsupported pixelformat");
    tex.Update(0, 0, 1, 1, nullptr, false, 0);  // harmless without a surface
}

TEST_F(TextureTest, GpuCopiesAreMadeOnTheMainThreadAtBind) {
    std::unique_ptr<CTexture> made;
    std::thread worker([&] {
        made = std::make_unique<CTexture>(4, 4, kPixelArgb4444);
        const uint32_t px[16] = {0xFFFFFFFF};
        made->Update(0, 0, 4, 4, px, false, 0);
    });
    // Joining first makes it valid to read the texture here. The worker has filled the surface in
    // memory, and the GPU handle is still 0.
    worker.join();
    EXPECT_EQ(made->m_gpuTexture, 0u);
    EXPECT_TRUE(gpu->m_calls.empty());  // nothing reached the GPU from the worker
    // The first bind on the main thread creates the GPU texture and sends the pixels in one
    // upload.
    g_3dDevice->BindTexture(0, made.get());
    ASSERT_NE(made->m_gpuTexture, 0u);
    const auto* info = gpu->Texture(made->m_gpuTexture);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->format, platform::TexFormat::Argb4444);
    EXPECT_EQ(info->uploads, 1);
    g_3dDevice->BindTexture(0, made.get());  // unchanged: no second upload
    EXPECT_EQ(info->uploads, 1);

    // Deleted on another thread: the GPU copy goes at the next scene.
    const platform::TextureHandle handle = made->m_gpuTexture;
    std::thread deleter([&] { made.reset(); });
    deleter.join();
    EXPECT_NE(gpu->Texture(handle), nullptr);
    // The deletion was left waiting by the other thread; running a scene on the main thread
    // carries it out.
    ASSERT_TRUE(g_3dDevice->BeginScene());
    g_3dDevice->EndScene();
    EXPECT_EQ(gpu->Texture(handle), nullptr);
    // The texture bound last no longer exists, so the stage is emptied for whatever runs next.
    g_3dDevice->BindTexture(0, nullptr);
}

TEST_F(TextureTest, BindSendsOnlyTheChangedRectangle) {
    uint32_t palette[256] = {};
    palette[1] = 0x801F;  // blue
    const std::vector<uint8_t> slotImage(16 * 16, 1);
    const std::vector<uint32_t> white(64 * 64, 0xFFFFFFFF);
    auto slot = [&](CTexture& t, int x, int y) {
        t.UpdateFromRLE(x, y, 16, 16, {&slotImage, 16, 16, slotImage.data(), slotImage.size()}, palette);
    };
    // Expected rectangles are x, y, width, height. Slots at (0, 0) and (32, 16), 16 texels square,
    // span 48 x 32 together. A slot at (56, 60) is cut at the 64-texel border to 8 x 4.
    struct Case {
        const char* what;
        std::function<void(CTexture&)> change;
        platform::TexRect sent;  // empty: nothing is sent
    } cases[] = {
        {"one atlas slot", [&](CTexture& t) { slot(t, 16, 32); }, {16, 32, 16, 16}},
        {"two slots: their union", [&](CTexture& t) { slot(t, 0, 0), slot(t, 32, 16); }, {0, 0, 48, 32}},
        {"a slot over the corner", [&](CTexture& t) { slot(t, 56, 60); }, {56, 60, 8, 4}},
        {"pixels written at an offset", [&](CTexture& t) { t.Update(8, 4, 5, 3, white.data(), false, 0); },
         {8, 4, 5, 3}},
        {"a cleared rectangle, clipped",
         [](CTexture& t) {
             // The corners are left, top, right, bottom. Clipped to the texture, -4 to 10 becomes
             // 0 to 10 and 50 to 70 becomes 50 to 64, hence 10 x 14.
             const SurfaceRect r{-4, 50, 10, 70};
             t.ClearSurface(&r, 0x0000FF00);
         },
         {0, 50, 10, 14}},
        {"a scaled copy: the whole texture", [](CTexture& t) { t.CopyFrom(t, 0, 0, 8, 8, 0, 0, 4, 4); },
         {0, 0, 64, 64}},
        {"nothing changed", [](CTexture&) {}, {}},
        {"a rectangle wholly outside", [](CTexture& t) { t.GenerateMipMaps({70, 0, 80, 10}); }, {}},
    };
    for (const Case& c : cases) {
        CTexture atlas(64, 64, kPixelArgb1555);
        atlas.ClearSurface(nullptr, 0xFF0000FF);  // red
        g_3dDevice->BindTexture(0, &atlas);        // the first bind sends everything
        ASSERT_NE(atlas.m_gpuTexture, 0u);
        // Drops the first full upload from the log, so what is counted below comes from the change
        // alone.
        gpu->ClearLog();

        c.change(atlas);
        g_3dDevice->BindTexture(0, &atlas);
        // The bind before this one used up the changed rectangle. If it did not reset it, a second
        // upload would show in the log.
        g_3dDevice->BindTexture(0, &atlas);  // and nothing more the second time
        std::vector<platform::TexRect> sent;
        for (const auto& call : gpu->m_calls)
            if (call.kind == platform::RecordingGpu::CallKind::Upload) sent.push_back(call.rect);
        if (c.sent.w == 0) {
            EXPECT_TRUE(sent.empty()) << c.what;
        } else {
            ASSERT_EQ(sent.size(), 1u) << c.what;
            EXPECT_EQ(sent[0], c.sent) << c.what << ": sent " << sent[0].x << "," << sent[0].y << " " << sent[0].w
                                       << "x" << sent[0].h;
        }
        // What the GPU holds is the texture's texels, every one in its place.
        const auto* info = gpu->Texture(atlas.m_gpuTexture);
        ASSERT_NE(info, nullptr);
        const auto& bits = atlas.Memory()->bits;
        // Compares the whole texture and not just the rectangle: an upload with the right bounds
        // but texels read from the wrong rows would pass the check above and fail here.
        EXPECT_EQ(info->texels, std::vector<uint8_t>(bits.begin(), bits.end())) << c.what;
        // The atlas is destroyed at the end of this pass, so it must not stay bound.
        g_3dDevice->BindTexture(0, nullptr);
    }
}

TEST_F(TextureTest, ScreenQuadsLandTexelForPixelInTheLateList) {
    ASSERT_EQ(g_renderer, r);
    CTexture tex(100, 50, kPixelArgb1555);  // surface 128 x 64
    const std::vector<uint32_t> pixels(100 * 50, 0xFFFFFFFF);
    tex.Update(0, 0, 100, 50, pixels.data(), false, 0);
    // Position and size are in pixels, so vertex 3, the corner opposite vertex 0, is at (10 + 30,
    // 20 + 40). The texture coordinates span the same 30 x 40 texels, divided by the 128 x 64
    // surface and not by the 100 x 50 image.
    tex.DrawSurface(10, 20, 30, 40, 0x80FFFFFF);
    ASSERT_EQ(r->m_lateBlendList.size(), 1u);
    const CRenderPrim* q = r->m_lateBlendList[0].second;
    EXPECT_EQ(q->m_texture, &tex);
    EXPECT_EQ(q->m_primType, RenderPrimitiveType::TriangleStrip);
    const D3DTLVERTEX* v = q->m_vertices;
    EXPECT_EQ(v[0].x, 10);
    EXPECT_EQ(v[3].x, 40);
    EXPECT_EQ(v[3].y, 60);
    EXPECT_EQ(v[0].diffuse, 0x80FFFFFFu);
    EXPECT_FLOAT_EQ(v[0].tu, g_texelOffsetU / 128);
    EXPECT_FLOAT_EQ(v[3].tu, (g_texelOffsetU + 30) / 128);
    EXPECT_FLOAT_EQ(v[3].tv, (g_texelOffsetV + 40) / 64);

    // Shows the 100 x 50 image without the unused rest of the surface, so the far corner is at 100
    // / 128 and 50 / 64. With no colour given the quad is opaque white.
    tex.DrawSurfaceStretch(0, 0, 640, 480);  // the image part over the rectangle
    const D3DTLVERTEX* s = r->m_lateBlendList[1].second->m_vertices;
    EXPECT_FLOAT_EQ(s[3].tu, (g_texelOffsetU + 100) / 128);
    EXPECT_FLOAT_EQ(s[3].tv, (g_texelOffsetV + 50) / 64);
    EXPECT_EQ(s[0].diffuse, 0xFFFFFFFFu);
    // The queued quads point at the local texture, so the list is emptied before that texture is
    // destroyed.
    r->ClearRenderList();
}

TEST_F(TextureTest, CopyFromScalesBetweenTexturesOfOneKind) {
    CTexture src(4, 4, kPixelArgb1555), dst(8, 8, kPixelArgb1555), other(4, 4, kPixelArgb8888);
    std::vector<uint32_t> px(16);
    // Steps of 8 are one step of a five-bit channel, so the 16 source texels stay distinct after
    // conversion to 1555.
    for (int i = 0; i < 16; ++i) px[i] = 0xFF000000u | static_cast<uint32_t>(i * 8);
    src.Update(0, 0, 4, 4, px.data(), false, 0);
    // Two source texels cover four columns, so column x reads 1 + x * 2 / 4: columns 0 and 1 take
    // source 1, column 3 takes source 2. Rows work alike.
    ASSERT_TRUE(dst.CopyFrom(src, 1, 1, 2, 2, 0, 0, 4, 4));  // 2 x 2 texels doubled
    EXPECT_EQ(Texel16(dst, 0, 0), Texel16(src, 1, 1));
    EXPECT_EQ(Texel16(dst, 1, 1), Texel16(src, 1, 1));
    EXPECT_EQ(Texel16(dst, 3, 3), Texel16(src, 2, 2));
    EXPECT_FALSE(dst.CopyFrom(other, 0, 0, 4, 4, 0, 0, 4, 4));  // texel sizes differ
}

TEST_F(TextureTest, ClearingTheListsDeletesQueuedEffectsFirst) {
    int calls = 0;
    // The hook counts in a local variable, so it is cleared at the end of the test.
    r->m_deleteQueuedEffects = [&] { ++calls; };
    gpu->m_failBeginScene = true;
    // The refused scene must run the hook too, or queued effects would pile up while frames are
    // dropped. One call from this frame and one from the next make 2.
    r->DrawScene();  // even a dropped frame
    gpu->m_failBeginScene = false;
    r->DrawScene();
    EXPECT_EQ(calls, 2);
    r->m_deleteQueuedEffects = nullptr;
}

} // namespace
