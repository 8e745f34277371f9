// Sprite visual effects: each bit of m_fxFlags switches one effect, animated
// by its step counter. Some change the clip being drawn (scale, edges,
// turn, colour); the others draw extra copies of it around the clip.
#include <algorithm>

#include "actors/render_object.h"
#include "files/formats/act_records.h"
#include "platform/core/project_rand.h"
#include "shell/math/math3d.h"
#include "render/renderer.h"

namespace {

// The bits are tested one by one, so several effects can run together. Hop, squash, spin, flash,
// after-image and spread share m_fxStep, so they run in step with each other; shrink, grow, pulse,
// rising and the tints have counters of their own.
enum FxFlag : uint32_t {
    kFxAdditive = 0x1,
    kFxBlueBlur = 0x2,
    kFxPulse = 0x8,
    kFxShrink = 0x10,
    kFxSquash = 0x20,
    kFxSpin = 0x40,
    kFxHop = 0x80,
    kFxFlash = 0x100,
    kFxRising = 0x200,
    kFxGrow = 0x400,
    kFxAfterImage = 0x800,
    kFxSpread = 0x1000,
    kFxJitter = 0x2000,
    kFxBlueTint = 0x4000,
    kFxRedTint = 0x40000,
    kFxGreenBlur = 0x80000,
    kFxTurn60 = 0x100000,
};

constexpr uint32_t kBlurTintColor = 0x643737FFu;
constexpr uint32_t kRisingClipColor = 0x96FFFFFFu;
constexpr uint32_t kWhite = 0xFFFFFFu;

// Screen distances grow as the camera comes closer.
float CameraFactor(const SpriteView& view) { return 400.0f / view.factors.cameraDistance; }

// The colour's top byte must be 0, as the alpha is merged in with an OR: alpha 100 over 0x3737FF
// gives 0x643737FF. Callers may pass values outside 0 to 255.
uint32_t WithAlpha(int alpha, uint32_t rgb) { return uint32_t(std::clamp(alpha, 0, 255)) << 24 | rgb; }

// The clip's box grown by w on every side (a mirrored clip stays mirrored)
// and shifted right; the image, depths, colour and turn are the clip's.
SpriteQuad GrownCopy(const ClipPlacement& clip, float w, float shift)
{
    SpriteQuad copy = clip.quad;
    // A mirrored clip has its first x to the right of its second, so the signs swap. With w = 3,
    // 10..50 becomes 7..53 and 50..10 becomes 53..7; without the swap a mirrored copy would
    // shrink.
    const bool mirrored = clip.box[0] > clip.box[2];
    copy.x1 = float(clip.box[0]) + (mirrored ? w : -w) + shift;
    copy.x2 = float(clip.box[2]) + (mirrored ? -w : w) + shift;
    copy.top = float(clip.box[1]) - w;
    copy.bottom = float(clip.box[3]) + w;
    copy.bottomDepth = clip.nearDepth;
    copy.topDepth = clip.farDepth;
    return copy;
}

// The depths are 1 / z, so a positive amount brings the quad nearer to the camera and a negative
// one puts it behind.
void RaiseDepths(SpriteQuad& quad, float by)
{
    quad.bottomDepth += by;
    quad.topDepth += by;
}

// A step counter moved on by one, back to 0 after `last`.
uint8_t NextStep(uint8_t step, int last) { return step >= last ? 0 : uint8_t(step + 1); }

} // namespace

// Both run on a cosine of 5 degrees a step. Shrink goes from 1 at step 0 through 0.75 at step 18
// to 0.5 at step 36; grow goes 1, 1.25, 1.5. From step 45 the end value is held. With both bits on
// the factors multiply.
void CRenderObject::ApplyScaleEffects(float& scale) const
{
    if (m_fxFlags & kFxShrink)
        scale *= m_shrinkStep > 44 ? 0.5f : (CosDeg(5 * m_shrinkStep) + 1) * 0.25f + 0.5f;
    if (m_fxFlags & kFxGrow) scale *= m_growStep > 44 ? 1.5f : 1.5f - (CosDeg(5 * m_growStep) + 1) * 0.25f;
}

