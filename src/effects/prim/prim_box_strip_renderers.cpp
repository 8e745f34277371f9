// Upright walls round the primitive: the four walls and the floor of a
// turned box, a box of tinted walls, a box outline with a wall piece that
// runs round it, an upright square panel, a turned card and a strip of five
// pieces whose texture frames scroll; and two columns between rings kept at
// world points, a five-sided one and a wide cone band. Every layer that is
// off, or whose alpha is not above 0, is skipped.
#include <algorithm>
#include <cstdint>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_solid_parts.h"
#include "effects/prim/prim_square_corners.h"

namespace {

constexpr int16_t kAdditive = 0, kAlphaBlend = 1;

struct Look {
    uint8_t red, green, blue;
    int16_t blend = kAdditive;
    bool front = false;
};

bool Drawn(const PrimLayer& layer) { return layer.m_active == 1 && layer.m_alpha > 0; }

void AddLookQuad(CEffectPrim& prim, int* count, int16_t alpha, const C3dVector& p0, const C3dVector& p1,
                 const C3dVector& p2, const C3dVector& p3, const C3dMatrix& view, const Look& look,
                 bool absolute = false)
{
    prim.AddQuad(count, alpha, p0, p1, p2, p3, view, look.blend, 0, absolute, look.red, look.green, look.blue, 0, 1,
                 0, 1, look.front);
}

C3dVector Raised(const C3dVector& p, float height) { return {p.x, p.y - height, p.z}; }

// The wall from a to b, `height` high.
void AddWall(CEffectPrim& prim, int* count, int16_t alpha, const C3dVector& a, const C3dVector& b, float height,
             const C3dMatrix& view, const Look& look)
{
    AddLookQuad(prim, count, alpha, a, b, Raised(b, height), Raised(a, height), view, look);
}

// The base corners of the turned box at y = -1, kept in the layer: the
// local (X, Z), (X, -Z), (-X, -Z), (-X, Z) turned by m_angle.
void BoxCorners(PrimLayer& layer, C3dVector corner[4])
{
    const float x = layer.m_param[0], z = layer.m_param[1];
    const float ca = CosDeg(layer.m_angle), sa = SinDeg(layer.m_angle);
    const float local[4][2] = {{x, z}, {x, -z}, {-x, -z}, {-x, z}};
    for (int i = 0; i < 4; ++i) {
        const float u = local[i][0], w = local[i][1];
        corner[i] = {u * ca - w * sa, -1, w * ca + u * sa};
    }
    prim::KeepSquareCorners(layer, corner);
}

void AddBoxWalls(CEffectPrim& prim, int* count, int16_t alpha, const C3dVector corner[4], float height,
                 const C3dMatrix& view, const Look& look)
{
    for (int i = 0; i < 4; ++i) AddWall(prim, count, alpha, corner[i], corner[(i + 1) % 4], height, view, look);
}

} // namespace

namespace solid {

void RenderOpenBox(CEffectPrim& prim, const C3dMatrix& view)
{
    const Look walls{255, 255, 255, kAlphaBlend}, floor{255, 255, 255, kAdditive};
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (!Drawn(layer)) continue;
        C3dVector k[4];
        BoxCorners(layer, k);
        AddBoxWalls(prim, &count, layer.m_alpha, k, layer.m_param[2], view, walls);
        const auto half = int16_t(layer.m_alpha / 2);
        AddLookQuad(prim, &count, half, k[0], k[1], k[2], k[3], view, floor);
        AddLookQuad(prim, &count, half, k[3], k[2], k[1], k[0], view, floor);
    }
}

// Style m_param[3]: 1 pale green and blended, 2 grey and blended with two
// diagonal walls twice as bright; any other style white and additive.
void RenderTintedBox(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (!Drawn(layer)) continue;
        const float style = layer.m_param[3];
        Look look{255, 255, 255, kAdditive};
        if (style == 1.0f) look = {235, 255, 235, kAlphaBlend};
        else if (style == 2.0f) look = {80, 80, 80, kAlphaBlend};
        C3dVector k[4];
        BoxCorners(layer, k);
        const float height = layer.m_param[2];
        AddBoxWalls(prim, &count, layer.m_alpha, k, height, view, look);
        if (style != 2.0f) continue;
        const auto bright = int16_t(std::min(2 * layer.m_alpha, 255));
        AddWall(prim, &count, bright, k[0], k[2], height, view, look);
        AddWall(prim, &count, bright, k[1], k[3], height, view, look);
    }
}

