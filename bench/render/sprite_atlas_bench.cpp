// 2,000 palette sprite images of mixed sizes (up to 256 x 256, made by the
// sprite writer's zero-run encoder, drawn with one of two palettes), each
// drawn once as a screen quad. BM_SpriteAtlasFill places them in fresh
// sprite atlases through the renderer; BM_RawDecodeUpload decodes the same
// bytes through the same palettes into plain 256 x 256 pages by hand, one
// upload per page, and draws the same quads straight through the GPU
// interface. Both include the uploads and end with the driver finishing.
//
// BM_SpriteAtlasFrame/<images> draws a frame of that many distinct images
// that already sit in the atlases: each is found, none uploaded. Its cost
// per image should not grow with the number of images held.
// BM_SpriteAtlasLookUp/<images> is the look-ups of that frame alone, and
// BM_RawFrame/<images> the same frame drawn from plain pages.
#include "offscreen_window.h"
#include "render/device.h"
#include "render/render_system.h"
#include "render/renderer.h"
#include "render/texture.h"
#include "sprites/spr_writer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 800, kHeight = 600;
constexpr int kImages = 2000;
constexpr int kPage = 256;

struct Sprite {
    int width = 0, height = 0;
    std::vector<uint8_t> rle;
    int palette = 0;
    float x = 0, y = 0;
};

struct Scene {
    std::vector<Sprite> sprites;
    uint32_t palettes[2][256] = {};
};

Scene MakeScene(int images) {
    Scene s;
    uint32_t seed = 2024;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (auto& palette : s.palettes)
        for (int i = 1; i < 256; ++i) palette[i] = 0x8000 | (next() & 0x7FFF);
    s.sprites.resize(static_cast<size_t>(images));
    for (Sprite& sp : s.sprites) {
        // Mostly small, like characters and icons, some up to 256.
        const int limit = next() % 4 == 0 ? 256 : 96;
        sp.width = 8 + static_cast<int>(next() % (limit - 7));
        sp.height = 8 + static_cast<int>(next() % (limit - 7));
        std::vector<uint8_t> indices(static_cast<size_t>(sp.width) * sp.height);
        for (size_t i = 0; i < indices.size(); ++i) indices[i] = (i / 7) % 5 == 0 ? 0 : static_cast<uint8_t>(next());
        sp.rle = sprites::EncodeZeroRuns(indices);
        sp.palette = static_cast<int>(next() % 2);
        sp.x = static_cast<float>(next() % (kWidth - sp.width));
        sp.y = static_cast<float>(next() % (kHeight - sp.height));
    }
    return s;
}

// One frame through the renderer: each image found in the atlases or placed
// there, drawn as a screen quad, and the driver finished.
void DrawFrame(CRenderer& renderer, const Scene& scene) {
    renderer.Clear(true);
    for (const Sprite& sp : scene.sprites) {
        const SpriteImageView view{&sp, sp.width, sp.height, sp.rle.data(), sp.rle.size()};
        const uint32_t* palette = scene.palettes[sp.palette];
        SpriteUV uv;
        CTexture* t = renderer.FindSpriteTexture(view, palette, uv);
        if (!t) t = renderer.AddSpriteTexture(view, palette, uv);
        CRenderQuad* q = renderer.AllocRenderQuad();
        q->SetScreenQuad(sp.x, sp.y, static_cast<float>(sp.width), static_cast<float>(sp.height), 0xFFFFFFFF, uv.u0,
                         uv.v0, uv.u1, uv.v1);
        q->m_texture = t;
        renderer.AddRenderPrim(q, kRenderLate | kRenderBlended);
    }
    renderer.DrawScene();
    g_3dDevice->Gpu()->Finish();
}

void BM_SpriteAtlasFill(benchmark::State& state) {
    BenchWindow w;
    if (!w.Open(state, kWidth, kHeight)) return;
    RenderSystem render;
    if (!w.CreateDevice(state)) return;
    CRenderer* renderer = g_3dDevice->CreateRenderer();
    const Scene scene = MakeScene(kImages);
    for (auto _ : state) {
        renderer->ReleaseSpriteTextures();  // fresh atlases every round
        DrawFrame(*renderer, scene);
    }
    state.SetItemsProcessed(state.iterations() * kImages);
    renderer->ReleaseSpriteTextures();
    g_3dDevice->DeleteRenderer(renderer);
    g_3dDevice->DestroyObjects();
}
BENCHMARK(BM_SpriteAtlasFill)->Unit(benchmark::kMillisecond);

