// A player character drawn as a monster: which monster, the monster's
// action of each state, its body files and its drawing (the body alone,
// held at the last motion while dead or locked).
#include "actors/actor_neighbours.h"
#include "actors/pc.h"
#include "actors/pc_draw_frame.h"
#include "actors/pc_neighbours.h"
#include "files/formats/act_res.h"
#include "files/formats/spr_res.h"

namespace {

enum State { kStand = 0, kWalk = 1, kDead = 3, kHit = 4 };
constexpr int kNoDisguise = -1;
// "몬스터\": the monsters' folder.
constexpr const char* kMonsterFolder = "\xb8\xf3\xbd\xba\xc5\xcd\\";
// From this camera distance on the monster body sinks a little behind what
// stands on the same spot.
constexpr float kFarViewDistance = 320;
constexpr float kFarDepthDrop = -0.0000025f;

} // namespace

int CPc::GetDisguiseId() const
{
    if (m_disguise != kNoDisguise) return m_disguise;
    for (int i = 2; i >= 0; --i)
        if (m_otherDisguises[i] != kNoDisguise) return m_otherDisguises[i];
    return kNoDisguise;
}

int CPc::GetDisguiseStateAction(int state)
{
    switch (state) {
    case kStand: return 0;
    case kWalk: return 8;
    case kHit: return 24;
    case kDead: return 32;
    default: return 16;
    }
}

void CPc::LoadDisguiseBody(int monsterId)
{
    IPcNeighbours& n = shell::Need<IPcNeighbours>();
    const std::string stem = kMonsterFolder + n.GetMonsterName(monsterId);
    std::string act = stem + ".act", spr = stem + ".spr";
    if (!n.FileExists(act)) act.clear();
    if (!n.FileExists(spr)) spr.clear();
    LoadLayer(kPcBody, act, spr);
}

void CPc::RenderDisguised(const SpriteView& view, PcDrawFrame& frame)
{
    CActRes* act = GetActLayer(kPcBody);
    CSprRes* spr = GetSprLayer(kPcBody);
    if (act && (m_state == kDead || m_stateLocked)) {
        m_baseAction = GetDisguiseStateAction(m_state);
        m_action = m_baseAction + GetDirection(m_rotation);
        m_motion = act->GetMotionCount(m_action) - 1;
    }
    if (act && spr) {
        int action = m_action;
        if (act->GetMotionCount(action) <= 0) action = 0;
        if (m_motion < 0 || m_motion >= act->GetMotionCount(action)) m_motion = 0;
        if (act->GetMotionCount(action) > 0) {
            const float raise = view.factors.cameraDistance >= kFarViewDistance ? kFarDepthDrop : 0;
            DrawMotionClips(view, frame, act->GetMotion(action, m_motion), *spr, spr->m_palette, kSpriteEarlyFlags,
                            -1, raise);
        }
    }
    ReportScreenPlace(*this, frame.drawnAny, frame.box, frame.foot.point);
    m_drawn = 1;
}
