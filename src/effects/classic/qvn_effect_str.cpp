// The effect's animation clip: a pass walks each layer's key frames (a set
// key copies its values, any other adds them every frame and steps the
// image frame by its animation type); the layers are drawn as screen quads
// on a 640 x 480 canvas centred on the master's screen position.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "actors/render_object.h"
#include "effects/classic/qvn_effect.h"
#include "effects/classic/str_neighbours.h"
#include "effects/prim/prim_neighbours.h"
#include "files/formats/ezeffect_res.h"
#include "render/render_prim.h"
#include "render/renderer.h"
#include "render/texture.h"

namespace {

static_assert(sizeof(StrLayerState) == 29 * 4, "a layer's values are the 29 words of a key frame");
static_assert(CQvnEffect::kMaxStrLayers == CEZeffectRes::kMaxLayers);

// A key frame: the frame it starts on, its type (0 sets, any other adds),
// then the layer values.
struct StrKey {
    int32_t frame = 0;
    int32_t type = 0;
    StrLayerState values;
};

StrKey KeyAt(const CEZeffectRes::Layer& layer, int index)
{
    StrKey key;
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

// The whole part of a value from a file, held inside the int range (a
// value beyond it, or not a number, would be undefined to convert).
int WholePart(float value)
{
    if (!(value > -2147483520.0f && value < 2147483520.0f)) return 0;
    return int(value);
}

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

// The image frame after an adding key of `key`'s animation type, `elapsed`
// frames into it, on a layer of `images` images (at least one).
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
        if (last == 0) return 0;
        const int m = WholePart(frame + key.aniDelta * float(elapsed));
        const int q = m / last;
        return float(q % 2 != 0 ? last * (q + 1) - m : m - q * last);
    }
    default:
        return frame;
    }
}

int LayersTakingPart(const CEZeffectRes& clip)
{
    // A layer without keys never finishes a pass, so it does not count.
    int keyed = 0;
    for (int layer = 0; layer < clip.m_layerCount && layer < CQvnEffect::kMaxStrLayers; ++layer)
        keyed += clip.m_layers[size_t(layer)].keyFrameCount > 0;
    return keyed;
}

RenderBlend BlendOf(int number)
{
    // Direct3D numbers 1 (zero) to 11 (saturated source alpha).
    if (number < 1 || number > int(RenderBlend::SrcAlphaSat) + 1) return RenderBlend::One;
    return RenderBlend(number - 1);
}

uint32_t Channel(float value) { return uint32_t(WholePart(value)) & 0xFFu; }

constexpr float kAngleUnitsPerDegree = 2.8444444444444f;
constexpr float kCanvasMiddleX = 320, kCanvasMiddleY = 240;
// The depth every clip quad is drawn at (the float of bits 0x38021CC8).
constexpr float kQuadDepth = 3.1021220e-05f;
constexpr unsigned kStrQuadFlags = kRenderBlended | kRenderPreset;

} // namespace

C3dVector CQvnEffect::MasterPosition() const
{
    return C3dVector{m_master->m_position[0], m_master->m_position[1], m_master->m_position[2]};
}

void CQvnEffect::LoadStrFile(const std::string& name)
{
    if (name.empty()) return;
    CEZeffectRes* clip = shell::Need<IStrClipScreen>().GetClip(name);
    if (!clip) return;
    if (m_strRes) m_strRes->Unlock();
    m_strRes = clip;
    m_strRes->Lock();
    m_strLayersKeyed = LayersTakingPart(*clip);
}

void CQvnEffect::RewindStrAnimation()
{
    m_strLayersDone = 0;
    m_frame = 0;
    m_strLayersKeyed = m_strRes ? LayersTakingPart(*m_strRes) : 0;
    m_layerKey.fill(0);
}

