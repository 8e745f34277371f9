#include "effects/classes/str_clip_effect.h"

#include "effects/classes/str_clip_table.h"
#include "effects/effect_scene.h"
#include "effects/particles/effect_memory.h"
#include "effects/particles/str_particle.h"
#include "platform/core/log.h"
#include "shell/log_once.h"

namespace {

// Height of a decoration's owner's head in camera-space units.
constexpr int kAdultHead = 18, kBabyHead = 16, kAltJobHead = 5;

// How far below the owner's head each decoration sits.
int DropBelowHead(int effectId)
{
    switch (effectId) {
    case 1035: return 2;
    case 1083: return 15;
    case 1084: return 14;
    default: return 7;
    }
}

// Sideways shift of the star decorations, camera-space units.
float SideShift(int effectId) { return effectId == 1035 || effectId == 1036 ? 5.0f : 0.0f; }

// Says once per row of the clip table that its clip could not be loaded;
// an id without a row is said once for all of them (its name is empty).
void ReportMissingClip(const StrClipRow* clip, const std::string& name)
{
    int rows = 0;
    const StrClipRow* first = StrClipRows(&rows);
    static LogOnce reported(size_t(rows) + 1);  // the last key: no row
    if (reported.First(clip ? clip - first : rows))
        platform::LogLine("clip effect: no clip \"" + name + "\" (the effect ends)");
}

} // namespace

CEZ2STREffect::~CEZ2STREffect() { ReleaseParticles(); }

bool CEZ2STREffect::IsOwnerBound() const { return m_clip && m_clip->play == StrClipPlay::kOwnerBound; }

void CEZ2STREffect::Init()
{
    m_clip = FindStrClip(m_effectId);
    m_strParticle = TakeStrParticle(m_pos.x, m_pos.y, m_pos.z, 1);
    if (!m_strParticle) return;  // nothing to play: ends at its next step
    m_strParticle->m_loop = m_clip && m_clip->play != StrClipPlay::kOnce;
    CParticle::SetUnitQuad(m_strParticle->m_vertex);
    const std::string name = m_clip ? m_clip->fileName : "";
    if (!m_clip || !m_strParticle->SetStrFile(name)) {
        m_clipMissing = true;
        ReportMissingClip(m_clip, name);
    }
}

bool CEZ2STREffect::AdjustToOwner(CEZ2STRParticle& particle)
{
    if (!IsOwnerBound()) return false;
    IEffectScene& scene = shell::Need<IEffectScene>();
    int head = 0;
    EffectOwnerLook look;
    if (FindEffectOwner(m_ownerId) && scene.GetOwnerLook(m_ownerId, look))
        head = (look.baby ? kBabyHead : kAdultHead) + (look.altJob ? kAltJobHead : 0);
    const float shift = SideShift(m_effectId);
    const float lift = float(head - DropBelowHead(m_effectId));
    if (!(shift > 0) && !(lift > 0)) return false;
    EffectCamera camera;
    if (!scene.GetCamera(camera) || !camera.view) return false;
    C3dVector inCamera;
    inCamera.Transform(particle.m_pos, *camera.view);
    inCamera.x += shift;
    inCamera.y -= lift;
    C3dMatrix back;
    back.SetInverse(*camera.view);
    particle.m_pos.Transform(inCamera, back);
    return true;
}

void CEZ2STREffect::OnProcess()
{
    if (!m_strParticle) return;
    m_strParticle->m_pos = m_pos;
    const bool moved = AdjustToOwner(*m_strParticle);
    m_strParticle->Update(0, moved ? 0.0f : kAboveOwner, 0);
    ++m_strParticle->m_age;
}

void CEZ2STREffect::Render()
{
    if (!m_strParticle) return;
    IEffectScene& scene = shell::Need<IEffectScene>();
    EffectOwnerLook look;
    if (IsOwnerBound() && scene.GetOwnerLook(m_ownerId, look) && look.hidden) return;
    EffectCamera camera;
    if (scene.GetCamera(camera)) m_strParticle->Render(camera);
}

void CEZ2STREffect::ReleaseParticles()
{
    FreeParticle(m_strParticle);
    m_strParticle = nullptr;
}

bool CEZ2STREffect::IsOwnerValid()
{
    // Without a particle or a clip there is nothing to play.
    if (!m_strParticle || m_clipMissing) return false;
    if (m_clip->play != StrClipPlay::kOnce) return IsOwnerPresent();
    // A clip played once ends the effect in the step after its last frame.
    const CEZ2STRParticle& p = *m_strParticle;
    return p.m_life == 0 || p.m_life * 60 > float(p.m_age);
}
