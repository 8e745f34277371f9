#pragma once
// Effect animation clips ("str" files in "texture\effect\"): up to 60 layers,
// each with the names of its images and its key frames. The key frames stay
// in the file image as read (the effect framework reads their fields); the
// images become textures of the "effect\" folder on first use.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/res.h"

class CTexture;

class CEZeffectRes : public CRes {
public:
    static constexpr uint32_t kVersion = 148;
    static constexpr int kMaxLayers = 60;
    static constexpr int kMaxTextures = 110;
    static constexpr size_t kNameField = 128;
    static constexpr size_t kKeyFrameSize = 124;
    static constexpr size_t kHeaderSize = 36;
    static constexpr const char* kDefaultName = "1.bmp";

    struct Layer {
        int32_t textureCount = 0;
        std::array<CTexture*, kMaxTextures> textures{};
        // Names inside the file image (up to their zero, never past their
        // field), "1.bmp" past the texture count.
        std::array<std::string_view, kMaxTextures> names{};
        int32_t keyFrameCount = 0;
        const uint8_t* keyFrames = nullptr;  // keyFrameCount × kKeyFrameSize bytes, or none
    };

    CEZeffectRes();
    ~CEZeffectRes() override;

    CRes* Clone() override { return new CEZeffectRes; }
    bool Load(const char* path) override;
    // Empties the layers (unlocking their textures) and frees the file image.
    void Reset() override;

    // Reads a clip held in memory (copied); `name` names it in messages.
    // Shows what went wrong, resets and returns false.
    bool ReadFrom(const uint8_t* data, size_t size, const char* name);

    // The texture of image n of a layer: "effect\" + its name (+ ".bmp" when
    // the name has no dot), loaded and locked on first use; the blank
    // default texture when n is not below the layer's texture count or the
    // renderer has no texture cache, null when no texture answer is
    // installed (files/reader_textures.h).
    CTexture* GetTexture(int layer, int n);
    // The same from "effect\" + folder + name.
    CTexture* GetTextureIn(int layer, int n, const char* folder);

    // The path GetTextureIn loads (without a folder: GetTexture's).
    static std::string TexturePath(std::string_view folder, std::string_view name);

    uint32_t m_valueA = 0;  // header values kept for the effect framework
    uint32_t m_valueB = 0;
    int32_t m_layerCount = 0;
    std::array<Layer, kMaxLayers> m_layers;

private:
    CTexture* Texture(int layer, int n, std::string_view folder);
    std::vector<uint8_t> m_image;  // the whole file
};
