#pragma once
// What the format readers ask of the texture cache. The readers sit below the
// renderer: it answers through this interface (render/reader_textures.h) and
// the client installs that answer at start-up. With none installed, as in
// the tools and fuzzers that only read files, the readers make no textures,
// just as when the renderer has no texture cache.
#include <cstdint>

#include "shell/neighbour_slot.h"

class CTexture;

class IReaderTextures {
public:
    virtual ~IReaderTextures() = default;
    // The cache's texture of that picture, made on first use; null when there
    // is no cache.
    virtual CTexture* GetTexture(const char* name, bool blackIsTransparent) = 0;
    // GetTexture and a lock as one step; null when there is no cache.
    virtual CTexture* GetLockedTexture(const char* name, bool blackIsTransparent) = 0;
    // Unlocks a texture of the cache; UnlockAndRelease also hands it back.
    virtual void Unlock(CTexture* texture) = 0;
    virtual void UnlockAndRelease(CTexture* texture) = 0;
    // A texture of the reader's own, outside the cache, from top-down
    // 0xAARRGGBB pixels, in a pixel kind of files/pixel_kind.h; null when
    // there is no cache. The reader deletes it with DeleteTexture.
    virtual CTexture* CreateTextureFromPixels(int width, int height, const uint32_t* pixels, int kind,
                                              bool blackIsTransparent) = 0;
    // An empty texture of the reader's own of that size and kind, and the
    // pixels (width x height, 0xAARRGGBB) written into it from its corner.
    virtual CTexture* CreateTexture(int width, int height, int kind) = 0;
    virtual void UpdateTexture(CTexture* texture, int width, int height, const uint32_t* pixels) = 0;
    virtual void DeleteTexture(CTexture* texture) = 0;
    // The blank texture a reader hands out for a picture it has not got.
    virtual CTexture* BlankTexture() = 0;
};

// The client installs the renderer's answer in its slot at start-up
// (shell::Install<IReaderTextures>; null takes it away again). An empty slot
// is a real state here, not a wiring fault: the tools and fuzzers that only
// read files install none, and the readers then make no textures. So the
// readers ask with Has() instead of Need().
//
// The texture cache belongs to the main thread. A thread that reads files
// for it (the world's model-loading thread) holds a CDeferredReaderTextures
// while it reads: the readers on that thread then see no cache, and those
// that keep the names of their textures let the main thread attach them
// later (C3dModelRes::AttachTextures).
class CDeferredReaderTextures {
public:
    CDeferredReaderTextures() { t_deferred = true; }
    ~CDeferredReaderTextures() { t_deferred = false; }
    CDeferredReaderTextures(const CDeferredReaderTextures&) = delete;
    CDeferredReaderTextures& operator=(const CDeferredReaderTextures&) = delete;
    static bool Active() { return t_deferred; }

private:
    static inline thread_local bool t_deferred = false;
};

inline IReaderTextures* ReaderTextures() {
    if (CDeferredReaderTextures::Active()) return nullptr;
    return shell::Has<IReaderTextures>() ? &shell::Need<IReaderTextures>() : nullptr;
}
