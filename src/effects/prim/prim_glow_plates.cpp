// Flat and camera-facing light: quick and slow flashes, blooms, the flash
// diamond, glowing ground bars, strips and grids, light walls, rising
// puffs, plates that follow their owner and the magic circle laid on the
// ground cells round the primitive. The steps are short alpha curves,
// scroll and spin steps and texture-slot counters; none ends the
// primitive. Each layer's counter c counts its frames (after the step's
// += 1); "wrapped" brings a whole-degree angle into 0..359.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_anchored_renderers.h"
#include "effects/prim/prim_kind_parts.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_layer_steps.h"
#include "effects/prim/prim_neighbours.h"
#include "effects/prim/prim_scene.h"
#include "effects/prim/prim_wall_renderers.h"

namespace {

int16_t Wrapped(int degrees)
{
    const int d = degrees % 360;
    return int16_t(d < 0 ? d + 360 : d);
}

int16_t Clamped(int alpha, int low = 0, int high = 255) { return int16_t(std::clamp(alpha, low, high)); }

// The alpha lowered by `by`, but not below 0.
int16_t Fallen(int alpha, int by) { return int16_t(std::max(alpha - by, 0)); }

// A float angle that reached a full turn is brought back by one.
void WrapTurn(float& degrees)
{
    if (degrees >= 360.0f) degrees -= 360.0f;
}

// Which of the step F (the camera turn into layers 0 and 1) and step O (the
// owner's position) a kind takes before its layers.
enum Lead { kNone = 0, kFace = 1, kFollow = 2, kFaceAndFollow = 3 };

void TakeLead(CEffectPrim& prim, Lead lead)
{
    if (lead & kFace) layered::FaceCamera(prim);
    if (lead & kFollow) layered::FollowOwner(prim);
}

// Each layer that is on, its counter stepped first.
template <typename Step>
void ForEachLayer(CEffectPrim& prim, Step step)
{
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        step(layer, ++layer.m_count);
    }
}

// Layer 0 alone when it is on, its counter stepped first; null when off.
PrimLayer* LeadLayer(CEffectPrim& prim)
{
    PrimLayer& layer = prim.m_layer[0];
    if (layer.m_active != 1) return nullptr;
    ++layer.m_count;
    return &layer;
}

// The plate stands over its owner at the height its step keeps in m_vec[2].
void OverOwner(const CEffectPrim& prim, PrimLayer& layer)
{
    layer.m_vec[0] = {prim.m_pos.x, layer.m_vec[2].y, prim.m_pos.z};
}

// The texture slot m_bytes[0] one frame further every `every` frames,
// back to the first at the end of the primitive's frames.
void CountTextureSlot(const CEffectPrim& prim, PrimLayer& layer, int every)
{
    if (layer.m_count % every != 0) return;
    int slot = layer.m_bytes[0] + 1;
    if (slot >= prim.m_texFrameCount) slot = 0;
    layer.m_bytes[0] = uint8_t(slot);
}

// --- Flashes and blooms ---

bool ProcessQuickFlash(CEffectPrim& prim)
{
    TakeLead(prim, kFace);
    ForEachLayer(prim, [](PrimLayer& layer, int c) {
        if (c <= 10) layer.m_alpha = int16_t(layer.m_alpha + 18);
        if (c > 20) layer.m_alpha = Fallen(layer.m_alpha, 15);
    });
    return true;
}

bool ProcessBloom(CEffectPrim& prim)
{
    TakeLead(prim, kFollow);
    ForEachLayer(prim, [](PrimLayer& layer, int c) {
        if (c <= 0) return;
        const float variant = layer.m_param[4];
        if (variant == 2.0f || variant == 6.0f || variant == 3.0f) {
            const bool soft = variant == 3.0f;
            if (c <= 10) layer.m_alpha = int16_t(layer.m_alpha + (soft ? 6 : 10));
            if (c >= 12) layer.m_alpha = Fallen(layer.m_alpha, soft ? 1 : 3);
            layer.m_radius += 3.0f;
        } else {
            if (c <= 10) layer.m_alpha = int16_t(layer.m_alpha + 20);
            if (c >= 13) layer.m_alpha = Fallen(layer.m_alpha, 15);
            layer.m_radius *= 1.15f;
        }
    });
    return true;
}

bool ProcessFlashDiamond(CEffectPrim& prim)
{
    PrimLayer* layer = LeadLayer(prim);
    if (!layer) return true;
    const int c = layer->m_count;
    if (c < 50) layer->m_radius += 0.1f;
    layer->m_alpha = c <= 5 ? int16_t(layer->m_alpha + 50) : Fallen(layer->m_alpha, 3);
    return true;
}