bool CQvnEffect::ProcessStrAnimation(float dx, float dy, float dz)
{
    if (!m_strRes) return false;
    if (m_strLayersDone >= m_strLayersKeyed) {
        if (m_strLoops <= m_strExtraLoops) ++m_strLoops;
        if (m_strLoops > m_strExtraLoops) return false;
        RewindStrAnimation();
    }

    C3dMatrix view;
    if (m_master && shell::Need<IStrClipScreen>().GameView(&view)) {
        D3DTLVERTEX projected;
        shell::Need<IPrimRenderer>().ProjectVertex(
            MasterPosition(), view, &projected);
        m_screenAnchor[0] = projected.x + dx;
        m_screenAnchor[1] = projected.y + dy;
        m_screenAnchor[2] = projected.z + dz;
    }
    m_customAnchor = dx == 0 && dy == -80 && dz == 0 ? 0 : 1;

    const int layerCount = std::min(m_strRes->m_layerCount, kMaxStrLayers);
    for (int i = 0; i < layerCount; ++i) {
        m_layerVisible[size_t(i)] = 0;
        const CEZeffectRes::Layer& layer = m_strRes->m_layers[size_t(i)];
        int& keyIndex = m_layerKey[size_t(i)];
        if (layer.keyFrameCount <= 0 || keyIndex < 0 || keyIndex >= layer.keyFrameCount) continue;

        int current = keyIndex;
        const int elapsed = m_frame - KeyFrameOf(layer, current);
        if (elapsed < 0) continue;
        const bool hasNext = current + 1 < layer.keyFrameCount;
        if (elapsed != 0 && hasNext && KeyFrameOf(layer, current + 1) == m_frame) {
            current += 1;
            keyIndex = current;
            if (current >= layer.keyFrameCount - 1) {
                keyIndex = -1;
                ++m_strLayersDone;
            }
        }

        const StrKey key = KeyAt(layer, current);
        StrLayerState& state = m_layerState[size_t(i)];
        if (key.type == 0) {
            state = key.values;
            // A set key followed by an adding key on its own frame hands
            // over to it at once.
            if (keyIndex != -1 && current + 1 < layer.keyFrameCount && KeyFrameOf(layer, current + 1) == key.frame)
                keyIndex = current + 1;
        } else {
            AddKey(state, key.values);
            if (layer.textureCount > 0)
                state.aniFrame = StepImageFrame(state.aniFrame, key.values, elapsed, layer.textureCount);
        }
        // A layer without images has nothing to draw.
        m_layerVisible[size_t(i)] = layer.textureCount > 0;
    }
    return true;
}

void CQvnEffect::Render(const C3dMatrix& view)
{
    if (!m_strRes || !m_master) return;
    // Layer 0 is played but never drawn.
    const int layerCount = std::min(m_strRes->m_layerCount, kMaxStrLayers);
    for (int layer = 1; layer < layerCount; ++layer)
        if (m_layerVisible[size_t(layer)]) DrawStrLayer(layer, m_layerState[size_t(layer)], view);
}

void CQvnEffect::DrawStrLayer(int layer, const StrLayerState& state, const C3dMatrix& view)
{
    IStrClipScreen& screen = shell::Need<IStrClipScreen>();
    D3DTLVERTEX master;
    shell::Need<IPrimRenderer>().ProjectVertex(
        MasterPosition(), view, &master);
    const float scale = screen.ScreenScale(master.rhw);
    CRenderQuad* quad = screen.AllocQuad();
    if (!quad) return;

    // Which corner each vertex takes depends on the corners' order, so a
    // mirrored quad keeps its texture the right way round.
    const float u = state.uv[0], v = state.uv[1], w = state.uv[2], h = state.uv[3];
    const bool xRising = state.cx[1] > state.cx[0];
    const bool yRising = state.cy[2] > state.cy[1];
    struct Corner {
        float x, u;
    };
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

    const int imageFrame = WholePart(state.aniFrame);
    CTexture* texture = m_strRes->GetTexture(layer, imageFrame > 0 ? imageFrame : 0);
    float uScale = 1, vScale = 1;
    if (texture && texture->m_width > 0 && texture->m_height > 0) {
        uScale = float(texture->m_imageWidth) / float(texture->m_width);
        vScale = float(texture->m_imageHeight) / float(texture->m_height);
    }

    const float radians = state.angle / kAngleUnitsPerDegree / 180.0f * kPi;
    const float s = FloatSin(radians), c = FloatCos(radians);
    const bool upsideDown = screen.IsViewUpsideDown();
    const uint32_t diffuse = Channel(state.alpha) << 24 | Channel(state.red) << 16 | Channel(state.green) << 8 |
                             Channel(state.blue);
    for (int i = 0; i < 4; ++i) {
        D3DTLVERTEX& vertex = quad->m_quadVertices[i];
        const float px = xs[i].x, py = ys[i].x;
        const float rx = px * c - py * s, ry = py * c + px * s;
        vertex.x = m_screenAnchor[0] + scale * ((state.x - kCanvasMiddleX) + rx);
        const float down = scale * ((state.y - kCanvasMiddleY) + ry);
        vertex.y = upsideDown ? 2 * master.y - m_screenAnchor[1] - down : m_screenAnchor[1] + down;
        vertex.z = kQuadDepth;
        vertex.rhw = master.rhw;
        vertex.diffuse = diffuse;
        vertex.specular = 0xFFFFFFFF;
        vertex.tu = xs[i].u * uScale;
        vertex.tv = ys[i].u * vScale;
    }
    quad->m_texture = texture;
    quad->m_srcBlend = BlendOf(state.srcBlend);
    quad->m_destBlend = BlendOf(state.destBlend);
    quad->m_presetKind = state.stagePreset;
    screen.AddQuad(quad, kStrQuadFlags);
}
