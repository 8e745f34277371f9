#include "ui/controls/ui_sprite_button.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "files/formats/act_res.h"
#include "files/formats/spr_res.h"
#include "render/dc_bitmap.h"
#include "render/renderer.h"
#include "render/sprite_atlas_image.h"
#include "render/texture.h"
#include "ui/window/window_services.h"

namespace {

// The motion when the action file holds both indices, else null: an index
// the file does not hold draws nothing.
const CActMotion* HeldMotion(const CActRes& act, int action, int frame) {
    if (action < 0 || static_cast<size_t>(action) >= act.GetActionCount()) return nullptr;
    if (frame < 0 || static_cast<size_t>(frame) >= act.GetAction(action).motions.size()) return nullptr;
    return &act.GetMotion(action, frame);
}

// Where an image's texels are: its atlas page (palette images, through the
// renderer's sprite cache) or its own texture (true-colour images).
CTexture* ImageTexels(const CSprRes& sprite, const CSprImage& image, const CActLayer& layer, int* sx, int* sy) {
    *sx = *sy = 0;
    if (layer.imageKind != CSprRes::kPaletteImage) return image.m_texture;
    if (!g_renderer) return nullptr;
    const SpriteImageView view = ViewOfSpriteImage(image);
    SpriteUV uv;
    CTexture* page = g_renderer->FindSpriteTexture(view, sprite.m_palette, uv);
    if (!page) page = g_renderer->AddSpriteTexture(view, sprite.m_palette, uv);
    if (!page) return nullptr;
    *sx = static_cast<int>(std::lround(uv.u0 * static_cast<float>(page->m_width)));
    *sy = static_cast<int>(std::lround(uv.v0 * static_cast<float>(page->m_height)));
    return page;
}

} // namespace

bool UISpriteButton::LoadFiles(CActRes** act, CSprRes** sprite) const {
    IWindowServices* services = GetWindowServices();
    if (!services) return false;
    *act = services->GetAction(m_actName.c_str());
    *sprite = services->GetSprite(m_sprName.c_str());
    return *act && *sprite;
}

void UISpriteButton::OnDraw() {
    CActRes* act = nullptr;
    CSprRes* sprite = nullptr;
    if (!LoadFiles(&act, &sprite)) return;
    if (const CActMotion* motion = HeldMotion(*act, m_actionIndex, m_frameIndex))
        if (!DrawLayers(*motion, *sprite)) return;
    if (m_animate) AdvanceFrame(*act);
}

bool UISpriteButton::DrawLayers(const CActMotion& motion, const CSprRes& sprite) {
    // The first layer is centred; the others keep their place relative to it.
    int firstX = 0, firstY = 0, firstHalfW = 0, firstHalfH = 0;
    bool first = true;
    for (const CActLayer& layer : motion.layers) {
        if (layer.imageIndex == -1) return false;
        // An image the sprite does not hold is an empty one: nothing drawn.
        const CSprImage* image = sprite.GetImage(layer.imageKind, layer.imageIndex);
        const int w = image ? image->DrawWidth() : 0, h = image ? image->DrawHeight() : 0;
        int left = 0, top = 0;
        if (first) {
            left = m_w / 2 - w / 2;
            top = m_h / 2 - h / 2;
            firstX = layer.x, firstY = layer.y, firstHalfW = w / 2, firstHalfH = h / 2;
            first = false;
        } else {
            left = m_w / 2 + layer.x - firstX - firstHalfW;
            top = m_h / 2 + layer.y - firstY - firstHalfH;
        }
        if (image) DrawImage(sprite, *image, layer, left, top);
    }
    return true;
}

void UISpriteButton::DrawImage(const CSprRes& sprite, const CSprImage& image, const CActLayer& layer, int left,
                               int top) {
    if (!m_dc) return;
    int sx = 0, sy = 0;
    CTexture* texels = ImageTexels(sprite, image, layer, &sx, &sy);
    if (!texels) return;
    // Clipped to the button in whole texels, each drawn repeatX x repeatY
    // (2 for a halved side). A texel cut on the left or right is drawn in
    // part (the surface clips it); one cut at the top is left out, since the
    // surface takes no block above its first row.
    const int repeatX = image.m_isHalfW + 1, repeatY = image.m_isHalfH + 1;
    const int right = left + image.DrawWidth(), bottom = top + image.DrawHeight();
    const int cutLeft = std::max(0, -left) / repeatX, cutRight = std::max(0, right - m_w) / repeatX;
    const int cutTop = (std::max(0, -top) + repeatY - 1) / repeatY, cutBottom = std::max(0, bottom - m_h) / repeatY;
    const int texelW = image.m_width - cutLeft - cutRight, texelH = image.m_height - cutTop - cutBottom;
    if (texelW <= 0 || texelH <= 0 || left >= m_w || top >= m_h) return;
    // Mirrored, the columns cut on the right are the image's first ones.
    const bool mirror = (layer.flags & 1) != 0;
    sx += mirror ? cutRight : cutLeft;
    sy += cutTop;
    m_dc->CopyDCScaled(left + cutLeft * repeatX, top + cutTop * repeatY, texels, sx, sy, texelW, texelH, mirror,
                       repeatX, repeatY);
}

void UISpriteButton::AdvanceFrame(const CActRes& act) {
    ++m_frameIndex;
    if (m_actionIndex >= static_cast<int>(act.GetActionCount())) {
        m_actionIndex = 0;
        m_frameIndex = 0;
    }
    if (m_frameIndex >= act.GetMotionCount(m_actionIndex)) m_frameIndex = 0;
}

void UISpriteButton::OnLBtnDown(int x, int y) {
    UIButton::OnLBtnDown(x, y);
    UIWindow* top = GetTopWindow();
    if (top != this) top->OnLBtnDown(x + m_x, y + m_y);
}

void UISpriteButton::OnLBtnDblClk(int x, int y) {
    OnLBtnDown(x, y);
    UIWindow* top = GetTopWindow();
    if (top != this) top->OnLBtnDblClk(x + m_x, y + m_y);
}

void UISpriteButton::OnMouseMove(int x, int y) {
    UIWindow* top = GetTopWindow();
    if (top != this) top->OnMouseMove(x + m_x, y + m_y);
}

void UISpriteButton::SetSprActName(const char* fileName) {
    if (!fileName) return;
    const size_t length = std::strlen(fileName);
    if (length < 3) return;
    const std::string base(fileName, length - 3);
    m_sprName = base + "spr";
    m_actName = base + "act";
}

void UISpriteButton::SetActName(const char* name) {
    if (name) m_actName = name;
}

const CSprImage* UISpriteButton::FirstImage(int action, int frame) {
    CActRes* act = nullptr;
    CSprRes* sprite = nullptr;
    if (!LoadFiles(&act, &sprite)) return nullptr;
    const CActMotion* motion = HeldMotion(*act, action, frame);
    if (!motion || motion->layers.empty()) return nullptr;
    const CActLayer& layer = motion->layers.front();
    return sprite->GetImage(layer.imageKind, layer.imageIndex);
}

int UISpriteButton::GetFrameWidth(int action, int frame) {
    const CSprImage* image = FirstImage(action, frame);
    return image ? image->DrawWidth() : 0;
}

int UISpriteButton::GetFrameHeight(int action, int frame) {
    const CSprImage* image = FirstImage(action, frame);
    return image ? image->DrawHeight() : 0;
}