void CRenderObject::ApplySqueezeEffects(float& top, float& bottom) const
{
    const int step = m_fxStep;
    if (m_fxFlags & kFxHop) {
        float g = 0;
        if (step <= 18)
            g = SinDeg(5 * step) * 0.3f;
        else if (step <= 20)
            g = 0.3f;
        else if (step <= 23)
            g = float(23 - step) * 0.1f;
        // Both edges move by the same amount, so the height is kept. A clip 100 high is lifted by
        // 30 at steps 18 to 20, by 20 at step 21, and is back down at step 23.
        const float rise = (bottom - top) * g;
        top -= rise;
        bottom -= rise;
    }
    if (m_fxFlags & kFxSquash) {
        float g = 1.0f;
        if (step >= 0 && step <= 3)
            g = float(100 - 20 * step) * 0.01f;
        else if (step >= 4 && step <= 33)
            g = 0.4f - float(qv::Rand() % 6) * 0.01f;
        // Only the top edge moves, so the clip is pressed towards its feet. At step 3 g is 0.4 and
        // a clip 100 high loses 60; through step 33 g trembles between 0.35 and 0.4, and after
        // that the full height returns.
        top += (bottom - top) * (1 - g);
    }
}

// While the bit is on, the angle replaces the rotation passed in rather than adding to it. It is 0
// at step 0, 180 at step 18 and a full turn, given as 0, at step 36, where it stays.
float CRenderObject::GetSpinAngle(float rotation) const
{
    if (!(m_fxFlags & kFxSpin)) return rotation;
    if (m_fxStep > 36) return 0;
    float angle = 180 - CosDeg(5 * m_fxStep) * 180;
    if (angle >= 360) angle -= 360;
    return angle;
}

// Draws the extra copies but not the clip itself: its quad and the flags are changed in place for
// the caller to draw with. The copies are built from the clip's box, so the jitter and the 60
// degree turn do not reach them.
void CRenderObject::DrawClipEffects(const SpriteView& view, ClipPlacement& clip, const CActLayer& layer, float shift,
                                    const uint32_t* palette, unsigned& flags)
{
    if ((clip.quad.color >> 24) < 255) flags = kSpriteBlendFlags;
    // Comes second so that additive drawing wins over the blending chosen for a translucent clip.
    if (m_fxFlags & kFxAdditive) flags = kSpriteAddFlags;
    DrawPulseCopy(view, clip, shift, palette);

    const float k = CameraFactor(view);
    const float turn = float(layer.angle + m_spriteAngle);
    if (m_fxFlags & kFxAfterImage) {
        for (int f = 1; f <= 10; ++f) {
            // Inner copies appear first and fade last. At step 60 the first copy has alpha 5 and
            // the others are clamped to 0; at step 140 the first has 245 - 10 - 140 = 95.
            const int alpha = m_fxStep > 130 ? 245 - 10 * f - m_fxStep : m_fxStep - 5 * f - 50;
            const float w = k * float(3 * f);
            SpriteQuad copy = GrownCopy(clip, w, shift);
            RaiseDepths(copy, w * 0.000005f + 0.00001f);
            copy.color = WithAlpha(std::clamp(alpha, 0, 200), kWhite);
            copy.rotation = turn;
            DrawSpriteQuad(view.renderer, copy, palette, kSpriteAddFlags, 0, 0);
        }
    }
    if (m_fxFlags & (kFxGreenBlur | kFxBlueBlur)) {
        // Blue wins when both blur bits are set.
        const uint32_t rgb = (m_fxFlags & kFxBlueBlur) ? 0x3737FFu : 0x059B05u;
        for (int i = 1; i <= 2; ++i) {
            const float w = k * float(i);
            SpriteQuad copy = GrownCopy(clip, w, shift);
            RaiseDepths(copy, w * 0.000005f + 0.00001f);
            copy.color = WithAlpha(m_blurAlpha, rgb);
            copy.rotation = turn;
            DrawSpriteQuad(view.renderer, copy, palette, kSpriteAddFlags, 0, 0);
        }
    }
    RenderSpreadCopies(view, clip, float(clip.box[3] - clip.box[1]) * 0.05f, palette);
    RenderRisingCopies(view, clip, shift, palette, flags);
    JitterRect(view, clip, shift, 21, 10);
    if (m_fxFlags & kFxTurn60) {
        int16_t angle = int16_t(layer.angle + m_spriteAngle + 60);
        // Keeps the angle below 300: 250 + 60 = 310 becomes -50, while 290 is left as it is.
        if (angle >= 300) angle = int16_t(angle - 360);
        clip.quad.rotation = float(angle);
    }
    // Last on purpose: it replaces the colour RenderRisingCopies may have given the clip.
    if (m_fxFlags & kFxBlueBlur) clip.quad.color = kBlurTintColor;
}

