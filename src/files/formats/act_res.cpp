/*
 * Parses an action file from memory into actions, motions and layers, plus event names and
 * intervals where the version has them. Load fetches the bytes; ReadFrom checks the header,
 * empties the object and hands a Cursor to Parser, which walks the body strictly in file order.
 * Each record count is checked against the bytes left before a vector is sized by it. Layer
 * positions become image corners during the parse, and the getters answer bad indices with
 * fallback records.
 */
#include "files/formats/act_res.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "files/file.h"
#include "files/file_error.h"

namespace {

constexpr size_t kHeaderSize = 16;
constexpr size_t kEventNameSize = 40;
constexpr size_t kAttachPointSize = 16;

// Bytes of one layer record in a file of `version`.
size_t LayerRecordSize(uint16_t version) {
    // 16 bytes hold position, image index and flags; the next 16 add colour, one scale, angle and
    // image kind; 0x204 adds a second scale, and later versions the image's width and height. The
    // sums must match what Layer reads.
    if (version < 0x200) return 16;
    if (version <= 0x203) return 32;
    return version == 0x204 ? 36 : 44;
}

// The fewest bytes a motion of `version` takes (one with no layers and no
// attach points).
size_t MinMotionSize(uint16_t version) {
    // 36 is two rectangles of 16 bytes and the layer count. The event id and the attach point
    // count add 4 each, so version 0x203 needs 44.
    return 36 + (version >= 0x200 ? 4 : 0) + (version >= 0x203 ? 4 : 0);
}

std::string WithoutFolders(const std::string& path) {
    const size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The sprite that goes with an action file: the same name ending in ".spr".
std::string SpriteNameFor(const std::string& path) {
    // The last four characters are taken for the extension unseen, and folders stay: "a\b.act"
    // gives "a\b.spr".
    return (path.size() >= 4 ? path.substr(0, path.size() - 4) : path) + ".spr";
}

// One axis of the origin conversion.
int32_t CornerOf(int32_t position, int64_t size, float scale) {
    if (scale == 0.0f || !std::isfinite(scale)) return position;
    // An odd size rounds its half up. Position 10, size 5 and scale 2 give a half of 3 and a
    // corner of (10 - 3 * 2) / 2 = 2.
    const double half = double(size / 2 + size % 2);
    const double corner = std::trunc((double(position) - half * scale) / scale);
    // A tiny scale can push the quotient beyond 32 bits, where the cast would be undefined; the
    // position then stays unconverted.
    if (!(corner >= std::numeric_limits<int32_t>::min() && corner <= std::numeric_limits<int32_t>::max()))
        return position;
    return int32_t(corner);
}

// Little-endian reads that fail, without moving, when the bytes run out.
class Cursor {
public:
    Cursor(const uint8_t* bytes, size_t size) : m_bytes(bytes), m_size(size) {}

    // Cannot wrap, because Bytes alone moves m_position and only over bytes that are there.
    size_t Left() const { return m_size - m_position; }
    // True when `count` records of `recordSize` bytes fit in what is left.
    bool Holds(uint64_t count, size_t recordSize) const { return count <= Left() / recordSize; }

    bool Bytes(void* out, size_t n) {
        if (n > Left()) return false;
        if (n) std::memcpy(out, m_bytes + m_position, n);
        m_position += n;
        return true;
    }
    bool U16(uint16_t& out) {
        uint8_t b[2];
        if (!Bytes(b, 2)) return false;
        out = uint16_t(b[0] | b[1] << 8);
        return true;
    }
    bool U32(uint32_t& out) {
        uint8_t b[4];
        if (!Bytes(b, 4)) return false;
        out = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        return true;
    }
    bool I32(int32_t& out) {
        uint32_t u;
        if (!U32(u)) return false;
        out = int32_t(u);
        return true;
    }
    bool F32(float& out) {
        uint32_t u;
        if (!U32(u)) return false;
        // Copies the bit pattern: 0x3F800000 becomes 1.0, where a conversion would give
        // 1065353216.
        std::memcpy(&out, &u, sizeof out);
        return true;
    }

private:
    const uint8_t* m_bytes;
    size_t m_size;
    size_t m_position = 0;
};

} // namespace

// Reads the body of a file whose header passed: fails on the first record
// the bytes cannot hold.
class CActRes::Parser {
public:
    Parser(CActRes& res, Cursor& in, uint16_t version, std::string spriteName)
        : m_res(res), m_in(in), m_version(version), m_spriteName(std::move(spriteName)) {}