// Runs `body` on a renderer whose atlases already hold every image of a
// scene of state.range(0) images.
template <class Body>
void WithHeldImages(benchmark::State& state, Body body) {
    const int images = static_cast<int>(state.range(0));
    BenchWindow w;
    if (!w.Open(state, kWidth, kHeight)) return;
    RenderSystem render;
    if (!w.CreateDevice(state)) return;
    CRenderer* renderer = g_3dDevice->CreateRenderer();
    const Scene scene = MakeScene(images);
    DrawFrame(*renderer, scene);  // places every image once
    body(*renderer, scene);
    state.SetItemsProcessed(state.iterations() * images);
    renderer->ReleaseSpriteTextures();
    g_3dDevice->DeleteRenderer(renderer);
    g_3dDevice->DestroyObjects();
}

void BM_SpriteAtlasFrame(benchmark::State& state) {
    WithHeldImages(state, [&state](CRenderer& renderer, const Scene& scene) {
        for (auto _ : state) DrawFrame(renderer, scene);
    });
}
BENCHMARK(BM_SpriteAtlasFrame)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

// The atlases' share of that frame: every image looked up, nothing drawn.
void BM_SpriteAtlasLookUp(benchmark::State& state) {
    WithHeldImages(state, [&state](CRenderer& renderer, const Scene& scene) {
        for (auto _ : state) {
            for (const Sprite& sp : scene.sprites) {
                const SpriteImageView view{&sp, sp.width, sp.height, sp.rle.data(), sp.rle.size()};
                SpriteUV uv;
                benchmark::DoNotOptimize(renderer.FindSpriteTexture(view, scene.palettes[sp.palette], uv));
            }
        }
    });
}
BENCHMARK(BM_SpriteAtlasLookUp)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);

// Decodes a zero-run encoded image through a palette into a page at (x, y).
void Decode(const Sprite& sp, const uint32_t* palette, std::vector<uint16_t>& page, int x, int y) {
    size_t pos = 0;
    int run = 0;
    for (int row = 0; row < sp.height; ++row) {
        uint16_t* out = page.data() + static_cast<size_t>(y + row) * kPage + x;
        for (int col = 0; col < sp.width; ++col) {
            if (run > 0) {
                out[col] = 0;
                --run;
                continue;
            }
            const uint8_t index = pos < sp.rle.size() ? sp.rle[pos++] : 0;
            if (index != 0) {
                out[col] = static_cast<uint16_t>(palette[index]);
            } else {
                const int count = pos < sp.rle.size() ? sp.rle[pos++] : 1;
                run = (count == 0 ? 1 : count) - 1;
                out[col] = 0;
            }
        }
    }
}

// Plain decode, upload and draw, the hand-written counterpart of the atlases.
struct RawPages {
    struct Placed {
        int page, x, y;
    };
    std::vector<Placed> placed;
    std::vector<platform::TextureHandle> pages;
    std::vector<uint16_t> texels = std::vector<uint16_t>(static_cast<size_t>(kPage) * kPage);
    platform::DrawState draw;

    RawPages() {
        draw.depthTest = draw.depthWrite = false;
        draw.blend = true;
        draw.srcBlend = platform::BlendFactor::SrcAlpha;
        draw.destBlend = platform::BlendFactor::InvSrcAlpha;
        draw.stage[0].colorOp = draw.stage[0].alphaOp = platform::StageOp::Modulate;
        draw.stage[0].colorArg2 = draw.stage[0].alphaArg2 = platform::kArgDiffuse;
    }

