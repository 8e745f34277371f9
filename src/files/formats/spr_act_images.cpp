/*
 * Answers size queries for sprite images by fetching the sprite from the resource manager and
 * copying one image's size and halving flags.
 */
#include "files/formats/spr_act_images.h"

#include "files/formats/spr_res.h"
#include "files/res_mgr.h"

bool SprActImages::FindImage(const std::string& spriteName, int32_t kind, int32_t index, ActImageSize* out) {
    // A resource of another type casts to null and counts as not found.
    auto* sprite = dynamic_cast<CSprRes*>(m_resources.Get(spriteName.c_str()));
    const CSprImage* image = sprite ? sprite->GetImage(kind, index) : nullptr;
    if (!image) return false;
    out->width = image->m_width;
    out->height = image->m_height;
    out->halfWidth = image->m_isHalfW != 0;
    out->halfHeight = image->m_isHalfH != 0;
    return true;
}