void CRenderObject::DrawPulseCopy(const SpriteView& view, const ClipPlacement& clip, float shift,
                                  const uint32_t* palette)
{
    if (!(m_fxFlags & kFxPulse)) return;
    // The counter moves on with each clip drawn, not by time. The border grows from 5 to 6.5 at
    // step 90 and back to 5 at step 180, before the camera factor.
    m_pulseStep = NextStep(m_pulseStep, 180);
    const float w = CameraFactor(view) * (SinDeg(m_pulseStep) * 1.5f + 5);
    SpriteQuad copy = GrownCopy(clip, w, shift);
    RaiseDepths(copy, -0.00005f);
    DrawSpriteQuad(view.renderer, copy, palette, kSpriteAddFlags, 0, 0);
}

void CRenderObject::RenderSpreadCopies(const SpriteView& view, const ClipPlacement& clip, float unit,
                                       const uint32_t* palette)
{
    if (!(m_fxFlags & kFxSpread)) return;
    // At a camera factor of 1 and a unit of 5, step 10 puts the four copies 50 pixels right, left,
    // down and up, with alpha 100. From step 30 on their alpha is 0.
    const float d = CameraFactor(view) * float(m_fxStep) * unit;
    const float moves[4][2] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}};
    for (const auto& move : moves) {
        SpriteQuad copy = GrownCopy(clip, 0, 0);
        copy.x1 += move[0];
        copy.x2 += move[0];
        copy.top += move[1];
        copy.bottom += move[1];
        RaiseDepths(copy, 0.1f);
        copy.color = WithAlpha(std::max(0, 150 - 5 * m_fxStep), kWhite);
        DrawSpriteQuad(view.renderer, copy, palette, kSpriteLateFlags, 0, 0);
    }
}

void CRenderObject::RenderRisingCopies(const SpriteView& view, ClipPlacement& clip, float shift,
                                       const uint32_t* palette, unsigned flags)
{
    if (!(m_fxFlags & kFxRising)) return;
    m_risingStep = NextStep(m_risingStep, 200);
    // With additive flags no copies are drawn, but the counter still moves and the clip still
    // takes its colour below.
    if (flags != kSpriteAddFlags) {
        for (int off = 5; off <= 20; off += 5) {
            float h = float(m_risingStep) * 0.1f + float(off);
            // The wrap keeps the four copies 5 apart as they move outwards. At step 100 they stand
            // at 15, 0, 5 and 10; the one at 15 has alpha 25, and a copy fades out as it nears 20.
            if (h >= 20) h -= 20;
            const float w = CameraFactor(view) * h;
            SpriteQuad copy = GrownCopy(clip, w, shift);
            RaiseDepths(copy, -(w * 0.000005f) - 0.00001f);
            copy.color = WithAlpha(int(100 - 5 * h), kWhite);
            DrawSpriteQuad(view.renderer, copy, palette, flags, 0, 0);
        }
    }
    clip.quad.color = kRisingClipColor;
}

void CRenderObject::JitterRect(const SpriteView& view, ClipPlacement& clip, float shift, int range, int bias)
{
    if (!(m_fxFlags & kFxJitter)) return;
    float v[4];
    for (float& value : v) {
        // Each edge gets its own random value, so the clip is stretched as well as moved. A range
        // of 21 and a bias of 10 give -10 to +10; a range of 0 skips the modulo, which would
        // divide by zero.
        const int r = range ? qv::Rand() % range : 0;
        value = CameraFactor(view) * float(r - bias);
    }
    clip.quad.top = float(clip.box[1]) + v[0];
    clip.quad.bottom = float(clip.box[3]) + v[1];
    clip.quad.x1 = float(clip.box[0]) + v[2] + shift;
    clip.quad.x2 = float(clip.box[2]) + v[3] + shift;
}