bool ProcessSlowFlash(CEffectPrim& prim)
{
    TakeLead(prim, kFaceAndFollow);
    ForEachLayer(prim, [](PrimLayer& layer, int c) {
        if (c <= 20) layer.m_alpha = int16_t(layer.m_alpha + 4);
        if (c > 50) layer.m_alpha = Fallen(layer.m_alpha, 2);
    });
    return true;
}

constexpr int kBrightStrips = 10;  // strip styles from here on scroll faster and faster
constexpr float kScrollLength = 200.0f;

bool ProcessScrollingFlash(CEffectPrim& prim)
{
    TakeLead(prim, kFace);
    ForEachLayer(prim, [](PrimLayer& layer, int c) {
        const bool bright = layer.m_bytes[0] >= kBrightStrips;
        if (c <= 10) layer.m_alpha = int16_t(layer.m_alpha + (bright ? 20 : 12));
        if (bright) layer.m_param[3] += 0.05f;
        layer.m_param[1] += layer.m_param[3];
        // Brought back into one length even once the growing speed passes
        // a whole length a frame (a single subtraction would let it run off).
        if (layer.m_param[1] >= kScrollLength) layer.m_param[1] = std::fmod(layer.m_param[1], kScrollLength);
        if (c > 20) layer.m_alpha = Fallen(layer.m_alpha, bright ? 2 : 4);
    });
    return true;
}

// --- Glows ---

bool ProcessBrighteningGlow(CEffectPrim& prim)
{
    TakeLead(prim, kFaceAndFollow);
    ForEachLayer(prim, [](PrimLayer& layer, int) {
        if (layer.m_alpha < 255) ++layer.m_alpha;
    });
    return true;
}

constexpr int kFadingGrid = 1;  // the tile grid's style that fades out again

bool ProcessCyclingGlow(CEffectPrim& prim)
{
    TakeLead(prim, kFaceAndFollow);
    ForEachLayer(prim, [](PrimLayer& layer, int c) {
        if (layer.m_scale >= 30.0f) layer.m_scale -= 30.0f;
        if (layer.m_bytes[10] != kFadingGrid) {
            if (layer.m_alpha <= 45) layer.m_alpha = int16_t(layer.m_alpha + 5);
            return;
        }
        if (c < 10 && layer.m_alpha <= 45) layer.m_alpha = int16_t(layer.m_alpha + 10);
        if (c > 65 && layer.m_alpha > 9) layer.m_alpha = int16_t(layer.m_alpha - 10);
    });
    return true;
}

bool ProcessDimGlow(CEffectPrim& prim)
{
    TakeLead(prim, kFollow);
    ForEachLayer(prim, [](PrimLayer& layer, int c) {
        if (c <= 10 && layer.m_alpha < 100) ++layer.m_alpha;
    });
    return true;
}

// --- Walls and puffs ---

bool ProcessPulsingWalls(CEffectPrim& prim)
{
    TakeLead(prim, kFollow);
    ForEachLayer(prim, [](PrimLayer& layer, int) {
        layer.m_arcSpan = Wrapped(layer.m_arcSpan + (layer.m_param[0] == 1.0f ? 4 : 2));
        layer.m_scale = 10.0f * SinDeg(layer.m_arcSpan) + 20.0f;
    });
    return true;
}

constexpr float kPuffRise = 0.2f, kLowPuff = 5.0f;

bool ProcessRisingPuffs(CEffectPrim& prim)
{
    TakeLead(prim, kFaceAndFollow);
    const float base = prim.m_pos.y;
    ForEachLayer(prim, [base](PrimLayer& layer, int c) {
        if (c > 10) {
            layer.m_alpha = int16_t(layer.m_alpha - 5);
            if (layer.m_alpha < 1) {
                // The puff starts again at its base, dark, its counter at 0.
                layer.m_alpha = 0;
                layer.m_count = 0;
                layer.m_vec[0].y = layer.m_bytes[1] != 0 ? base - kLowPuff : base;
            }
            layer.m_vec[0].y -= kPuffRise;
        } else {
            layer.m_alpha = int16_t(layer.m_alpha + 25);
        }
        layer.m_param[8] += 5.0f;
        WrapTurn(layer.m_param[8]);
        if (layer.m_bytes[1] == 1) layer.m_arcSpan = Wrapped(layer.m_arcSpan + 5);
    });
    return true;
}

// --- Plates ---

bool ProcessSlowGlow(CEffectPrim& prim)
{
    TakeLead(prim, kFaceAndFollow);
    PrimLayer* layer = LeadLayer(prim);
    if (!layer) return true;
    const int c = layer->m_count;
    layer->m_param[8] += 3.0f;
    WrapTurn(layer->m_param[8]);
    if (c <= 20) layer->m_alpha = int16_t(layer->m_alpha + 4);
    if (c > 100) layer->m_alpha = Fallen(layer->m_alpha, 1);
    return true;
}

