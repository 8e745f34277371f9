#pragma once
// What the ground drawing reads of the scene around it: the light colours
// the weather keeps and whether the user's own character is blind.
class IGroundScene {
public:
    virtual ~IGroundScene() = default;
    // Red, green, blue the ground's baked colours are multiplied by.
    virtual const float* BlendedColor() const = 0;
    // Red, green, blue of the map's ambient light (opaque water).
    virtual const float* AmbientColor() const = 0;
    virtual bool IsUserBlind() const = 0;
};
