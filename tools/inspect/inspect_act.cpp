// Actions: their motions, layers, attach points and events as JSON. The
// sprite is not consulted: layers of files that do not hold their images'
// sizes keep the image centres the file stores.
#include <nlohmann/json.hpp>
#include <ostream>

#include "files/formats/act_res.h"
#include "inspect/inspect.h"
#include "inspect/json_out.h"

namespace inspect {

namespace {

// Fills the place of the sprite that CActRes asks for at construction. It answers false for every
// image and leaves the size untouched, so actions can be read with no sprite file at hand.
class NoSpriteImages final : public IActSpriteImages {
public:
    bool FindImage(const std::string&, int32_t, int32_t, ActImageSize*) override { return false; }
};

// The JSON library makes an object of a list whose entries are all pairs led by a string.
// "mirrored" spells out bit 0 of the flags, and the full value stays beside it: flags 3 gives
// true, flags 2 gives false.
nlohmann::json LayerJson(const CActLayer& layer) {
    return {{"x", layer.x},
            {"y", layer.y},
            {"imageIndex", layer.imageIndex},
            {"imageKind", layer.imageKind},
            {"flags", layer.flags},
            {"mirrored", (layer.flags & 1u) != 0},
            {"red", layer.red},
            {"green", layer.green},
            {"blue", layer.blue},
            {"alpha", layer.alpha},
            {"scaleX", layer.scaleX},
            {"scaleY", layer.scaleY},
            {"angle", layer.angle}};
}

// Layers and attach points keep the order they have in the motion. The event number is written as
// it is; the name is added only when there is one for it.
nlohmann::json MotionJson(const CActMotion& motion, const std::vector<std::string>& eventNames) {
    nlohmann::json layers = nlohmann::json::array();
    for (const CActLayer& layer : motion.layers) layers.push_back(LayerJson(layer));
    nlohmann::json points = nlohmann::json::array();
    for (const CActAttachPoint& point : motion.attachPoints)
        points.push_back({{"x", point.x}, {"y", point.y}, {"attribute", point.attribute}});
    nlohmann::json json = {{"rect1", motion.rect1},
                           {"rect2", motion.rect2},
                           {"eventId", motion.eventId},
                           {"layers", std::move(layers)},
                           {"attachPoints", std::move(points)}};
    // The sign is tested before the cast, because -1 as size_t would be a huge index. With two
    // names, ids 0 and 1 get an "event" entry and id 2 does not.
    if (motion.eventId >= 0 && size_t(motion.eventId) < eventNames.size())
        json["event"] = eventNames[size_t(motion.eventId)];
    return json;
}

} // namespace

// Actions and motions are addressed by their place in the arrays, so those without content must
// stay in as empty entries.
nlohmann::json ActionsJson(const CActRes& act) {
    nlohmann::json actions = nlohmann::json::array();
    for (size_t a = 0; a < act.GetActionCount(); ++a) {
        nlohmann::json motions = nlohmann::json::array();
        for (const CActMotion& motion : act.GetAction(int32_t(a)).motions)
            motions.push_back(MotionJson(motion, act.GetEventNames()));
        // The double braces make an object with one member; a single pair would become an array of
        // two values.
        actions.push_back({{"motions", std::move(motions)}});
    }
    return {{"file", act.GetFileName()},
            {"actions", std::move(actions)},
            {"eventNames", act.GetEventNames()},
            {"intervals", act.GetIntervals()},
            {"maxLayerCount", act.GetMaxLayerCount()}};
}

int InspectActions(const std::string& input, const uint8_t* data, size_t size, const std::string& outDir,
                   std::ostream& out, std::ostream& err) {
    NoSpriteImages images;
    CActRes act(images);
    // No message is written here, since the reader reports its refusal through the file error
    // handler.
    if (!act.ReadFrom(data, size, input)) return 1;
    return EmitJson(input, ActionsJson(act), std::to_string(act.GetActionCount()) + " actions", outDir, out, err);
}

} // namespace inspect
