// Draws known primitives through the device and the renderer and checks the
// read-back pixels against values computed here, at pixel centres.
#include "gl_fixture.h"

#include "render/texture.h"

#include <string>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// For 0xAARRGGBB a shift of 24 gives alpha, 16 red, 8 green and 0 blue.
int Channel(uint32_t c, int shift) { return static_cast<int>((c >> shift) & 255); }

// Compares the three colour channels and ignores alpha, which At has already masked off. The
// checks are EXPECTs, so one wrong pixel reports all of its channels.
void ExpectColor(uint32_t got, int r, int g, int b, int tolerance, const char* what) {
    EXPECT_NEAR(Channel(got, 16), r, tolerance) << what << " red, pixel " << std::hex << got;
    EXPECT_NEAR(Channel(got, 8), g, tolerance) << what << " green, pixel " << std::hex << got;
    EXPECT_NEAR(Channel(got, 0), b, tolerance) << what << " blue, pixel " << std::hex << got;
}

// Takes a quad from the renderer and fills it, but does not queue it: the caller passes it to
// AddRenderPrim, after changing blend factors or coordinates where needed. The texture coordinates
// span the whole texture, and rhw is one over the depth, which matters only to the fog test.
CRenderQuad* Quad(CRenderer* r, float x, float y, float w, float h, uint32_t diffuse, float z = 0.5f, float rhw = 1.0f,
                  CTexture* tex = nullptr) {
    CRenderQuad* q = r->AllocRenderQuad();
    q->SetScreenQuad(x, y, w, h, diffuse, 0, 0, 1, 1);
    for (auto& v : q->m_quadVertices) {
        v.z = z;
        v.rhw = rhw;
        // Black specular adds no colour, and alpha 255 is the unfogged end of a Direct3D vertex
        // fog factor.
        v.specular = 0xFF000000;
    }
    q->m_texture = tex;
    return q;
}

using PixelTest = GlDeviceTest;

TEST_F(PixelTest, FlatColourCoversExactlyItsPixels) {
    m_renderer->Clear(true);
    m_renderer->AddRenderPrim(Quad(m_renderer, 8, 8, 4, 4, 0xFF336699), 0);
    ASSERT_TRUE(m_renderer->DrawScene());
    const auto px = ReadBack();
    // The scan takes in two pixels of margin around the 4 x 4 quad, so a shift of a single pixel
    // shows up both as a missing and as an extra row or column.
    for (int y = 6; y < 14; ++y)
        for (int x = 6; x < 14; ++x) {
            const bool inside = x >= 8 && x < 12 && y >= 8 && y < 12;
            EXPECT_EQ(At(px, x, y), inside ? 0x336699u : 0u) << "pixel " << x << "," << y;
        }
}

TEST_F(PixelTest, CalibrationFindsTexelCentres) {
    // Start from offsets that blur every texel: only a measurement brings
    // them back to the texel centres this rasteriser samples at.
    g_texelOffsetU = 0.25f;
    g_texelOffsetV = 0.75f;
    // The offsets are globals that the atlas sprite test also reads, so calibration has to leave
    // usable values behind, not just return true.
    EXPECT_TRUE(g_3dDevice->CalibrateTexelOffset());
    EXPECT_FLOAT_EQ(g_texelOffsetU, 0.5f);
    EXPECT_FLOAT_EQ(g_texelOffsetV, 0.5f);
}

