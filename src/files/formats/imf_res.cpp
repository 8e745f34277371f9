/*
 * Parses a binary table of per-layer drawing priorities and offsets and answers lookups on it.
 * Load hands the file's bytes to ReadFrom, which clears the object, then fills the nested lists
 * and the two count tables side by side. Lookups go through Find, which checks the layer, action
 * and motion against the lists; GetLayerByPriority consults the count tables before it searches.
 */
#include "files/formats/imf_res.h"

#include <cstring>

#include "files/file.h"

namespace {

// Little-endian values read in turn; a read past the end fails.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : m_data(data), m_left(size) {}
    bool I32(int32_t& value) {
        if (m_left < 4) return false;
        // The top byte is widened to unsigned before its shift, because a byte of 0x80 or more
        // moved up by 24 would not fit a signed int.
        value = static_cast<int32_t>(m_data[0] | m_data[1] << 8 | m_data[2] << 16 |
                                     static_cast<uint32_t>(m_data[3]) << 24);
        m_data += 4;
        m_left -= 4;
        return true;
    }
    bool F32(float& value) {
        int32_t bits = 0;
        if (!I32(bits)) return false;
        std::memcpy(&value, &bits, 4);
        return true;
    }
    size_t Left() const { return m_left; }

private:
    const uint8_t* m_data;
    size_t m_left;
};

constexpr size_t kMotionSize = 12;  // priority, x offset, y offset

} // namespace

bool CImfRes::Load(const char* path) {
    CFile file;
    if (!path || !file.Open(path)) return false;
    return ReadFrom(file.GetData(), file.GetSize());
}

void CImfRes::Reset() {
    m_layers.clear();
    m_actionCounts.fill(0);
    for (auto& counts : m_motionCounts) counts.fill(0);
}

bool CImfRes::ReadFrom(const uint8_t* data, size_t size) {
    Reset();
    // Layers parsed before the error are dropped too, so a failed read never leaves a half-filled
    // table.
    auto Fail = [this] {
        Reset();
        return false;
    };
    // Null data is given length zero, so the first read fails instead of touching the pointer.
    Reader in(data, data ? size : 0);
    float version = 0;
    int32_t checksum = 0, last = 0;
    // Written as a negated comparison so that a NaN version is refused as well. `last` is the
    // index of the last layer, not a count: 14 is the highest accepted and gives 15 layers, while
    // a negative value gives none.
    if (!in.F32(version) || !(version >= kOldestVersion) || !in.I32(checksum) || !in.I32(last) ||
        last >= kMaxLayers)
        return false;
    for (int32_t l = 0; l <= last; ++l) {
        int32_t actions = 0;
        if (!in.I32(actions) || actions > kMaxActions) return Fail();
        std::vector<Action>& layer = m_layers.emplace_back(size_t(actions > 0 ? actions : 0));
        m_actionCounts[size_t(l)] = actions;
        for (int32_t a = 0; a < actions; ++a) {
            int32_t motions = 0;
            // Dividing the bytes left avoids an overflowing product: with 30 left, 30 / 12 is 2,
            // so a count of 3 fails. This check also guarantees the three reads per motion below,
            // whose results are therefore ignored.
            if (!in.I32(motions) || (motions > 0 && in.Left() / kMotionSize < size_t(motions))) return Fail();
            m_motionCounts[size_t(l)][size_t(a)] = motions;
            Action& action = layer[size_t(a)];
            for (int32_t m = 0; m < motions; ++m) {
                int32_t priority = 0, x = 0, y = 0;
                in.I32(priority), in.I32(x), in.I32(y);
                action.priorities.push_back(priority);
                action.xOffsets.push_back(x);
                action.yOffsets.push_back(y);
            }
        }
    }
    return true;
}

// A non-null result means `motion` is a valid index into all three lists, since ReadFrom grows
// them together. The pointer leads into m_layers and lasts only until that is changed.
const CImfRes::Action* CImfRes::Find(int32_t layer, int32_t action, int32_t motion) const {
    if (layer < 0 || size_t(layer) >= m_layers.size() || action < 0 || motion < 0) return nullptr;
    const std::vector<Action>& actions = m_layers[size_t(layer)];
    if (size_t(action) >= actions.size() || size_t(motion) >= actions[size_t(action)].priorities.size())
        return nullptr;
    return &actions[size_t(action)];
}

int32_t CImfRes::GetLayerByPriority(int32_t priority, int32_t action, int32_t motion) const {
    // The priority also serves as an index into the count tables, so its range is settled first.
    if (priority < 0 || priority >= kMaxLayers || action < 0 || motion < 0) return -1;
    if (action >= m_actionCounts[size_t(priority)] || action >= kMaxActions ||
        motion >= m_motionCounts[size_t(priority)][size_t(action)])
        return -1;
    for (size_t l = 0; l < m_layers.size(); ++l) {
        const Action* found = Find(int32_t(l), action, motion);
        if (found && found->priorities[size_t(motion)] == priority) return int32_t(l);
    }
    return -1;
}

CImfRes::Offset CImfRes::GetOffset(int32_t layer, int32_t action, int32_t motion) const {
    const Action* found = Find(layer, action, motion);
    if (!found) return {};
    return {found->xOffsets[size_t(motion)], found->yOffsets[size_t(motion)]};
}
