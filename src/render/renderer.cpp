/*
 * Sorts a frame's primitives into lists by their flags, then draws list after list, changing the
 * shared device state between passes. Blended lists, apart from the preset list, carry a key taken
 * from the vertices' rhw at queueing time, so that far surfaces can be drawn before near ones.
 * Records and vertices come from pools that ClearRenderList resets, which limits queued pointers
 * to one frame. Bound textures are remembered during a flush to skip repeated binds.
 */
#include "render/renderer.h"

#include "render/device.h"
#include "render/stage_presets.h"
#include "render/texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

CRenderer* g_renderer = nullptr;

namespace {

using platform::BlendFactor;
using platform::StageOp;

// Ascending key, ties by primitive address. Keys that are not numbers sort
// first, so the order stays strict even for broken vertices.
bool KeyLess(const CRenderer::Keyed& a, const CRenderer::Keyed& b) {
    const bool an = std::isnan(a.first), bn = std::isnan(b.first);
    // Comparing a NaN with < is false both ways, which would break the strict order std::sort
    // requires. Two NaN keys fall through to the address comparison.
    if (an != bn) return an;
    if (!an && a.first != b.first) return a.first < b.first;
    return reinterpret_cast<uintptr_t>(a.second) < reinterpret_cast<uintptr_t>(b.second);
}

// Averages the first two vertices only: rhw values 0.2 and 0.4 give 0.4 + (0.2 - 0.4) * 0.5 = 0.3.
// A single vertex gives its own rhw, and no vertices give 0.
float MeanRhw(const CRenderPrim* p) {
    if (!p->m_vertices || p->m_vertexCount < 2) return p->m_vertices && p->m_vertexCount > 0 ? p->m_vertices[0].rhw : 0.0f;
    return p->m_vertices[1].rhw + (p->m_vertices[0].rhw - p->m_vertices[1].rhw) * 0.5f;
}

} // namespace

CRenderer::CRenderer() {
    // The reserved 1000 entries are a starting capacity, not a limit; longer lists simply grow.
    for (auto* list : {&m_opaqueList, &m_groundList, &m_groundLightmapList, &m_presetList}) list->reserve(1000);
    m_lightmapQuadList.reserve(1000);
    for (auto* list : {&m_earlyBlendList, &m_earlyAddList, &m_blendList, &m_addList, &m_lateBlendList, &m_lateAddList})
        list->reserve(1000);
    CreateSpareAtlasTextures();
}

CRenderer::~CRenderer() {
    ReleaseSpriteTextures();
    DeleteSpareAtlasTextures();
    // The global is cleared only if it still names this renderer, so destroying an older one
    // leaves a newer one published.
    if (g_renderer == this) g_renderer = nullptr;
}

// Flags are tested in a fixed order. Without kRenderBlended the preset, additive, early and late
// bits are ignored; with it, preset wins over those three, and early wins over late. For example,
// 0x201 lands in m_lateBlendList and 0x107 in m_presetList.
void CRenderer::AddRenderPrim(CRenderPrim* prim, unsigned flags) {
    if (!prim) return;
    // Fog goes into the vertices at this moment, so they must be final before the primitive is
    // queued.
    if (m_vertexFog) prim->ApplyVertexFog();
    if (!(flags & kRenderBlended)) {
        if (flags & kRenderGround)
            m_groundList.push_back(prim);
        else if (flags & kRenderGroundLightmap)
            m_groundLightmapList.push_back(prim);
        else
            m_opaqueList.push_back(prim);
        return;
    }
    if (flags & kRenderPreset) {
        m_presetList.push_back(prim);
        return;
    }
    const bool add = flags & kRenderAdditive;
    std::vector<Keyed>* list;
    if (flags & kRenderEarly)
        list = add ? &m_earlyAddList : &m_earlyBlendList;
    else if (flags & kRenderLate)
        list = add ? &m_lateAddList : &m_lateBlendList;
    else
        list = add ? &m_addList : &m_blendList;
    // The normal blend list sorts by its first vertex alone, the other keyed lists by the mean of
    // the first two. As rhw is 1 / depth, ascending keys run from far to near.
    const float key = list == &m_blendList ? (prim->m_vertices && prim->m_vertexCount > 0 ? prim->m_vertices[0].rhw : 0.0f)
                                           : MeanRhw(prim);
    list->emplace_back(key, prim);
}

void CRenderer::AddLightmapQuad(CLightmapQuad* quad) {
    if (!quad) return;
    if (m_vertexFog) quad->ApplyVertexFog();
    m_lightmapQuadList.push_back(quad);
}

