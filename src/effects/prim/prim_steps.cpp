// The steps the primitive kinds share: the alpha step, the motion and
// texture frame advance, the segment history of trails, the whole-degree
// angle of a vector, and the quads every renderer appends through.
#include <algorithm>
#include <cmath>

#include "effects/prim/band_presets.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_neighbours.h"
#include "effects/prim/prim_owner.h"
#include "files/formats/act_res.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"

namespace {

// While this bit is set, StepAlpha turns the alpha speed round at both limits. Both fades clear
// it, or a fading primitive would brighten again on reaching m_alphaMin.
constexpr uint32_t kBounceFlag = 0x80;
// Read by AdvanceMotion only; AdvanceTexFrame has no hold and ends a play-once run regardless of
// this bit.
constexpr uint32_t kHoldLastMotion = 0x800;
// A fall of more than the whole alpha range: the alpha is at its minimum
// at once and stays there.
constexpr float kFallAtOnce = -256.0f;
constexpr int16_t kOpaqueBlendMode = 10;
// Smaller than kScreenDepth, so a quad put in front also lies nearer than the screen-space
// triangles.
constexpr float kFrontDepth = 0.000000001f;
// Screen-space triangles sit just in front of everything.
constexpr float kScreenDepth = 0.000001f;
constexpr float kScreenRhw = 0.999999f;

// The renderer's blend factor of a Direct3D blend number (1 zero, 2 one,
// 5 source alpha, 6 inverse source alpha ...); `fallback` for a number
// outside 1..11.
RenderBlend BlendFromNumber(int number, RenderBlend fallback)
{
    // The enumerators count from 0 and the Direct3D numbers from 1, hence the shift by one: number
    // 2 becomes value 1, and number 11 is SrcAlphaSat.
    if (number < 1 || number > int(RenderBlend::SrcAlphaSat) + 1) return fallback;
    return RenderBlend(number - 1);
}

uint32_t PackArgb(int alpha, int red, int green, int blue)
{
    // Alpha needs no mask, because the shift pushes everything above its low eight bits out of the
    // word. The colours must be masked, or an excess bit would spill into the neighbouring
    // channel.
    return (uint32_t(alpha) << 24) + (uint32_t(red & 0xFF) << 16) + (uint32_t(green & 0xFF) << 8) +
           uint32_t(blue & 0xFF);
}

// The speed at which `alpha` reaches 0 in `frames` frames; with no frame
// left it falls to the minimum at once.
float FadeSpeed(float alpha, int frames) { return frames > 0 ? -(alpha / float(frames)) : kFallAtOnce; }

// The record of key frame `index`, when every key vector holds it.
bool KeyAt(const std::vector<float>& frames, int index, float age)
{
    // The comparison is exact and the age is a whole number, so key frames must be whole and in
    // rising order. The index waits on a key until its frame comes, and one that is never met
    // holds back those after it.
    return index >= 0 && size_t(index) < frames.size() && frames[size_t(index)] == age;
}

float ValueAt(const std::vector<float>& values, int index, float otherwise)
{
    // A value list may be shorter than the frame list; the missing entries keep the current value.
    // A negative index turns into a huge size_t and also ends at `otherwise`.
    return size_t(index) < values.size() ? values[size_t(index)] : otherwise;
}

} // namespace

// --- The alpha step ---

uint32_t CEffectPrim::PackColor(float alpha) const
{
    // The clamp comes before the conversion because turning an out-of-range float or a NaN into an
    // int is undefined. The fraction is cut off: 254.9 packs as 254.
    const int whole = std::isfinite(alpha) ? int(std::clamp(alpha, -255.0f, 255.0f)) : 0;
    return PackArgb(whole, m_red, m_green, m_blue);
}