    bool Body(uint16_t actionCount) {
        // An action takes at least the 4 bytes of its motion count.
        if (!m_in.Holds(actionCount, 4)) return false;
        m_res.m_actions.resize(actionCount);
        // Versions before 0x202 store no intervals and keep this default; later ones overwrite
        // each entry below.
        m_res.m_intervals.assign(actionCount, kDefaultInterval);
        for (CActAction& action : m_res.m_actions)
            if (!Action(action)) return false;
        if (m_version >= 0x201 && !EventNames()) return false;
        if (m_version >= 0x202)
            for (float& interval : m_res.m_intervals)
                if (!m_in.F32(interval)) return false;
        return true;
    }

private:
    bool Action(CActAction& action) {
        uint32_t motionCount = 0;
        if (!m_in.U32(motionCount) || !m_in.Holds(motionCount, MinMotionSize(m_version))) return false;
        action.motions.resize(motionCount);
        for (CActMotion& motion : action.motions)
            if (!Motion(motion)) return false;
        return true;
    }

    bool Motion(CActMotion& motion) {
        for (int32_t& v : motion.rect1)
            if (!m_in.I32(v)) return false;
        for (int32_t& v : motion.rect2)
            if (!m_in.I32(v)) return false;
        if (!m_in.U32(motion.layerCount)) return false;
        // A motion cannot hold more layers: the file is refused.
        if (motion.layerCount > kMaxLayers || !m_in.Holds(motion.layerCount, LayerRecordSize(m_version)))
            return false;
        if (motion.layerCount > m_res.m_maxLayerCount) m_res.m_maxLayerCount = motion.layerCount;
        motion.layers.resize(motion.layerCount);
        for (CActLayer& layer : motion.layers)
            if (!Layer(layer)) return false;
        if (m_version >= 0x200) {
            // Read even where the id is then dropped, since the cursor must pass these 4 bytes to
            // reach the next motion.
            if (!m_in.I32(motion.eventId)) return false;
            // Files of this version hold no usable event ids.
            if (m_version == 0x200) motion.eventId = -1;
        }
        if (m_version >= 0x203) return AttachPoints(motion);
        return true;
    }

    bool Layer(CActLayer& layer) {
        if (!m_in.I32(layer.x) || !m_in.I32(layer.y) || !m_in.I32(layer.imageIndex) || !m_in.U32(layer.flags))
            return false;
        if (m_version < 0x200) return true; // the defaults of a plain layer
        uint8_t colour[4];
        if (!m_in.Bytes(colour, 4) || !m_in.F32(layer.scaleX)) return false;
        layer.red = colour[0];
        layer.green = colour[1];
        layer.blue = colour[2];
        layer.alpha = colour[3];
        // Before 0x204 one scale serves both axes; from then on the next read replaces this copy.
        layer.scaleY = layer.scaleX;
        if (m_version >= 0x204 && !m_in.F32(layer.scaleY)) return false;
        if (!m_in.I32(layer.angle) || !m_in.I32(layer.imageKind)) return false;
        if (m_version >= 0x205) {
            int32_t width = 0, height = 0;
            if (!m_in.I32(width) || !m_in.I32(height)) return false;
            // These records carry the image size themselves, so no image lookup is needed and the
            // size is used undoubled.
            if (layer.imageIndex != -1) AdjustLayerOrigin(layer, width, height, false, false);
            return true;
        }
        ActImageSize size;
        // Older records leave the size to the sprite's images. When the image is not found, the
        // position stays as stored.
        if (layer.imageIndex != -1 &&
            m_res.m_images.FindImage(m_spriteName, layer.imageKind, layer.imageIndex, &size))
            AdjustLayerOrigin(layer, size.width, size.height, size.halfWidth, size.halfHeight);
        return true;
    }

    bool AttachPoints(CActMotion& motion) {
        if (!m_in.U32(motion.attachPointCount) || !m_in.Holds(motion.attachPointCount, kAttachPointSize))
            return false;
        motion.attachPoints.resize(motion.attachPointCount);
        for (CActAttachPoint& point : motion.attachPoints) {
            // Stepped over to keep the cursor on the 16-byte records.
            uint32_t unused = 0;
            if (!m_in.U32(unused) || !m_in.I32(point.x) || !m_in.I32(point.y) || !m_in.I32(point.attribute))
                return false;
        }
        return true;
    }