namespace {

// The piece of layers 2 and 3: Y long from w along the outline (each side
// counted 2g long), split in two where it turns a corner.
int TracedPiece(float g, float h, float w, float y, C3dVector from[2], C3dVector to[2])
{
    C3dVector start, end, corner, rest;
    bool turns = false;
    if (w < 2 * g) {
        start = {g, -1, h - w};
        end = {g, -1, start.z - y};
        if (end.z < -h) {
            turns = true;
            corner = {g, -1, -h};
            rest = {g - (-h - end.z), -1, -h};
        }
    } else if (w < 4 * g) {
        start = {g - (w - 2 * g), -1, -h};
        end = {start.x - y, -1, -h};
        if (end.x < -g) {
            turns = true;
            corner = {-g, -1, -h};
            rest = {-g, -1, -h + (-g - end.x)};
        }
    } else if (w < 6 * g) {
        start = {-g, -1, w - 4 * g - h};
        end = {-g, -1, start.z + y};
        if (end.z > h) {
            turns = true;
            corner = {-g, -1, h};
            rest = {-g + (end.z - h), -1, h};
        }
    } else {
        start = {w - 7 * g, -1, h};
        end = {start.x + y, -1, h};
        if (end.x > g) {
            turns = true;
            corner = {g, -1, h};
            rest = {g, -1, h - (end.x - g)};
        }
    }
    from[0] = start;
    if (!turns) {
        to[0] = end;
        return 1;
    }
    to[0] = corner;
    from[1] = corner;
    to[1] = rest;
    return 2;
}

} // namespace

// Layers 0 and 1: the walls of a box outline that is not turned; layers 2
// and 3: a wall piece that runs round the same outline.
void RenderTracedBorder(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (int n = 0; n < 4; ++n) {
        PrimLayer& layer = prim.m_layer[n];
        if (!Drawn(layer)) continue;
        const float g = layer.m_param[0], h = layer.m_param[1], height = layer.m_param[2];
        const bool green = layer.m_param[4] < 10;
        if (n < 2) {
            C3dVector k[4] = {{g, -1, h}, {g, -1, -h}, {-g, -1, -h}, {-g, -1, h}};
            prim::KeepSquareCorners(layer, k);
            const Look look = green ? Look{200, 250, 200} : Look{100, 100, 250};
            AddBoxWalls(prim, &count, layer.m_alpha, k, height, view, look);
            continue;
        }
        const Look look = green ? Look{150, 250, 150} : Look{50, 50, 250};
        C3dVector from[2], to[2];
        const int parts = TracedPiece(g, h, layer.m_radius, layer.m_param[3], from, to);
        for (int i = 0; i < parts; ++i) AddWall(prim, &count, layer.m_alpha, from[i], to[i], height, view, look);
    }
}

// An upright square panel m_param[2] wide facing m_angle, tinted by the
// hue m_param[5] at the level m_param[3].
void RenderPanel(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (!Drawn(layer) || layer.m_count <= 0) continue;
        const float w = layer.m_param[2];
        if (!(w > 0)) continue;
        const float level = layer.m_param[3], hue = layer.m_param[5];
        // A level outside 0..3 takes level 0's shade.
        uint8_t l = 105;
        if (level == 1.0f) l = 5;
        else if (level == 2.0f) l = 55;
        else if (level == 3.0f) l = 155;
        Look look{l, l, 255};
        if (hue == 2.0f) look = {l, 255, l, kAdditive, true};
        else if (hue == 3.0f) look = {l, l, 255, kAdditive, true};
        else if (hue == 4.0f) look = {255, 255, l, kAdditive, true};
        else if (hue == 5.0f) look = {255, l, l, kAdditive, true};
        else if (hue == 6.0f) look = {255, l, 255, kAdditive, true};
        else if (hue == 7.0f) look = {l, 255, 255, kAdditive, true};
        else if (hue == 8.0f) look = level == 3.0f ? Look{255, 255, 255, kAdditive, true} : Look{l, l, l, kAdditive, true};
        const float half = w / 2, y = half - layer.m_param[4];
        const int a = layer.m_angle;
        const C3dVector pa{CosDeg(a) * half, y, SinDeg(a) * half};
        const C3dVector pb{CosDeg(a + 180) * half, y, SinDeg(a + 180) * half};
        layer.m_vec[2] = pa;
        layer.m_vec[0] = pb;
        AddLookQuad(prim, &count, layer.m_alpha, pa, pb, Raised(pb, w), Raised(pa, w), view, look);
    }
}

