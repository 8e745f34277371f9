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

using namespace strclip;

// The per-layer arrays of the effect are indexed with the clip's layer numbers, so the two limits
// have to agree.
static_assert(CQvnEffect::kMaxStrLayers == CEZeffectRes::kMaxLayers);

} // namespace

// Dereferences m_master unchecked; callers test it first.
C3dVector CQvnEffect::MasterPosition() const
{
    return C3dVector{m_master->m_position[0], m_master->m_position[1], m_master->m_position[2]};
}

// An empty name or a clip that cannot be had leaves the current clip in place. The frame, layer
// keys and finished count are not reset, so switching clips during play also needs
// RewindStrAnimation.
void CQvnEffect::LoadStrFile(const std::string& name)
{
    if (name.empty()) return;
    CEZeffectRes* clip = shell::Need<IStrClipScreen>().GetClip(name);
    if (!clip) return;
    if (m_strRes) m_strRes->Unlock();
    m_strRes = clip;
    m_strRes->Lock();
    m_strLayersKeyed = KeyedLayers(*clip);
}

// m_frame is also what OnProcess compares with the lifetime, so each new pass restarts that count
// too. m_strLoops is kept, since it limits the number of passes.
void CQvnEffect::RewindStrAnimation()
{
    m_strLayersDone = 0;
    m_frame = 0;
    m_strLayersKeyed = m_strRes ? KeyedLayers(*m_strRes) : 0;
    m_layerKey.fill(0);
}

bool CQvnEffect::ProcessStrAnimation(float dx, float dy, float dz)
{
    if (!m_strRes) return false;
    // A pass is over when the finished layers reach the keyed ones. With one extra loop, the first
    // end raises m_strLoops to 1 and rewinds, and the second raises it to 2 and returns false. The
    // inner test stops the count from growing on further calls. A clip with no keyed layers counts
    // as finished at once.
    if (m_strLayersDone >= m_strLayersKeyed) {
        if (m_strLoops <= m_strExtraLoops) ++m_strLoops;
        if (m_strLoops > m_strExtraLoops) return false;
        RewindStrAnimation();
    }

    C3dMatrix view;
    // When the view is missing, the anchor keeps its last value and the layers still advance.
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
        const CEZeffectRes::Layer& layer = m_strRes->m_layers[size_t(i)];
        // Stepping comes before the image test, so a layer without images still moves through its
        // keys.
        const bool stepped = StepLayer(layer, m_frame, m_layerKey[size_t(i)], m_layerState[size_t(i)], m_strLayersDone);
        // A layer without images has nothing to draw.
        m_layerVisible[size_t(i)] = stepped && layer.textureCount > 0;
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

// The quad is placed at the anchor stored by ProcessStrAnimation, while the master is projected
// again with the view being drawn to get its scale and depth.
void CQvnEffect::DrawStrLayer(int layer, const StrLayerState& state, const C3dMatrix& view)
{
    IStrClipScreen& screen = shell::Need<IStrClipScreen>();
    D3DTLVERTEX master;
    shell::Need<IPrimRenderer>().ProjectVertex(
        MasterPosition(), view, &master);
    const float scale = screen.ScreenScale(master.rhw);
    CRenderQuad* quad = screen.AllocQuad();
    // With no quad available, this layer is skipped for the frame.
    if (!quad) return;

    const int imageFrame = WholePart(state.aniFrame);
    // A negative image frame falls back to image 0.
    CTexture* texture = m_strRes->GetTexture(layer, imageFrame > 0 ? imageFrame : 0);
    const float radians = state.angle / kAngleUnitsPerDegree / 180.0f * kPi;
    QuadPlace place;
    place.anchorX = m_screenAnchor[0];
    place.anchorY = m_screenAnchor[1];
    place.scale = scale;
    place.projectedY = master.y;
    place.rhw = master.rhw;
    place.upsideDown = screen.IsViewUpsideDown();
    place.sine = FloatSin(radians);
    place.cosine = FloatCos(radians);
    FillQuad(*quad, state, place, texture);
    screen.AddQuad(quad, kQuadFlags);
}
