/*
 * Turns the bytes of a world file into header fields and lists of placed models, sounds and
 * effects. Load opens the file and hands its bytes to ReadFrom, which clears the object, sets
 * defaults and runs Parse. Parse moves one cursor forward and lets the version decide which fields
 * are present, so the order of its reads is the file's layout. The world light gets the colours
 * only after the whole parse has succeeded.
 */
#include "files/formats/rsw_res.h"

#include <cstdio>
#include <cstring>

#include "files/file.h"
#include "files/file_error.h"
#include "files/formats/field_cursor.h"
#include "platform/core/log.h"
#include "files/formats/world_bound_node.h"
#include "files/formats/world_light.h"

namespace {

constexpr size_t kNameField = 40;
constexpr size_t kLightRecordBytes = 108;
// The stored size of the whole tree, checked in one go before any of it is read.
constexpr size_t kTreeBytes = size_t(CWorldBoundNode::kTreeNodes) * CWorldBoundNode::kStoredBytes;

bool ReadVector(FieldCursor& in, C3dVector& v) { return in.F32(v.x) && in.F32(v.y) && in.F32(v.z); }

// An animation speed above 100, not above 0 (or not a number) runs at 1.0.
float SaneAnimSpeed(float speed) { return speed > 0 && speed <= 100 ? speed : 1.0f; }

} // namespace

// The order of the turns matters: latitude tilts the up vector first, and longitude then swings
// the tilted vector around Y. At latitude 0 the result stays (0, 1, 0) for every longitude,
// because a turn about Y leaves the up vector alone.
C3dVector WorldLightDirection(int32_t latitude, int32_t longitude) {
    C3dMatrix aboutX, aboutY, both;
    aboutX.MakeRotateX(float(latitude) / 180 * kPi);
    aboutY.MakeRotateY(float(longitude) / 180 * kPi);
    C3dMatrix::Multiply(both, aboutX, aboutY);
    C3dVector dir;
    dir.Transform(C3dVector{0, 1, 0}, both);
    return dir;
}

C3dWorldRes::C3dWorldRes(IWorldLight& light) : m_light(light) {}

C3dWorldRes::~C3dWorldRes() = default;

// The clone starts without records but shares the light, which must outlive both objects.
CRes* C3dWorldRes::Clone() { return new C3dWorldRes(m_light); }

bool C3dWorldRes::Load(const char* path) {
    Reset();
    CFile file;
    // The resource manager reports a file it cannot open.
    if (!file.Open(path ? path : "")) return false;
    return ReadFrom(file.GetData(), file.GetSize());
}

// Clears only the records and the tree; the header fields keep their values until SetDefaults
// runs.
void C3dWorldRes::Reset() {
    m_models.clear();
    m_sounds.clear();
    m_effects.clear();
    m_quadTree.reset();
}

// Minor versions count only within the same major: 2.0 passes IsAtLeast(1, 9), while 1.4 fails
// IsAtLeast(1, 5).
bool C3dWorldRes::IsAtLeast(uint8_t major, uint8_t minor) const {
    return m_major > major || (m_major == major && m_minor >= minor);
}

// Parse skips the fields an older version lacks, so these values are what such a file ends up
// with. They also stop values of a previously loaded world from carrying over.
void C3dWorldRes::SetDefaults() {
    m_groundFile.clear();
    m_attrFile.clear();
    m_sourceFile.clear();
    // Files before 1.3 store no water level: the water lies at 0.
    m_waterLevel = 0;
    m_waterType = 0;
    m_waveHeight = 1.0f;
    m_waveSpeed = 2.0f;
    m_wavePitch = 50.0f;
    m_waterAnimSpeed = 3;
    m_lightLongitude = 45;
    m_lightLatitude = 45;
    for (float& c : m_diffuseColor) c = 1.0f;
    for (float& c : m_ambientColor) c = 0.3f;
    const int32_t limits[4] = {-500, 500, -500, 500};
    std::memcpy(m_groundLimits, limits, sizeof limits);
}

bool C3dWorldRes::ReadFrom(const uint8_t* bytes, size_t size) {
    Reset();
    SetDefaults();
    if (Parse(bytes, size, GetName())) {
        m_light.SetWorldLight(m_ambientColor, m_diffuseColor);
        return true;
    }
    // Parse may have stored names, colours and some objects before it failed, so both steps run
    // again to drop them.
    Reset();
    SetDefaults();
    return false;
}

