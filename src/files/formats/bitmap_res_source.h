#pragma once
// Pictures by name through the resource manager's bitmap types ("bmp",
// "tga", "jpg"): for the texture cache and for logos and window pictures.
#include "files/formats/bitmap_source.h"

class CResMgr;

class CResBitmapSource final : public IBitmapSource {
public:
    explicit CResBitmapSource(CResMgr& resources) : m_resources(resources) {}
    // Copies the picture; the resource stays cached for the next call.
    bool LoadBitmap(const char* name, TexBitmap& out) override;

private:
    CResMgr& m_resources;
};

// The texture cache's reader: copies the picture, then unloads the resource
// (unless someone holds it locked) so its pixels are not kept twice.
bool LoadTextureBitmap(CResMgr& resources, const char* name, TexBitmap& out);
