#pragma once
// The texture cache: a texture for an image file name, loaded once and kept
// until unused for a while. A missing file never fails a caller.
//
// The cache is the main thread's: the world's model-loading thread reads
// models with their textures deferred (files/reader_textures.h) and the main
// thread attaches them. Every operation still takes the cache's lock, so a
// purge never sees a texture half-held. Textures are made on the CPU and
// reach the GPU when first bound on the main thread. A model takes its
// textures with GetLockedTexture and gives them back with UnlockAndRelease.
#include "files/formats/bitmap_source.h"
#include "render/texture.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// Reads an image file by name; false when there is none. The program points
// this at the resource manager's bitmap reader.
using TexBitmapLoader = std::function<bool(const char* name, TexBitmap& out)>;

// Texture-quality divisor (1, 2 or 4): textures made from bitmaps are made
// at the bitmap's size divided by it.
extern int g_textureDivisor;
// The blank 1 x 1 texture without a surface: binding it binds no texture.
extern CTexture g_defaultTexture;

// Unused textures older than this are purged.
constexpr uint32_t kTextureTimeoutMs = 15000;

class CTexMgr {
public:
    CTexMgr();
    ~CTexMgr();

    CTexture* GetTexture(const char* name, bool blackIsTransparent);
    // GetTexture and CTexture::Lock as one step under the cache's lock.
    CTexture* GetLockedTexture(const char* name, bool blackIsTransparent);
    // CTexture::Unlock and ReleaseTexture as one step under the cache's lock.
    void UnlockAndRelease(CTexture* texture);
    CTexture* LoadTexture(const char* name, bool blackIsTransparent);
    CTexture* CreateTextureFromPixels(int width, int height, const uint32_t* pixels, int kind, bool blackIsTransparent);
    // The same for an image whose rows from `rows` on are all zero pixels,
    // which are not read (see CTexture::UpdateNew).
    CTexture* CreateTextureFromTopRows(int width, int height, int rows, const uint32_t* pixels, int kind,
                                       bool blackIsTransparent);
    CTexture* CreateTexture(int width, int height, int kind, std::unique_ptr<SurfaceMemory> surface);
    void ReleaseTexture(CTexture* texture);
    void PurgeUnused();
    void ReloadAll();
    void ReleaseAll();

    void SetBitmapLoader(TexBitmapLoader loader) { m_loader = std::move(loader); }
    size_t Count() const;
    CTexture* Find(const char* name) const;

private:
    struct NameLess {
        bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
    };
    bool LoadBitmap(const char* name, TexBitmap& out);

    std::map<const char*, CTexture*, NameLess> m_textures;  // keys point into each texture's name
    TexBitmapLoader m_loader;
    // Recursive: the cache's own operations call each other.
    mutable std::recursive_mutex m_lock;
};

// The texture cache of the render system (render/render_system.h); null outside its life.
extern CTexMgr* g_texMgr;
