// Mercenaries: a body with a head, a weapon, the weapon's glow and up to
// four pieces of head gear, each layer its own act and sprite file, placed
// by the attach points of their motions.
#include <string>

#include "actors/render_object.h"
#include "actors/sprite_draw_common.h"
#include "files/formats/act_res.h"
#include "files/formats/spr_res.h"
#include "render/renderer.h"

namespace {

constexpr int kFirstJob = 6017;
constexpr int kLastJob = 6046;
constexpr int kFirstMaleJob = 6027;  // 6017..6026 archers (female heads), from here male heads
constexpr int kFirstSwordJob = 6037; // 6027..6036 lancers, 6037..6046 swordsmen
constexpr int kLayerCount = 8;
constexpr int kStandingActions = 8;  // actions 0..7 stand: body, head and gear show motion 0

// Head folders (with the file suffix of the head's sex) and the accessory folder.
constexpr const char* kMaleHeadFolder = "\xc0\xce\xb0\xa3\xc1\xb7\\\xb8\xd3\xb8\xae\xc5\xeb\\\xb3\xb2\\";
constexpr const char* kFemaleHeadFolder = "\xc0\xce\xb0\xa3\xc1\xb7\\\xb8\xd3\xb8\xae\xc5\xeb\\\xbf\xa9\\";
constexpr const char* kMaleSuffix = "_\xb3\xb2";
constexpr const char* kFemaleSuffix = "_\xbf\xa9";
constexpr const char* kGearFolder = "\xbe\xc7\xbc\xbc\xbb\xe7\xb8\xae\\";  // 악세사리\ .

// Weapons and their glows for archers, lancers and swordsmen.
constexpr const char* kWeapons[3] = {
    "\xc0\xce\xb0\xa3\xc1\xb7\\\xbf\xeb\xba\xb4\\\xc8\xb0\xbf\xeb\xba\xb4_\xc8\xb0",  // 인간족\용병\활용병_활
    "\xc0\xce\xb0\xa3\xc1\xb7\\\xbf\xeb\xba\xb4\\\xc3\xa2\xbf\xeb\xba\xb4_\xc3\xa2",  // 인간족\용병\창용병_창
    "\xc0\xce\xb0\xa3\xc1\xb7\\\xbf\xeb\xba\xb4\\\xb0\xcb\xbf\xeb\xba\xb4_\xb0\xcb",  // 인간족\용병\검용병_검
};
constexpr const char* kWeaponGlows[3] = {
    nullptr,
    "\xc0\xce\xb0\xa3\xc1\xb7\\\xbf\xeb\xba\xb4\\\xc3\xa2\xbf\xeb\xba\xb4_\xc3\xa2_\xb0\xcb\xb1\xa4",  // 인간족\용병\창용병_창_검광
    "\xc0\xce\xb0\xa3\xc1\xb7\\\xbf\xeb\xba\xb4\\\xb0\xcb\xbf\xeb\xba\xb4_\xb0\xcb_\xb0\xcb\xb1\xa4",  // 인간족\용병\검용병_검_검광
};

// Head gear of each job from 6017 on.
constexpr const char* kHeadGear[kLastJob - kFirstJob + 1] = {
    "\xbf\xa9\\\xbf\xa9_\xc5\xd0\xb8\xf0\xc0\xda",  // 여\여_털모자
    "\xbf\xa9\\\xbf\xa9_\xb0\xf1\xb5\xe7\xc7\xec\xb5\xe5\xb1\xe2\xbe\xee",  // 여\여_골든헤드기어
    "\xbf\xa9\\\xbf\xa9_\xb4\xeb\xc7\xfc\xb1\xdd\xb9\xe6\xbf\xef",  // 여\여_대형금방울
    "\xbf\xa9\\\xbf\xa9_\xbf\xa4\xb8\xae\xbd\xba\xb8\xf0\xc0\xda",  // 여\여_엘리스모자
    "\xbf\xa9\\\xbf\xa9_\xb0\xa1\xba\xce\xc5\xb0\xb0\xa1\xb8\xe9",  // 여\여_가부키가면
    "\xbf\xa9\\\xbf\xa9_\xbf\xa9\xbf\xd5\xc0\xc7\xc5\xf5\xb1\xb8",  // 여\여_여왕의투구
    "\xbf\xa9\\\xbf\xa9_\xba\xea\xb6\xf5\xc5\xe7\xbd\xba\xb0\xa1\xb8\xe9",  // 여\여_브란톨스가면
    "\xbf\xa9\\\xbf\xa9_\xbd\xc7\xb9\xf6\xc6\xbc\xbe\xc6\xb6\xf3",  // 여\여_실버티아라
    "\xbf\xa9\\\xbf\xa9_\xb0\xed\xbe\xe7\xc0\xcc\xb8\xf0\xc0\xda",  // 여\여_고양이모자
    "\xbf\xa9\\\xbf\xa9_\xbf\xb9\xbb\xdb\xb8\xae\xba\xbb",  // 여\여_예쁜리본
    "\xb3\xb2\\\xb3\xb2_\xb0\xa3\xc8\xa3\xb8\xf0",  // 남\남_간호모
    "\xb3\xb2\\\xb3\xb2_\xb0\xcb\xc0\xba\xb4\xab\xb0\xa1\xb8\xae\xb0\xb3",  // 남\남_검은눈가리개
    ("\xb3\xb2\\\xb3\xb2_\xb0\xed\xba\xed\xb8\xb0\xb0\xa1\xb8\xe9" "4\xc8\xa3"),  // 남\남_고블린가면4호
    "\xb3\xb2\\\xb3\xb2_\xbe\xe7\xb8\xf0\xc0\xda",  // 남\남_양모자
    "\xb3\xb2\\\xb3\xb2_\xb1\xcd\xc2\xfa\xc0\xba\xb3\xca\xb1\xb8\xb8\xae",  // 남\남_귀찮은너구리
    "\xb3\xb2\\\xb3\xb2_\xb5\xb7\xc0\xd2\xc0\xba\xc0\xda\xc0\xc7\xb8\xb6\xc0\xbd",  // 남\남_돈잃은자의마음
    "\xb3\xb2\\\xb3\xb2_\xb8\xb6\xb8\xae\xbf\xc0\xb3\xdd\xb8\xf0\xc0\xda",  // 남\남_마리오넷모자
    "\xb3\xb2\\\xb3\xb2_\xb6\xf3\xc0\xcc\xbf\xc2\xb8\xb6\xbd\xba\xc5\xa9",  // 남\남_라이온마스크
    "\xb3\xb2\\\xb3\xb2_\xc5\xac\xb7\xce\xbd\xba\xc7\xef\xb8\xe4",  // 남\남_클로스헬멧
    "\xb3\xb2\\\xb3\xb2_\xc5\xb8\xb8\xa3\xba\xa5\xbc\xd2\xc0\xc7\xbb\xd4",  // 남\남_타르벤소의뿔
    "\xb3\xb2\\\xb3\xb2_\xb9\xdd\xc3\xa2\xb0\xed",  // 남\남_반창고
    "\xb3\xb2\\\xb3\xb2_\xba\xd0\xb3\xeb\xc0\xd4",  // 남\남_분노입
    "\xb3\xb2\\\xb3\xb2_\xc4\xda\xb3\xa2\xb8\xae\xb8\xf0\xc0\xda",  // 남\남_코끼리모자
    "\xb3\xb2\\\xb3\xb2_\xbe\xdf\xb1\xb8\xb8\xf0\xc0\xda",  // 남\남_야구모자
    "\xb3\xb2\\\xb3\xb2_\xc0\xe5\xb7\xca\xb0\xc7",  // 남\남_장례건
    "\xb3\xb2\\\xb3\xb2_\xba\xce\xbf\xeb",  // 남\남_부용
    "\xb3\xb2\\\xb3\xb2_\xc5\xb8\xc0\xcc\xb0\xc5\xb8\xb6\xbd\xba\xc5\xa9",  // 남\남_타이거마스크
    "\xb3\xb2\\\xb3\xb2_\xc3\xca\xbd\xc2\xb4\xde\xc5\xf5\xb1\xb8",  // 남\남_초승달투구
    "\xb3\xb2\\\xb3\xb2_\xbc\xbc\xb8\xae\xbf\xc2\xb8\xf0\xc0\xda",  // 남\남_세리온모자
    "\xb3\xb2\\\xb3\xb2_\xc5\xc2\xbe\xe7\xbd\xc5\xc0\xc7\xb8\xf0\xc0\xda",  // 남\남_태양신의모자
};

// The extra gear (layers 5, 6, 7) of the three jobs that wear it.
struct ExtraGear {
    int job;
    const char* names[3];
};
// A null slot means the job has no gear for that layer. Job 6046 therefore skips layer 5 but still
// wears layers 6 and 7.
constexpr ExtraGear kExtraGear[] = {
    {6026,
     {"\xbf\xa9\\\xbf\xa9_\xb2\xc9\xc0\xd9",                   // 여\여_꽃잎
      "\xbf\xa9\\\xbf\xa9_\xbf\xe4\xc1\xa4\xc0\xc7\xb1\xcd",  // 여\여_요정의귀
      "\xbf\xa9\\\xbf\xa9_\xb9\xcc\xbd\xba\xc6\xbd\xb7\xce\xc1\xee"}},  // 여\여_미스틱로즈
    {6036,
     {"\xb3\xb2\\\xb3\xb2_\xc5\xe4\xbd\xba\xc6\xae",           // 남\남_토스트
      "\xb3\xb2\\\xb3\xb2_\xbf\xe4\xc1\xa4\xc0\xc7\xb1\xcd",  // 남\남_요정의귀
      "\xb3\xb2\\\xb3\xb2_\xc5\xb8\xc5\xb0\xbf\xec\xbd\xba\xb4\xab\xb0\xa1\xb8\xae\xb0\xb3"}},  // 남\남_타키우스눈가리개
    {6046,
     {nullptr,
      "\xb3\xb2\\\xb3\xb2_\xbf\xe4\xc1\xa4\xc0\xc7\xb1\xcd",  // 남\남_요정의귀
      "\xb3\xb2\\\xb3\xb2_\xbb\xe7\xc0\xcc\xc5\xac\xb7\xd3\xbd\xba\xbe\xc6\xc0\xcc"}},  // 남\남_사이클롭스아이
};

// The file name (without extension) of a layer of a job; "" for none.
std::string LayerFile(int layer, int job)
{
    // The jobs run in three blocks of ten, and the kind indexes both weapon tables: 6017 to 6026
    // give 0, 6027 to 6036 give 1, and 6037 up give 2.
    const int kind = job >= kFirstSwordJob ? 2 : job >= kFirstMaleJob ? 1 : 0;
    switch (layer) {
    case 1: {
        const bool male = job >= kFirstMaleJob;
        // The remainder keeps the head number within 1 to 23, so it wraps inside the job range:
        // 6025 gives 22 + 1 = 23, and 6026, a multiple of 23, gives 1.
        return std::string(male ? kMaleHeadFolder : kFemaleHeadFolder) + std::to_string(job % 23 + 1) +
               (male ? kMaleSuffix : kFemaleSuffix);
    }
    case 2: return kWeapons[kind];
    // Kind 0 has no glow. Its null becomes an empty name here because a std::string must not be
    // built from a null pointer.
    case 3: return kWeaponGlows[kind] ? kWeaponGlows[kind] : "";
    // The index has no check of its own. It relies on the range test at the top of
    // RenderMercenary, which keeps it within 0 to 29.
    case 4: return std::string(kGearFolder) + kHeadGear[job - kFirstJob];
    default:
        // Only layers 5 to 7 may come here, since layer - 5 indexes names[3]. The body, layer 0,
        // must not be passed: RenderMercenary takes its files from the object instead.
        for (const ExtraGear& gear : kExtraGear)
            if (gear.job == job && gear.names[layer - 5]) return std::string(kGearFolder) + gear.names[layer - 5];
        return "";
    }
}

bool IsGearLayer(int layer) { return layer >= 4; }

} // namespace

