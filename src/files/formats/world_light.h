#pragma once
// Where the world file reader leaves a loaded map's light colours: the
// weather manager keeps them for the model, ground and water drawing.
class IWorldLight {
public:
    virtual ~IWorldLight() = default;
    // Red, green and blue of each, as the world file gives them.
    virtual void SetWorldLight(const float ambient[3], const float diffuse[3]) = 0;
};
