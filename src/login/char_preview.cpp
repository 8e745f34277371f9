/*
 * Turns a character record into the names of its sprite, action and palette files, and draws the
 * figure from those names. FillCharPreview does the first part through the session; DrawCharFigure
 * does the second through a source that loads and a canvas that paints. Layers are drawn in index
 * order, and attach points line up the head with the body and the headgear with the head. The
 * head's offset is stored in the caller's anchor, which the headgear layers then read, so the head
 * has to be drawn first.
 */
#include "login/char_preview.h"

#include "files/formats/act_res.h"
#include "files/formats/spr_res.h"
#include "login/character_info.h"
#include "session/session.h"

namespace {

// The headgear words of the select window's extra layers.
constexpr const char* kHelmWord = "_\xC7\xEF\xB8\xA7";                   // "_헬름"
constexpr const char* kFairyEarsWord = "_\xBF\xE4\xC1\xA4\xC0\xC7\xB1\xCD";  // "_요정의귀"
constexpr const char* kBlindfoldWord = "_\xB4\xAB\xB0\xA1\xB8\xAE\xB0\xB3";  // "_눈가리개"
constexpr int kLiftedGearLooks[] = {181, 197};
constexpr int kLift = 7;

// Headgear with these looks is drawn kLift higher when it sits in the kFigureGear2 layer.
bool IsLiftedGear(int look) { return look == kLiftedGearLooks[0] || look == kLiftedGearLooks[1]; }

// The word of the layer drawn again after `layer`, or null.
const char* ExtraGearWord(int layer, const CharFigureStyle& style) {
    // The looks from accessory3 are tested at kFigureGear1, not at their own layer, so their extra
    // part is painted after that layer.
    if (!style.extraHeadgears) return nullptr;
    if (layer == kFigureGear2 && (style.accessory2Look == 290 || style.accessory2Look == 291)) return kHelmWord;
    if (layer == kFigureGear1) {
        if (style.accessory3Look == 288 || style.accessory3Look == 289) return kFairyEarsWord;
        if (style.accessory3Look == 292 || style.accessory3Look == 293) return kBlindfoldWord;
    }
    return nullptr;
}

// The offset that puts `moved`'s first attach point on `fixed`'s, when both
// have one with the same attribute.
bool AttachOffset(const CActMotion& fixed, const CActMotion& moved, int& dx, int& dy) {
    // On false, dx and dy keep what the caller put there. With a fixed point (3, -40) and a moved
    // point (1, -10) the offset is (2, -30).
    if (fixed.attachPoints.empty() || moved.attachPoints.empty()) return false;
    const CActAttachPoint& a = fixed.attachPoints.front();
    const CActAttachPoint& b = moved.attachPoints.front();
    if (a.attribute != b.attribute) return false;
    dx = a.x - b.x;
    dy = a.y - b.y;
    return true;
}

// Holds references only, so everything passed in must outlive the drawer; DrawCharFigure uses it
// as a temporary for a single call.
class FigureDrawer {
public:
    FigureDrawer(const CHAR_PREVIEW_INFO& preview, const CharFigureStyle& style, ICharFigureSource& source,
                 ICharFigureCanvas& canvas, CharFigureAnchor& anchor)
        : m_p(preview), m_style(style), m_source(source), m_canvas(canvas), m_anchor(anchor) {}

    void Draw() {
        // The robe is requested before the layers, ahead of everything else in the figure.
        m_canvas.DrawRobe(m_p.job, m_style.sex, m_p.robe, m_p.x, m_p.y);
        for (int layer = 0; layer < kFigureLayers; ++layer) {
            if (m_p.actName[layer].empty() || m_p.sprName[layer].empty()) continue;
            CActRes* act = m_source.Act(m_p.actName[layer]);
            CSprRes* spr = m_source.Spr(m_p.sprName[layer]);
            // An extra part follows only a layer that was really drawn, so a missing headgear file
            // suppresses its extra as well.
            if (!DrawLayer(layer, act, spr)) continue;
            if (const char* word = ExtraGearWord(layer, m_style))
                DrawLayer(layer, m_source.AccessoryAct(m_style.sex, word), m_source.AccessorySpr(m_style.sex, word));
        }
    }

private:
    const CActMotion& MotionOf(const std::string& actName) {
        // The shared empty motion gives a valid reference when there is no action file; having no
        // attach points, it makes AttachOffset return false.
        static const CActMotion none;
        const CActRes* act = actName.empty() ? nullptr : m_source.Act(actName);
        return act ? act->GetMotion(m_p.action, m_p.motion) : none;
    }

