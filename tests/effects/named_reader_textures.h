#pragma once
// Reader textures by image name, for the clip players' tests: every image is
// 24 x 16 on a 32 x 32 surface, made on first use.
#include <map>
#include <memory>
#include <string>

#include "files/reader_textures.h"
#include "render/texture.h"

// Textures by image name: 24 x 16 images on 32 x 32 surfaces.
class NamedReaderTextures final : public IReaderTextures {
public:
    CTexture* GetTexture(const char* name, bool) override { return Named(name); }
    CTexture* GetLockedTexture(const char* name, bool) override { return Named(name); }
    void Unlock(CTexture*) override {}
    void UnlockAndRelease(CTexture*) override {}
    CTexture* CreateTextureFromPixels(int, int, const uint32_t*, int, bool) override { return nullptr; }
    CTexture* CreateTexture(int, int, int) override { return nullptr; }
    void UpdateTexture(CTexture*, int, int, const uint32_t*) override {}
    void DeleteTexture(CTexture*) override {}
    CTexture* BlankTexture() override { return Named("blank"); }

    CTexture* Named(const std::string& name)
    {
        auto& texture = m_textures[name];
        if (!texture) {
            texture = std::make_unique<CTexture>(32, 32, 0);
            texture->m_imageWidth = 24;
            texture->m_imageHeight = 16;
        }
        return texture.get();
    }

private:
    std::map<std::string, std::unique_ptr<CTexture>> m_textures;
};
