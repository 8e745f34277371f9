// Instances, animation controls, sampling and world poses.
#include <algorithm>
#include <cmath>

#include "platform/skinned/skinned.h"
#include "platform/skinned/skinned_math.h"

namespace skinned {

// Names are compared exactly and the first match wins; callers must handle -1 before indexing.
int Skeleton::FindBone(const std::string& boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return int(i);
    return -1;
}

// Null when the model index, or the skeleton index stored in the model, is out of range.
std::unique_ptr<ModelInstance> InstantiateModel(const FileInfo& info, int model) {
    if (model < 0 || size_t(model) >= info.models.size()) return nullptr;
    const Model& m = info.models[size_t(model)];
    if (m.skeleton < 0 || size_t(m.skeleton) >= info.skeletons.size()) return nullptr;
    return std::make_unique<ModelInstance>(m, info.skeletons[size_t(m.skeleton)]);
}

const Skeleton& GetSourceSkeleton(const ModelInstance& instance) { return *instance.skeleton; }

void SetModelClock(ModelInstance& instance, float seconds) { instance.clock = seconds; }

// A loop count of 0 repeats without end and so never completes. The comparison is strict: with a
// duration of 2, three loops and a start at 10, clock 16 still shows the held end and only a later
// clock completes.
bool Control::Completed(float clock) const {
    return loopCount > 0 && clock - startTime > animation->duration * float(loopCount);
}

// Before the start the time stays at 0. With a duration of 2 and no loop limit, 5 seconds after
// the start gives 1. An empty duration returns early because fmod by zero yields NaN.
float Control::LocalTime(float clock) const {
    const float t = std::max(0.0f, clock - startTime);
    const float duration = animation->duration;
    if (duration <= 0) return 0;
    // The last loop holds its end.
    if (loopCount > 0 && t >= duration * float(loopCount)) return duration;
    return std::fmod(t, duration);
}

// Each bone starts from its rest transform, then the active controls write over it in list order.
// Nothing is blended: where two controls have keys for the same channel, the later one wins.
void SampleModelAnimations(const ModelInstance& instance, int firstBone, int boneCount, LocalPose& pose) {
    const std::vector<Bone>& bones = instance.skeleton->bones;
    // The range is cut to the bones and transforms that exist: firstBone -2 with a count of 5
    // covers bones 0 to 2.
    const size_t end = std::min({size_t(std::max(0, firstBone + boneCount)), bones.size(), pose.transforms.size()});
    for (size_t b = size_t(std::max(0, firstBone)); b < end; ++b) {
        Transform& out = pose.transforms[b];
        out = bones[b].rest;
        for (const auto& control : instance.controls) {
            if (!control->active) continue;
            const float time = control->LocalTime(instance.clock);
            for (const BoneTrack& track : control->animation->tracks) {
                if (track.boneName != bones[b].name) continue;
                // The results are ignored on purpose, as an empty curve leaves the rest value or
                // an earlier control's value in place.
                SampleCurve(track.translation, time, false, out.translation);
                SampleCurve(track.rotation, time, true, out.rotation);
                SampleCurve(track.scale, time, false, out.scale);
                break;
            }
        }
    }
}

// Works upwards through the indices, so a parent's world matrix is ready before its children need
// it. When firstBone is above 0, parents below the range must already be in `world` from an
// earlier call.
void BuildWorldPose(const Skeleton& skeleton, int firstBone, int boneCount, const LocalPose& local,
                    const Matrix4* offset, WorldPose& world) {
    const std::vector<Bone>& bones = skeleton.bones;
    const size_t end = std::min({size_t(std::max(0, firstBone + boneCount)), bones.size(),
                                 local.transforms.size(), world.world.size()});
    for (size_t b = size_t(std::max(0, firstBone)); b < end; ++b) {
        const Matrix4 own = local.transforms[b].ToMatrix();
        const int parent = bones[b].parent;
        // Bones without a parent at a lower index count as roots, and only they take the offset;
        // children inherit it through their parent.
        if (parent >= 0 && size_t(parent) < b)
            world.world[b] = Multiply(own, world.world[size_t(parent)]);
        else
            world.world[b] = offset ? Multiply(own, *offset) : own;
        // The inverse matrix comes first, taking a mesh point into the bone's space before the
        // pose carries it out again.
        world.composite[b] = Multiply(bones[b].inverseWorld, world.world[b]);
    }
}

// Only switches controls off and keeps them in the list, so pointers from PlayControlledAnimation
// stay valid until FreeControl. Completion is judged by the clock last set with SetModelClock.
void FreeCompletedModelControls(ModelInstance& instance) {
    for (auto& control : instance.controls)
        if (control->Completed(instance.clock)) control->active = false;
}

// The instance owns the control and the caller gets a plain pointer to it. The animation is kept
// by address and must outlive the control.
Control* PlayControlledAnimation(float startTime, const Animation& animation, ModelInstance& instance) {
    auto control = std::make_unique<Control>();
    control->animation = &animation;
    control->startTime = startTime;
    instance.controls.push_back(std::move(control));
    return instance.controls.back().get();
}

// Negative counts become 0, which means endless looping.
void SetControlLoopCount(Control& control, int loopCount) { control.loopCount = std::max(0, loopCount); }
void SetControlActive(Control& control, bool active) { control.active = active; }

// Destroys the control, so the caller's pointer is dead afterwards. A pointer that is not in the
// list changes nothing.
void FreeControl(ModelInstance& instance, Control* control) {
    auto& list = instance.controls;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == control; }),
               list.end());
}

} // namespace skinned
