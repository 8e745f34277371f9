// Actor pictures inside framed windows: one frame of an action, chosen by
// the clock and fitted into a box.
#include <algorithm>
#include <climits>

#include "files/formats/act_res.h"
#include "files/formats/spr_res.h"
#include "platform/core/clock.h"
#include "render/act_dc_motion.h"
#include "render/dc_bitmap.h"
#include "render/spr_dc_sprite.h"
#include "ui/window/ui_frame_wnd.h"
#include "ui/window/window_services.h"

namespace {

// The platform clock stands in while no services are set.
uint32_t Now() {
    IWindowServices* services = GetWindowServices();
    return services ? services->NowMs() : platform::NowMs();
}

// The picture a layer shows, or null.
const CSprImage* LayerImage(const CSprRes& sprite, const CActLayer& layer) {
    // A negative index marks a layer without a picture. The lookup's own result can be null too,
    // so callers test what comes back.
    return layer.imageIndex < 0 ? nullptr : sprite.GetImage(layer.imageKind, layer.imageIndex);
}

} // namespace

// The period covers the whole action, not one frame. With 4 frames and 1000 ms, a clock remainder
// of 300 gives 1.2 and so frame 1, and 999 gives 3.996 and so frame 3. A count or period that is
// not positive answers 0.
int UIFrameWnd::GetAnimFrameIndex(int count, int periodMs) {
    if (periodMs <= 0 || count <= 0) return 0;
    // The phase comes from the clock alone, with no start time kept, so pictures with the same
    // period and frame count run in step.
    const uint32_t t = Now() % static_cast<uint32_t>(periodMs);
    // count x t / period in floating point: frame i begins at i x period / count.
    const double index = static_cast<double>(count) * t / periodMs;
    // The cast drops the fraction; the clamp keeps the result a valid index whatever the rounding.
    return std::clamp(static_cast<int>(index), 0, count - 1);
}

// Finds the scale and offsets that centre a motion in the box. On false the three outputs are left
// untouched, so a caller must not read them without values of its own.
bool UIFrameWnd::FitMotionToBox(const CActMotion* motion, const CSprRes* sprite, int boxWidth, int boxHeight,
                                int* offsetX, int* offsetY, float* scale) {
    if (boxWidth == 0 || boxHeight == 0 || !motion || !sprite || !offsetX || !offsetY || !scale) return false;
    // The first layer must have a picture. This also ensures that the loop below sets the four
    // limits at least once; subtracting their starting values would overflow.
    if (motion->layers.empty() || !LayerImage(*sprite, motion->layers.front())) return false;

    // The box every pictured layer covers.
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
    for (const CActLayer& layer : motion->layers) {
        const CSprImage* image = LayerImage(*sprite, layer);
        if (!image) continue;
        // The layer's scale applies to its position as well as its size, and each product is cut
        // toward zero: x = -7 at scale 1.5 gives -10.
        const int x0 = static_cast<int>(layer.x * layer.scaleX);
        const int x1 = x0 + static_cast<int>(layer.scaleX * image->DrawWidth());
        const int y0 = static_cast<int>(layer.y * layer.scaleY);
        const int y1 = y0 + static_cast<int>(layer.scaleY * image->DrawHeight());
        minX = std::min(minX, x0);
        maxX = std::max(maxX, x1);
        minY = std::min(minY, y0);
        maxY = std::max(maxY, y1);
    }
    const int m = maxX - minX, o = maxY - minY;
    // Only the motion's longer side is compared with the box, equal sides counting as width. A
    // motion of 100 x 50 in a box of 60 x 60 is decided by its width and gets the scale 60 / 100 =
    // 0.6.
    const bool heightDecides = m < o;
    const bool shrink = heightDecides ? boxHeight < o : boxWidth < m;
    const float s = !shrink       ? 1.0f
                    : heightDecides ? static_cast<float>(boxHeight) / static_cast<float>(o)
                                    : static_cast<float>(boxWidth) / static_cast<float>(m);
    // Taking away the minimum moves the motion's edge to the box's edge, and half the spare room
    // centres it: minX = -20 and a width of 40 in a box of 100 give 20 + 30 = 50, so the motion
    // spans 30 to 70.
    if (!shrink) {
        *offsetX = -minX + static_cast<int>((boxWidth - m) * 0.5);
        *offsetY = -minY + static_cast<int>((boxHeight - o) * 0.5);
    } else {
        *offsetX = static_cast<int>(s * static_cast<float>(-minX));
        *offsetY = static_cast<int>(static_cast<float>(-minY) * s);
        // The deciding side now fills the box, so only the other axis has room to share out. In
        // the 100 x 50 example the height becomes 30, which adds (60 - 30) / 2 = 15 to offsetY.
        if (!heightDecides) *offsetY += static_cast<int>((boxHeight - o * s) * 0.5f);
        else *offsetX += static_cast<int>((boxWidth - m * s) * 0.5f);
    }
    *scale = s;
    return true;
}

