#pragma once
// The scene the ground draws with, set by each test: white light, no
// ambient colour and a user who can see unless a test says otherwise.
#include "world/ground/ground_scene.h"

class FakeGroundScene final : public IGroundScene {
public:
    const float* BlendedColor() const override { return blended; }
    const float* AmbientColor() const override { return ambient; }
    bool IsUserBlind() const override { return blind; }

    float blended[3] = {1, 1, 1};
    float ambient[3] = {0, 0, 0};
    bool blind = false;
};
