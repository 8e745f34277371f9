/*
 * Turns key frames given by their fields into packed records, and builds layers and whole clips
 * from them. Default StrKey values and AddingKey supply the keys, MakeLayer packs them through
 * KeyBytes, and HostileClips puts the layers together into named clips.
 */
#include "clips/str_keys.h"

#include <cstring>

namespace clips {

namespace {

void PutWord(uint8_t* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = uint8_t(v >> (8 * i));
}

void PutFloat(uint8_t* at, float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, 4);
    PutWord(at, bits);
}

} // namespace

// The order of the calls below is the field order in the file. Together they must fill the array
// exactly: 31 fields of 4 bytes make 124.
std::array<uint8_t, 124> KeyBytes(const StrKey& key) {
    std::array<uint8_t, 124> out{};
    uint8_t* at = out.data();
    // Both lambdas hold the pointer by reference, so they advance one shared position.
    auto word = [&at](int32_t v) {
        PutWord(at, uint32_t(v));
        at += 4;
    };
    auto real = [&at](float v) {
        PutFloat(at, v);
        at += 4;
    };
    word(key.frame);
    word(key.type);
    real(key.x);
    real(key.y);
    for (float v : key.uv) real(v);
    for (float v : key.cx) real(v);
    for (float v : key.cy) real(v);
    real(key.aniFrame);
    word(key.aniType);
    real(key.aniDelta);
    real(key.angle);
    for (float v : {key.red, key.green, key.blue, key.alpha}) real(v);
    word(key.srcBlend);
    word(key.destBlend);
    word(key.stagePreset);
    return out;
}

// A new StrKey carries the visible defaults of a setting key, so each default that is not 0 has to
// be cleared here. One left in place, such as x = 320, would be added to the layer instead.
StrKey AddingKey(int32_t frame) {
    StrKey key;
    key.frame = frame;
    key.type = 1;
    key.x = key.y = 0;
    key.uv = {};
    key.cx = key.cy = {};
    key.red = key.green = key.blue = key.alpha = 0;
    key.srcBlend = key.destBlend = 0;
    return key;
}

// The keys are packed at once, so a later change to a StrKey does not reach the layer.
StrLayer MakeLayer(std::vector<std::string> images, const std::vector<StrKey>& keys) {
    StrLayer layer;
    layer.textures = std::move(images);
    for (const StrKey& key : keys) layer.keyFrames.push_back(KeyBytes(key));
    return layer;
}

namespace {

// A timing layer without images, then a layer whose adding key steps its
// image frame by the animation type.
StrFile AnimatedClip(int32_t type, float delta, std::vector<std::string> images) {
    StrKey start;
    StrKey end = start;
    end.frame = 10;
    // The stepping key starts on frame 1, after the start key on frame 0 has set the layer's
    // values.
    StrKey stepping = AddingKey(1);
    stepping.aniType = type;
    stepping.aniDelta = delta;
    StrFile file;
    file.layers = {MakeLayer({}, {start, end}), MakeLayer(std::move(images), {start, stepping, end})};
    return file;
}

} // namespace

std::vector<std::pair<std::string, StrFile>> HostileClips() {
    StrKey start;
    StrKey end = start;
    end.frame = 10;
    std::vector<std::pair<std::string, StrFile>> clips;

    StrFile many;
    for (int i = 0; i < 61; ++i) many.layers.push_back(MakeLayer({"spark"}, {start, end}));
    clips.emplace_back("too_many_layers", many);

    StrFile keyless;
    // The keyless layer stands between two complete ones: after its key count of 0 the next
    // layer's image count follows directly.
    keyless.layers = {MakeLayer({}, {start, end}), MakeLayer({"spark"}, {}), MakeLayer({"spark"}, {start, end})};
    clips.emplace_back("layer_without_keys", keyless);

    clips.emplace_back("layer_without_images", AnimatedClip(3, 1, {}));
    clips.emplace_back("ping_pong_one_image", AnimatedClip(5, 1, {"spark"}));
    clips.emplace_back("stop_without_images", AnimatedClip(2, 0.5f, {}));

    StrFile oneKey;
    // The second layer has a start key but no end key on frame 10.
    oneKey.layers = {MakeLayer({}, {start, end}), MakeLayer({"spark"}, {start})};
    clips.emplace_back("one_key_layer", oneKey);
    return clips;
}

} // namespace clips