bool ProcessRisingPlate(CEffectPrim& prim)
{
    TakeLead(prim, kFace);
    PrimLayer* layer = LeadLayer(prim);
    if (!layer) return true;
    WrapTurn(layer->m_param[8]);
    layer->m_alpha = layer->m_count > 30 ? Fallen(layer->m_alpha, 3) : Clamped(layer->m_alpha + 10);
    layer->m_vec[0].y = layer->m_vec[2].y;
    return true;
}

bool ProcessAnimatedPlate(CEffectPrim& prim)
{
    TakeLead(prim, kFaceAndFollow);
    PrimLayer* layer = LeadLayer(prim);
    if (!layer) return true;
    CountTextureSlot(prim, *layer, layer->m_bytes[4] == 0 ? 8 : 6);
    layer->m_alpha = Clamped(layer->m_alpha);
    OverOwner(prim, *layer);
    return true;
}

bool ProcessPlateStream(CEffectPrim& prim)
{
    TakeLead(prim, kFace);
    PrimLayer* layer = LeadLayer(prim);
    if (!layer) return true;
    const int c = layer->m_count;
    CountTextureSlot(prim, *layer, 4);
    if (c < 30) layer->m_alpha = int16_t(layer->m_alpha + 10);
    if (c > 80) layer->m_alpha = int16_t(layer->m_alpha - 3);
    layer->m_alpha = Clamped(layer->m_alpha);
    return true;
}

bool ProcessPlateComets(CEffectPrim& prim)
{
    TakeLead(prim, kFace);
    ForEachLayer(prim, [](PrimLayer& layer, int c) {
        layer.m_arcSpan = Wrapped(layer.m_arcSpan + 1);
        if (c < 10) layer.m_alpha = int16_t(layer.m_alpha + 25);
        if (c > 40) layer.m_alpha = int16_t(layer.m_alpha - 5);
        layer.m_alpha = Clamped(layer.m_alpha);
    });
    return true;
}

// The variant plate's alpha while it is younger than 300 frames.
void VariantPlateAlpha(PrimLayer& layer, int v, int c)
{
    switch (v) {
    case 0: ++layer.m_alpha; return;
    case 1:
    case 3:
        layer.m_alpha = c < 200 ? int16_t(std::min(layer.m_alpha + 10, 220)) : Fallen(layer.m_alpha, 5);
        return;
    case 22: layer.m_alpha = int16_t(std::min(layer.m_alpha + 10, 220)); return;
    case 20: layer.m_alpha = int16_t(std::min(layer.m_alpha + 5, 200)); return;
    case 16:
    case 17:
    case 18: layer.m_alpha = 100; return;
    case 10:
    case 11:
    case 12: layer.m_alpha = 150; return;
    case 14: layer.m_alpha = 50; return;
    default:
        if (v >= 10) layer.m_alpha = 250;
        return;
    }
}

// The variant plate's spin: backward or forward one degree every other
// frame by its variant; a plate of a variant below 10 does not spin and
// fades after frame 300.
void VariantPlateSpin(PrimLayer& layer, int v, int c)
{
    const bool even = c % 2 == 0;
    if (v == 11 || v == 12 || v == 16 || v == 17) {
        if (even) --layer.m_arcSpan;
        if (layer.m_arcSpan < 0) layer.m_arcSpan = int16_t(layer.m_arcSpan + 360);
    } else if (v == 18) {
        if (layer.m_arcSpan < 0) layer.m_arcSpan = int16_t(layer.m_arcSpan + 360);
    } else if (v == 10 || v == 13 || v == 14 || v == 15 || v == 19) {
        if (even) layer.m_arcSpan = Wrapped(layer.m_arcSpan + 1);
    } else if (v < 10) {
        if (c > 300 && layer.m_alpha > 0) --layer.m_alpha;
    }
}

constexpr int kGrowingPlate = 2;

bool ProcessVariantPlate(CEffectPrim& prim)
{
    TakeLead(prim, kFaceAndFollow);
    PrimLayer* layer = LeadLayer(prim);
    if (!layer) return true;
    const int c = layer->m_count;
    const int v = int8_t(layer->m_bytes[4]);
    if (c < 300) VariantPlateAlpha(*layer, v, c);
    if (v == kGrowingPlate && c > 40) {
        layer->m_alpha = int16_t(layer->m_alpha + (c < 62 ? 8 : -8));
        if (layer->m_alpha > 0) layer->m_radius += 0.7f;
    }
    VariantPlateSpin(*layer, v, c);
    layer->m_alpha = Clamped(layer->m_alpha);
    if (v < 30) layer->m_param[8] += 2.0f;
    WrapTurn(layer->m_param[8]);
    OverOwner(prim, *layer);
    return true;
}

// --- The magic circle ---