void UIFrameWnd::DrawActMotion(const ActMotionRecord& record) {
    if (!record.sprite || !record.action) return;
    const CActAction& action = record.action->GetAction(0);
    if (action.motions.empty()) return;
    int offsetX = 0, offsetY = 0;
    float scale = 1.0f;
    // The fit is measured on the first motion and used for whichever frame is shown, so the actor
    // does not jump or change size between frames.
    if (!FitMotionToBox(&action.motions.front(), record.sprite, record.boxWidth, record.boxHeight, &offsetX,
                        &offsetY, &scale))
        return;
    if (!record.fit) scale = 1.0f;
    // The list is known not to be empty here, so the index is valid for the access below.
    const int index = GetAnimFrameIndex(static_cast<int>(action.motions.size()), record.periodMs);
    CDCBitmap* surface = GetSurface();
    if (!surface) return;
    const SprDcSprite sprite(*record.sprite);
    const ActDcMotion motion(action.motions[static_cast<size_t>(index)]);
    surface->DrawMotionScaled(record.x, record.y, record.boxWidth, record.boxHeight, &sprite, &motion,
                              static_cast<float>(offsetX), static_cast<float>(offsetY), scale);
}

// Wraps one picture in a motion of a single layer so that it goes through the same scaled drawing
// as whole actors, with the window as the box and (x, y) as the offset.
void UIFrameWnd::DrawSpriteClip(int x, int y, const CSprImage& image, const CActLayer& clip,
                                const uint32_t* palette) {
    CDCBitmap* surface = GetSurface();
    if (!surface) return;
    CActMotion one;
    one.layers.push_back(clip);
    // The view is built on this one image, so the layer's index into its old sprite no longer
    // applies. The change is made to a copy; the caller's clip keeps its index.
    one.layers.front().imageIndex = 0;
    const SprImageDcSprite view(image, clip.imageKind, palette);
    const ActDcMotion motion(one);
    surface->DrawMotionScaled(0, 0, m_w, m_h, &view, &motion, static_cast<float>(x), static_cast<float>(y), 1.0f);
}

void UIFrameWnd::DrawRobeSprite(int job, int sex, int robe, int x, int y, bool overlay, int action, int motion) {
    IWindowServices* services = GetWindowServices();
    if (robe == 0 || !services) return;
    // The first argument tells the two names apart: false asks for the action file, true for the
    // sprite file.
    const std::string actName = services->GetRobeFileName(false, job, sex, robe);
    const std::string sprName = services->GetRobeFileName(true, job, sex, robe);
    // An empty name is not looked up and counts as a missing file, which ends the drawing below.
    CActRes* act = actName.empty() ? nullptr : services->GetAction(actName.c_str());
    CSprRes* spr = sprName.empty() ? nullptr : services->GetSprite(sprName.c_str());
    if (!act || !spr) return;
    const CActMotion& shown = act->GetMotion(action, motion);
    if (shown.layers.empty()) return;
    // Only the first layer of the motion is shown; further layers are ignored.
    const CActLayer& clip = shown.layers.front();
    const CSprImage* image = LayerImage(*spr, clip);
    if (!image) return;
    // The plain way draws into the window's own surface. The overlay way queues a quad that is
    // shown after that surface, and it alone uses the job's scale and the layer's angle and
    // colour.
    if (!overlay) return DrawSpriteClip(x, y, *image, clip, spr->m_palette);
    // Opacity comes from the window's fade and the tint from the layer: alpha 128 with red 255,
    // green 128 and blue 0 gives 0x80FF8000. Asking for the colour also advances the fade.
    const uint32_t colour = (GetColor() & 0xFF000000u) | uint32_t(clip.red) << 16 | uint32_t(clip.green) << 8 |
                            uint32_t(clip.blue);
    DrawSpriteOverlay(x, y, image, &clip, services->GetJobSpriteScale(job), float(clip.angle), colour,
                      spr->m_palette);
}