// The stages run from weakest to strongest claim on the speed: key, bounce, owner's end, own
// fade-out. Each may replace what the one before it set, and only then is the alpha moved once,
// limited and packed into m_color. Moving the addition up would delay a new speed by a frame.
void CEffectPrim::StepAlpha()
{
    const float age = float(m_age);
    // At most one key a frame.
    if (m_useAlphaKeys || m_useAlphaSpeedKeys) {
        // After the last key the index equals the list size and starts over at 0 on the next call;
        // the first key then matches only if the age returns to its frame. An empty list stays at
        // 0, where KeyAt finds nothing.
        if (m_keyIndex < 0 || size_t(m_keyIndex) >= m_keyFrames.size()) m_keyIndex = 0;
        if (KeyAt(m_keyFrames, m_keyIndex, age)) {
            if (m_useAlphaKeys) {
                // The key sets the alpha before this frame's speed is added: a key value of 200
                // with a speed of -5 ends the step at 195, limits permitting.
                m_alpha = ValueAt(m_keyValues, m_keyIndex, m_alpha);
                m_alphaMax = ValueAt(m_keyValues2, m_keyIndex, m_alphaMax);
            } else {
                m_alphaSpeed = ValueAt(m_keyValues, m_keyIndex, m_alphaSpeed);
            }
            ++m_keyIndex;
        }
    }
    // This tests the alpha the last step left. At a maximum of 255 with speed 5, the speed becomes
    // -5 and this step gives 250. The sign is part of the test so that an alpha at its limit but
    // already heading away is not turned back.
    if (m_flags & kBounceFlag) {
        if ((m_alphaSpeed >= 0 && m_alpha >= m_alphaMax) || (m_alphaSpeed < 0 && m_alpha <= m_alphaMin))
            m_alphaSpeed = -m_alphaSpeed;
    }
    // A primitive that would outlive its owner fades out with it.
    if (!m_ownerFadeStarted && m_owner) {
        // With an owner of lifetime 100 at frame 90, 10 frames are left. A primitive with 30
        // frames to go and alpha 200 gets a speed of -20. Outliving the owner by a single frame is
        // tolerated, and m_ownerFadeStarted keeps the speed from being worked out again every
        // frame.
        const int ownerLeft = m_owner->m_lifetime - m_owner->m_frame;
        if (m_lifetime - m_age > ownerLeft + 1) {
            m_ownerFadeStarted = 1;
            m_flags &= ~kBounceFlag;
            m_alphaSpeed = FadeSpeed(m_alpha, ownerLeft);
        }
    }
    // Equality makes this happen on one age only, and it overrides an owner fade already running.
    // Alpha 200 with 20 frames left falls by 10 a frame; a factor of 2 makes that 20 and reaches 0
    // halfway. With no frames left the factor is not applied.
    if (m_age == m_fadeOutFrame) {
        m_flags &= ~kBounceFlag;
        const int left = m_lifetime - m_age;
        m_alphaSpeed = left > 0 ? FadeSpeed(m_alpha, left) * m_fadeOutFactor : kFallAtOnce;
    }
    m_alpha += m_alphaSpeed;
    // The maximum is applied last, so it wins should a key have set m_alphaMax below m_alphaMin.
    if (m_alpha < m_alphaMin) m_alpha = m_alphaMin;
    if (m_alpha > m_alphaMax) m_alpha = m_alphaMax;
    m_color = PackColor(m_alpha);
}

// --- Motion and texture frames ---

bool CEffectPrim::AdvanceMotion()
{
    // A delay of 0 or less counts as 1, which also avoids a division by zero. With a delay of 4
    // the motion moves at ages 0, 4, 8 and so on; on the ages between, the answer is true with
    // nothing changed.
    if (m_age % std::max(m_frameDelay, 1) != 0) return true;
    ++m_curMotion;
    // Without an act, or with an action that has no motions, the count is 1, so the modulo below
    // always has a divisor.
    const CActRes* act = GetActRes();
    const int count = act ? std::max(act->GetMotionCount(m_curAction), 1) : 1;
    if (m_loopFrames == 1) {
        m_curMotion %= count;
        return true;
    }
    if (m_curMotion < count) return true;
    if (m_flags & kHoldLastMotion) {
        m_curMotion = count - 1;
        return true;
    }
    // The play-once motion has run out; m_curMotion is left one past the last motion.
    return false;
}