void CRenderObject::DrawGlowCopies(const SpriteView& view, const ClipPlacement& clip, const uint32_t* palette)
{
    const int t = m_fxStep;
    if ((m_fxFlags & kFxFlash) && t >= 0 && t <= 11) {
        static constexpr uint32_t kFading[3] = {0xAFFFFFFFu, 0x5FFFFFFFu, 0x0FFFFFFFu};
        SpriteQuad copy = clip.quad;
        // Brightens by 50 a step to 250 at step 5, is full at steps 6 to 8, then fades over steps
        // 9 to 11. The outer test on t keeps the table index within 0 to 2.
        copy.color = t <= 5 ? WithAlpha(50 * t, kWhite) : t <= 8 ? 0xFFFFFFFFu : kFading[t - 9];
        DrawSpriteQuad(view.renderer, copy, palette, kSpriteAddFlags, 0, 0);
    }
    if (m_fxFlags & kFxBlueTint) DrawTintCopies(view, clip, palette, 5, 5, 255);
    if (m_fxFlags & kFxRedTint) DrawTintCopies(view, clip, palette, 255, 5, 5);
}

void CRenderObject::DrawTintCopies(const SpriteView& view, const ClipPlacement& clip, const uint32_t* palette,
                                   int red, int green, int blue)
{
    const int t = m_tintStep;
    if (t > 50) return;
    // Rises to 150 at step 10, holds 160 up to step 20, then falls from 150 at step 21 to 5 at
    // step 50.
    const int alpha = t <= 10 ? 15 * t : t <= 20 ? 160 : 255 - 5 * t;
    SpriteQuad copy = clip.quad;
    copy.color = WithAlpha(alpha, uint32_t(red) << 16 | uint32_t(green) << 8 | uint32_t(blue));
    // Drawn twice because additive copies add up, which doubles the strength of the tint.
    for (int i = 0; i < 2; ++i) DrawSpriteQuad(view.renderer, copy, palette, kSpriteAddFlags, 0, 0);
}

int CRenderObject::UpdateBobHeight(float cameraDistance)
{
    m_bobPhase = int16_t(m_bobPhase + 2);
    if (m_bobPhase >= 360) m_bobPhase = int16_t(m_bobPhase - 360);
    int target = -1;
    if (m_state == 0 || m_state == 1 || (m_fxFlags & kFxRedTint))
        target = 20;
    else if (m_state == 6)
        target = 100;
    if (target < 0) {
        // Without a target the height falls by one on every call; towards a target it moves just
        // when the phase is a multiple of 30, which for an even phase is every 15th call.
        if (m_bobHeight > 0) --m_bobHeight;  // stops at 0 rather than wrapping round
    } else if (m_bobPhase % 30 == 0 && m_bobHeight != target) {
        m_bobHeight = uint8_t(m_bobHeight < target ? m_bobHeight + 1 : m_bobHeight - 1);
    }
    // The sine swings 4 around the height: at phase 90 with a height of 20 and a camera distance
    // of 400 the value is 24. Low heights can go negative, which the return cuts to 0.
    const int height = ScreenInt(400.0f / cameraDistance * float(int(SinDeg(m_bobPhase) * 4 + float(m_bobHeight))));
    return std::max(height, 0);
}

void CRenderObject::ApplySpinOffset(int mode, float& x, float& y, float* outX, float* outY) const
{
    if (!(m_fxFlags & kFxSpin)) return;
    int c = int(180 - CosDeg(5 * m_fxStep) * 180);
    while (c >= 360) c -= 360;
    const float radius = mode == 1 ? 40.0f : 10.0f;
    if (mode < 1) return;
    // Moves the point along a circle that passes through its start. With a radius of 40, a quarter
    // turn adds 40 to x and y, and a half turn adds 80 to y alone.
    x += SinDeg(c) * radius;
    y -= CosDeg(c) * radius - radius;
    // The outputs are written in mode 1 alone, and not at all without the spin bit, so the caller
    // must give them values beforehand.
    if (mode == 1) {
        if (outX) *outX = x;
        if (outY) *outY = y;
    }
}