bool C3dWorldRes::Parse(const uint8_t* bytes, size_t size, const char* name) {
    FieldCursor in(bytes, size);
    const uint8_t* magic = in.Take(4);
    if (!magic || std::memcmp(magic, "LMSW", 4) != 0) {
        ShowFileError("Invalid Format");
        return false;
    }
    if (!in.U8(m_major) || !in.U8(m_minor)) return false;
    if (m_major > 2 || (m_major == 2 && m_minor > 1)) {
        ShowFileError("C3dWorldRes :: Unsupported Version");
        return false;
    }

    // The first name is read only to move the cursor past its 40 bytes.
    std::string unused;
    if (!in.Text(unused, kNameField) || !in.Text(m_groundFile, kNameField)) return false;
    if (IsAtLeast(1, 4) && !in.Text(m_attrFile, kNameField)) return false;
    if (!in.Text(m_sourceFile, kNameField)) return false;
    if (IsAtLeast(1, 3) && !in.F32(m_waterLevel)) return false;
    // The version checks follow the position of the fields, not the age of the versions: the 1.8
    // and 1.9 water fields lie before the 1.5 light fields. Sorting these checks by version would
    // misread the file.
    if (IsAtLeast(1, 8) &&
        !(in.I32(m_waterType) && in.F32(m_waveHeight) && in.F32(m_waveSpeed) && in.F32(m_wavePitch)))
        return false;
    if (IsAtLeast(1, 9) && !in.I32(m_waterAnimSpeed)) return false;
    if (IsAtLeast(1, 5) && !(in.I32(m_lightLongitude) && in.I32(m_lightLatitude) &&
                             in.F32s(m_diffuseColor, 3) && in.F32s(m_ambientColor, 3)))
        return false;
    if (IsAtLeast(1, 7) && !in.Skip(4)) return false;
    if (IsAtLeast(1, 6) && !(in.I32(m_groundLimits[0]) && in.I32(m_groundLimits[1]) &&
                             in.I32(m_groundLimits[2]) && in.I32(m_groundLimits[3])))
        return false;
    // Computed for every version; before 1.5 it comes from the default angles of 45 and 45
    // degrees.
    m_lightDir = WorldLightDirection(m_lightLatitude, m_lightLongitude);

    uint32_t count = 0;
    // Each object starts with a four-byte type, so a count of 1000 needs at least 4000 bytes. An
    // impossible count is refused before the loop starts.
    if (!in.U32(count) || !in.Holds(count, 4)) return false;
    uint32_t unknownCount = 0, firstUnknownType = 0;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t type = 0;
        if (!in.U32(type)) return false;
        switch (type) {
        case kModel: {
            auto model = std::make_unique<C3dWorldModel>();
            // Before 1.3 these four fields are absent, and the record keeps its empty name, zero
            // types and speed of 1.0.
            if (IsAtLeast(1, 3) && !(in.Text(model->m_name, sizeof model->m_name) && in.I32(model->m_animType) &&
                                     in.F32(model->m_animSpeed) && in.I32(model->m_blockType)))
                return false;
            if (!in.Text(model->m_modelFile, sizeof model->m_modelFile) ||
                !in.Text(model->m_nodeName, sizeof model->m_nodeName) || !ReadVector(in, model->m_position) ||
                !ReadVector(in, model->m_rotation) || !ReadVector(in, model->m_scale))
                return false;
            model->m_animSpeed = SaneAnimSpeed(model->m_animSpeed);
            m_models.push_back(std::move(model));
            break;
        }
        case kLight:
            // The record is stepped over and nothing of it is kept, but the cursor must still pass
            // it to reach the next object's type.
            if (!in.Skip(kLightRecordBytes)) return false;
            break;
        case kSound: {
            auto sound = std::make_unique<C3dWorldSound>();
            if (!in.Text(sound->m_name, sizeof sound->m_name) ||
                !in.Text(sound->m_waveName, sizeof sound->m_waveName) || !ReadVector(in, sound->m_position) ||
                !in.F32(sound->m_value0) || !in.I32(sound->m_value1) || !in.I32(sound->m_value2) ||
                !in.F32(sound->m_value3))
                return false;
            // Below major 2 the field keeps its default of 4.0.
            if (m_major >= 2 && !in.F32(sound->m_last)) return false;
            m_sounds.push_back(std::move(sound));
            break;
        }
        case kEffect: {
            auto effect = std::make_unique<C3dWorldEffect>();
            if (!in.Text(effect->m_name, sizeof effect->m_name) || !ReadVector(in, effect->m_position) ||
                !in.I32(effect->m_kind) || !in.F32(effect->m_value) || !in.F32s(effect->m_params, 4))
                return false;
            m_effects.push_back(std::move(effect));
            break;
        }
        default:
            // A type without a record: nothing is read for it, and the next
            // u32 is the next object's type.
            if (unknownCount++ == 0) firstUnknownType = type;
            break;
        }
    }
    // Unknown types are counted in the loop and reported in a single line, so a file with many of
    // them does not flood the log.
    if (unknownCount > 0) {
        char line[160];
        std::snprintf(line, sizeof line, "%u object(s) of unknown type (the first of type %u) carry no record",
                      unsigned(unknownCount), unsigned(firstUnknownType));
        platform::LogLine(std::string(name && *name ? name : "world file") + ": " + line);
    }

    if (m_major == 2 && m_minor == 1) {
        if (!in.Holds(1, kTreeBytes)) return false;
        m_quadTree = std::make_unique<CWorldBoundNode>();
        // The limits are stored as low X, high X, low Z, high Z. The defaults -500, 500, -500, 500
        // give corners (-500, 0, -500) and (500, 0, 500). The corners are set before the tree is
        // built, and the stored bounds are read last.
        m_quadTree->m_min = {float(m_groundLimits[0]), 0, float(m_groundLimits[2])};
        m_quadTree->m_max = {float(m_groundLimits[1]), 0, float(m_groundLimits[3])};
        m_quadTree->Build(0);
        if (!m_quadTree->Read(in, 0)) return false;
    }
    return true;
}