// The same advance as AdvanceMotion, counted in texture frames. When it returns false, m_curMotion
// is past the last frame, for which TextureAt gives the default texture.
bool CEffectPrim::AdvanceTexFrame()
{
    if (m_age % std::max(m_frameDelay, 1) != 0) return true;
    ++m_curMotion;
    const int count = std::max(m_texFrameCount, 1);
    if (m_loopFrames == 1) {
        m_curMotion %= count;
        return true;
    }
    return m_curMotion < count;
}

CTexture* CEffectPrim::TextureAt(int index) const
{
    // The frame count may exceed the pictures in the list, or the reverse; only indices within
    // both are used.
    const int usable = std::min(int(m_texList.size()), m_texFrameCount);
    if (index < 0 || index >= usable || !m_texList[size_t(index)]) return &g_defaultTexture;
    return m_texList[size_t(index)];
}

// TextureAt hides an absent picture behind the default texture, so this is the way to tell a real
// one from the fallback.
bool CEffectPrim::HoldsTexture(int index) const
{
    const int usable = std::min(int(m_texList.size()), m_texFrameCount);
    return index >= 0 && index < usable && m_texList[size_t(index)] != nullptr;
}

// --- The segment history ---

void CEffectPrim::TakeCurrentState(PrimSegment& segment) const
{
    // The segment's separate red, green and blue are not written here; the current colour reaches
    // it only inside the packed m_color. FillSegmentHistory sets the three channels itself.
    segment.m_pos = m_pos;
    std::copy(std::begin(m_corner), std::end(m_corner), std::begin(segment.m_corner));
    segment.m_radius = m_radius;
    segment.m_size = m_size;
    segment.m_angle = m_angle;
    segment.m_dirMatrix = m_dirMatrix;
    segment.m_alpha = m_alpha;
    segment.m_color = PackColor(m_alpha);
}

// Every segment starts as a copy of the present state, so the first calls of ShiftSegments pass on
// valid positions and the trail grows out of a single point.
void CEffectPrim::FillSegmentHistory()
{
    const int count = std::clamp(m_segmentCount, 1, kMaxSegments);
    for (int i = 0; i < count; ++i) {
        PrimSegment& segment = m_segment[i];
        TakeCurrentState(segment);
        segment.m_red = m_red;
        segment.m_green = m_green;
        segment.m_blue = m_blue;
    }
}

void CEffectPrim::ShiftSegments()
{
    const int count = std::clamp(m_segmentCount, 1, kMaxSegments);
    const float n = float(count);
    // Oldest first, so each segment reads its newer neighbour before that one is overwritten.
    // Going upwards would copy segment 0 into the whole trail.
    for (int i = count - 1; i >= 1; --i) {
        PrimSegment& segment = m_segment[i];
        const PrimSegment& newer = m_segment[i - 1];
        segment.m_pos = newer.m_pos;
        std::copy(std::begin(newer.m_corner), std::end(newer.m_corner), std::begin(segment.m_corner));
        segment.m_radius = newer.m_radius;
        segment.m_angle = newer.m_angle;
        segment.m_dirMatrix = newer.m_dirMatrix;
        // Alpha and size are derived from the current values, not handed down, so the whole trail
        // fades with the primitive. With 4 segments, alpha 200 gives 200, 150, 100, 50, and size 8
        // gives 8, 7, 6, 5: the size falls half as fast.
        segment.m_alpha = m_alpha - (m_alpha / n) * float(i);
        segment.m_color = PackColor(segment.m_alpha);
        segment.m_size = m_size - 0.5f * float(i) * (m_size / n);
    }
    // This must come last, since segment 1 has just taken the old contents of segment 0.
    TakeCurrentState(m_segment[0]);
}

