// Drawing a render object: its motion's clips as screen quads with their
// own depths and colours, and the pick box of what was drawn.
#include <algorithm>
#include <cmath>

#include "actors/actor_neighbours.h"
#include "actors/render_object.h"
#include "actors/sprite_draw_common.h"
#include "data/tables/champion_monster_mgr.h"
#include "files/formats/act_res.h"
#include "files/formats/pal_res.h"
#include "files/formats/spr_res.h"
#include "render/projection.h"
#include "render/renderer.h"

namespace {

// Doubles as a mark for "no override": an object whose override colour is exactly this value is
// coloured from its clip, even with m_useOverrideColor set.
constexpr uint32_t kNoOverrideColor = 0xFFFF0000u;
constexpr float kFlatJobDepthDrop = 0.0000003f;
// The monster view's jobs by the day of the month modulo 3.
constexpr int kMonsterViewJobs[3] = {1312, 1389, 1272};
constexpr const char* kMonsterFolder = "\xb8\xf3\xbd\xba\xc5\xcd\\";  // 몬스터\ .

// The clamp must come before the cast, since converting a float outside 0 to 255 to a byte is
// undefined. Ground light above 1 can get there: 255 * 255 * 1.2 / 255 gives 306, which becomes
// 255.
uint8_t ColourByte(float value) { return uint8_t(std::clamp(value, 0.0f, 255.0f)); }

} // namespace

// The cast yields null for a missing resource and for one of another type alike, so callers need a
// single null test.
CSprRes* FindSprite(const std::string& name) { return dynamic_cast<CSprRes*>(shell::Need<IActorNeighbours>().GetRes(name)); }
CActRes* FindAction(const std::string& name) { return dynamic_cast<CActRes*>(shell::Need<IActorNeighbours>().GetRes(name)); }

// A point at or behind the camera returns false and leaves `out` untouched. The camera-space z is
// kept as `depth`, because ProjectClip needs it to work out a depth for each edge of a quad.
bool ProjectToScreen(const SpriteView& view, const C3dVector& point, ScreenPoint& out)
{
    C3dVector camera;
    camera.Transform(point, view.matrix);
    // Written as a negated comparison so that a NaN depth is turned away too.
    if (!(camera.z > 0)) return false;
    view.renderer.ProjectPoint(point, view.matrix, &out.x, &out.y, &out.rhw);
    out.depth = camera.z;
    return true;
}

// Besides filling `out` it stores m_screenScale on the object, which ProjectClip reads for its
// depth raise. It therefore has to succeed before clips are projected.
bool PlaceFoot(CRenderObject& object, const SpriteView& view, FootPlacement& out)
{
    const float* position = object.m_position;
    if (!ProjectToScreen(view, {position[0], position[1], position[2]}, out.point)) return false;
    const CRenderer& renderer = view.renderer;
    out.scale = renderer.GetScreenScale(out.point.rhw);
    out.scale = ChampionDrawScale(object.m_tableJob, out.scale);
    // Taken after the champion scale, so a champion's enlargement also reaches the shift below and
    // the depth raise in ProjectClip.
    object.m_screenScale = out.scale / g_spriteScale;
    out.shift = renderer.GetXRatio() * float(object.m_xShift) * object.m_scale * object.m_screenScale;
    return true;
}

ClipFrame FrameAt(const FootPlacement& foot, int index, int depthIndex)
{
    ClipFrame frame;
    frame.index = index;
    frame.depthIndex = depthIndex;
    frame.scale = foot.scale;
    frame.screenX = foot.point.x;
    frame.screenY = foot.point.y;
    frame.depth = foot.point.depth;
    frame.shift = foot.shift;
    return frame;
}

// The box starts inside out, so the first quad replaces every side. On an 800 x 600 screen {800,
// 600, 0, 0} grown by a quad from (300, 200) to (340, 280) becomes {300, 200, 340, 280}.
void ResetPickBox(const CRenderer& renderer, int box[4])
{
    box[0] = renderer.m_width;
    box[1] = renderer.m_height;
    box[2] = 0;
    box[3] = 0;
}

void GrowPickBox(int box[4], const SpriteQuad& quad)
{
    // A mirrored clip has x1 to the right of x2, so both go into the minimum and the maximum.
    const int x1 = ScreenInt(quad.x1), x2 = ScreenInt(quad.x2);
    box[0] = std::min({box[0], x1, x2});
    box[1] = std::min(box[1], ScreenInt(quad.top));
    box[2] = std::max({box[2], x1, x2});
    box[3] = std::max(box[3], ScreenInt(quad.bottom));
}