// The record points at the triangle's vertices instead of copying them, so they must stay alive
// and unchanged until the frame is drawn.
void CRenderer::AddTriangle(RenderTriangle* triangle, unsigned flags) {
    CRenderPrim* prim = AllocRenderPrim();
    prim->m_vertices = triangle->vertices;
    prim->m_vertexCount = 3;
    prim->m_texture = triangle->texture;
    prim->m_presetKind = 0;
    prim->m_srcBlend = triangle->srcBlend;
    prim->m_destBlend = triangle->destBlend;
    // A pooled record may still hold another user's type.
    prim->m_primType = RenderPrimitiveType::TriangleList;
    prim->m_indices = nullptr;
    AddRenderPrim(prim, flags);
}

CRenderPrim* CRenderer::AllocRenderPrim() {
    CRenderPrim* p = m_primPool.Take();
    // A reused record may still carry an old index count; zero makes DrawPrim draw it unindexed
    // until the caller supplies indices.
    p->m_indexCount = 0;
    return p;
}

CRenderQuad* CRenderer::AllocRenderQuad() { return m_quadPool.Take(); }

CLightmapQuad* CRenderer::AllocLightmapQuad() { return m_lightmapPool.Take(); }

// A negative count becomes 0 here; cast directly, -1 would turn into the largest size_t.
D3DTLVERTEX* CRenderer::AllocVertices(int n) { return m_arena.Alloc(n > 0 ? static_cast<size_t>(n) : 0); }

// Stage 0 must be bound through here during a flush, or the remembered pointer no longer matches
// the device and a needed bind is skipped.
void CRenderer::BindTexture0(CTexture* texture) {
    if (texture == m_boundTexture0) return;
    m_device->BindTexture(0, texture);
    m_boundTexture0 = texture;
}

void CRenderer::DrawPrim(CRenderPrim* prim) {
    BindTexture0(prim->m_texture);
    if (prim->m_vertexCount == 0 || !prim->m_vertices) return;
    platform::Gpu* gpu = m_device->Gpu();
    if (!gpu) return;
    // The cast relies on D3DTLVERTEX and ScreenVertex having the same memory layout; a change to
    // one needs the same change in the other.
    const auto* v = reinterpret_cast<const platform::ScreenVertex*>(prim->m_vertices);
    // Indices are used only when both the count and the pointer are set; otherwise the vertices
    // are drawn in their stored order.
    if (prim->m_indexCount != 0 && prim->m_indices)
        gpu->Draw(m_device->State(), prim->m_primType, v, prim->m_vertexCount, prim->m_indices, prim->m_indexCount);
    else
        gpu->Draw(m_device->State(), prim->m_primType, v, prim->m_vertexCount, nullptr, 0);
}

void CRenderer::DrawLightmapQuad(CLightmapQuad* quad) {
    if (quad->m_vertexCount <= 0 || !quad->m_vertices) return;
    BindTexture0(quad->m_texture);
    // Stage 1 has its own remembered texture, so neighbouring quads that share a lightmap bind it
    // once.
    if (quad->m_lightmap != m_boundTexture1) {
        m_device->BindTexture(1, quad->m_lightmap);
        m_boundTexture1 = quad->m_lightmap;
    }
    platform::Gpu* gpu = m_device->Gpu();
    if (!gpu) return;
    const auto* v = reinterpret_cast<const platform::ScreenVertex2*>(quad->m_vertices);
    const bool indexed = quad->m_indexCount != 0 && quad->m_indices;
    gpu->Draw2(m_device->State(), quad->m_primType, v, quad->m_vertexCount, indexed ? quad->m_indices : nullptr,
               indexed ? quad->m_indexCount : 0);
}

// Sorting by texture address groups equal textures, so BindTexture0 can skip binds: the order A,
// B, A, B needs four, A, A, B, B only two. std::sort is not stable, so the queueing order within
// one texture is lost.
void CRenderer::DrawList(std::vector<CRenderPrim*>& list, bool sortByTexture) {
    if (sortByTexture)
        std::sort(list.begin(), list.end(), [](const CRenderPrim* a, const CRenderPrim* b) {
            return reinterpret_cast<uintptr_t>(a->m_texture) < reinterpret_cast<uintptr_t>(b->m_texture);
        });
    for (CRenderPrim* p : list) DrawPrim(p);
}

void CRenderer::DrawKeyed(std::vector<Keyed>& list, bool sort) {
    if (sort) std::sort(list.begin(), list.end(), KeyLess);
    for (const Keyed& k : list) DrawPrim(k.second);
}

void CRenderer::DrawLightmapQuads() {
    // The texture is the first key and the lightmap the second, so lightmap changes are grouped
    // within each texture.
    std::sort(m_lightmapQuadList.begin(), m_lightmapQuadList.end(), [](const CLightmapQuad* a, const CLightmapQuad* b) {
        const auto ta = reinterpret_cast<uintptr_t>(a->m_texture), tb = reinterpret_cast<uintptr_t>(b->m_texture);
        if (ta != tb) return ta < tb;
        return reinterpret_cast<uintptr_t>(a->m_lightmap) < reinterpret_cast<uintptr_t>(b->m_lightmap);
    });
    for (CLightmapQuad* q : m_lightmapQuadList) DrawLightmapQuad(q);
}

