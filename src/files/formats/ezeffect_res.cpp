/*
 * Turns a clip's bytes into layers and hands out their textures on demand. ReadFrom keeps its own
 * copy of the bytes, and the layers' names and key frames point into that copy, so they last only
 * until the next Reset. Textures are fetched and locked on first request, kept in the layer's slot
 * and unlocked by Reset, which both loading and destruction go through.
 */
#include "files/formats/ezeffect_res.h"

#include <cstring>

#include "files/file.h"
#include "files/file_error.h"
#include "files/reader_textures.h"

namespace {

int32_t ReadI32(const uint8_t* p) {
    // The top byte is made unsigned first, because shifting a byte of 0x80 or more by 24 would
    // overflow int; bytes 94 00 00 00 give 148.
    return static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24);
}

void EmptyLayer(CEZeffectRes::Layer& layer) {
    layer = {};
    layer.names.fill(CEZeffectRes::kDefaultName);
}

} // namespace

CEZeffectRes::CEZeffectRes() {
    for (Layer& layer : m_layers) EmptyLayer(layer);
}

CEZeffectRes::~CEZeffectRes() { Reset(); }

bool CEZeffectRes::Load(const char* path) {
    CFile file;
    if (!path || !file.Open(path)) {
        ShowFileError(std::string("Str::Cannot find File : ") + (path ? path : ""));
        Reset();
        return false;
    }
    return ReadFrom(file.GetData(), file.GetSize(), path);
}

void CEZeffectRes::Reset() {
    // A texture stays locked only while its slot holds it.
    IReaderTextures* cache = ReaderTextures();
    for (Layer& layer : m_layers) {
        for (CTexture* texture : layer.textures)
            if (texture && cache) cache->Unlock(texture);
        EmptyLayer(layer);
    }
    m_valueA = m_valueB = 0;
    m_layerCount = 0;
    m_image.clear();
    m_image.shrink_to_fit();
}

bool CEZeffectRes::ReadFrom(const uint8_t* data, size_t size, const char* name) {
    Reset();
    if (!data || size < kHeaderSize) {
        ShowFileError(std::string("Str::File is cut short : ") + (name ? name : ""));
        return false;
    }
    if (ReadI32(data + 4) != static_cast<int32_t>(kVersion)) {
        ShowFileError("LoadAniClip: Version is incorrect");
        return false;
    }
    m_image.assign(data, data + size);
    const uint8_t* image = m_image.data();
    const int32_t layerCount = ReadI32(image + 16);
    size_t at = kHeaderSize;
    bool ok = layerCount >= 0 && layerCount <= kMaxLayers;
    for (int32_t l = 0; ok && l < layerCount; ++l) {
        Layer& layer = m_layers[size_t(l)];
        // The position never passes size, so this subtraction cannot wrap.
        ok = size - at >= 4;
        if (!ok) break;
        layer.textureCount = ReadI32(image + at);
        at += 4;
        // A negative count is kept in the layer but reads no names, and Texture then refuses each
        // n for it.
        const size_t names = layer.textureCount > 0 ? size_t(layer.textureCount) : 0;
        // Dividing the bytes left avoids an overflowing product: 300 bytes left hold 300 / 128 = 2
        // names, so a count of 3 fails.
        ok = layer.textureCount <= kMaxTextures && (size - at) / kNameField >= names;
        if (!ok) break;
        for (size_t n = 0; n < names; ++n) {
            const char* field = reinterpret_cast<const char*>(image + at + n * kNameField);
            layer.names[n] = std::string_view(field, strnlen(field, kNameField));
        }
        at += names * kNameField;
        ok = size - at >= 4;
        if (!ok) break;
        layer.keyFrameCount = ReadI32(image + at);
        at += 4;
        // With a count of zero or less, keyFrames stays null and no bytes are consumed.
        if (layer.keyFrameCount > 0) {
            ok = (size - at) / kKeyFrameSize >= size_t(layer.keyFrameCount);
            if (!ok) break;
            layer.keyFrames = image + at;
            at += size_t(layer.keyFrameCount) * kKeyFrameSize;
        }
    }
    // Layers read before the bad one are already filled, so all of them are emptied again.
    if (!ok) {
        ShowFileError(std::string("Str::File is damaged : ") + (name ? name : ""));
        Reset();
        return false;
    }
    m_valueA = static_cast<uint32_t>(ReadI32(image + 8));
    m_valueB = static_cast<uint32_t>(ReadI32(image + 12));
    m_layerCount = layerCount;
    return true;
}

std::string CEZeffectRes::TexturePath(std::string_view folder, std::string_view name) {
    std::string path = "effect\\";
    path.append(folder).append(name);
    // Only the name is searched for a dot; one in the folder does not stop ".bmp" from being
    // added.
    if (name.find('.') == std::string_view::npos) path += ".bmp";
    return path;
}

CTexture* CEZeffectRes::Texture(int layer, int n, std::string_view folder) {
    IReaderTextures* cache = ReaderTextures();
    if (!cache) return nullptr;
    if (layer < 0 || layer >= kMaxLayers || n < 0 || n >= m_layers[size_t(layer)].textureCount ||
        n >= kMaxTextures)
        return cache->BlankTexture();
    CTexture*& slot = m_layers[size_t(layer)].textures[size_t(n)];
    // The folder counts only while the slot is empty; once filled, the slot answers for every
    // folder. A failed load leaves it null, so the next call tries again.
    if (!slot) {
        const std::string path = TexturePath(folder, m_layers[size_t(layer)].names[size_t(n)]);
        slot = cache->GetLockedTexture(path.c_str(), false);
    }
    return slot ? slot : cache->BlankTexture();
}

CTexture* CEZeffectRes::GetTexture(int layer, int n) { return Texture(layer, n, {}); }

CTexture* CEZeffectRes::GetTextureIn(int layer, int n, const char* folder) {
    return Texture(layer, n, folder ? folder : "");
}
