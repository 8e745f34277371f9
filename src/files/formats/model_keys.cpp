/*
 * Reads the counted blocks that model files share: rotation keys, position keys, names and texture
 * references. Each reader takes a count, checks it with Fits against the record size before it
 * loops, and ends by reporting the cursor's state. ReadNameTable supplies the names that
 * ReadNodeTextures looks up, and textures locked there go back through ReleaseTextures.
 */
#include "files/formats/model_keys.h"

#include "files/reader_textures.h"

namespace modelfile {

bool ReadRotKeys(ByteCursor& in, std::vector<C3dRotKey>* keys) {
    const int32_t count = in.Get<int32_t>();
    if (!in.Fits(count, 20)) return false;
    for (int32_t i = 0; i < count; ++i) {
        C3dRotKey key;
        key.frame = in.Get<int32_t>();
        key.qx = in.Get<float>();
        key.qy = in.Get<float>();
        key.qz = in.Get<float>();
        key.qw = in.Get<float>();
        // With no list the records are still consumed, so the cursor ends just past the block.
        if (keys) keys->push_back(key);
    }
    return !in.Failed();
}

bool ReadPosKeys(ByteCursor& in, std::vector<C3dPosKey>* keys) {
    const int32_t count = in.Get<int32_t>();
    if (!in.Fits(count, 20)) return false;
    for (int32_t i = 0; i < count; ++i) {
        C3dPosKey key;
        key.frame = in.Get<int32_t>();
        key.x = in.Get<float>();
        key.y = in.Get<float>();
        key.z = in.Get<float>();
        // Completes the 20-byte record: 4 for the frame, 12 for the coordinates and these 4.
        in.Skip(4);
        if (keys) keys->push_back(key);
    }
    return !in.Failed();
}

bool ReadNameTable(ByteCursor& in, std::vector<std::string>& names) {
    const int32_t count = in.Get<int32_t>();
    if (!in.Fits(count, C3dModelRes::kNameField)) return false;
    names.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) names.push_back(in.Name(C3dModelRes::kNameField));
    return !in.Failed();
}

bool ReadNodeTextures(ByteCursor& in, const std::vector<std::string>& names, std::vector<CTexture*>& textures,
                      std::vector<int32_t>* indices) {
    const int32_t count = in.Get<int32_t>();
    if (!in.Fits(count, 4)) return false;
    textures.reserve(size_t(count));
    IReaderTextures* cache = ReaderTextures();
    for (int32_t i = 0; i < count; ++i) {
        const int32_t index = in.Get<int32_t>();
        if (indices) indices->push_back(index);
        CTexture* texture = nullptr;
        // The sign is tested before the cast, which would turn -1 into a huge number. With three
        // names, both -1 and 3 give null, and the null is still stored so that textures and
        // indices stay parallel.
        if (index >= 0 && size_t(index) < names.size() && cache)
            texture = cache->GetLockedTexture(names[size_t(index)].c_str(), false);
        textures.push_back(texture);
    }
    return !in.Failed();
}

void ReleaseTextures(std::vector<CTexture*>& textures) {
    IReaderTextures* cache = ReaderTextures();
    for (CTexture* texture : textures)
        if (texture && cache) cache->UnlockAndRelease(texture);
    // Emptying the list keeps a second call from releasing the same textures again.
    textures.clear();
}

} // namespace modelfile
