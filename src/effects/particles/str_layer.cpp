/*
 * Plays the key frames of an effect clip's layers and turns a layer's current values into a quad.
 * StepLayer is meant to be called once per frame number and layer: it moves the key index on, then
 * either replaces the state with a key's values or adds them to it. FillQuad then reads that state
 * together with a place on the screen. The caller owns the state, key index and count of finished
 * layers between calls.
 */
#include "effects/particles/str_layer.h"

#include <cmath>
#include <cstring>

#include "effects/particles/particle.h"
#include "render/render_prim.h"
#include "render/texture.h"

namespace strclip {

static_assert(sizeof(StrLayerState) == 29 * 4, "a layer's values are the 29 words of a key frame");
static_assert(sizeof(StrLayerState) + 8 == CEZeffectRes::kKeyFrameSize);

// Copied with memcpy because the key frames are raw bytes that need not be aligned. The index is
// not checked here; StepLayer keeps it below the layer's key count.
Key KeyAt(const CEZeffectRes::Layer& layer, int index)
{
    Key key;
    const uint8_t* at = layer.keyFrames + size_t(index) * CEZeffectRes::kKeyFrameSize;
    std::memcpy(&key.frame, at, 4);
    std::memcpy(&key.type, at + 4, 4);
    std::memcpy(&key.values, at + 8, sizeof key.values);
    return key;
}

int32_t KeyFrameOf(const CEZeffectRes::Layer& layer, int index)
{
    int32_t frame = 0;
    std::memcpy(&frame, layer.keyFrames + size_t(index) * CEZeffectRes::kKeyFrameSize, 4);
    return frame;
}

// Converting a float outside int's range is undefined in C++, so such values and NaN give 0.
// Others are cut towards zero: -1.5 becomes -1.
int WholePart(float value)
{
    if (!(value > -2147483520.0f && value < 2147483520.0f)) return 0;
    return int(value);
}

// The blend factors, stage preset and animation fields are not summed; they stay as the last set
// key left them, and StepLayer moves the image frame separately.
void AddKey(StrLayerState& state, const StrLayerState& key)
{
    state.x += key.x;
    state.y += key.y;
    for (int i = 0; i < 8; ++i) state.uv[i] += key.uv[i];
    for (int i = 0; i < 4; ++i) {
        state.cx[i] += key.cx[i];
        state.cy[i] += key.cy[i];
    }
    state.red += key.red;
    state.green += key.green;
    state.blue += key.blue;
    state.alpha += key.alpha;
    state.angle += key.angle;
}

// `images` must be above 0. With 4 images and a delta of 1, 3.5 becomes 3 in case 2 and 0.5 in
// case 3, while 0.5 becomes 3.5 in case 4.
float StepImageFrame(float frame, const StrLayerState& key, int elapsed, int images)
{
    const float count = float(images);
    switch (key.aniType) {
    case 1:
        return frame + key.aniFrame;
    case 2:  // stops on the last image
        frame += key.aniDelta;
        return frame >= count ? count - 1 : frame;
    case 3:  // wraps to the first
        frame += key.aniDelta;
        return frame >= count ? frame - count * std::trunc(frame / count) : frame;
    case 4:  // runs backwards and wraps to the last
        frame -= key.aniDelta;
        return frame < 0 ? frame - count * std::floor(frame / count) : frame;
    case 5: {  // back and forth between the first and the last
        const int last = images - 1;
        // A single image would make the division below one by zero.
        if (last == 0) return 0;
        const int m = WholePart(frame + key.aniDelta * float(elapsed));
        const int q = m / last;
        // With 4 images `last` is 3: m 4 gives q 1 and image 2 on the way back, m 7 gives q 2 and
        // image 1 going forward again.
        return float(q % 2 != 0 ? last * (q + 1) - m : m - q * last);
    }
    default:
        return frame;
    }
}

bool StepLayer(const CEZeffectRes::Layer& layer, int frame, int32_t& keyIndex, StrLayerState& state,
               int32_t& finished)
{
    const int keys = layer.keyFrameCount;
    if (keys <= 0 || keyIndex < 0 || keyIndex >= keys) return false;
    int current = keyIndex;
    const int elapsed = frame - KeyFrameOf(layer, current);
    if (elapsed < 0) return false;  // not started yet
    // The next key is taken only on exactly its own frame, so frame numbers must not be skipped,
    // or the layer stays on its old key.
    if (elapsed > 0 && current + 1 < keys && KeyFrameOf(layer, current + 1) == frame) keyIndex = ++current;
    // There is no key after the last one to wait for.
    if (current >= keys - 1) {
        // Index -1 makes later calls return false at the top, so a layer counts as finished once.
        // This last key is still applied below.
        keyIndex = -1;
        ++finished;
    }

    const Key key = KeyAt(layer, current);
    if (key.type == 0) {
        state = key.values;
        // A set key followed by an adding key on its own frame hands over
        // to it at once.
        if (keyIndex != -1 && current + 1 < keys && KeyFrameOf(layer, current + 1) == key.frame) ++keyIndex;
    } else {
        // An adding key works again at each step. A set key with x 100 and an adding key with x 2,
        // both on frame 0, give 102 on frame 1 and 118 on frame 9.
        AddKey(state, key.values);
        if (layer.textureCount > 0) state.aniFrame = StepImageFrame(state.aniFrame, key.values, elapsed, layer.textureCount);
    }
    return true;
}

// Layers without keys never add to StepLayer's `finished`, so they are left out of the number it
// can be compared with.
int KeyedLayers(const CEZeffectRes& clip)
{
    int keyed = 0;
    for (int layer = 0; layer < clip.m_layerCount && layer < CEZeffectRes::kMaxLayers; ++layer)
        keyed += clip.m_layers[size_t(layer)].keyFrameCount > 0;
    return keyed;
}

namespace {
// Keeps the low byte instead of clamping: 300 becomes 44 and -1 becomes 255.
uint32_t Channel(float value) { return uint32_t(WholePart(value)) & 0xFFu; }
} // namespace

uint32_t Diffuse(const StrLayerState& state)
{
    return Channel(state.alpha) << 24 | Channel(state.red) << 16 | Channel(state.green) << 8 | Channel(state.blue);
}

// Fills the vertices, texture, blends and preset only; the quad's vertex pointer, count and
// primitive type must already be set. Rotation comes from `place`, as state.angle is not read
// here.
void FillQuad(CRenderQuad& quad, const StrLayerState& state, const QuadPlace& place, CTexture* texture)
{
    // Which corner each vertex takes depends on the corners' order, so a
    // mirrored quad keeps its texture the right way round.
    const float u = state.uv[0], v = state.uv[1], w = state.uv[2], h = state.uv[3];
    const bool xRising = state.cx[1] > state.cx[0];
    const bool yRising = state.cy[2] > state.cy[1];
    // A position with its texture coordinate; `ys` uses the same two fields for y and v.
    struct Corner {
        float x, u;
    };
    // With cx of 10, -10, -10, 10 the x does not rise, so vertex 0 takes -10 with u + w: it
    // remains the left one and shows the image's right edge.
    const Corner xs[4] = {
        xRising ? Corner{state.cx[3], u} : Corner{state.cx[2], u + w},
        xRising ? Corner{state.cx[0], u} : Corner{state.cx[1], u + w},
        xRising ? Corner{state.cx[2], u + w} : Corner{state.cx[3], u},
        xRising ? Corner{state.cx[1], u + w} : Corner{state.cx[0], u},
    };
    const Corner ys[4] = {
        yRising ? Corner{state.cy[3], v + h} : Corner{state.cy[0], v},
        yRising ? Corner{state.cy[0], v} : Corner{state.cy[3], v + h},
        yRising ? Corner{state.cy[2], v + h} : Corner{state.cy[1], v},
        yRising ? Corner{state.cy[1], v} : Corner{state.cy[2], v + h},
    };

    float uScale = 1, vScale = 1;
    if (texture && texture->m_width > 0 && texture->m_height > 0) {
        uScale = float(texture->m_imageWidth) / float(texture->m_width);
        vScale = float(texture->m_imageHeight) / float(texture->m_height);
    }
    const uint32_t diffuse = Diffuse(state);
    for (int i = 0; i < 4; ++i) {
        D3DTLVERTEX& vertex = quad.m_quadVertices[i];
        const float px = xs[i].x, py = ys[i].x;
        // The corners turn before the layer's offset is added, so the quad spins about its own
        // point and not about the canvas middle.
        const float rx = px * place.cosine - py * place.sine, ry = py * place.cosine + px * place.sine;
        vertex.x = place.anchorX + place.scale * ((state.x - kCanvasMiddleX) + rx);
        const float down = place.scale * ((state.y - kCanvasMiddleY) + ry);
        // Upside down mirrors the height about projectedY: with projectedY 300, anchorY 280 and
        // down 50, 330 becomes 270.
        vertex.y = place.upsideDown ? 2 * place.projectedY - place.anchorY - down : place.anchorY + down;
        vertex.z = kQuadDepth;
        vertex.rhw = place.rhw;
        vertex.diffuse = diffuse;
        vertex.specular = 0xFFFFFFFF;
        vertex.tu = xs[i].u * uScale;
        vertex.tv = ys[i].u * vScale;
    }
    quad.m_texture = texture;
    quad.m_srcBlend = EffectBlend(state.srcBlend);
    quad.m_destBlend = EffectBlend(state.destBlend);
    quad.m_presetKind = state.stagePreset;
}

} // namespace strclip