// Draws the lists but does not empty them; DrawScene calls ClearRenderList afterwards. Each pass
// inherits the state left by the one before, so moving a pass or a state line changes what later
// passes draw with.
void CRenderer::FlushRenderList() {
    if (!m_device) return;
    platform::DrawState& s = m_device->State();
    // Textures may have been changed, re-made or deleted (and another made
    // at the same address) since the last frame: every texture is bound
    // afresh once per frame, which also sends its changed texels.
    m_boundTexture0 = m_boundTexture1 = nullptr;
    // Device and remembered pointers go to null together. Otherwise a primitive without a texture
    // would match the remembered null and be drawn with the previous frame's texture.
    m_device->BindTexture(0, nullptr);
    m_device->BindTexture(1, nullptr);
    s.stage[0].mipFilter = platform::MipFilter::Linear;
    ApplyFogStates();
    s.stage[0].colorOp = StageOp::Modulate;
    s.stage[0].alphaOp = StageOp::Modulate;
    s.stage[1].colorOp = StageOp::Disable;
    s.stage[1].alphaOp = StageOp::Disable;
    s.fog = m_fogEnabled && m_vertexFog;
    s.alphaRef = 207;
    s.alphaTest = true;
    s.blend = false;
    s.depthTest = true;
    s.depthWrite = true;

    DrawList(m_opaqueList, true);
    if (m_boundTexture1) {
        m_device->BindTexture(1, nullptr);
        m_boundTexture1 = nullptr;
    }

    s.cull = platform::CullMode::Clockwise;
    // Only the lists of the chosen path are drawn: ground alone without lightmaps, the two-texture
    // quads in the single-pass case, or ground followed by its lightmap primitives. Whatever was
    // queued for another path is dropped by ClearRenderList.
    const bool lightmaps = m_lightmapOption && *m_lightmapOption;
    if (!lightmaps) {
        DrawList(m_groundList, true);
    } else if (g_singlePassSpecular) {
        s.stage[1].colorOp = StageOp::ModulateAlphaAddColor;
        DrawLightmapQuads();
        s.stage[1].colorOp = StageOp::Disable;
    } else {
        DrawList(m_groundList, true);
        s.stage[0].colorOp = StageOp::SelectArg1;
        s.stage[0].alphaOp = StageOp::SelectArg1;
        s.blend = true;
        s.alphaRef = 1;
        s.srcBlend = BlendFactor::One;
        // The result is source colour plus screen colour times source alpha: a source of 0.1 with
        // alpha 0.5 over ground of 0.6 gives 0.1 + 0.6 * 0.5 = 0.4.
        s.destBlend = BlendFactor::SrcAlpha;
        DrawList(m_groundLightmapList, true);
        s.stage[0].colorOp = StageOp::Modulate;
        s.stage[0].alphaOp = StageOp::Modulate;
        s.blend = false;
        s.alphaRef = 207;
    }

    s.cull = platform::CullMode::None;
    s.alphaRef = 1;
    s.blend = true;
    s.srcBlend = BlendFactor::SrcAlpha;
    s.destBlend = BlendFactor::InvSrcAlpha;
    DrawKeyed(m_earlyBlendList, true);

    s.srcBlend = BlendFactor::One;
    s.destBlend = BlendFactor::One;
    DrawKeyed(m_earlyAddList, true);

    // Depth is still tested but no longer written, so the blended surfaces from here on stay
    // behind solid ones without hiding each other.
    s.depthWrite = false;
    s.srcBlend = BlendFactor::SrcAlpha;
    s.destBlend = BlendFactor::InvSrcAlpha;
    DrawKeyed(m_blendList, true);

    // Fog remains off for the rest of the flush; the next flush sets it again from the switches.
    s.fog = false;
    s.srcBlend = BlendFactor::One;
    s.destBlend = BlendFactor::One;
    DrawKeyed(m_addList, true);
    // Queueing order is kept here, and each primitive sets its own stage preset and blend factors
    // before it is drawn.
    for (CRenderPrim* p : m_presetList) {
        BindTexture0(p->m_texture);
        SetTextureStagePreset(p->m_presetKind);
        s.srcBlend = p->m_srcBlend;
        s.destBlend = p->m_destBlend;
        DrawPrim(p);
    }

    s.depthTest = false;
    s.srcBlend = BlendFactor::SrcAlpha;
    s.destBlend = BlendFactor::InvSrcAlpha;
    // Left unsorted on purpose of order: with the depth test off, images queued later cover
    // earlier ones.
    DrawKeyed(m_lateBlendList, false);

    s.srcBlend = BlendFactor::One;
    s.destBlend = BlendFactor::One;
    DrawKeyed(m_lateAddList, true);

    s.srcBlend = BlendFactor::SrcAlpha;
    s.destBlend = BlendFactor::InvSrcAlpha;
    s.stage[0].mipFilter = platform::MipFilter::None;
}