// --- The quads ---

void CEffectPrim::GetOwnerTint(uint8_t* red, uint8_t* green, uint8_t* blue) const
{
    // The arguments hold the caller's colour on entry and are replaced channel by channel; -1 in
    // the owner leaves that channel as it was.
    if (!m_owner) return;
    if (m_owner->m_tintRed != -1) *red = uint8_t(m_owner->m_tintRed);
    if (m_owner->m_tintGreen != -1) *green = uint8_t(m_owner->m_tintGreen);
    if (m_owner->m_tintBlue != -1) *blue = uint8_t(m_owner->m_tintBlue);
}

void CEffectPrim::AppendTriangles(int* count, std::span<const Corner> corners, const TriangleStyle& style)
{
    // Corners left over after the last full group of three are ignored.
    const int triangles = int(corners.size() / 3);
    // The last two records stay free; groups past them are dropped.
    if (*count < 0 || *count >= kQuadRecordLimit || *count + triangles > kTriangles) return;
    IPrimRenderer& renderer = shell::Need<IPrimRenderer>();
    // A primitive's 0x200 bit only orders its alpha list by depth, but the
    // renderer's list of that bit is drawn with the depth test off over the
    // whole scene (screen images, quads put in front). A projected quad of
    // the world stays in the depth-tested scene: a shadow square round an
    // actor darkens what lies behind it, not the ground and actors before it.
    const unsigned flags = style.view && !style.front ? style.flags & ~unsigned(kRenderLate) : style.flags;
    for (int t = 0; t < triangles; ++t) {
        // `count` is the next unused record of m_tri and runs on across all the quads of one
        // drawing, so a renderer starts it at 0 once and passes the same counter to each call.
        PrimTriangle& triangle = m_tri[*count];
        for (int v = 0; v < 3; ++v) {
            const Corner& corner = corners[size_t(t * 3 + v)];
            D3DTLVERTEX& vertex = triangle.vertices[v];
            if (style.view) {
                renderer.ProjectVertex(corner.point, *style.view, &vertex);
            } else {
                // Without a view the point's x and y are already screen positions, and its z is
                // ignored.
                vertex.x = corner.point.x;
                vertex.y = corner.point.y;
                vertex.z = kScreenDepth;
                vertex.rhw = kScreenRhw;
            }
            if (style.front) {
                // Done after the projection so that x and y are kept while the depth is replaced.
                // An equal rhw on all vertices makes the texture run evenly, without perspective.
                vertex.z = kFrontDepth;
                vertex.rhw = 1.0f;
            }
            vertex.specular = 0xFF000000u;
            vertex.diffuse = corner.diffuse;
            vertex.tu = corner.u;
            vertex.tv = corner.v;
        }
        triangle.texture = style.texture;
        triangle.srcBlend = style.srcBlend;
        triangle.destBlend = style.destBlend;
        renderer.AddTriangle(&triangle, flags);
        ++*count;
    }
}

void CEffectPrim::QueueQuad(int* count, const C3dVector corners[4], const float uv[4][2], const C3dMatrix& view,
                            uint32_t color, RenderBlend srcBlend, RenderBlend destBlend, CTexture* texture,
                            bool front)
{
    // Corners 1, 2, 3, then 4, 3, 1: the corners go round the quad.
    static constexpr int kOrder[6] = {0, 1, 2, 3, 2, 0};
    // The two triangles share the diagonal from the first to the third corner, and position and
    // texture coordinates use the same index. A quad takes two records; AppendTriangles drops it
    // whole if both do not fit.
    Corner triangles[6];
    for (int i = 0; i < 6; ++i) {
        const int corner = kOrder[i];
        triangles[i] = {corners[corner], uv[corner][0], uv[corner][1], color};
    }
    AppendTriangles(count, triangles, {&view, texture, srcBlend, destBlend, unsigned(m_renderFlags), front});
}

