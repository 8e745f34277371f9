#pragma once
// World files ("rsw"): one map's ground and attribute-grid file names, its
// water, its sun light, the limits of its ground, the models, sounds and
// effects placed on it, and from version 2.1 the bounds of the model quad
// tree. Loading a world also hands its light colours to the weather manager.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/res.h"
#include "shell/math/math3d.h"

class CWorldBoundNode;
class IWorldLight;

// A placed model.
struct C3dWorldModel {
    char m_name[40] = {};
    char m_modelFile[80] = {};
    char m_nodeName[80] = {};
    C3dVector m_position;
    C3dVector m_rotation;  // degrees
    C3dVector m_scale;
    int32_t m_animType = 0;
    int32_t m_blockType = 0;
    float m_animSpeed = 1.0f;
};

// A sound source, as the file holds it; the values after the position are
// the world's to interpret.
struct C3dWorldSound {
    char m_name[80] = {};
    char m_waveName[80] = {};
    C3dVector m_position;
    float m_value0 = 0;
    int32_t m_value1 = 0;
    int32_t m_value2 = 0;
    float m_value3 = 0;
    float m_last = 4.0f;  // files before major 2 do not store it
};

// An effect, as the file holds it.
struct C3dWorldEffect {
    char m_name[80] = {};
    C3dVector m_position;
    int32_t m_kind = 0;
    float m_value = 0;
    float m_params[4] = {};
};

static_assert(sizeof(C3dWorldSound) == 192 && sizeof(C3dWorldEffect) == 116,
              "sounds and effects are kept as the file lays them out");

class C3dWorldRes : public CRes {
public:
    // Object types of the object list.
    enum ObjectType : uint32_t { kModel = 1, kLight = 2, kSound = 3, kEffect = 4 };

    // `light` receives the colours of every world loaded by this object and
    // by its clones.
    explicit C3dWorldRes(IWorldLight& light);
    ~C3dWorldRes() override;

    CRes* Clone() override;
    bool Load(const char* path) override;
    // Deletes every record and the quad tree.
    void Reset() override;

    // Reads the bytes of a world file. A file that is not a world, of a
    // version after 2.1 or shorter than its header and lists claim fails
    // (the object is then empty and the light colours untouched). An object
    // of an unknown type ends the object list: the objects before it stay.
    bool ReadFrom(const uint8_t* bytes, size_t size);

    // True when the version is major.minor or later.
    bool IsAtLeast(uint8_t major, uint8_t minor) const;

    uint8_t m_major = 0;
    uint8_t m_minor = 0;
    std::string m_groundFile;
    std::string m_attrFile;
    std::string m_sourceFile;
    float m_waterLevel = 0;
    int32_t m_waterType = 0;
    float m_waveHeight = 1.0f;
    float m_waveSpeed = 2.0f;
    float m_wavePitch = 50.0f;
    int32_t m_waterAnimSpeed = 3;
    int32_t m_lightLongitude = 45;  // degrees
    int32_t m_lightLatitude = 45;
    C3dVector m_lightDir;
    float m_diffuseColor[3] = {1.0f, 1.0f, 1.0f};
    float m_ambientColor[3] = {0.3f, 0.3f, 0.3f};
    int32_t m_groundLimits[4] = {-500, 500, -500, 500};  // in file order
    std::vector<std::unique_ptr<C3dWorldModel>> m_models;
    std::vector<std::unique_ptr<C3dWorldSound>> m_sounds;
    std::vector<std::unique_ptr<C3dWorldEffect>> m_effects;
    std::unique_ptr<CWorldBoundNode> m_quadTree;  // version 2.1 only

private:
    void SetDefaults();
    bool Parse(const uint8_t* bytes, size_t size, const char* name);

    IWorldLight& m_light;
};

// The light direction of a sun at `latitude` and `longitude` degrees: the
// up vector (0, 1, 0) turned about X by the latitude, then about Y by the
// longitude.
C3dVector WorldLightDirection(int32_t latitude, int32_t longitude);