// With nothing drawn the box still holds the values of ResetPickBox, so only the foot's point is
// stored.
void ReportScreenPlace(CRenderObject& object, bool drawnAny, const int box[4], const ScreenPoint& foot)
{
    const int x = ScreenInt(foot.x), y = ScreenInt(foot.y);
    if (drawnAny)
        object.RegisterPickBox(box, x, y);
    else
        object.SetScreenPos(float(x), float(y));
}

void CRenderObject::Render(const C3dMatrix& view)
{
    if (!m_visible) return;
    CRenderer* renderer = nullptr;
    SpriteViewFactors factors;
    if (!shell::Need<ISpriteDrawNeighbours>().GetViewFactors(renderer, factors) || !renderer) return;
    const SpriteView sprites{view, *renderer, factors};
    RenderShadow(sprites, m_scale);
    RenderBody(sprites, false);
}

// Picks the resources, places the foot, then takes the motion's layers in order: project, grow the
// pick box, draw effects, draw the quad, draw glow copies. If the foot can't be projected it
// returns before the screen place and m_drawn are written.
void CRenderObject::RenderBody(const SpriteView& view, bool monsterView)
{
    CActRes* act = m_actRes;
    CSprRes* spr = dynamic_cast<CSprRes*>(m_sprRes);
    ISpriteDrawNeighbours& neighbours = shell::Need<ISpriteDrawNeighbours>();
    if (monsterView && neighbours.IsMonsterViewOn()) {
        const int day = neighbours.GetDayOfMonth();
        // The double modulo keeps the index within 0 to 2 even for a negative day. Day 31 gives 1,
        // so job 1389.
        const std::string name = kMonsterFolder + neighbours.GetJobName(kMonsterViewJobs[((day % 3) + 3) % 3]);
        CActRes* monsterAct = FindAction(name + ".act");
        CSprRes* monsterSpr = FindSprite(name + ".spr");
        // Both files must load before either is swapped in, so the clips of one sprite are not
        // played with the images of another.
        if (monsterAct && monsterSpr) {
            act = monsterAct;
            spr = monsterSpr;
        }
    }

    FootPlacement foot;
    if (!PlaceFoot(*this, view, foot)) return;
    CRenderer& renderer = view.renderer;
    int pickBox[4];
    ResetPickBox(renderer, pickBox);
    ApplyScaleEffects(foot.scale);

    bool drawnAny = false;
    if (act && spr) {
        const uint32_t* palette = spr->m_palette;
        // The sprite's own palette stays in use when the named one can't be found.
        if (m_usePalette)
            if (auto* named = dynamic_cast<CPaletteRes*>(shell::Need<IActorNeighbours>().GetRes(m_paletteName)))
                palette = named->m_palette;
        const bool upsideDown = neighbours.IsViewUpsideDown();
        const CActMotion& motion = act->GetMotion(m_action, m_motion);
        for (size_t i = 0; i < motion.layers.size(); ++i) {
            const CActLayer& clip = motion.layers[i];
            // A clip naming an image the sprite does not hold is left out.
            const CSprImage* image = spr->GetImage(clip.imageKind, clip.imageIndex);
            if (!image) continue;
            ClipPlacement placed;
            // The layer number serves as depth index as well, which gives each layer its own depth
            // step. A clip that is off the screen neither grows the pick box nor counts as drawn.
            if (!ProjectClip(view, FrameAt(foot, int(i), int(i)), clip, *image, placed)) continue;
            if (m_pickable) GrowPickBox(pickBox, placed.quad);
            // Declared inside the loop, so a change made for one clip can't carry over to the
            // next.
            unsigned flags = kSpriteEarlyFlags;
            DrawClipEffects(view, placed, clip, foot.shift, palette, flags);
            if (m_tableJob == kFlatJob) {
                // Only the quad's depths drop; nearDepth and farDepth in `placed` keep their
                // values, and DrawClipEffects has already run.
                placed.quad.bottomDepth -= kFlatJobDepthDrop;
                placed.quad.topDepth -= kFlatJobDepthDrop;
            }
            if (upsideDown)
                DrawSpriteQuadMirrored(renderer, placed.quad, palette, flags, foot.point.x, foot.point.y);
            else
                DrawSpriteQuad(renderer, placed.quad, palette, flags, 0, 0);
            DrawGlowCopies(view, placed, palette);
            drawnAny = true;
        }
    }
    ReportScreenPlace(*this, drawnAny, pickBox, foot.point);
    // Set even when no clip was drawn: reaching this line only means that the foot was projected.
    m_drawn = 1;
}

