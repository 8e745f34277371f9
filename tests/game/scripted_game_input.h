#pragma once
// The input pass's neighbours as a test scripts them (no test framework: the
// fuzz target uses it too): the mouse and keys of the next pass, the
// windows' answer, the record under the pointer (or a drawn frame's pick
// tree), a ray straight down onto a
// world point, a path finder over the test's grid, the map rules, options
// and what the user's character keeps of its walking.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/game_input_neighbours.h"
#include "shell/math/intersect.h"
#include "render/renderer.h"
#include "world/camera/view.h"
#include "world/path/path_finder.h"
#include "world/pick/actor_pick_node.h"

namespace gametest {

class ScriptedGameInput final : public game::IGameInput {
public:
    game::MouseInput ReadMouse() override { return mouse; }
    game::ModifierKeys ReadModifiers() override { return keys; }
    int HandleWindowMouse() override { return windowResult; }
    void UpdateAllWindows() override { ++windowUpdates; }
    std::optional<PICK_RECORD> PickAt(int x, int y) override {
        if (!pickTree) return pick;
        const PICK_RECORD* record = pickTree->Pick(float(x), float(y));
        if (!record) return std::nullopt;
        return *record;
    }
    bool PointerRay(const CView& view, int x, int y, C3dRay& ray) override {
        if (renderer) {
            renderer->ScreenToRay(float(x), float(y), view.m_eye, view.m_invView, &ray);
            return true;
        }
        if (!ray_) return false;
        ray = *ray_;
        return true;
    }
    CPathFinder& PathFinder() override { return pathFinder; }
    game::MapRules CurrentMapRules() override { return rules; }
    game::InputOptions Options() override { return options; }
    bool IsReplayPlaying() override { return replay; }
    void TurnSoundListener(float longitude) override { listenerTurns.push_back(longitude); }
    game::PlayerWalkState PlayerWalk() override { return walk; }
    int ActorTeam(int32_t id) override {
        const auto found = teams.find(id);
        return found == teams.end() ? 0 : found->second;
    }
    void SetWhisperName(const std::string& name) override { whisperNames.push_back(name); }

    // The pointer lies over the world point (x, z) of flat ground: the ray
    // comes down from high above (heights grow downward), slightly slanted
    // as a camera's rays always are.
    void PointAtGround(float x, float z) {
        C3dRay ray;
        ray.direction = C3dVector{0.01f, 1.0f, 0.01f};
        ray.direction.Normalize();
        const float t = 1000.0f / ray.direction.y;
        ray.origin = {x - ray.direction.x * t, -1000.0f, z - ray.direction.z * t};
        ray_ = ray;
    }
    void PointAt(const C3dRay& ray) { ray_ = ray; }
    void PointAtNothing() { ray_.reset(); }

    game::MouseInput mouse;
    game::ModifierKeys keys;
    int windowResult = 0;
    int windowUpdates = 0;
    std::optional<PICK_RECORD> pick;
    CPathFinder pathFinder;
    game::MapRules rules;
    game::InputOptions options;
    bool replay = false;
    std::vector<float> listenerTurns;
    game::PlayerWalkState walk;
    std::map<int32_t, int> teams;
    std::vector<std::string> whisperNames;
    // When set, the ray goes from the camera through the pointer.
    const CRenderer* renderer = nullptr;
    // When set, the records come from the pick tree of a drawn frame.
    const CActorPickNode* pickTree = nullptr;

private:
    std::optional<C3dRay> ray_;
};

} // namespace gametest