void CRenderer::ClearRenderList() {
    // The hook runs while the queued records are still intact, before the pools take them back.
    if (m_deleteQueuedEffects) m_deleteQueuedEffects();
    for (auto* list : {&m_opaqueList, &m_groundList, &m_groundLightmapList, &m_presetList}) list->clear();
    m_lightmapQuadList.clear();
    for (auto* list : {&m_earlyBlendList, &m_earlyAddList, &m_blendList, &m_addList, &m_lateBlendList, &m_lateAddList})
        list->clear();
    // The lists must be empty by now, because the records and vertices they pointed at may be
    // handed out again after these resets.
    m_arena.Clear();
    m_primPool.Reset();
    m_quadPool.Reset();
    m_lightmapPool.Reset();
}

bool CRenderer::DrawScene() {
    if (!m_device || !m_device->BeginScene()) {
        // The frame's primitives are dropped even when the scene cannot begin; kept, they would
        // pile up and be drawn with the next frame.
        ClearRenderList();
        return false;
    }
    FlushRenderList();
    ClearRenderList();
    m_device->EndScene();
    return true;
}

void CRenderer::Flip(bool waitForVerticalBlank) {
    // The frame counts even without a device or when presenting fails.
    ++m_frameCount;
    if (!m_device) return;
    // The present below waits for the frame's drawing itself: no lock of the
    // render target is needed first.
    if (m_device->Present(waitForVerticalBlank) < 0) m_device->RestoreRenderTarget();
}

void CRenderer::Clear(bool color) {
    if (!m_device) return;
    if (color)
        m_device->Clear(0xFF000000);
    else
        m_device->ClearZBuffer();
}

void CRenderer::ClearToBackground() {
    if (m_device) m_device->Clear(m_backgroundColor);
}

// The lock is a copy of the screen in m_backBuffer, so changes reach the target only through
// UnlockRenderTarget(true). The pitch is in bytes: a width of 800 gives 3200.
bool CRenderer::LockRenderTarget() {
    if (!m_device || !m_device->Gpu()) return false;
    const int w = m_device->m_width, h = m_device->m_height;
    m_backBuffer.resize(static_cast<size_t>(w) * h);
    if (!m_device->Gpu()->ReadPixels(0, 0, w, h, m_backBuffer.data(), w)) return false;
    m_backBufferPixels = reinterpret_cast<uint8_t*>(m_backBuffer.data());
    m_backBufferPitch = w * 4;
    m_backBufferBits = 32;
    return true;
}

// A null pixel pointer means nothing is locked, so a second unlock does nothing. The device must
// keep its size between lock and unlock, because the write takes the current size while the buffer
// has the size from the lock.
void CRenderer::UnlockRenderTarget(bool written) {
    if (!m_backBufferPixels || !m_device || !m_device->Gpu()) return;
    if (written)
        m_device->Gpu()->WritePixels(0, 0, m_device->m_width, m_device->m_height, m_backBuffer.data(),
                                     m_device->m_width, false);
    m_backBufferPixels = nullptr;
}

void CRenderer::SaveRenderTarget() {
    if (m_device) m_device->SaveRenderTarget();
}

void CRenderer::RestoreRenderTarget() {
    if (m_device) m_device->RestoreRenderTarget();
}

void CRenderer::SetFog(int enable) {
    // This follows the device's capability, not the switch: it decides whether queued vertices get
    // fog, while drawing with fog needs both.
    m_vertexFog = (m_device && m_device->Caps().vertexFog) ? 1 : 0;
    m_fogEnabled = enable;
    if (m_device) m_device->State().fog = enable && m_vertexFog;
    m_fogDirty = 1;
}

// The fog colour is copied only while the dirty flag is set, so a new g_fogColor needs another
// SetFog call to reach the device.
void CRenderer::ApplyFogStates() {
    if (!m_fogDirty) return;
    m_fogDirty = 0;
    if (!m_fogEnabled || !m_device) return;
    // The fog factor itself is computed per vertex when primitives are
    // queued; the device only mixes in the colour.
    m_device->State().fogColor = g_fogColor;
    if (!m_vertexFog) m_device->State().fog = false;
}

void CRenderer::SetTextureStagePreset(int kind) {
    if (m_device) ApplyTextureStagePreset(m_device->State(), kind);
}