    // Shelf packing: left to right, a new shelf below when a row is full, a
    // new page when the page is; one upload per page.
    void Fill(platform::Gpu& gpu, const Scene& scene) {
        placed.resize(scene.sprites.size());
        pages.clear();
        int x = 0, y = 0, shelf = 0;
        std::fill(texels.begin(), texels.end(), 0);
        auto upload = [&] {
            const platform::TextureHandle t = gpu.CreateTexture(kPage, kPage, platform::TexFormat::Argb1555, 1);
            gpu.UploadTexture(t, {0, 0, kPage, kPage}, texels.data(), kPage * 2);
            pages.push_back(t);
            std::fill(texels.begin(), texels.end(), 0);
        };
        for (size_t i = 0; i < scene.sprites.size(); ++i) {
            const Sprite& sp = scene.sprites[i];
            if (x + sp.width > kPage) x = 0, y += shelf, shelf = 0;
            if (y + sp.height > kPage) upload(), x = 0, y = 0, shelf = 0;
            Decode(sp, scene.palettes[sp.palette], texels, x, y);
            placed[i] = {static_cast<int>(pages.size()), x, y};
            x += sp.width;
            shelf = std::max(shelf, sp.height);
        }
        upload();
    }

    // The same quads as DrawFrame, straight through the GPU interface.
    void Draw(platform::Gpu& gpu, const Scene& scene) {
        gpu.BeginScene();
        gpu.Clear(true, 0, true, 1.0f);
        for (size_t i = 0; i < scene.sprites.size(); ++i) {
            const Sprite& sp = scene.sprites[i];
            const Placed& p = placed[i];
            const float u0 = static_cast<float>(p.x) / kPage, v0 = static_cast<float>(p.y) / kPage;
            const float u1 = static_cast<float>(p.x + sp.width) / kPage, v1 = static_cast<float>(p.y + sp.height) / kPage;
            const float x0 = sp.x, y0 = sp.y, x1 = sp.x + sp.width, y1 = sp.y + sp.height;
            const platform::ScreenVertex v[4] = {{x0, y0, 0, 1, 0xFFFFFFFF, 0xFF000000, u0, v0},
                                                 {x1, y0, 0, 1, 0xFFFFFFFF, 0xFF000000, u1, v0},
                                                 {x0, y1, 0, 1, 0xFFFFFFFF, 0xFF000000, u0, v1},
                                                 {x1, y1, 0, 1, 0xFFFFFFFF, 0xFF000000, u1, v1}};
            draw.texture[0] = pages[static_cast<size_t>(p.page)];
            gpu.Draw(draw, platform::PrimitiveType::TriangleStrip, v, 4, nullptr, 0);
        }
        gpu.EndScene();
        gpu.Finish();
    }

    void Delete(platform::Gpu& gpu) {
        for (const platform::TextureHandle t : pages) gpu.DeleteTexture(t);
        pages.clear();
    }
};

void BM_RawDecodeUpload(benchmark::State& state) {
    BenchWindow w;
    if (!w.Open(state, kWidth, kHeight)) return;
    RenderSystem render;
    if (!w.CreateDevice(state)) return;
    platform::Gpu* gpu = g_3dDevice->Gpu();
    const Scene scene = MakeScene(kImages);
    RawPages raw;
    for (auto _ : state) {
        raw.Fill(*gpu, scene);
        raw.Draw(*gpu, scene);
        raw.Delete(*gpu);
    }
    state.SetItemsProcessed(state.iterations() * kImages);
    g_3dDevice->DestroyObjects();
}
BENCHMARK(BM_RawDecodeUpload)->Unit(benchmark::kMillisecond);

// The counterpart of BM_SpriteAtlasFrame: the images already sit in plain
// pages, each frame only draws them. How its cost per image grows with the
// number of images is the driver's share of the atlas frame's growth.
void BM_RawFrame(benchmark::State& state) {
    const int images = static_cast<int>(state.range(0));
    BenchWindow w;
    if (!w.Open(state, kWidth, kHeight)) return;
    RenderSystem render;
    if (!w.CreateDevice(state)) return;
    platform::Gpu* gpu = g_3dDevice->Gpu();
    const Scene scene = MakeScene(images);
    RawPages raw;
    raw.Fill(*gpu, scene);
    for (auto _ : state) raw.Draw(*gpu, scene);
    raw.Delete(*gpu);
    state.SetItemsProcessed(state.iterations() * images);
    g_3dDevice->DestroyObjects();
}
BENCHMARK(BM_RawFrame)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

} // namespace