TEST_F(PixelTest, ChangedAtlasSlotReachesTheGpuInItsPlace) {
    // A 32 x 32 atlas drawn once (sent whole), then one 8 x 8 slot is
    // rewritten. The rest of the CPU copy is also changed behind the
    // texture's back, without marking: the screen shows the new slot where
    // it belongs and the old texels everywhere else, so only the slot's
    // rectangle went to the GPU, and to the right place.
    CTexture atlas(32, 32, kPixelArgb1555);
    // The fill colour has red in its low byte, unlike the 0xAARRGGBB diffuse colours.
    atlas.ClearSurface(nullptr, 0xFF0000FF);  // red
    m_renderer->Clear(true);
    atlas.DrawSurface(40, 40, 32, 32, 0xFFFFFFFF);
    ASSERT_TRUE(m_renderer->DrawScene());

    SurfaceMemory& mem = *atlas.Memory();
    for (int y = 0; y < mem.height; ++y)
        for (int x = 0; x < mem.width; ++x) {
            // In 1555 layout this is the alpha bit plus five full green bits (31 << 5). Green on
            // screen would mean that more than the slot was sent.
            const uint16_t green = 0x83E0;
            std::memcpy(mem.Row(y) + x * 2, &green, 2);
        }
    uint32_t palette[256] = {};
    palette[1] = 0x801F;  // blue
    // Index 1 throughout: without zeros there are no runs to encode, so 64 pixels are simply 64
    // bytes.
    const std::vector<uint8_t> image(8 * 8, 1);
    atlas.UpdateFromRLE(16, 8, 8, 8, {&image, 8, 8, image.data(), image.size()}, palette);
    m_renderer->Clear(true);
    atlas.DrawSurface(40, 40, 32, 32, 0xFFFFFFFF);
    ASSERT_TRUE(m_renderer->DrawScene());
    const auto px = ReadBack();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Red inside the slot would mean the update never arrived or landed elsewhere; green
            // outside it would mean the whole CPU copy was uploaded.
            const bool inSlot = x >= 16 && x < 24 && y >= 8 && y < 16;
            ASSERT_EQ(At(px, 40 + x, 40 + y), inSlot ? 0x0000FFu : 0xFF0000u) << "texel " << x << "," << y;
        }
}