    // False when nothing could be drawn (then no extra layer follows).
    bool DrawLayer(int layer, CActRes* act, CSprRes* spr) {
        if (!act || !spr) return false;
        const CActMotion* motion = &act->GetMotion(m_p.action, m_p.motion);
        int dx = 0, dy = 0;
        if (layer == kFigureHead) {
            // The anchor is written only when body and head match. Otherwise the head is drawn
            // without an offset, while the headgear still uses the anchor's earlier value.
            if (AttachOffset(MotionOf(m_p.actName[kFigureBody]), *motion, dx, dy)) m_anchor = {dx, dy};
        } else if (layer >= kFigureGear3) {
            const CActRes* head = m_p.actName[kFigureHead].empty() ? nullptr : m_source.Act(m_p.actName[kFigureHead]);
            // Starts at the current motion, so a source that leaves the index alone does not
            // switch to the overlay below.
            int overlayIndex = m_p.motion;
            const CActMotion* overlay =
                m_source.OverlayMotion(head, act, m_p.action, m_p.motion, m_style.startTime, &overlayIndex);
            if (overlay && overlayIndex != m_p.motion) motion = overlay;
            // The gear's offset is relative to the head, so the head's own offset is added to it:
            // (0, -5) with an anchor of (2, -30) gives (2, -35).
            AttachOffset(MotionOf(m_p.actName[kFigureHead]), *motion, dx, dy);
            dx += m_anchor.dx;
            dy += m_anchor.dy;
            if (layer == kFigureGear2 && IsLiftedGear(m_style.accessory2Look)) dy -= kLift;
        }
        const CActLayer* clip = ClipOf(*motion, layer);
        const CSprImage* image = clip ? spr->GetImage(clip->imageKind, clip->imageIndex) : nullptr;
        if (!image) return false;
        m_canvas.DrawClip(m_p.x + dx, m_p.y + dy, *image, *clip, PaletteOf(layer, *spr));
        return true;
    }

    // Body and head draw the clip of their layer number, headgears their
    // first. A motion without that clip draws its first one: one-clip head
    // files are the usual kind.
    static const CActLayer* ClipOf(const CActMotion& motion, int layer) {
        const size_t wanted = layer <= kFigureHead ? size_t(layer) : 0;
        const size_t index = wanted < motion.layers.size() ? wanted : 0;
        // The first test catches a motion without layers, where even index 0 is out of range; a
        // negative image index marks a clip with nothing to draw.
        if (index >= motion.layers.size() || motion.layers[index].imageIndex < 0) return nullptr;
        return &motion.layers[index];
    }

    // A palette that was not chosen or could not be loaded falls back to the sprite's own, so the
    // layer is still drawn.
    const uint32_t* PaletteOf(int layer, const CSprRes& spr) {
        const uint32_t* own = spr.m_palette;
        const uint32_t* chosen = nullptr;
        if (layer == kFigureBody && m_p.clothesPalette != 0) chosen = m_source.Palette(m_p.clothesPaletteName);
        if (layer == kFigureHead && m_p.hairPalette != 0) chosen = m_source.Palette(m_p.hairPaletteName);
        return chosen ? chosen : own;
    }

    const CHAR_PREVIEW_INFO& m_p;
    const CharFigureStyle& m_style;
    ICharFigureSource& m_source;
    ICharFigureCanvas& m_canvas;
    CharFigureAnchor& m_anchor;
};

} // namespace

// Starts from an empty preview, so action and motion return to their defaults and a caller must
// set its own afterwards.
void FillCharPreview(CHAR_PREVIEW_INFO& preview, CHARACTER_INFO& record, int sex, int x, int y) {
    preview = CHAR_PREVIEW_INFO{};
    preview.x = x;
    preview.y = y;
    preview.job = record.job;
    preview.robe = record.robe;
    const int job = record.job;
    preview.actName[kFigureBody] = g_session.GetBodyActName(job, sex);
    preview.sprName[kFigureBody] = g_session.GetBodySprName(job, sex);
    int hair = record.hairStyle;
    preview.actName[kFigureHead] = g_session.GetHeadActName(hair, sex);
    preview.sprName[kFigureHead] = g_session.GetHeadSprName(hair, sex);
    const int gearLooks[] = {record.accessory3, record.accessory2, record.accessory1};
    for (int i = 0; i < 3; ++i) {
        preview.actName[kFigureGear3 + i] = g_session.GetAccessoryActName(sex, hair, gearLooks[i]);
        preview.sprName[kFigureGear3 + i] = g_session.GetAccessorySprName(sex, hair, gearLooks[i]);
        // The hair value held after the accessory3 lookups is stored in the record, which is why
        // the record is not const. The other two lookups and the hair palette name go on using the
        // same variable.
        if (i == 0) record.hairStyle = uint16_t(hair);
    }
    preview.clothesPalette = record.clothesColor;
    // Jobs 4001 to 4007 always get a clothes palette: 0 becomes 1 in the preview, while the record
    // keeps its own value.
    if (job >= 4001 && job <= 4007 && preview.clothesPalette < 1) preview.clothesPalette = 1;
    if (preview.clothesPalette != 0)
        preview.clothesPaletteName = g_session.GetBodyPaletteName(job, sex, preview.clothesPalette);
    preview.hairPalette = record.hairColor;
    // Zero means no palette, so the name stays empty; PaletteOf tests the same number before it
    // asks for the file.
    if (preview.hairPalette != 0)
        preview.hairPaletteName = g_session.GetHeadPaletteName(hair, job, sex, preview.hairPalette);
    preview.imfName = g_session.GetImfName(job, sex);
}

void DrawCharFigure(const CHAR_PREVIEW_INFO& preview, const CharFigureStyle& style, ICharFigureSource& source,
                    ICharFigureCanvas& canvas, CharFigureAnchor& anchor) {
    FigureDrawer(preview, style, source, canvas, anchor).Draw();
}
