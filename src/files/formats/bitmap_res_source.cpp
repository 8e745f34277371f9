/*
 * Copies named pictures out of the resource manager into a TexBitmap through one shared lookup and
 * one shared copy, the two loaders differing only in whether the resource may be unloaded
 * afterwards.
 */
#include "files/formats/bitmap_res_source.h"

#include "files/formats/bitmap_res.h"
#include "files/res_mgr.h"

namespace {

CBitmapRes* GetBitmap(CResMgr& resources, const char* name) {
    return name ? dynamic_cast<CBitmapRes*>(resources.Get(name)) : nullptr;
}

bool CopyBitmap(const CBitmapRes& bitmap, TexBitmap& out) {
    if (bitmap.m_width <= 0 || bitmap.m_height <= 0) return false;
    out.width = bitmap.m_width;
    out.height = bitmap.m_height;
    out.hasAlpha = bitmap.m_hasAlpha;
    out.pixels = bitmap.m_pixels;
    return true;
}

} // namespace

bool CResBitmapSource::LoadBitmap(const char* name, TexBitmap& out) {
    CBitmapRes* bitmap = GetBitmap(m_resources, name);
    return bitmap && CopyBitmap(*bitmap, out);
}

bool LoadTextureBitmap(CResMgr& resources, const char* name, TexBitmap& out) {
    CBitmapRes* bitmap = GetBitmap(resources, name);
    if (!bitmap) return false;
    // The pixels belong to the resource, so they are copied before the unload, which is considered
    // even when the copy was refused.
    const bool copied = CopyBitmap(*bitmap, out);
    // Deleting a picture somebody holds would pull it from under them.
    if (bitmap->m_lockCount == 0) resources.Unload(bitmap);
    return copied;
}