TEST_F(PixelTest, AtlasSpriteShowsItsPaletteColours) {
    // A 40 x 20 palette image in four bands of 10 columns (indices 1, 0, 2,
    // 3; 0 is transparent), placed after another image so it sits in the
    // atlas's second slot, drawn with the coordinates the atlas gives.
    uint32_t palette[256] = {};
    palette[1] = 0x801F;                                 // blue
    palette[2] = 0xFC00;                                 // red
    palette[3] = 0x8000 | 16 << 10 | 8 << 5 | 4;         // a mid colour
    std::vector<uint8_t> rle;
    // A zero byte is followed by the length of its transparent run. Each row is ten 1s, the pair
    // 0, 10, ten 2s and ten 3s: 32 bytes for 40 columns.
    for (int y = 0; y < 20; ++y) {
        const uint8_t row[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 10, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
                               3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
        rle.insert(rle.end(), std::begin(row), std::end(row));
    }
    const std::vector<uint8_t> filler(40 * 20, 2);
    SpriteUV uv;
    m_renderer->AddSpriteTexture({&filler, 40, 20, filler.data(), filler.size()}, palette, uv);
    const SpriteImageView image{&rle, 40, 20, rle.data(), rle.size()};
    // The filler has the same size and palette, yet its entry must not be taken for this image.
    ASSERT_EQ(m_renderer->FindSpriteTexture(image, palette, uv), nullptr);
    CTexture* atlas = m_renderer->AddSpriteTexture(image, palette, uv);
    ASSERT_NE(atlas, nullptr);
    // The filler is 40 wide but the second slot starts at column 64 of the 256 wide atlas, which
    // leaves blank columns between the images.
    ASSERT_FLOAT_EQ(uv.u0, 64.0f / 256);

    m_renderer->Clear(true);
    CRenderQuad* q = m_renderer->AllocRenderQuad();
    q->m_texture = atlas;
    // The calibrated offset is in texels, so it is divided by the atlas size. With 0.5 the left
    // edge reads u = 64.5 / 256, the middle of texel 64.
    const float du = g_texelOffsetU / 256, dv = g_texelOffsetV / 256;
    q->SetScreenQuad(30, 50, 40, 20, 0xFFFFFFFF, uv.u0 + du, uv.v0 + dv, uv.u1 + du, uv.v1 + dv);
    m_renderer->AddRenderPrim(q, kRenderLate | kRenderBlended);
    ASSERT_TRUE(m_renderer->DrawScene());
    const auto px = ReadBack();
    // Five bits widen to eight by repeating the top bits at the bottom: 16 gives 128 + 4 = 132, 8
    // gives 66 and 4 gives 33.
    const int mid[3] = {(16 << 3) | (16 >> 2), (8 << 3) | (8 >> 2), (4 << 3) | (4 >> 2)};
    // First, middle and last row of the image; the columns below sit at the edges of the bands,
    // where a coordinate error of one texel would show the neighbour.
    for (const int y : {50, 59, 69}) {
        ExpectColor(At(px, 30, y), 0, 0, 255, 8, "blue band, first column");
        ExpectColor(At(px, 39, y), 0, 0, 255, 8, "blue band, last column");
        // Tolerance 0, because a transparent texel must leave the cleared black untouched.
        ExpectColor(At(px, 40, y), 0, 0, 0, 0, "transparent band");
        ExpectColor(At(px, 49, y), 0, 0, 0, 0, "transparent band");
        ExpectColor(At(px, 50, y), 255, 0, 0, 8, "red band");
        ExpectColor(At(px, 60, y), mid[0], mid[1], mid[2], 8, "mid band");
        ExpectColor(At(px, 69, y), mid[0], mid[1], mid[2], 8, "mid band, last column");
    }
    // Nothing of the neighbouring slots or the slot's blank rest shows.
    ExpectColor(At(px, 29, 60), 0, 0, 0, 0, "left of the image");
    ExpectColor(At(px, 70, 60), 0, 0, 0, 0, "right of the image");
    ExpectColor(At(px, 50, 70), 0, 0, 0, 0, "below the image");
    // The renderer is shared by the suite, so the sprites must not stay in its cache for later
    // tests.
    m_renderer->ReleaseSpriteTextures();
}

TEST_F(PixelTest, TextureModulatesDiffuseTexelForPixel) {
    // A 4 x 4 32-bit texture drawn as a screen quad must land texel for
    // pixel, each texel multiplied by the diffuse colour.
    uint32_t texels[16];
    // Red rises by 16, green falls by 12 and blue jumps by 37 modulo 256, so all texels differ and
    // a swapped or shifted one is noticed.
    for (int i = 0; i < 16; ++i)
        texels[i] = 0xFF000000u | static_cast<uint32_t>(i * 16) << 16 | static_cast<uint32_t>(255 - i * 12) << 8 |
                    static_cast<uint32_t>((i * 37) & 255);
    CTexture tex(4, 4, kPixelArgb8888);
    tex.Update(0, 0, 4, 4, texels, false, 0);
    const uint32_t diffuse = 0xFFC08040;
    m_renderer->Clear(true);
    tex.DrawSurface(20, 24, 4, 4, diffuse);
    ASSERT_TRUE(m_renderer->DrawScene());
    const auto px = ReadBack();
    for (int i = 0; i < 16; ++i) {
        const uint32_t t = texels[i];
        // Adding 127 rounds to the nearest value: red of texel 15 is 240 * 192 = 46080, and (46080
        // + 127) / 255 gives 181. The check allows 1 for the GPU's own rounding.
        auto mod = [&](int shift) { return (Channel(t, shift) * Channel(diffuse, shift) + 127) / 255; };
        ExpectColor(At(px, 20 + i % 4, 24 + i / 4), mod(16), mod(8), mod(0), 1, "modulate");
    }
    // The quad covers x 20 to 23, so the pixels on either side stay black.
    EXPECT_EQ(At(px, 19, 24), 0u);
    EXPECT_EQ(At(px, 24, 24), 0u);
}

// Reference for the GPU's blending of one colour channel, with all values in 0..1: s and d are the
// source and destination channel, sa and da their alphas. The blend test multiplies s and d by the
// results and adds them.
float Factor(platform::BlendFactor f, float s, float sa, float d, float da) {
    using platform::BlendFactor;
    switch (f) {
    case BlendFactor::Zero: return 0;
    case BlendFactor::One: return 1;
    case BlendFactor::SrcColor: return s;
    case BlendFactor::InvSrcColor: return 1 - s;
    case BlendFactor::SrcAlpha: return sa;
    case BlendFactor::InvSrcAlpha: return 1 - sa;
    case BlendFactor::DestAlpha: return da;
    case BlendFactor::InvDestAlpha: return 1 - da;
    case BlendFactor::DestColor: return d;
    case BlendFactor::InvDestColor: return 1 - d;
    // This is the colour form of the factor; with a destination alpha of 1 it comes to 0.
    case BlendFactor::SrcAlphaSat: return std::min(sa, 1 - da);
    }
    return 0;
}

TEST_F(PixelTest, EveryBlendFactorOnBothSides) {
    // Every factor as the source factor (destination Zero), every factor as
    // the destination factor (source Zero), and the pairs the lists use,
    // each in its own 8 x 8 cell over a known destination colour.
    using platform::BlendFactor;
    std::vector<std::pair<BlendFactor, BlendFactor>> pairs;
    // Counts through the enum by value, so it relies on SrcAlphaSat staying the last factor. A
    // factor added after it would go untested.
    for (int f = 0; f <= static_cast<int>(BlendFactor::SrcAlphaSat); ++f) {
        pairs.emplace_back(static_cast<BlendFactor>(f), BlendFactor::Zero);
        pairs.emplace_back(BlendFactor::Zero, static_cast<BlendFactor>(f));
    }
    pairs.emplace_back(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
    pairs.emplace_back(BlendFactor::One, BlendFactor::One);
    pairs.emplace_back(BlendFactor::One, BlendFactor::SrcAlpha);
    pairs.emplace_back(BlendFactor::DestColor, BlendFactor::SrcColor);

    // The colour channels differ within and between the two colours, so mixed-up operands change
    // the result.
    const uint32_t dst = 0x80406090, src = 0xC0A0F030;
    g_3dDevice->Clear(dst);
    for (size_t cell = 0; cell < pairs.size(); ++cell) {
        // Sixteen cells of 8 pixels fill the 128 pixel width, then a new row starts: cell 17 lands
        // at x 8, y 8.
        CRenderQuad* q = Quad(m_renderer, static_cast<float>((cell % 16) * 8), static_cast<float>((cell / 16) * 8), 8, 8, src);
        q->m_srcBlend = pairs[cell].first;
        q->m_destBlend = pairs[cell].second;
        q->m_presetKind = 0;
        m_renderer->AddRenderPrim(q, kRenderBlended | kRenderPreset);
    }
    ASSERT_TRUE(m_renderer->DrawScene());
    const auto px = ReadBack();
    // The target keeps no alpha, as a 32-bit display: destination alpha is 1.
    const float sa = Channel(src, 24) / 255.0f, da = 1.0f;
    for (size_t cell = 0; cell < pairs.size(); ++cell) {
        int want[3];
        for (int c = 0; c < 3; ++c) {
            const int shift = 16 - 8 * c;
            const float s = Channel(src, shift) / 255.0f, d = Channel(dst, shift) / 255.0f;
            const float out = s * Factor(pairs[cell].first, s, sa, d, da) + d * Factor(pairs[cell].second, s, sa, d, da);
            // Sums above 1 saturate as on the GPU: One, One gives green 240 + 96 = 336, which
            // becomes 255.
            want[c] = static_cast<int>(std::lround(std::clamp(out, 0.0f, 1.0f) * 255));
        }
        const std::string what = "blend pair " + std::to_string(static_cast<int>(pairs[cell].first)) + "," +
                                 std::to_string(static_cast<int>(pairs[cell].second));
        // Samples near the middle of the cell, away from its neighbours' edges.
        ExpectColor(At(px, static_cast<int>(cell % 16) * 8 + 4, static_cast<int>(cell / 16) * 8 + 4), want[0], want[1],
                    want[2], 2, what.c_str());
    }
}

TEST_F(PixelTest, OpaqueAlphaTestCutsOffBelow207) {
    m_renderer->Clear(true);
    m_renderer->AddRenderPrim(Quad(m_renderer, 10, 10, 8, 8, 0xCF00FF00), 0);  // alpha 207: kept
    m_renderer->AddRenderPrim(Quad(m_renderer, 30, 10, 8, 8, 0xCE00FF00), 0);  // alpha 206: cut
    // Blended lists test against 1: alpha 1 is drawn, 0 is not.
    m_renderer->AddRenderPrim(Quad(m_renderer, 50, 10, 8, 8, 0x01FFFFFF), kRenderBlended | kRenderAdditive);
    // Additive drawing does not scale the colour by alpha, so this quad would come out full white
    // if it passed; black shows that the alpha test dropped it.
    m_renderer->AddRenderPrim(Quad(m_renderer, 70, 10, 8, 8, 0x00FFFFFF), kRenderBlended | kRenderAdditive);
    ASSERT_TRUE(m_renderer->DrawScene());
    const auto px = ReadBack();
    EXPECT_EQ(At(px, 14, 14), 0x00FF00u);
    EXPECT_EQ(At(px, 34, 14), 0u);
    EXPECT_EQ(At(px, 54, 14), 0xFFFFFFu);  // additive: one times white
    EXPECT_EQ(At(px, 74, 14), 0u);
}

TEST_F(PixelTest, VertexFogMixesTheFogColour) {
    // Start and end are fractions of the 10..1500 depth range, so fog runs over all of it: (755 -
    // 10) / 1490 = 0.5.
    g_fogStart = 0;
    g_fogEnd = 1;
    g_fogColor = 0x00FF0000;
    m_renderer->SetFog(1);
    m_renderer->Clear(true);
    // Depth 755 lies halfway through 10..1500: fog factor trunc(0.5 * 255).
    m_renderer->AddRenderPrim(Quad(m_renderer, 10, 40, 8, 8, 0xFF0000FF, 0.5f, 1.0f / 755.0f), 0);
    // Depth 10 is unfogged.
    m_renderer->AddRenderPrim(Quad(m_renderer, 30, 40, 8, 8, 0xFF0000FF, 0.5f, 1.0f / 10.0f), 0);
    ASSERT_TRUE(m_renderer->DrawScene());
    const auto px = ReadBack();
    // 0.5 * 255 = 127.5 is cut to 127. The factor is the share of the quad's own blue, and the
    // fog's red gets the remaining 128.
    const int f = 127;
    ExpectColor(At(px, 14, 44), 255 - f, 0, f, 1, "half fog");
    ExpectColor(At(px, 34, 44), 0, 0, 255, 1, "no fog");
    m_renderer->SetFog(0);
}

TEST_F(PixelTest, DepthTestKeepsTheNearerWhicheverComesFirst) {
    m_renderer->Clear(true);
    m_renderer->AddRenderPrim(Quad(m_renderer, 10, 60, 10, 10, 0xFFFF0000, 0.2f), 0);  // near, first
    m_renderer->AddRenderPrim(Quad(m_renderer, 14, 64, 10, 10, 0xFF0000FF, 0.8f), 0);
    m_renderer->AddRenderPrim(Quad(m_renderer, 44, 64, 10, 10, 0xFF0000FF, 0.8f), 0);  // far, first
    m_renderer->AddRenderPrim(Quad(m_renderer, 40, 60, 10, 10, 0xFFFF0000, 0.2f), 0);
    ASSERT_TRUE(m_renderer->DrawScene());
    const auto px = ReadBack();
    // Pixels 16,66 and 46,66 lie where the quads of a pair overlap. The blue samples lie in the
    // far quad alone and prove that it was drawn at all.
    EXPECT_EQ(At(px, 16, 66), 0xFF0000u);
    EXPECT_EQ(At(px, 22, 72), 0x0000FFu);
    EXPECT_EQ(At(px, 46, 66), 0xFF0000u);
    EXPECT_EQ(At(px, 52, 72), 0x0000FFu);
}

TEST_F(PixelTest, ColourKeyedTextureShowsTheBackground) {
    uint32_t texels[16];
    // Adding the row number shifts the pattern by one in each row, which makes a checkerboard
    // instead of stripes.
    for (int i = 0; i < 16; ++i) texels[i] = ((i + i / 4) & 1) ? 0xFFFF00FF : 0xFF00FF00;
    // This format has no alpha bit, so magenta has to be left out by the colour key; the 1555
    // texture below carries transparency in its texels.
    CTexture keyed(4, 4, kPixelRgb565);
    keyed.Update(0, 0, 4, 4, texels, false, 0);
    CTexture alpha(4, 4, kPixelArgb1555);  // magenta becomes a transparent texel
    alpha.Update(0, 0, 4, 4, texels, false, 0);
    // A grey background tells a skipped texel apart from one drawn as black.
    g_3dDevice->Clear(0xFF202020);
    keyed.DrawSurface(40, 80, 4, 4, 0xFFFFFFFF);
    alpha.DrawSurface(60, 80, 4, 4, 0xFFFFFFFF);
    ASSERT_TRUE(m_renderer->DrawScene());
    const auto px = ReadBack();
    for (int i = 0; i < 16; ++i) {
        const bool magenta = (i + i / 4) & 1;
        EXPECT_EQ(At(px, 40 + i % 4, 80 + i / 4), magenta ? 0x202020u : 0x00FF00u) << "keyed texel " << i;
        EXPECT_EQ(At(px, 60 + i % 4, 80 + i / 4), magenta ? 0x202020u : 0x00FF00u) << "1555 texel " << i;
    }
}

TEST_F(PixelTest, StagePresetAddsTextureAndDiffuse) {
    uint32_t texel = 0xFF402010;
    CTexture tex(1, 1, kPixelArgb8888);
    tex.Update(0, 0, 1, 1, &texel, false, 0);
    m_renderer->Clear(true);
    CRenderQuad* q = Quad(m_renderer, 90, 90, 8, 8, 0xFF103050, 0.5f, 1.0f, &tex);
    q->m_presetKind = 3;  // colour = texture + diffuse
    // One and Zero replace the background, so the pixel is the stage result itself.
    q->m_srcBlend = platform::BlendFactor::One;
    q->m_destBlend = platform::BlendFactor::Zero;
    m_renderer->AddRenderPrim(q, kRenderBlended | kRenderPreset);
    ASSERT_TRUE(m_renderer->DrawScene());
    // The sums are 0x40 + 0x10, 0x20 + 0x30 and 0x10 + 0x50; multiplying instead would give a red
    // of only 4.
    ExpectColor(At(ReadBack(), 94, 94), 0x50, 0x50, 0x60, 1, "preset 3");
}

TEST_F(PixelTest, ClockwiseCullingDropsScreenClockwiseTriangles) {
    // A local copy: the overrides turn off whatever else could hide or tint the triangles and go
    // only to the two Draw calls below.
    platform::DrawState state = g_3dDevice->State();
    state.cull = platform::CullMode::Clockwise;
    state.depthTest = false;
    state.alphaTest = false;
    state.blend = false;
    state.texture[0] = state.texture[1] = 0;
    state.stage[1].colorOp = platform::StageOp::Disable;
    auto v = [](float x, float y) { return platform::ScreenVertex{x, y, 0.5f, 1.0f, 0xFFFFFFFF, 0xFF000000, 0, 0}; };
    // On screen (y down): right then down is clockwise.
    const platform::ScreenVertex cw[3] = {v(10, 100), v(30, 100), v(10, 120)};
    const platform::ScreenVertex ccw[3] = {v(50, 100), v(50, 120), v(70, 100)};
    g_3dDevice->Clear(0xFF000000);
    // These draws bypass the renderer's lists and DrawScene, so the test opens and closes the
    // scene itself.
    ASSERT_TRUE(g_3dDevice->BeginScene());
    g_3dDevice->Gpu()->Draw(state, platform::PrimitiveType::TriangleList, cw, 3, nullptr, 0);
    g_3dDevice->Gpu()->Draw(state, platform::PrimitiveType::TriangleList, ccw, 3, nullptr, 0);
    g_3dDevice->EndScene();
    const auto px = ReadBack();
    // Three pixels in from each right-angled corner, well inside the triangle, so edge rules play
    // no part.
    EXPECT_EQ(At(px, 13, 103), 0u);
    EXPECT_EQ(At(px, 53, 103), 0xFFFFFFu);
}

TEST_F(PixelTest, SurfaceBlitKeysMagentaAndClipsAtTheLeftEdge) {
    CSurface surface(8, 8);
    std::vector<uint32_t> pixels(64);
    // Each column has its own blue, column number times 30, so a pixel tells which source column
    // it came from.
    for (int i = 0; i < 64; ++i) pixels[i] = (i % 8 == 5) ? 0x00FF00FF : 0x00000000u | static_cast<uint32_t>(i % 8) * 30;
    surface.Update(0, 0, 8, 8, pixels.data(), false, 0);
    g_3dDevice->Clear(0xFF404040);
    surface.DrawSurface(-2, 50, 8, 8, 0);
    const auto px = ReadBack();
    // Source columns 2..7 land at x 0..5; column 5 (magenta) keeps the background.
    for (int x = 0; x < 6; ++x) {
        const int col = x + 2;
        // At x 0 the source column is 2, giving 60, and at x 5 it is 7, giving 210.
        EXPECT_EQ(At(px, x, 52), col == 5 ? 0x404040u : static_cast<uint32_t>(col * 30)) << "x " << x;
    }
    // The surface ends at -2 + 8 = 6, so clipping on the left must not stretch or shift its right
    // edge.
    EXPECT_EQ(At(px, 6, 52), 0x404040u);
}

TEST_F(PixelTest, LockedRenderTargetAndSavedCopyRoundTrip) {
    g_3dDevice->Clear(0xFF123456);
    g_3dDevice->SaveRenderTarget();
    g_3dDevice->Clear(0xFF000000);
    ASSERT_TRUE(m_renderer->LockRenderTarget());
    EXPECT_EQ(m_renderer->m_backBufferBits, 32);
    EXPECT_EQ(m_renderer->m_backBufferPitch, kWidth * 4);
    // Row 3, column 7, counted in whole pixels; this indexing works because the pitch is exactly
    // kWidth * 4, with no padding between rows.
    reinterpret_cast<uint32_t*>(m_renderer->m_backBufferPixels)[3 * kWidth + 7] = 0xFFABCDEF;
    m_renderer->UnlockRenderTarget(true);
    auto px = ReadBack();
    EXPECT_EQ(At(px, 7, 3), 0xABCDEFu);
    EXPECT_EQ(At(px, 8, 3), 0u);
    // Brings back the picture saved before the black clear, which also overwrites the pixel edited
    // through the lock.
    g_3dDevice->RestoreRenderTarget();
    px = ReadBack();
    EXPECT_EQ(At(px, 7, 3), 0x123456u);
}

TEST_F(PixelTest, TrilinearTexturesAverageWhenShrunk) {
    // A one-texel checkerboard drawn 16 times smaller: with mip levels the
    // renderer's linear mip filter shows the average grey; without them
    // bilinear filtering picks up single texels.
    std::vector<uint32_t> board(64 * 64);
    for (int i = 0; i < 64 * 64; ++i) board[i] = ((i + i / 64) & 1) ? 0xFFFFFFFF : 0xFF000000;
    // The flag counts when a texture is constructed: it is set for the first one only and put back
    // at once, so that flat and later textures get a single level.
    g_textureMipFlags[0] = 0x20000;
    CTexture mipped(64, 64, kPixelArgb8888);
    g_textureMipFlags[0] = 0;
    CTexture flat(64, 64, kPixelArgb8888);
    // Shrinking 64 texels to 4 pixels takes four halvings, so level 4 is needed, and with level 0
    // that makes at least five.
    ASSERT_GT(mipped.MipLevelCount(), 4);
    mipped.Update(0, 0, 64, 64, board.data(), false, 0);
    flat.Update(0, 0, 64, 64, board.data(), false, 0);
    m_renderer->Clear(true);
    for (CTexture* t : {&mipped, &flat}) {
        CRenderQuad* q = Quad(m_renderer, t == &mipped ? 100 : 110, 20, 4, 4, 0xFFFFFFFF, 0.5f, 1.0f, t);
        for (auto& v : q->m_quadVertices) {  // sample texel centres
            // Without the half texel, samples would fall on texel corners, where bilinear
            // filtering averages four board texels to grey and flat would look just like mipped.
            v.tu += 0.5f / 64;
            v.tv += 0.5f / 64;
        }
        m_renderer->AddRenderPrim(q, 0);
    }
    ASSERT_TRUE(m_renderer->DrawScene());
    const auto px = ReadBack();
    int extremes = 0;
    for (int y = 20; y < 24; ++y)
        for (int x = 0; x < 4; ++x) {
            ExpectColor(At(px, 100 + x, y), 128, 128, 128, 8, "mip-mapped average");
            const int flatValue = Channel(At(px, 110 + x, y), 8);
            // Near black or near white counts as a single texel; all 4 * 4 pixels must qualify.
            extremes += flatValue < 16 || flatValue > 239;
        }
    EXPECT_EQ(extremes, 16);  // without mip levels: single black or white texels
    EXPECT_EQ(flat.MipLevelCount(), 1);
}

TEST_F(PixelTest, SinglePassLightmapAddsStageOneLight) {
    // Ground colour texture in stage 0, lightmap in stage 1 from the second
    // coordinate set: colour = light.rgb + light.a * (ground * diffuse).
    const uint32_t groundTexel = 0xFF808080, lightTexel = 0x80204060;
    CTexture ground(1, 1, kPixelArgb8888), light(1, 1, kPixelArgb8888);
    ground.Update(0, 0, 1, 1, &groundTexel, false, 0);
    light.Update(0, 0, 1, 1, &lightTexel, false, 0);
    int lightmaps = 1;
    // The renderer reads the option through a pointer to this local variable, so it is set back to
    // null once the frame is drawn.
    m_renderer->m_lightmapOption = &lightmaps;
    // The expected formula belongs to the single-pass path, so the test stops here if the device
    // did not select it.
    ASSERT_EQ(g_singlePassSpecular, 1);
    m_renderer->Clear(true);
    CLightmapQuad* q = m_renderer->AllocLightmapQuad();
    // The quad is filled by hand: the vertex pointer must be aimed at its own array, and an index
    // count of 0 goes with a plain four-vertex strip.
    q->m_vertices = q->m_quadVertices;
    q->m_vertexCount = 4;
    q->m_indexCount = 0;
    q->m_primType = RenderPrimitiveType::TriangleStrip;
    q->m_texture = &ground;
    q->m_lightmap = &light;
    const float xs[4] = {40, 48, 40, 48}, ys[4] = {100, 100, 108, 108};
    for (int i = 0; i < 4; ++i)
        q->m_quadVertices[i] = {xs[i], ys[i], 0.5f, 1.0f, 0xFFFFFFFF, 0xFF000000, 0.5f, 0.5f, 0.5f, 0.5f};
    // The ground pass culls screen-clockwise triangles: draw this strip
    // counter-clockwise.
    std::swap(q->m_quadVertices[1], q->m_quadVertices[2]);
    m_renderer->AddLightmapQuad(q);
    ASSERT_TRUE(m_renderer->DrawScene());
    m_renderer->m_lightmapOption = nullptr;
    const float a = 0x80 / 255.0f, g = 0x80 / 255.0f;
    // The ground term is 128 * 128 / 255, about 64, added to each light channel: 32, 64 and 96
    // become 96, 128 and 160.
    auto want = [&](int light) { return static_cast<int>(std::lround((light / 255.0f + a * g) * 255)); };
    ExpectColor(At(ReadBack(), 44, 104), want(0x20), want(0x40), want(0x60), 2, "lightmap");
}

TEST_F(PixelTest, FramesPresentOffscreen) {
    // Earlier tests share this renderer, so only the increase in the count is checked.
    const uint32_t before = m_renderer->m_frameCount;
    for (int frame = 0; frame < 2; ++frame) {
        m_renderer->m_backgroundColor = 0xFF102030;
        m_renderer->ClearToBackground();
        // The white corner drawn over the background lets the final read tell a kept frame from
        // one that was merely cleared.
        m_renderer->AddRenderPrim(Quad(m_renderer, 0, 0, 4, 4, 0xFFFFFFFF), kRenderBlended | kRenderLate);
        ASSERT_TRUE(m_renderer->DrawScene());
        EXPECT_EQ(g_3dDevice->Present(false), kDevOk);
        m_renderer->Flip(false);
    }
    EXPECT_EQ(m_renderer->m_frameCount, before + 2);
    const auto px = ReadBack();  // the target survives presenting
    EXPECT_EQ(At(px, 1, 1), 0xFFFFFFu);
    EXPECT_EQ(At(px, 10, 10), 0x102030u);
}

} // namespace
