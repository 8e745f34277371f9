#pragma once
// What the action reader asks of the sprite that goes with an action file:
// the size of one of its images, to turn a layer's stored centre into the
// image's top-left corner.
#include <cstdint>
#include <string>

struct ActImageSize {
    int32_t width = 0;  // as the sprite holds it (halved when a half flag is set)
    int32_t height = 0;
    bool halfWidth = false;
    bool halfHeight = false;
};

class IActSpriteImages {
public:
    virtual ~IActSpriteImages() = default;
    // The image `index` of kind `kind` (0 palette, 1 true colour) of the
    // sprite file `spriteName`; false when the sprite or the image is missing.
    virtual bool FindImage(const std::string& spriteName, int32_t kind, int32_t index, ActImageSize* out) = 0;
};