// The destination factor: `number` unless the owner overrides it.
static RenderBlend OwnerDestBlend(const CEffectPrimOwner* owner, int number)
{
    // The quad's own factor doubles as the fallback, so an override outside 1 to 11 changes
    // nothing.
    const RenderBlend own = BlendFromNumber(number, RenderBlend::InvSrcAlpha);
    return owner && owner->m_blendOverride != -1 ? BlendFromNumber(owner->m_blendOverride, own) : own;
}

void CEffectPrim::AddQuad(int* count, int16_t alpha, const C3dVector& corner1, const C3dVector& corner2,
                          const C3dVector& corner3, const C3dVector& corner4, const C3dMatrix& view,
                          int16_t blendMode, int8_t texIndex, bool absolute, uint8_t red, uint8_t green,
                          uint8_t blue, float vEnd, float vStart, float uStart, float uEnd, bool front)
{
    RenderBlend srcBlend = RenderBlend::SrcAlpha;
    // Mode 0 adds to the picture (destination one); other modes blend by inverse source alpha. The
    // opaque mode is tested afterwards and so ignores the owner's override.
    RenderBlend destBlend = OwnerDestBlend(m_owner, blendMode == 0 ? 2 : 6);
    if (blendMode == kOpaqueBlendMode) {
        srcBlend = RenderBlend::One;
        destBlend = RenderBlend::Zero;
    }
    GetOwnerTint(&red, &green, &blue);
    const C3dVector base = absolute ? C3dVector{} : m_pos;
    const C3dVector corners[4] = {corner1 + base, corner2 + base, corner3 + base, corner4 + base};
    // The parameters name vEnd before vStart, yet vStart belongs to the first two corners. Passing
    // 0, 1, 0, 1 gives the first corner (0, 1) and the fourth (0, 0).
    const float uv[4][2] = {{uStart, vStart}, {uEnd, vStart}, {uEnd, vEnd}, {uStart, vEnd}};
    QueueQuad(count, corners, uv, view, PackArgb(alpha, red, green, blue), srcBlend, destBlend,
              TextureAt(texIndex), front);
}

void CEffectPrim::AddPresetQuad(int* count, int segment, int16_t alpha, const C3dVector& corner1,
                                const C3dVector& corner2, const C3dVector& corner3, const C3dVector& corner4,
                                const C3dMatrix& view, int8_t texIndex)
{
    // Here m_size is a preset number, not a length. It is bounded before the cast, and both bounds
    // are numbers without a preset of their own, so anything beyond them gets the default one.
    const float size = std::isfinite(m_size) ? std::clamp(m_size, -1.0f, 1000.0f) : 0.0f;
    const BandPreset preset = BandPresetOf(int(size));
    uint8_t red = uint8_t(preset.red), green = uint8_t(preset.green), blue = uint8_t(preset.blue);
    GetOwnerTint(&red, &green, &blue);
    // A preset alpha other than -1 replaces the caller's, so preset 3 is drawn at 80 however far
    // the primitive has faded.
    const int quadAlpha = preset.alpha != -1 ? preset.alpha : alpha;
    float uStart = 0.55f, uEnd = 0.65f;
    // Below 100 the segment picks one of 21 equal columns: segment 20 spans 20/21 to 1. Segments
    // 100 and 101 take fixed strips a tenth wide, and higher numbers keep the strip set above.
    if (segment < 100) {
        uStart = float(segment) / 21.0f;
        uEnd = float(segment + 1) / 21.0f;
    } else if (segment == 100) {
        uStart = 0.35f, uEnd = 0.45f;
    } else if (segment == 101) {
        uStart = 0.45f, uEnd = 0.55f;
    }
    const float t = preset.vExtent;
    const C3dVector corners[4] = {corner1 + m_pos, corner2 + m_pos, corner3 + m_pos, corner4 + m_pos};
    const float uv[4][2] = {{uStart, t}, {uEnd, t}, {uEnd, 0}, {uStart, 0}};
    QueueQuad(count, corners, uv, view, PackArgb(quadAlpha, red, green, blue), RenderBlend::SrcAlpha,
              OwnerDestBlend(m_owner, preset.destBlend), TextureAt(texIndex), false);
}