bool CRenderObject::ProjectClip(const SpriteView& view, const ClipFrame& frame, const CActLayer& clip,
                                const CSprImage& image, ClipPlacement& out)
{
    const SpriteViewFactors& f = view.factors;
    const float r = m_screenScale * f.depthBias;
    const float ws = clip.scaleX * frame.scale * m_scale;
    const float hs = frame.scale * clip.scaleY * m_scale;
    const float clipX = float(clip.x) + frame.extraX, clipY = float(clip.y) + frame.extraY;
    const float sx = frame.screenX, sy = frame.screenY;

    float top = sy + clipY * hs;
    // Offsets are sprite pixels from the foot, scaled. With sy 300, clip y -40, height 50 and hs
    // 2, top is 220 and bottom 321, the last pixel being the added one.
    float bottom = sy + (clipY + float(image.DrawHeight())) * hs + 1;
    const float a = sx + clipX * ws;
    const float b = sx + (clipX + float(image.DrawWidth())) * ws;
    const bool mirrored = clip.flags & 1;
    const float x1 = mirrored ? b : a;
    // Mirroring swaps the edges of the clip's own box. With a 390 and b 410 the plain quad runs
    // from 390 to 411, the mirrored one from 410 to 391.
    const float x2 = mirrored ? a + 1 : b + 1;

    const float width = float(view.renderer.m_width), height = float(view.renderer.m_height);
    if (top >= height || bottom <= 0 || std::min(x1, x2) >= width || std::max(x1, x2) <= 0) return false;

    // Runs before the depths are taken, so that depth, quad and box all use the same edges.
    ApplySqueezeEffects(top, bottom);

    const float n = float(m_depthBias + frame.depthIndex + 3);
    const float raise = n * f.depthScale + r;
    // Depth is the reciprocal of camera depth plus the raise, so nearer means larger. `edge - sy`
    // is negative above the foot: with altDepth, depth 100 and an edge 50 pixels up, it is 1 / 97
    // + raise. m_fixedDepth wins over altDepth.
    auto depthAt = [&](float edge) {
        if (m_fixedDepth) return 1.0f / (frame.depth - (edge - sy) * f.cotFactor) + raise;
        if (frame.altDepth) return 1.0f / ((edge - sy) * 0.06f + frame.depth) + raise;
        return 1.0f / ((edge - sy) * f.tanFactor + frame.depth) + raise;
    };
    if (m_screenSpace) {
        // Camera distance plays no part here, and both edges share one depth that depends on the
        // layer and the bias.
        out.nearDepth = out.farDepth = 0.1f + f.depthScale * float(frame.index - 20 + m_depthBias);
    } else {
        out.nearDepth = depthAt(bottom);
        out.farDepth = depthAt(top);
    }

    SpriteQuad& q = out.quad;
    q.top = top;
    q.x1 = x1 + frame.shift;
    q.bottom = bottom;
    q.x2 = x2 + frame.shift;
    q.bottomDepth = out.nearDepth;
    q.topDepth = out.farDepth;
    q.rotation = float(clip.angle + m_spriteAngle);
    q.image = &image;
    q.imageKind = clip.imageKind;
    // The box keeps the unshifted edges, while the quad's x values carry frame.shift. For a
    // mirrored clip box[0] can exceed box[2].
    out.box[0] = ScreenInt(x1);
    out.box[1] = ScreenInt(top);
    out.box[2] = ScreenInt(x2);
    out.box[3] = ScreenInt(bottom);

    float lr = 1.0f, lg = 1.0f, lb = 1.0f;
    GetGroundLight(lr, lg, lb);
    // The override replaces the whole colour, alpha included, so the object's own alpha and the
    // ground light have no effect on it.
    if (m_useOverrideColor && m_overrideColor != kNoOverrideColor) {
        q.color = m_overrideColor;
    } else {
        // Clip and object alpha multiply with whole-number division: 128 and 180 give 23040 / 255
        // = 90.
        const uint32_t alpha = uint32_t(clip.alpha) * GetAlpha() / 255;
        const uint8_t red = ColourByte(float(clip.red) * (float(GetRed()) * lr) / 255.0f);
        const uint8_t green = ColourByte(float(clip.green) * (float(GetGreen()) * lg) / 255.0f);
        const uint8_t blue = ColourByte(float(clip.blue) * (float(GetBlue()) * lb) / 255.0f);
        q.color = alpha << 24 | uint32_t(red) << 16 | uint32_t(green) << 8 | blue;
    }
    q.rotation = GetSpinAngle(q.rotation);
    return true;
}

void CRenderObject::GetGroundLight(float& red, float& green, float& blue) const
{
    shell::Need<ISpriteDrawNeighbours>().GetGroundLight(m_position[0], m_position[2], red, green, blue);
}

// Returns the scale unchanged when there is no champion table or the class is not in it as a
// champion.
float ChampionDrawScale(int32_t classId, float scale)
{
    const CChampionMonsterMgr* champions = CChampionMonsterMgr::GetInstance();
    if (champions && champions->IsChampion(classId))
        scale *= champions->GetScale(classId);
    return scale;
}
