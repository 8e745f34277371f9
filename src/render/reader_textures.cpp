/*
 * Forwards texture requests from the format readers to the global texture cache. The cache pointer
 * is tested on each call that uses it, so the shared object may be obtained before the cache
 * exists; until then requests for textures return null.
 */
#include "render/reader_textures.h"

#include "render/tex_mgr.h"
#include "render/texture.h"

namespace {

class TexMgrTextures final : public IReaderTextures {
public:
    CTexture* GetTexture(const char* name, bool blackIsTransparent) override {
        return g_texMgr ? g_texMgr->GetTexture(name, blackIsTransparent) : nullptr;
    }
    CTexture* GetLockedTexture(const char* name, bool blackIsTransparent) override {
        return g_texMgr ? g_texMgr->GetLockedTexture(name, blackIsTransparent) : nullptr;
    }
    // Needs no cache, unlike UnlockAndRelease, which does nothing without one.
    void Unlock(CTexture* texture) override {
        if (texture) texture->Unlock();
    }
    void UnlockAndRelease(CTexture* texture) override {
        if (texture && g_texMgr) g_texMgr->UnlockAndRelease(texture);
    }
    CTexture* CreateTextureFromPixels(int width, int height, const uint32_t* pixels, int kind,
                                      bool blackIsTransparent) override {
        return g_texMgr ? g_texMgr->CreateTextureFromPixels(width, height, pixels, kind, blackIsTransparent)
                        : nullptr;
    }
    CTexture* CreateTexture(int width, int height, int kind) override {
        return g_texMgr ? g_texMgr->CreateTexture(width, height, kind, nullptr) : nullptr;
    }
    void UpdateTexture(CTexture* texture, int width, int height, const uint32_t* pixels) override {
        // The texture must not be null, so callers check what creation returned first.
        texture->Update(0, 0, width, height, pixels, false, 0);
    }
    // Deletes directly, which works after the cache is gone and accepts null.
    void DeleteTexture(CTexture* texture) override { delete texture; }
    // A shared global object that the caller does not own and must never pass to DeleteTexture.
    CTexture* BlankTexture() override { return &g_defaultTexture; }
};

} // namespace

IReaderTextures& TexMgrReaderTextures() {
    static TexMgrTextures textures;
    return textures;
}