// A rectangle 2 n s long and 2 s high, m_radius out, turned in its plane
// by m_arcSpan and about the vertical axis by m_tilt.
void RenderCard(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (!Drawn(layer)) continue;
        const float n = float(static_cast<int8_t>(layer.m_bytes[1])), s = layer.m_param[1], d = layer.m_radius;
        const float cb = CosDeg(layer.m_arcSpan), sb = SinDeg(layer.m_arcSpan);
        const float cc = CosDeg(layer.m_tilt), sc = SinDeg(layer.m_tilt);
        const auto turned = [&](float x, float y) {
            const float tx = x * cb - y * sb, ty = x * sb + y * cb;
            return C3dVector{tx * cc, ty, tx * sc};
        };
        Look look{200, 200, 255, kAlphaBlend};
        switch (layer.m_bytes[0]) {
        case 0: look = {225, 225, 80}; break;
        case 1: look = {255, 255, 255}; break;
        case 2: look = {55, 55, 255, kAdditive, true}; break;
        default: break;
        }
        const float outer = d + n * s, inner = d - n * s;
        AddLookQuad(prim, &count, layer.m_alpha, turned(outer, -s), turned(outer, s), turned(inner, s),
                    turned(inner, -s), view, look);
    }
}

// Five pieces between the heights m_param[0..5], scrolling by 40 units in
// m_scale frames; the end pieces are cut by the scroll, the three texture
// frames step along the strip.
void RenderScrollingStrip(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (!Drawn(layer)) continue;
        int e = WholeOf(layer.m_scale);
        const int c = layer.m_count;
        int g = 40, p3 = 0;
        if (e == 0) {
            e = 1;
        } else {
            p3 = c % (3 * e);
            g = (c % e) * 40 / e;
        }
        const uint8_t style = layer.m_bytes[1];
        const bool reversed = style == 1 || style == 10;
        if (reversed) g = 40 - g;
        const float q = float(g) * 0.025f;
        const auto squeeze = static_cast<int8_t>(layer.m_bytes[2]);
        const float yScale = squeeze > 10 ? 10.0f / float(squeeze) : 1.0f;
        const float half = layer.m_radius / 2, z = layer.m_vec[0].z;
        const bool sideways = layer.m_bytes[0] == 1;
        const auto at = [&](float x, float y) {
            return sideways ? C3dVector{z, y * yScale, x} : C3dVector{x, y * yScale, z};
        };
        Look look{255, 255, 255, kAlphaBlend};
        if (style == 1) look = {55, 55, 255};
        else if (style == 10) look = {255, 55, 255};
        const int pieces = e == 1 ? 1 : 5;
        for (int h = 0; h < pieces; ++h) {
            float low = float(g) - layer.m_param[h], high = float(g) - layer.m_param[h + 1];
            float vLow = 0, vHigh = 1;
            if (h == 0) {
                low -= (low - high) * q;
                vLow = q;
            } else if (h == 4) {
                high -= (high - low) * (1 - q);
                vHigh = q;
            }
            const int frame = reversed ? h % 3 - p3 / e : h % 3 + p3 / e;
            const auto slot = int8_t(((frame % 3) + 3) % 3);
            prim.AddQuad(&count, layer.m_alpha, at(-half, high), at(half, high), at(half, low), at(-half, low), view,
                         look.blend, slot, false, look.red, look.green, look.blue, vLow, vHigh, 0, 1, false);
        }
    }
}

namespace {

// A band between a ring round m_vec[1] and one round m_vec[3], `sides`
// sides from m_angle; the rings' radii are m_scale times the factors.
void RenderRingColumn(CEffectPrim& prim, const C3dMatrix& view, int sides, float lowerFactor,
                      bool styledColour)
{
    int count = 0;
    const int stepAngle = 360 / sides;
    for (PrimLayer& layer : prim.m_layer) {
        if (!Drawn(layer)) continue;
        const float r = layer.m_scale;
        const C3dVector& lower = layer.m_vec[1];
        const C3dVector& upper = layer.m_vec[3];
        const Look look = styledColour && layer.m_bytes[0] == 13 ? Look{80, 80, 255} : Look{230, 255, 230};
        C3dVector lastLow{}, lastHigh{};
        for (int j = 0; j <= sides; ++j) {
            int x = layer.m_angle + stepAngle * j;
            if (x >= 360) x -= 360;
            const float cx = CosDeg(x), sx = SinDeg(x);
            const C3dVector low{lower.x + lowerFactor * r * cx, lower.y, lower.z + lowerFactor * r * sx};
            const C3dVector high{upper.x + r * cx, upper.y, upper.z + r * sx};
            if (j > 0) AddLookQuad(prim, &count, layer.m_alpha, lastLow, low, high, lastHigh, view, look, true);
            lastLow = low;
            lastHigh = high;
        }
    }
}

} // namespace

void RenderPentagonColumn(CEffectPrim& prim, const C3dMatrix& view) { RenderRingColumn(prim, view, 5, 1, true); }

void RenderWideConeBand(CEffectPrim& prim, const C3dMatrix& view) { RenderRingColumn(prim, view, 10, 4, false); }

} // namespace solid
