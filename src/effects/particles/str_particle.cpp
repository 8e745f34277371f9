/*
 * Plays a clip as screen quads: SetStrFile locks the resource and rewinds, Update projects the
 * anchor and steps the layers through strclip::StepLayer, and Render queues quads for the layers
 * that step marked in m_layerUpdated. Render therefore shows the result of the latest Update, at
 * its anchor. DropClip gives the lock back, and Reset, a new SetStrFile and the destructor all go
 * through it.
 */
#include "effects/particles/str_particle.h"

#include <algorithm>
#include <cmath>

#include "effects/effect_scene.h"
#include "render/renderer.h"

namespace {

// A layer's rotation as the nearest whole degree within one turn, so that
// a long spin or a value that is no number reaches the tables safely.
int DegreesInTurn(float degrees)
{
    if (!std::isfinite(degrees)) return 0;
    // fmod keeps the sign and rounding can reach a full turn, so results run from -360 to 360:
    // 725.6 gives 6 and -90 stays -90.
    return int(std::round(std::fmod(degrees, 360.0f)));
}

std::string FolderOf(const std::string& name)
{
    // A bare name gives an empty folder, on which DrawLayer calls GetTexture instead of
    // GetTextureIn.
    const size_t slash = name.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

} // namespace

CEZ2STRParticle::CEZ2STRParticle(float x, float y, float z, int renderFlags) : CParticle(x, y, z, renderFlags)
{
    Reset();
}

CEZ2STRParticle::~CEZ2STRParticle() { DropClip(); }

void CEZ2STRParticle::DropClip()
{
    if (m_strRes) m_strRes->Unlock();
    m_strRes = nullptr;
}

void CEZ2STRParticle::Reset()
{
    CParticle::Reset();
    DropClip();
    m_finishedLayers = 0;
    m_layersToFinish = 0;
    m_frame = 0;
    m_loop = false;
    m_keyIndex.fill(0);
    m_layerUpdated.fill(0);
}

bool CEZ2STRParticle::SetStrFile(const std::string& name)
{
    DropClip();
    m_strRes = dynamic_cast<CEZeffectRes*>(shell::Need<IEffectScene>().GetRes(name));
    m_strName = name;
    m_strDir = FolderOf(name);
    if (!m_strRes) return false;
    // One lock for as long as the clip plays, however often it loops.
    m_strRes->Lock();
    Rewind();
    return true;
}

// Held to kMaxLayers because the count bounds the index into the fixed per-layer arrays.
int CEZ2STRParticle::LayerCount() const { return m_strRes ? std::clamp(m_strRes->m_layerCount, 0, kMaxLayers) : 0; }

void CEZ2STRParticle::Rewind()
{
    if (!m_strRes) return;
    m_finishedLayers = 0;
    m_frame = 0;
    m_layersToFinish = strclip::KeyedLayers(*m_strRes);
    m_keyIndex.fill(0);
    m_layerUpdated.fill(0);
}

bool CEZ2STRParticle::Update(float dx, float dy, float dz)
{
    if (!m_strRes) return false;
    // Tested before stepping, so the frame that finishes the last layer still returns true and the
    // end shows on the next call. A clip without keyed layers (0 >= 0) ends at once unless it
    // loops.
    if (m_finishedLayers >= m_layersToFinish) {
        if (!m_loop) {
            m_life = -1.0f;
            return false;
        }
        Rewind();
    }
    EffectCamera camera;
    // Without a camera the clip still advances and the anchor keeps its last value.
    if (shell::Need<IEffectScene>().GetCamera(camera) && camera.renderer && camera.view) {
        D3DTLVERTEX projected{};
        camera.renderer->ProjectVertex(m_pos, *camera.view, &projected);
        m_anchor[0] = projected.x + dx;
        m_anchor[1] = projected.y + dy;
        m_anchor[2] = projected.z + dz;
    }
    for (int i = 0; i < LayerCount(); ++i) UpdateLayer(i);
    ++m_frame;
    return true;
}

void CEZ2STRParticle::UpdateLayer(int i)
{
    const size_t n = size_t(i);
    m_layerUpdated[n] =
        strclip::StepLayer(m_strRes->m_layers[n], m_frame, m_keyIndex[n], m_layerState[n], m_finishedLayers) ? 1 : 0;
}

void CEZ2STRParticle::Render(const EffectCamera& camera)
{
    if (!m_strRes || !camera.renderer || !camera.view) return;
    for (int layer = 1; layer < LayerCount(); ++layer)
        if (m_layerUpdated[size_t(layer)]) DrawLayer(layer, m_layerState[size_t(layer)], camera);
}

void CEZ2STRParticle::DrawLayer(int layer, const StrLayerState& state, const EffectCamera& camera)
{
    using namespace strclip;
    // An image the layer does not have draws nothing.
    const int image = std::max(WholePart(state.aniFrame), 0);
    // Checked before allocating, so no quad is taken and then left unqueued.
    if (image >= m_strRes->m_layers[size_t(layer)].textureCount) return;
    CRenderer& renderer = *camera.renderer;
    CRenderQuad* quad = renderer.AllocRenderQuad();
    if (!quad) return;
    CTexture* texture = m_strDir.empty() ? m_strRes->GetTexture(layer, image)
                                         : m_strRes->GetTextureIn(layer, image, m_strDir.c_str());

    QuadPlace place;
    float px = 0;
    // This fills rhw, which GetScreenScale needs next. The projected x goes unused, since the
    // anchor from Update already carries the caller's offset.
    renderer.ProjectPoint(m_pos, *camera.view, &px, &place.projectedY, &place.rhw);
    place.scale = renderer.GetScreenScale(place.rhw);
    place.anchorX = m_anchor[0];
    place.anchorY = m_anchor[1];
    place.upsideDown = camera.upsideDown;
    const int degrees = DegreesInTurn(AngleDegrees(state));
    place.sine = SinDeg(degrees);
    place.cosine = CosDeg(degrees);
    FillQuad(*quad, state, place, texture);
    renderer.AddRenderPrim(quad, kQuadFlags);
}
