// Parts of a player character's drawing: the remapped motions of the
// hovering jobs, the layers' depth biases, the robe and the second
// operator look.
#include "actors/actor_neighbours.h"
#include "actors/pc.h"
#include "actors/pc_draw_frame.h"
#include "actors/pc_neighbours.h"
#include "files/formats/act_res.h"
#include "files/formats/pal_res.h"
#include "files/formats/spr_res.h"
#include "render/renderer.h"

namespace {

// Supplies the pieces that RenderLayer and Render in the drawing code call for: which motion a
// layer really shows, how far its depth is shifted, and the robe and whole-body drawings.
// RenderRobe is called twice in a drawing, before and after the body, and IsRobeDrawnOnTop lets
// just one of the passes through. It relies on the draw mode and clip position that the body left
// in the character. Robe, disguise and operator body all end in DrawMotionClips, which draws each
// clip of a motion.
bool Within(int value, int first, int last) { return value >= first && value <= last; }

// Below this camera distance the head and headgear are lifted a little so
// they stay in front of the body seen close up.
constexpr float kNearViewDistance = 320;
constexpr float kRobeDepthStep = 0.0000065f;
constexpr float kRobeLowPitch = -40;  // degrees

// Per attack action pair (88/89, 90/91, 92/93, 94/95): the action shown at
// the first and at the second remapped motion.
constexpr int kAttackRemap[4][2] = {{6, 5}, {6, 7}, {2, 1}, {2, 3}};

// All four depths move together, so the quad keeps its slope.
void Lift(ClipPlacement& placed, float by)
{
    placed.quad.bottomDepth += by;
    placed.quad.topDepth += by;
    placed.nearDepth += by;
    placed.farDepth += by;
}

} // namespace

// Returns true when the action was replaced; the caller then shows motion 0 of it. On false the
// action is untouched.
bool CPc::RemapLayerMotion(int layer, int& action) const
{
    if (!Within(GetJob(), 4046, 4048) || m_riddenLook || !Within(layer, kPcHead, kPcAccessory3)) return false;
    if (Within(m_action, 88, 95)) {
        const int first = m_sex == 0 ? 4 : 3;
        if (m_motion != first && m_motion != first + 1) return false;
        // For sex 0 in action 90 at motion 5, the row is (90 - 88) / 2 = 1 and the column 5 - 4 =
        // 1, which gives action 7.
        action = kAttackRemap[(m_action - 88) / 2][m_motion - first];
        return true;
    }
    if (m_action >= 96 && m_motion == 1) {
        // Actions 96 and 97 give 0, 98 and 99 give 6, 100 and 101 give 4, and higher ones 2.
        action = m_action <= 97 ? 0 : m_action <= 99 ? 6 : m_action <= 101 ? 4 : 2;
        return true;
    }
    return false;
}

void CPc::SetLayerDepthBias(const SpriteView& view, int layer, ClipPlacement& placed) const
{
    // Only the head and headgear depend on the distance; the weapon is lifted at any distance.
    const bool near = view.factors.cameraDistance < kNearViewDistance;
    switch (layer) {
    case kPcHead: if (near) Lift(placed, 0.000025f); break;
    case kPcAccessory1: if (near) Lift(placed, 0.000027f); break;
    case kPcAccessory2: if (near) Lift(placed, 0.00004f); break;
    case kPcAccessory3: if (near) Lift(placed, 0.00003f); break;
    case kPcWeapon: Lift(placed, 0.00006f); break;
    default: break;
    }
}

bool CPc::IsRobeDrawnOnTop()
{
    IPcNeighbours& n = shell::Need<IPcNeighbours>();
    const int job = GetJob();
    // The neighbour gets both the plain job and the one in use, which differ only while mounted.
    return n.IsRobeDrawnOnTop(m_robe, m_sex, job, m_riddenLook ? n.GetRiddenJob(job) : job, m_action, m_motion);
}

void CPc::RenderRobe(const SpriteView& view, PcDrawFrame& frame, int pass)
{
    if (m_robe <= 0 || Within(m_action, 64, 71)) return;
    // All three at -1 means no body has been recorded yet, so there is no draw mode to borrow.
    if (m_bodyDrawMode == -1 && m_bodyClipX == -1 && m_bodyClipY == -1) return;
    if (IsRobeDrawnOnTop() != (pass == 1)) return;
    IPcNeighbours& n = shell::Need<IPcNeighbours>();
    const int job = GetJob();
    CActRes* act = FindAction(n.GetRobeName(0, job, m_sex, m_robe, m_riddenLook));
    CSprRes* spr = FindSprite(n.GetRobeName(1, job, m_sex, m_robe, m_riddenLook));
    if (!act || !spr) return;

    float raise = 0;
    // The rear robe is pushed back one step unless the view latitude is below -40. Actions 58 to
    // 61 add the same step, so both together cancel out.
    if (pass == 0 && n.GetViewLatitude() >= kRobeLowPitch) raise -= kRobeDepthStep;
    if (Within(m_action, 58, 61)) raise += kRobeDepthStep;
    DrawMotionClips(view, frame, act->GetMotion(m_action, m_motion), *spr, spr->m_palette, unsigned(m_bodyDrawMode),
                    frame.count, raise);
    // The robe takes one depth rank for all its clips, and layers drawn after it start one higher.
    ++frame.count;
}

void CPc::DrawMotionClips(const SpriteView& view, PcDrawFrame& frame, const CActMotion& motion, const CSprRes& spr,
                          const uint32_t* palette, unsigned mode, int depthIndex, float raise)
{
    for (size_t i = 0; i < motion.layers.size(); ++i) {
        const CActLayer& clip = motion.layers[i];
        const CSprImage* image = spr.GetImage(clip.imageKind, clip.imageIndex);
        if (!image) continue;
        ClipPlacement placed;
        // A negative depthIndex ranks the clips by their place in the motion; any other value puts
        // them all at that rank.
        const int rank = depthIndex < 0 ? int(i) : depthIndex;
        if (!ProjectClip(view, FrameAt(frame.foot, int(i), rank), clip, *image, placed)) continue;
        Lift(placed, raise);
        if (m_pickable) GrowPickBox(frame.box, placed.quad);
        // Copied afresh for each clip because DrawPlacedClip may change it, and one clip's change
        // must not reach the next.
        unsigned flags = mode;
        DrawPlacedClip(view, frame, placed, clip, palette, flags);
        frame.drawnAny = true;
    }
}

void CPc::RenderOperatorBody(const SpriteView& view)
{
    PcDrawFrame frame;
    if (!PlaceFoot(*this, view, frame.foot)) return;
    ResetPickBox(view.renderer, frame.box);
    CActRes* act = GetActLayer(kPcBody);
    CSprRes* spr = GetSprLayer(kPcBody);
    // A motion past the end of the action draws nothing, but the place is still reported and the
    // character marked as drawn.
    if (act && spr && m_motion < act->GetMotionCount(m_action))
        DrawMotionClips(view, frame, act->GetMotion(m_action, m_motion), *spr, LayerPalette(kPcBody, *spr),
                        kSpriteEarlyFlags, -1, 0);
    ReportScreenPlace(*this, frame.drawnAny, frame.box, frame.foot.point);
    m_drawn = 1;
}
