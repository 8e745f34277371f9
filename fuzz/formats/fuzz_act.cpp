// Action reader on arbitrary bytes, with a sprite whose images have odd,
// halved, zero and extreme sizes. A loaded file holds what its counts say,
// within the bytes given, and every look-up stays in range.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "files/file_error.h"
#include "files/formats/act_res.h"

namespace {

class OddSprite final : public IActSpriteImages {
public:
    bool FindImage(const std::string&, int32_t kind, int32_t index, ActImageSize* out) override {
        const ActImageSize sizes[] = {
            {21, 21, false, false},
            {10, 7, true, true},
            {0, 0, false, false},
            {std::numeric_limits<int16_t>::max(), std::numeric_limits<int16_t>::min(), true, true},
        };
        if (kind < 0 || kind > 1 || index < 0 || index >= 4) return false;
        *out = sizes[index];
        return true;
    }
};

void Quiet(const std::string&) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetFileErrorHandler(Quiet);
    OddSprite sprite;
    CActRes act(sprite);
    if (!act.ReadFrom(data, size, "sprite\\fuzz.act")) {
        if (act.GetActionCount() != 0) __builtin_trap();
        return 0;
    }
    if (act.GetActionCount() > size || act.GetIntervals().size() != act.GetActionCount()) __builtin_trap();
    size_t records = 0;
    for (size_t a = 0; a < act.GetActionCount(); ++a) {
        const CActAction& action = act.GetAction(int32_t(a));
        records += action.motions.size();
        for (const CActMotion& motion : action.motions) {
            if (motion.layers.size() != motion.layerCount || motion.layerCount > CActRes::kMaxLayers ||
                motion.layerCount > act.GetMaxLayerCount() ||
                motion.attachPoints.size() != motion.attachPointCount)
                __builtin_trap();
            records += motion.layers.size() + motion.attachPoints.size();
        }
        act.GetMotion(int32_t(a), int32_t(action.motions.size()));
        if (act.GetMotionCount(int32_t(a)) < 1) __builtin_trap();
    }
    // Every record takes at least four bytes of the file.
    if ((records + act.GetEventNames().size()) * 4 > size) __builtin_trap();
    return 0;
}
