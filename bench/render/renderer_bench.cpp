// A frame of 20,000 textured 16 x 16 quads drawn offscreen: half opaque over
// four textures, a quarter blended, a quarter blended late over everything.
// BM_RendererFrame queues them in the renderer's lists; BM_RawGLFrame draws
// the same frame by hand with bare OpenGL calls. Both end with the driver
// finishing the frame.
#include "platform/gl/raw_quads.h"
#include "offscreen_window.h"
#include "platform/window/window.h"
#include "render/device.h"
#include "render/render_system.h"
#include "render/renderer.h"
#include "render/texture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 800, kHeight = 600;
constexpr int kQuads = 20000;
constexpr float kSize = 16;

struct QuadPlan {
    float x, y, z, rhw;
    int list;     // 0 opaque, 1 blended, 2 late blended (screen)
    int texture;  // 0..3
};

std::vector<QuadPlan> MakeQuads() {
    std::vector<QuadPlan> quads;
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int i = 0; i < kQuads; ++i) {
        QuadPlan q;
        q.x = static_cast<float>(next() % (kWidth - 16));
        q.y = static_cast<float>(next() % (kHeight - 16));
        q.rhw = 1.0f / (10.0f + static_cast<float>(next() % 1400));
        q.z = 1.0f - q.rhw * 10.0f;
        q.list = i % 4 < 2 ? 0 : (i % 4 == 2 ? 1 : 2);
        q.texture = q.list == 0 ? static_cast<int>(next() % 4) : q.list + 1;
        quads.push_back(q);
    }
    return quads;
}

std::vector<uint32_t> MakeTexels(int seed) {
    std::vector<uint32_t> t(64 * 64);
    for (int i = 0; i < 64 * 64; ++i)
        t[i] = 0xFF000000u | static_cast<uint32_t>((i * 7 + seed * 50) & 255) << 16 |
               static_cast<uint32_t>((i / 64 * 5) & 255) << 8 | static_cast<uint32_t>(seed * 60);
    return t;
}

void BM_RendererFrame(benchmark::State& state) {
    BenchWindow w;
    if (!w.Open(state, kWidth, kHeight)) return;
    RenderSystem render;
    if (!w.CreateDevice(state)) return;
    CRenderer* renderer = g_3dDevice->CreateRenderer();
    std::vector<std::unique_ptr<CTexture>> textures;
    for (int t = 0; t < 4; ++t) {
        textures.push_back(std::make_unique<CTexture>(64, 64, kPixelArgb8888));
        const auto texels = MakeTexels(t);
        textures.back()->Update(0, 0, 64, 64, texels.data(), false, 0);
    }
    const auto quads = MakeQuads();
    const unsigned flags[3] = {0, kRenderBlended, kRenderBlended | kRenderLate};
    for (auto _ : state) {
        renderer->Clear(true);
        for (const QuadPlan& s : quads) {
            CRenderQuad* q = renderer->AllocRenderQuad();
            q->SetScreenQuad(s.x, s.y, kSize, kSize, 0xFFFFFFFF, 0, 0, 1, 1);
            for (auto& v : q->m_quadVertices) {
                v.z = s.z;
                v.rhw = s.rhw;
            }
            q->m_texture = textures[s.texture].get();
            renderer->AddRenderPrim(q, flags[s.list]);
        }
        renderer->DrawScene();
        g_3dDevice->Gpu()->Finish();
    }
    state.SetItemsProcessed(state.iterations() * kQuads);
    g_3dDevice->DeleteRenderer(renderer);
    textures.clear();
    g_3dDevice->DestroyObjects();
}
BENCHMARK(BM_RendererFrame)->Unit(benchmark::kMillisecond)->MinTime(benchutil::MinTime(2.0));

// The same frame drawn by hand: every frame the quads are sorted into
// their passes (opaque grouped by texture, blended back to front, late as
// queued), their vertices written and streamed, and each pass drawn with
// its depth, blend and alpha-test settings.
void BM_RawGLFrame(benchmark::State& state) {
    BenchWindow w;
    if (!w.Open(state, kWidth, kHeight)) return;
    auto raw = platform::CreateRawQuads(*w.window);
    if (!raw) {
        state.SkipWithError("raw drawer");
        return;
    }
    for (int t = 0; t < 4; ++t) raw->AddTexture(MakeTexels(t), 64, 64);
    const auto quads = MakeQuads();

    std::vector<const QuadPlan*> opaque, blended, late;
    std::vector<platform::ScreenVertex> vertices;
    auto write = [&vertices](const std::vector<const QuadPlan*>& list) {
        for (const QuadPlan* q : list)
            for (int corner = 0; corner < 4; ++corner) {
                const float dx = corner & 1 ? kSize : 0, dy = corner & 2 ? kSize : 0;
                const float u = dx / kSize, v = dy / kSize;
                vertices.push_back({q->x + dx, q->y + dy, q->z, q->rhw, 0xFFFFFFFF, 0xFF000000, u, v});
            }
    };
    // One draw per run of quads with the same texture.
    int first = 0;
    auto draw = [&raw, &first](const std::vector<const QuadPlan*>& list, const platform::RawQuads::Pass& pass) {
        raw->SetPass(pass);
        for (size_t i = 0, j = 0; i < list.size(); i = j) {
            while (j < list.size() && list[j]->texture == list[i]->texture) ++j;
            raw->DrawQuads(list[i]->texture, first + static_cast<int>(i), static_cast<int>(j - i));
        }
        first += static_cast<int>(list.size());
    };

    for (auto _ : state) {
        opaque.clear();
        blended.clear();
        late.clear();
        for (const QuadPlan& q : quads) (q.list == 0 ? opaque : q.list == 1 ? blended : late).push_back(&q);
        // Ties keep the queued order (the plans lie in queued order in memory).
        std::sort(opaque.begin(), opaque.end(), [](const QuadPlan* a, const QuadPlan* b) {
            return a->texture != b->texture ? a->texture < b->texture : a < b;
        });
        // Far first: the smaller 1 / depth is drawn first.
        std::sort(blended.begin(), blended.end(),
                  [](const QuadPlan* a, const QuadPlan* b) { return a->rhw != b->rhw ? a->rhw < b->rhw : a < b; });
        vertices.clear();
        write(opaque);
        write(blended);
        write(late);

        raw->Clear();
        raw->StreamQuads(vertices);
        first = 0;
        draw(opaque, {.depthTest = true, .depthWrite = true, .blend = false, .alphaRef = 207});
        draw(blended, {.depthTest = true, .depthWrite = false, .blend = true, .alphaRef = 1});
        draw(late, {.depthTest = false, .depthWrite = false, .blend = true, .alphaRef = 1});
        raw->Finish();
    }
    state.SetItemsProcessed(state.iterations() * kQuads);
}
BENCHMARK(BM_RawGLFrame)->Unit(benchmark::kMillisecond)->MinTime(benchutil::MinTime(2.0));

} // namespace
