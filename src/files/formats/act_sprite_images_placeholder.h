#pragma once
// Stands in for the sprite reader until sprites are read: it finds no sprite,
// so layers of the versions that store the image's centre keep their x and y
// as stored.
#include "files/formats/act_sprite_images.h"

class ActSpriteImagesPlaceholder final : public IActSpriteImages {
public:
    bool FindImage(const std::string& spriteName, int32_t kind, int32_t index, ActImageSize* out) override;
};
