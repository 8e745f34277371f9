#pragma once
// The skins' way to the resources: the bitmap cache and the colour chip
// picture, looked up through the UI picture lookup.
#include "ui/skin/skin_mgr.h"

class ClientSkinResources final : public ISkinResources {
public:
    void UnloadBitmaps() override;
    uint32_t ColorChipPixel(int x, int y) override;
};