// Gives the shift that lays the first attach point of `to` on the first one of `from`. With from
// (3, -40) and to (1, -10) it is (2, -30). When either motion has no point, or the attributes
// differ, it returns false and leaves dx and dy as they were, so callers set their fallback
// beforehand.
bool AttachOffset(const CActMotion& from, const CActMotion& to, float& dx, float& dy)
{
    if (from.attachPoints.empty() || to.attachPoints.empty()) return false;
    const CActAttachPoint& a = from.attachPoints.front();
    const CActAttachPoint& b = to.attachPoints.front();
    if (a.attribute != b.attribute) return false;
    dx = float(a.x - b.x);
    dy = float(a.y - b.y);
    return true;
}

// Draws the layers in rising order, and that order carries data: the body's motion places the
// head, and the head's motion and offset place the gear. Nothing is drawn or marked as drawn when
// the job is out of range or the foot point can't be placed.
void CRenderObject::RenderMercenary(const SpriteView& view, int job)
{
    if (job < kFirstJob || job > kLastJob) return;
    FootPlacement foot;
    if (!PlaceFoot(*this, view, foot)) return;
    CRenderer& renderer = view.renderer;

    // Below action 8 this is 0, so the body, head and gear hold still. The weapon and its glow
    // follow m_motion in every action.
    const int standingMotion = m_action < kStandingActions ? 0 : m_motion;
    // These two motions and the four offsets outlive a single pass of the loop. A layer that is
    // skipped leaves them unchanged for the layers after it.
    const CActMotion* bodyMotion = nullptr;
    const CActMotion* headMotion = nullptr;
    float headX = 0, headY = 0, gearX = 0, gearY = 0;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        CActRes* act = m_actRes;
        // The cast gives null when the object's sprite is of another kind. The body is then
        // skipped, and the head keeps offset 0 because there is no body motion to attach to.
        CSprRes* spr = dynamic_cast<CSprRes*>(m_sprRes);
        if (layer > 0) {
            const std::string file = LayerFile(layer, job);
            if (file.empty()) continue;
            act = FindAction(file + ".act");
            spr = FindSprite(file + ".spr");
        }
        // A layer lacking either file is left out alone, and the remaining layers are still drawn.
        if (!act || !spr) continue;
        const bool weapon = layer == 2 || layer == 3;
        const CActMotion& motion = act->GetMotion(m_action, weapon ? m_motion : standingMotion);
        // The body and both weapon layers keep this zero offset, so they are placed by the foot
        // point alone.
        float dx = 0, dy = 0;
        if (layer == 0) bodyMotion = &motion;
        if (layer == 1) {
            headMotion = &motion;
            // The result is not tested because a failed match leaves headX and headY at 0, which
            // puts the head at the body's own origin.
            if (bodyMotion) AttachOffset(*bodyMotion, motion, headX, headY);
            dx = headX;
            dy = headY;
        }
        if (IsGearLayer(layer)) {
            float ax = 0, ay = 0;
            // Gear hangs on the head, so the two shifts add up: a head at (2, -30) and gear at (1,
            // -5) from the head give (3, -35).
            if (headMotion && AttachOffset(*headMotion, motion, ax, ay)) {
                gearX = ax + headX;
                gearY = ay + headY;
            } else if (layer == 4) {
                // Layer 4 without a matching point takes the head's offset. Layers 5 to 7 have no
                // such branch and reuse whatever the last gear layer left in gearX and gearY.
                gearX = headX;
                gearY = headY;
            }
            dx = gearX;
            dy = gearY;
        }

        // The box starts afresh for each layer and covers just that layer's clips. It grows only
        // while the object is pickable, and it is reported below even if no clip was drawn.
        int pickBox[4];
        ResetPickBox(renderer, pickBox);
        bool drawnAny = false;
        for (size_t i = 0; i < motion.layers.size(); ++i) {
            const CActLayer& clip = motion.layers[i];
            const CSprImage* image = spr->GetImage(clip.imageKind, clip.imageIndex);
            if (!image) continue;
            ClipFrame frame = FrameAt(foot, int(i), layer);
            frame.extraX = dx;
            frame.extraY = dy;
            ClipPlacement placed;
            if (!ProjectClip(view, frame, clip, *image, placed)) continue;
            if (m_pickable) GrowPickBox(pickBox, placed.quad);
            // The top byte of the colour is its alpha. Only a fully opaque clip, 255, takes the
            // early pass that writes depth; anything fainter is sorted by depth.
            unsigned flags = (placed.quad.color >> 24) != 255 ? kSpriteBlendFlags : kSpriteEarlyFlags;
            if (IsGearLayer(layer)) {
                flags = kSpriteBlendFlags;
                // Depths are 1 / z, so a larger value is nearer. Layer 4 is raised by 0.0001 and
                // layer 7 by 0.00022, which keeps each piece in front of the head and of the gear
                // before it.
                const float raise = float(layer - 4) * 0.00004f + 0.0001f;
                placed.quad.bottomDepth += raise;
                placed.quad.topDepth += raise;
            }
            // Only the body and head get this copy, and it is queued before the layer's own quad.
            if (layer <= 1) DrawPulseCopy(view, placed, foot.shift, spr->m_palette);
            DrawSpriteQuad(renderer, placed.quad, spr->m_palette, flags, 0, 0);
            drawnAny = true;
        }
        ReportScreenPlace(*this, drawnAny, pickBox, foot.point);
    }
    // Set once the foot point was placed, even if every layer was skipped.
    m_drawn = 1;
}
