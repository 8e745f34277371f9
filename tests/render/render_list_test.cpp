// The render lists on the recording GPU: routing by flags, sort orders, the
// fixed pass order with its states, the ground variants, pools and arena.
#include "recording_fixture.h"

#include "render/texture.h"

#include <cmath>
#include <vector>

namespace {

using platform::BlendFactor;
using platform::StageOp;

// A triangle whose vertices carry `tag` in x so draws can be told apart.
struct TaggedPrim {
    // The primitive built below points at this array inside the same object, so a TaggedPrim must
    // stay where it was built: a copy or a move would leave m_vertices aimed at the old storage.
    // The lists hold only the primitive's address, so the object must also outlive the draw or the
    // clear.
    D3DTLVERTEX v[3];
    CRenderPrim prim;
    TaggedPrim(float tag, float rhw0 = 0.5f, float rhw1 = 0.5f, CTexture* texture = nullptr) {
        // Vertices 0 and 2 get rhw0; only vertex 1 is then changed to rhw1. This lets a test tell
        // a key read from vertex 0 from one averaged over vertices.
        for (auto& vert : v) vert = {tag, 0, 0.5f, rhw0, 0xFFFFFFFF, 0xFF000000, 0, 0};
        v[1].rhw = rhw1;
        prim.m_vertices = v;
        prim.m_vertexCount = 3;
        prim.m_texture = texture;
    }
};

// Reads the tag back from the first logged vertex of a draw. A draw logged without vertices gives
// -1, which no test uses as a tag, so it shows up as a mismatch instead of reading past the end.
std::vector<float> DrawTags(const platform::RecordingGpu& gpu) {
    std::vector<float> tags;
    for (const auto* d : gpu.Draws()) tags.push_back(d->vertices.empty() ? -1 : d->vertices[0].x);
    return tags;
}

// The raw bits show which flag wins when several are set: 0x800 beats 0x1000, 0x4 beats 0x2, 0x100
// and 0x200, and 0x100 beats 0x200. Changing the order of the checks in AddRenderPrim would break
// the rows that combine them.
TEST_F(RecordingTest, FlagsRouteToTheirLists) {
    struct Case {
        unsigned flags;
        // Untyped because the lists come in two element types: bare primitive pointers, and keyed
        // entries that carry a sort depth.
        const void* list;
        const char* what;
    } cases[] = {
        {0, &r->m_opaqueList, "opaque"},
        {0x800, &r->m_groundList, "ground"},
        {0x1000, &r->m_groundLightmapList, "ground lightmap"},
        {0x1800, &r->m_groundList, "ground wins over lightmap"},
        {0x1, &r->m_blendList, "blended"},
        {0x3, &r->m_addList, "additive"},
        {0x101, &r->m_earlyBlendList, "early blended"},
        {0x103, &r->m_earlyAddList, "early additive"},
        {0x201, &r->m_lateBlendList, "late blended"},
        {0x203, &r->m_lateAddList, "late additive"},
        {0x301, &r->m_earlyBlendList, "early wins over late"},
        {0x5, &r->m_presetList, "preset"},
        {0x5 | 0x200, &r->m_presetList, "preset wins over late"},
        {0x7 | 0x100, &r->m_presetList, "preset wins over early additive"},
    };
    for (const Case& c : cases) {
        r->ClearRenderList();
        TaggedPrim p(1);
        r->AddRenderPrim(&p.prim, c.flags);
        const size_t plain = r->m_opaqueList.size() + r->m_groundList.size() + r->m_groundLightmapList.size() +
                             r->m_presetList.size();
        const size_t keyed = r->m_blendList.size() + r->m_addList.size() + r->m_earlyBlendList.size() +
                             r->m_earlyAddList.size() + r->m_lateBlendList.size() + r->m_lateAddList.size();
        // The sum over the ten lists catches a primitive that was filed twice, which looking at
        // the expected list alone would miss.
        EXPECT_EQ(plain + keyed, 1u) << c.what;
        // The address tells which element type to cast back to. A new list of bare pointers must
        // be added here as well as to the plain sum, or it would be read as a keyed vector.
        const bool inList = (c.list == &r->m_opaqueList || c.list == &r->m_groundList ||
                             c.list == &r->m_groundLightmapList || c.list == &r->m_presetList)
                                ? static_cast<const std::vector<CRenderPrim*>*>(c.list)->size() == 1
                                : static_cast<const std::vector<CRenderer::Keyed>*>(c.list)->size() == 1;
        EXPECT_TRUE(inList) << c.what;
    }
    // The last primitive went out of scope with the loop body, so its address must not stay
    // queued.
    r->ClearRenderList();
}

TEST_F(RecordingTest, KeysAreVertexZeroForBlendedAndMeanOtherwise) {
    // The additive key is (0.2 + 0.6) / 2 = 0.4. Averaging the three vertices would give 1.0 / 3,
    // about 0.333, so only two depths enter the mean.
    TaggedPrim a(1, 0.2f, 0.6f), b(2, 0.2f, 0.6f);
    r->AddRenderPrim(&a.prim, kRenderBlended);
    r->AddRenderPrim(&b.prim, kRenderBlended | kRenderAdditive);
    EXPECT_FLOAT_EQ(r->m_blendList[0].first, 0.2f);
    EXPECT_FLOAT_EQ(r->m_addList[0].first, 0.4f);
    r->ClearRenderList();
}

TEST_F(RecordingTest, BlendedDrawBackToFrontAndTiesByAddress) {
    // Queued nearest first; larger rhw is nearer.
    TaggedPrim near(1, 0.9f), mid(2, 0.5f), far(3, 0.1f);
    r->AddRenderPrim(&near.prim, kRenderBlended);
    r->AddRenderPrim(&mid.prim, kRenderBlended);
    r->AddRenderPrim(&far.prim, kRenderBlended);
    // Equal keys: ascending primitive address, whatever the queue order.
    std::vector<TaggedPrim> same;
    // Without the reserve, growth would relocate the elements and their m_vertices would point
    // into freed memory. Storage in one vector also makes address order equal index order, which
    // the tie check relies on.
    same.reserve(3);
    for (int i = 0; i < 3; ++i) same.emplace_back(10.0f + i, 0.05f);
    r->AddRenderPrim(&same[2].prim, kRenderBlended | kRenderAdditive);
    r->AddRenderPrim(&same[0].prim, kRenderBlended | kRenderAdditive);
    r->AddRenderPrim(&same[1].prim, kRenderBlended | kRenderAdditive);
    ASSERT_TRUE(r->DrawScene());
    // The blended list is drawn before the additive one. Within the first, rhw rises from 0.1 to
    // 0.9, far to near; in the second the keys are equal, so the addresses decide and the shuffled
    // queue comes out as 10, 11, 12.
    EXPECT_EQ(DrawTags(*gpu), (std::vector<float>{3, 2, 1, 10, 11, 12}));
}

TEST_F(RecordingTest, LateBlendedKeepSubmissionOrderWithoutDepthTest) {
    // Sorting far to near would give 1, 3, 2 for these depths, so the expected 1, 2, 3 can only
    // come from an unsorted list.
    TaggedPrim a(1, 0.1f), b(2, 0.9f), c(3, 0.5f);
    for (auto* p : {&a, &b, &c}) r->AddRenderPrim(&p->prim, kRenderBlended | kRenderLate);
    ASSERT_TRUE(r->DrawScene());
    EXPECT_EQ(DrawTags(*gpu), (std::vector<float>{1, 2, 3}));
    for (const auto* d : gpu->Draws()) {
        EXPECT_FALSE(d->state.depthTest);
        EXPECT_EQ(d->state.srcBlend, BlendFactor::SrcAlpha);
        EXPECT_EQ(d->state.destBlend, BlendFactor::InvSrcAlpha);
    }
}

TEST_F(RecordingTest, PassesRunInTheirFixedOrderWithTheirStates) {
    TaggedPrim opaque(1), ground(2), earlyBlend(3), earlyAdd(4), blend(5), add(6), preset(7), lateBlend(8), lateAdd(9);
    // The preset pass takes its blend factors and stage setup from the primitive itself. The
    // values differ from those of the neighbouring passes, so a state left over from the additive
    // pass would be noticed.
    preset.prim.m_srcBlend = BlendFactor::DestColor;
    preset.prim.m_destBlend = BlendFactor::Zero;
    preset.prim.m_presetKind = 3;
    // Queued in reverse of the drawing order.
    r->AddRenderPrim(&lateAdd.prim, 0x203);
    r->AddRenderPrim(&lateBlend.prim, 0x201);
    r->AddRenderPrim(&preset.prim, 0x5);
    r->AddRenderPrim(&add.prim, 0x3);
    r->AddRenderPrim(&blend.prim, 0x1);
    r->AddRenderPrim(&earlyAdd.prim, 0x103);
    r->AddRenderPrim(&earlyBlend.prim, 0x101);
    r->AddRenderPrim(&ground.prim, 0x800);
    r->AddRenderPrim(&opaque.prim, 0);
    ASSERT_TRUE(r->DrawScene());
    const auto draws = gpu->Draws();
    // Must be fatal: the loop below indexes the nine rows of want by draw number, and a different
    // count would run past them or pair draws with the wrong pass.
    ASSERT_EQ(DrawTags(*gpu), (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // Reading down the rows, depth writing stops after the two early passes and depth testing
    // after the preset pass. The ground pass is the one that culls, and the alpha reference drops
    // from 207 to 1 once blending starts.
    struct Want {
        bool blend, depthTest, depthWrite;
        uint8_t alphaRef;
        BlendFactor src, dst;
        platform::CullMode cull;
    } want[] = {
        {false, true, true, 207, BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha, platform::CullMode::None},
        {false, true, true, 207, BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha, platform::CullMode::Clockwise},
        {true, true, true, 1, BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha, platform::CullMode::None},
        {true, true, true, 1, BlendFactor::One, BlendFactor::One, platform::CullMode::None},
        {true, true, false, 1, BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha, platform::CullMode::None},
        {true, true, false, 1, BlendFactor::One, BlendFactor::One, platform::CullMode::None},
        {true, true, false, 1, BlendFactor::DestColor, BlendFactor::Zero, platform::CullMode::None},
        {true, false, false, 1, BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha, platform::CullMode::None},
        {true, false, false, 1, BlendFactor::One, BlendFactor::One, platform::CullMode::None},
    };
    for (size_t i = 0; i < draws.size(); ++i) {
        const auto& s = draws[i]->state;
        SCOPED_TRACE("pass " + std::to_string(i + 1));
        EXPECT_EQ(s.blend, want[i].blend);
        EXPECT_EQ(s.depthTest, want[i].depthTest);
        EXPECT_EQ(s.depthWrite, want[i].depthWrite);
        EXPECT_TRUE(s.alphaTest);
        EXPECT_EQ(s.alphaRef, want[i].alphaRef);
        EXPECT_EQ(s.srcBlend, want[i].src);
        EXPECT_EQ(s.destBlend, want[i].dst);
        EXPECT_EQ(s.cull, want[i].cull);
        EXPECT_EQ(s.stage[0].mipFilter, platform::MipFilter::Linear);
    }
    EXPECT_EQ(draws[6]->state.stage[0].colorOp, StageOp::Add);  // preset 3
    EXPECT_EQ(draws[0]->state.stage[0].colorOp, StageOp::Modulate);
    EXPECT_EQ(draws[0]->state.stage[1].colorOp, StageOp::Disable);
    // The linear mip filter belongs to the scene passes only; what is drawn afterwards finds it
    // switched off again.
    EXPECT_EQ(g_3dDevice->State().stage[0].mipFilter, platform::MipFilter::None);  // after the flush
}

TEST_F(RecordingTest, GroundPassFollowsTheLightmapOption) {
    CLightmapQuad lq;
    for (auto& v : lq.m_quadVertices) v.x = 50;
    lq.m_texture = nullptr;
    lq.m_lightmap = nullptr;
    TaggedPrim ground(2), groundLightmap(3);
    // DrawScene empties the lists, so the same three items have to be queued again for each
    // variant. Their tags, 50, 2 and 3, then show which of them the variant drew.
    auto queue = [&] {
        r->AddLightmapQuad(&lq);
        r->AddRenderPrim(&ground.prim, 0x800);
        r->AddRenderPrim(&groundLightmap.prim, 0x1000);
    };

    // Has a texture but no vertices. If the pass bound the texture before looking at the count,
    // the texture would get a GPU handle, and the check for handle 0 below would fail.
    CLightmapQuad empty;
    empty.m_vertexCount = 0;
    CTexture unused(1, 1, kPixelArgb1555);
    empty.m_texture = &unused;
    queue();  // lightmaps off: the ground list alone
    ASSERT_TRUE(r->DrawScene());
    EXPECT_EQ(DrawTags(*gpu), (std::vector<float>{2}));

    // The renderer keeps a pointer to the option, not its value, so the variable must live through
    // the draws that follow. SetUp puts the pointer back to null for the next test.
    int option = 1;
    r->m_lightmapOption = &option;
    g_singlePassSpecular = 1;
    gpu->ClearLog();
    r->AddLightmapQuad(&empty);  // skipped before anything is bound
    queue();  // single pass: only the lightmap quads, stage 1 adding light
    ASSERT_TRUE(r->DrawScene());
    ASSERT_EQ(DrawTags(*gpu), (std::vector<float>{50}));
    EXPECT_EQ(unused.m_gpuTexture, 0u);
    EXPECT_TRUE(gpu->Draws()[0]->twoTextureSets);
    EXPECT_EQ(gpu->Draws()[0]->state.stage[1].colorOp, StageOp::ModulateAlphaAddColor);

    // With the flag off the roles swap: the lightmap quad is left out, and the two plain
    // primitives are drawn in its place.
    g_singlePassSpecular = 0;
    gpu->ClearLog();
    queue();  // two passes: ground, then the lightmaps blended over it
    ASSERT_TRUE(r->DrawScene());
    ASSERT_EQ(DrawTags(*gpu), (std::vector<float>{2, 3}));
    const auto& second = gpu->Draws()[1]->state;
    EXPECT_EQ(second.stage[0].colorOp, StageOp::SelectArg1);
    EXPECT_TRUE(second.blend);
    EXPECT_EQ(second.alphaRef, 1);
    EXPECT_EQ(second.srcBlend, BlendFactor::One);
    // One and SrcAlpha give source + ground * source alpha, so a lightmap alpha of one half keeps
    // half of the ground colour and adds the light on top.
    EXPECT_EQ(second.destBlend, BlendFactor::SrcAlpha);
    // A global that SetUp does not reset, so the test sets it back itself.
    g_singlePassSpecular = 1;
}

TEST_F(RecordingTest, OpaqueSortsByTextureAndBindsOnlyOnChange) {
    CTexture t1(2, 2, kPixelArgb8888), t2(2, 2, kPixelArgb8888);
    // The opaque list is ordered by texture address, and which of the two locals lies lower is up
    // to the compiler, so the expected order is worked out at run time.
    CTexture* lo = &t1 < &t2 ? &t1 : &t2;
    CTexture* hi = lo == &t1 ? &t2 : &t1;
    TaggedPrim a(1, 0.5f, 0.5f, hi), b(2, 0.5f, 0.5f, lo), c(3, 0.5f, 0.5f, hi), empty(4, 0.5f, 0.5f, lo),
        untextured(5);
    empty.prim.m_vertexCount = 0;
    r->AddRenderPrim(&a.prim, 0);
    r->AddRenderPrim(&b.prim, 0);
    r->AddRenderPrim(&c.prim, 0);
    r->AddRenderPrim(&empty.prim, 0);
    // Late blended primitives are drawn after the opaque ones, so this draw directly follows one
    // that used hi. It shows that a null texture unbinds the previous one instead of inheriting
    // it.
    r->AddRenderPrim(&untextured.prim, kRenderBlended | kRenderLate);
    ASSERT_TRUE(r->DrawScene());
    const auto draws = gpu->Draws();
    ASSERT_EQ(draws.size(), 4u);  // the empty primitive draws nothing
    EXPECT_EQ(draws[0]->state.texture[0], lo->m_gpuTexture);
    EXPECT_EQ(draws[1]->state.texture[0], hi->m_gpuTexture);
    EXPECT_EQ(draws[2]->state.texture[0], hi->m_gpuTexture);
    EXPECT_EQ(draws[3]->state.texture[0], 0u);  // null texture binds none
    // Three textured draws but two textures: a, queued first, and c share hi, and the second use
    // must find the GPU copy already there.
    int uploads = 0;
    for (const auto& call : gpu->m_calls) uploads += call.kind == platform::RecordingGpu::CallKind::Upload;
    EXPECT_EQ(uploads, 2);  // each texture once
}

TEST_F(RecordingTest, PresetsBeyondFifteenChangeNothing) {
    // A copy, so it keeps the old values while the calls below act on the device.
    const platform::DrawState before = g_3dDevice->State();
    r->SetTextureStagePreset(16);
    r->SetTextureStagePreset(99);
    EXPECT_TRUE(g_3dDevice->State() == before);
    r->SetTextureStagePreset(7);
    // A reference to the live state: the checks after the switch to preset 0 see the new values
    // without fetching it again.
    const auto& s = g_3dDevice->State();
    EXPECT_EQ(s.stage[0].colorOp, StageOp::SelectArg1);
    EXPECT_EQ(s.stage[1].colorOp, StageOp::Modulate);
    EXPECT_EQ(s.stage[1].colorArg1, platform::kArgTexture | platform::kArgAlphaReplicate);
    EXPECT_EQ(s.stage[1].alphaOp, StageOp::SelectArg1);
    EXPECT_EQ(s.stage[1].texCoordIndex, 1);
    r->SetTextureStagePreset(0);  // stage 0 kept, stage 1 off
    EXPECT_EQ(s.stage[0].colorOp, StageOp::SelectArg1);
    EXPECT_EQ(s.stage[1].colorOp, StageOp::Disable);
}

TEST_F(RecordingTest, FailedBeginSceneDropsTheFrame) {
    TaggedPrim a(1);
    // Takes a quad from the pool so that the later check for zero in use proves that the failed
    // frame gave it back.
    r->AllocRenderQuad();
    r->AddRenderPrim(&a.prim, kRenderBlended);
    // The fixture clears this switch in SetUp, so the failure does not carry over to other tests.
    gpu->m_failBeginScene = true;
    EXPECT_FALSE(r->DrawScene());
    EXPECT_TRUE(r->m_blendList.empty());
    EXPECT_EQ(r->m_quadPool.InUse(), 0u);
    EXPECT_TRUE(gpu->Draws().empty());
}

TEST_F(RecordingTest, FogStatesApplyAtTheNextFlush) {
    // SetFog only records the wish and raises the dirty mark; the device state changes in the
    // flush, which lowers the mark again, even with nothing queued.
    r->SetFog(0);
    EXPECT_EQ(r->m_fogDirty, 1);
    r->FlushRenderList();
    EXPECT_EQ(r->m_fogDirty, 0);

    g_fogColor = 0x00112233;
    r->SetFog(1);
    EXPECT_EQ(r->m_vertexFog, 1);
    TaggedPrim opaque(1, 1.0f / 10.0f, 1.0f / 10.0f), add(2);
    r->AddRenderPrim(&opaque.prim, 0);  // fog factor computed while queueing
    // The factor goes into the top byte of specular: 255, no fog, for this near vertex. It is
    // written into the caller's vertices when they are queued, so fog must be switched on before
    // that.
    EXPECT_EQ(opaque.v[0].specular, 0xFF000000u);
    r->AddRenderPrim(&add.prim, kRenderBlended | kRenderAdditive);
    ASSERT_TRUE(r->DrawScene());
    EXPECT_TRUE(gpu->Draws()[0]->state.fog);
    EXPECT_EQ(gpu->Draws()[0]->state.fogColor, 0x00112233u);
    EXPECT_FALSE(gpu->Draws()[1]->state.fog);  // additive lists draw unfogged
    // The renderer is shared by the whole suite, so fog left on would colour the draws of later
    // tests.
    r->SetFog(0);
}

TEST_F(RecordingTest, VertexFogFactor) {
    struct Case {
        // Start and end are fractions of the depth range 10 to 1500. An rhw of 1/755 lies at (755
        // - 10) / 1490 = 0.5, and 255 * (1 - 0.5) = 127.5 is cut to 127.
        float start, end, rhw;
        uint32_t want;
    } cases[] = {
        {0, 1, 1.0f / 10, 255},
        {0, 1, 1.0f / 1500, 0},
        {0, 1, 1.0f / 755, 127},
        {0.5f, 0.5f, 1.0f / 755, 127},   // empty range: the raw depth fraction
        {0.5f, 1, 1.0f / 755, 255},      // before the start: no fog
        {0, 1, 0.0f, 0},                 // infinitely far
        {0, 1, NAN, 255},                // not a number: treated as near
    };
    for (const Case& c : cases) {
        g_fogStart = c.start;
        g_fogEnd = c.end;
        EXPECT_EQ(VertexFogFactor(c.rhw), c.want) << c.start << " " << c.end << " " << c.rhw;
    }
    // Back to the full range, since queueing with fog on computes its factors from these globals.
    g_fogStart = 0;
    g_fogEnd = 1;
}

TEST_F(RecordingTest, PoolsGrowOnceAndAreReusedInOrder) {
    std::vector<CRenderPrim*> first;
    // The addresses are kept to show two things: growing the pool does not move primitives handed
    // out before, and after a clear they come back in the same order.
    for (int i = 0; i < 1025; ++i) first.push_back(r->AllocRenderPrim());
    EXPECT_EQ(r->m_primPool.Size(), 1025u);
    // One field that allocation resets and one that it leaves alone. Whoever takes a primitive
    // from the pool must set the other fields it depends on.
    first[0]->m_indexCount = 9;
    first[0]->m_presetKind = 4;
    r->ClearRenderList();
    for (int i = 0; i < 1025; ++i) {
        CRenderPrim* p = r->AllocRenderPrim();
        ASSERT_EQ(p, first[i]);
        EXPECT_EQ(p->m_indexCount, 0);
    }
    EXPECT_EQ(first[0]->m_presetKind, 4);  // everything else as the last user left it
    EXPECT_EQ(r->m_primPool.Size(), 1025u);

    CRenderQuad* q = r->AllocRenderQuad();
    CTexture tex(1, 1, kPixelArgb1555);
    q->m_texture = &tex;
    q->m_quadVertices[2].x = 77;
    r->ClearRenderList();
    CRenderQuad* again = r->AllocRenderQuad();
    ASSERT_EQ(again, q);
    EXPECT_EQ(again->m_texture, &tex);
    EXPECT_EQ(again->m_quadVertices[2].x, 77);
    // The pool outlives this test but the texture does not, and a recycled quad keeps its pointer,
    // so it is removed by hand.
    again->m_texture = nullptr;
    r->ClearRenderList();
}

TEST_F(RecordingTest, ArenaGrowthKeepsEarlierVerticesInPlace) {
    D3DTLVERTEX* first = r->AllocVertices(10000);
    first[9999].x = 42;
    CRenderPrim* prim = r->AllocRenderPrim();
    // Points into the middle of the first block. If growth reallocated instead of adding a block,
    // this pointer would go stale.
    prim->m_vertices = first + 5000;
    D3DTLVERTEX* more = r->AllocVertices(5000);  // past the first block
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(first[9999].x, 42);
    EXPECT_EQ(prim->m_vertices, first + 5000);
    more[4999].y = 7;  // the new block is usable to its end
    EXPECT_EQ(more[0].specular, 0xFF000000u);
    EXPECT_EQ(r->m_arena.Size(), 15000u);
    const size_t capacity = r->m_arena.Capacity();
    r->ClearRenderList();
    EXPECT_EQ(r->m_arena.Size(), 0u);
    EXPECT_EQ(r->m_arena.Capacity(), capacity);
    // Clearing keeps the memory and starts again at the first block, so vertices from before a
    // clear get overwritten by the next allocations.
    EXPECT_EQ(r->AllocVertices(1), first);
    r->ClearRenderList();
}

TEST_F(RecordingTest, AddTriangleDrawsATriangleListWhateverThePoolHeld) {
    CRenderPrim* pooled = r->AllocRenderPrim();
    // After the clear the pool hands out this primitive first, still marked as a strip, so
    // AddTriangle has to set the type itself.
    pooled->m_primType = RenderPrimitiveType::TriangleStrip;
    r->ClearRenderList();
    RenderTriangle tri;
    for (auto& v : tri.vertices) v = {3, 0, 0.5f, 0.5f, 0xFFFFFFFF, 0xFF000000, 0, 0};
    tri.srcBlend = BlendFactor::One;
    tri.destBlend = BlendFactor::One;
    // The vertices are drawn straight from the caller's triangle, so it must stay alive and
    // unchanged until DrawScene returns.
    r->AddTriangle(&tri, kRenderBlended | kRenderAdditive);
    ASSERT_TRUE(r->DrawScene());
    ASSERT_EQ(gpu->Draws().size(), 1u);
    EXPECT_EQ(gpu->Draws()[0]->type, platform::PrimitiveType::TriangleList);
    EXPECT_EQ(gpu->Draws()[0]->vertexSource, static_cast<const void*>(tri.vertices));  // not copied
}

TEST_F(RecordingTest, QuadCopiesTakeVerticesOnly) {
    CRenderQuad a;
    CTexture tex(1, 1, kPixelArgb1555);
    a.m_texture = &tex;
    a.m_quadVertices[1].x = 5;
    // The copy must point at its own vertex array; taking over the source's m_vertices would tie
    // it to the lifetime of a.
    CRenderQuad b(a);
    EXPECT_EQ(b.m_texture, nullptr);
    EXPECT_EQ(b.m_vertices, b.m_quadVertices);
    EXPECT_EQ(b.m_quadVertices[1].x, 5);
    EXPECT_EQ(b.m_primType, RenderPrimitiveType::TriangleStrip);
    CRenderPrim prim;
    ASSERT_NE(prim.AllocTriangles(2), nullptr);
    // Two triangles make six vertices, so index 5 is the last one and shows that the defaults
    // reach the end.
    EXPECT_EQ(prim.m_vertices[5].specular, 0xFF000000u);
    prim.FreeVertices();
    EXPECT_EQ(prim.m_vertices, nullptr);
}

TEST_F(RecordingTest, TexturesChangedBetweenFramesAreBoundAfresh) {
    CTexture tex(2, 2, kPixelArgb8888);
    const uint32_t red[4] = {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000};
    // Update changes the texels on the CPU side; the upload waits for the draw, hence the count of
    // 1 after the first frame.
    tex.Update(0, 0, 2, 2, red, false, 0);
    TaggedPrim a(1, 0.5f, 0.5f, &tex);
    r->AddRenderPrim(&a.prim, 0);
    ASSERT_TRUE(r->DrawScene());
    const platform::TextureHandle first = tex.m_gpuTexture;
    ASSERT_NE(first, 0u);
    EXPECT_EQ(gpu->Texture(first)->uploads, 1);

    // New texels: sent when the texture is drawn in the next frame.
    const uint32_t blue[4] = {0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF};
    tex.Update(0, 0, 2, 2, blue, false, 0);
    r->AddRenderPrim(&a.prim, 0);
    ASSERT_TRUE(r->DrawScene());
    EXPECT_EQ(gpu->Texture(first)->uploads, 2);

    // Re-made at another size: the next frame draws with the new GPU copy.
    tex.CreateSurface(4, 4, kPixelArgb8888);
    r->AddRenderPrim(&a.prim, 0);
    gpu->ClearLog();
    ASSERT_TRUE(r->DrawScene());
    ASSERT_EQ(gpu->Draws().size(), 1u);
    // Checked apart from the comparison below, which would also hold if both handles were 0.
    EXPECT_NE(gpu->Draws()[0]->state.texture[0], 0u);
    EXPECT_EQ(gpu->Draws()[0]->state.texture[0], tex.m_gpuTexture);
    EXPECT_EQ(gpu->Texture(tex.m_gpuTexture)->width, 4);
}

} // namespace