    bool EventNames() {
        uint32_t count = 0;
        if (!m_in.U32(count) || !m_in.Holds(count, kEventNameSize)) return false;
        m_res.m_eventNames.resize(count);
        for (std::string& name : m_res.m_eventNames) {
            char field[kEventNameSize];
            if (!m_in.Bytes(field, sizeof field)) return false;
            // A name that fills all 40 bytes has no terminator, so the length is bounded by the
            // field.
            name.assign(field, strnlen(field, sizeof field));
        }
        return true;
    }

    CActRes& m_res;
    Cursor& m_in;
    uint16_t m_version;
    const std::string m_spriteName;
};

// Hands on the image source but none of the parsed records.
CRes* CActRes::Clone() { return new CActRes(m_images); }

bool CActRes::Load(const char* path) {
    const std::string name = path ? path : "";
    CFile file;
    if (!file.Open(name)) {
        ShowFileError("Cannot find File : " + name);
        return false;
    }
    // The bytes belong to the local file and go when this returns, so the parse copies everything
    // it keeps.
    return ReadFrom(file.GetData(), file.GetSize(), name);
}

bool CActRes::ReadFrom(const uint8_t* bytes, size_t size, const std::string& path) {
    m_fileName = WithoutFolders(path);
    // Null bytes count as size 0 and fail the header read like a short file.
    Cursor in(bytes, bytes ? size : 0);
    uint8_t header[kHeaderSize];
    const bool whole = in.Bytes(header, sizeof header);
    if (!whole || header[0] != 'A' || header[1] != 'C') {
        ShowFileError("Illegal file format");
        ShowFileError(path);
        return false;
    }
    // Little-endian: bytes 05 02 make version 0x205. The last 10 header bytes are not used.
    const uint16_t version = uint16_t(header[2] | header[3] << 8);
    const uint16_t actionCount = uint16_t(header[4] | header[5] << 8);
    if (version > kNewestVersion) {
        ShowFileError("Unsupported Version. Content may be corrupted");
        return false;
    }
    // Refusals before this point leave the earlier records in place; from here on a failure leaves
    // the object empty.
    Reset();
    Parser parser(*this, in, version, SpriteNameFor(path));
    if (!parser.Body(actionCount)) {
        // A file that runs short or promises more than it holds is refused
        // whole: no empty records stand in for the missing ones.
        Reset();
        ShowFileError("Illegal file format");
        ShowFileError(path);
        return false;
    }
    return true;
}

void CActRes::Reset() {
    m_actions.clear();
    m_eventNames.clear();
    m_intervals.clear();
    m_maxLayerCount = 0;
}

const CActAction& CActRes::GetAction(int32_t action) const {
    // Static, so the returned reference stays valid after the call.
    static const CActAction empty;
    if (action < 0 || size_t(action) >= m_actions.size()) return empty;
    return m_actions[size_t(action)];
}

const CActMotion& CActRes::GetMotion(int32_t action, int32_t motion) const {
    static const CActMotion empty;
    const std::vector<CActMotion>& motions = GetAction(action).motions;
    if (motions.empty()) return empty;
    // A bad motion index falls back to the first motion, while a bad action index ends at the
    // empty one above.
    if (motion < 0 || size_t(motion) >= motions.size()) return motions.front();
    return motions[size_t(motion)];
}

int32_t CActRes::GetMotionCount(int32_t action) const {
    const size_t count = GetAction(action).motions.size();
    // An unknown or empty action counts as 1, in step with GetMotion, which still answers motion 0
    // there with the empty record.
    return count < 2 ? 1 : int32_t(count);
}

void CActRes::AdjustLayerOrigin(CActLayer& layer, int32_t width, int32_t height, bool halfWidth,
                                bool halfHeight) {
    // Widened before doubling so that a large size cannot overflow; a halved width of 50 counts as
    // 100.
    const int64_t fullWidth = halfWidth ? int64_t(width) * 2 : width;
    const int64_t fullHeight = halfHeight ? int64_t(height) * 2 : height;
    layer.x = CornerOf(layer.x, fullWidth, layer.scaleX);
    layer.y = CornerOf(layer.y, fullHeight, layer.scaleY);
}
