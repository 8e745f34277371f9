#pragma once
// The image sizes an action file asks of its sprite, from the sprite loaded
// through the resource manager.
#include "files/formats/act_sprite_images.h"

class CResMgr;

class SprActImages final : public IActSpriteImages {
public:
    explicit SprActImages(CResMgr& resources) : m_resources(resources) {}
    bool FindImage(const std::string& spriteName, int32_t kind, int32_t index, ActImageSize* out) override;

private:
    CResMgr& m_resources;
};