bool ProcessMagicCircle(CEffectPrim& prim)
{
    ForEachLayer(prim, [](PrimLayer& layer, int) {
        layer.m_angle = Wrapped(layer.m_angle + 1);
        layer.m_scale = 0.5f * SinDeg(layer.m_angle) + 1.5f;
    });
    return true;
}

constexpr int kCircleCells = 7;
constexpr float kCircleHalf = 3.5f;
constexpr uint32_t kCircleColour = 0xAA9999FFu, kFaintCircleColour = 0x559999FFu;
constexpr float kFaintCircleScale = 0.1f;

// The texture coordinates of cell (i, j) of the block: the image turned by
// the angle whose sine and cosine are s and c, scaled by r about the
// block's centre; corners (x0, y0), (x1, y0), (x0, y1), (x1, y1).
void CircleCellUv(int i, int j, float s, float c, float r, float uv[4][2])
{
    const float x0 = float(j) - kCircleHalf, x1 = x0 + 1, y0 = float(i) - kCircleHalf, y1 = y0 + 1;
    const float corners[4][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    for (int k = 0; k < 4; ++k) {
        const float x = corners[k][0], y = corners[k][1];
        uv[k][0] = ((y * s + x * c) * r + kCircleHalf) / float(kCircleCells);
        uv[k][1] = ((y * c - x * s) * r + kCircleHalf) / float(kCircleCells);
    }
}

// Per layer that is on, the 7 x 7 ground cells centred on the primitive's
// cell, each twice: the pattern, then a fainter copy scaled 0.1 further.
void RenderMagicCircle(CEffectPrim& prim, const C3dMatrix& view)
{
    IPrimScene& scene = shell::Need<IPrimScene>();
    int32_t cx = 0, cy = 0;
    if (!scene.CellAt(prim.m_pos.x, prim.m_pos.z, &cx, &cy)) return;
    cx -= kCircleCells / 2;
    cy -= kCircleCells / 2;
    CTexture* texture = nullptr;
    for (const PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        if (!texture) texture = shell::Need<IClassicEffectGame>().GetTexture("effect\\magic_target.tga");
        const float s = SinDeg(layer.m_angle), c = CosDeg(layer.m_angle), r = layer.m_scale;
        for (int i = 0; i < kCircleCells; ++i) {
            for (int j = 0; j < kCircleCells; ++j) {
                float uv[4][2];
                CircleCellUv(i, j, s, c, r, uv);
                scene.DrawCellDecal(view, cx + j, cy + i, kCircleColour, texture, uv);
                CircleCellUv(i, j, s, c, r + kFaintCircleScale, uv);
                scene.DrawCellDecal(view, cx + j, cy + i, kFaintCircleColour, texture, uv);
            }
        }
    }
}

constexpr PrimKindEntry kGlowPlateKinds[] = {
    {prim_kind::kQuickFlash, {ProcessQuickFlash, RenderFacingRays}},  // kind 54
    {prim_kind::kBloom, {ProcessBloom, RenderTiltedRays}},  // kind 89
    {prim_kind::kFlashDiamond, {ProcessFlashDiamond, RenderAnchoredDiamond}},  // kind 98
    {prim_kind::kSlowFlash, {ProcessSlowFlash, RenderGroundBar}},  // kind 55
    {prim_kind::kScrollingFlash, {ProcessScrollingFlash, RenderGroundStrip}},  // kind 56
    {prim_kind::kBrighteningGlow, {ProcessBrighteningGlow, RenderShadowSquare}},  // kind 71
    {prim_kind::kCyclingGlow, {ProcessCyclingGlow, RenderTileGrid}},  // kind 72
    {prim_kind::kDimGlow, {ProcessDimGlow, RenderWaveBand}},  // kind 74
    {prim_kind::kPulsingWalls, {ProcessPulsingWalls, RenderLightWall}},  // kind 48
    {prim_kind::kRisingPuffs, {ProcessRisingPuffs, RenderLayerSquares}},  // kind 49
    {prim_kind::kSlowGlow, {ProcessSlowGlow, RenderLayerSquares}},  // kind 58
    {prim_kind::kVariantPlate, {ProcessVariantPlate, RenderShapedPlate}},  // kind 82
    {prim_kind::kAnimatedPlate, {ProcessAnimatedPlate, RenderShapedPlate}},  // kind 128
    {prim_kind::kRisingPlate, {ProcessRisingPlate, RenderShapedPlate}},  // kind 95
    {prim_kind::kPlateStream, {ProcessPlateStream, RenderPlateStream}},  // kind 133
    {prim_kind::kPlateComets, {ProcessPlateComets, RenderPlateComet}},  // kind 134
    {prim_kind::kMagicCircle, {ProcessMagicCircle, RenderMagicCircle}},  // kind 112
};

} // namespace

std::span<const PrimKindEntry> GlowPlatePrimKinds() { return kGlowPlateKinds; }