void CEffectPrim::AddStripQuad(int* count, int segment, int16_t alpha, const C3dVector& corner1,
                               const C3dVector& corner2, const C3dVector& corner3, const C3dVector& corner4,
                               const C3dMatrix& view, bool inverse, uint8_t red, uint8_t green, uint8_t blue)
{
    GetOwnerTint(&red, &green, &blue);
    // Here the 21 parts run along v and the width along u, the other way round from AddPresetQuad:
    // segment 3 covers v from 3/21 to 4/21.
    const float vStart = float(segment) / 21.0f, vEnd = float(segment + 1) / 21.0f;
    const C3dVector corners[4] = {corner1 + m_pos, corner2 + m_pos, corner3 + m_pos, corner4 + m_pos};
    const float uv[4][2] = {{1, vStart}, {1, vEnd}, {0, vEnd}, {0, vStart}};
    QueueQuad(count, corners, uv, view, PackArgb(alpha, red, green, blue), RenderBlend::SrcAlpha,
              OwnerDestBlend(m_owner, inverse ? 6 : 2), TextureAt(0), false);
}

void CEffectPrim::RotateCorners(C3dVector& p1, C3dVector& p2, C3dVector& p3, C3dVector& p4, int16_t yaw,
                                int16_t pitch)
{
    // The reducing table lookups: any whole degree is safe.
    const float sp = SinDeg(pitch), cp = CosDeg(pitch), sy = SinDeg(yaw), cy = CosDeg(yaw);
    // Pitch about the x axis comes first, then yaw about the y axis; swapping them gives another
    // orientation. The new y and x wait in locals because the z lines still need the old ones.
    // With yaw 90, (1, 0, 0) becomes (0, 0, 1).
    for (C3dVector* p : {&p1, &p2, &p3, &p4}) {
        const float y = p->y * cp + p->z * sp;
        const float z = p->z * cp - p->y * sp;
        p->y = y;
        p->z = z;
        const float x = p->x * cy - p->z * sy;
        p->z = p->z * cy + p->x * sy;
        p->x = x;
    }
}

// Each entry gives red, green, blue and the destination blend number (2 adds, 6 blends by inverse
// source alpha), then optionally an alpha and the texture's v extent. Numbers without a case, such
// as 5 or 24, get the default preset.
BandPreset BandPresetOf(int number)
{
    switch (number) {
    case 0: return {255, 255, 255, 6};
    case 1: return {255, 175, 175, 2};
    case 2: return {195, 195, 255, 6};
    case 3: return {255, 255, 255, 6, 80};
    case 4: return {100, 100, 255, 2};
    case 6: return {255, 100, 100, 2};
    case 7: return {100, 255, 100, 2};
    case 8: return {255, 255, 170, 2};
    case 9: return {140, 210, 140, 2};
    case 10: return {255, 89, 182, 2};
    case 11: return {170, 170, 255, 2};
    case 12: return {50, 50, 50, 6};
    case 13: return {255, 50, 255, 6};
    case 14: return {120, 120, 255, 6};
    case 15: return {10, 255, 10, 2};
    case 16: return {20, 255, 20, 2};
    case 17: return {0, 0, 255, 2};
    case 18: return {255, 0, 0, 2};
    case 19: return {0, 255, 0, 2};
    case 20: return {255, 255, 0, 2};
    case 21: return {255, 0, 255, 2};
    case 22: return {0, 255, 255, 2};
    case 23: return {41, 94, 188, 6};
    case 40: return {70, 70, 255, 2};
    case 41: return {30, 30, 255, 2};
    // The -1 leaves the alpha to the caller and is needed here only to reach the v extent behind
    // it.
    case 100: return {250, 250, 255, 6, -1, 0.9f};
    default: return {};
    }
}
